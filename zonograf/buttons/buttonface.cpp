#include "buttonface.h"

#include "systemcolors.h"

#include <QPainter>
#include <QPolygon>

namespace {

// One line of light on the top and left, one of dark on the bottom and right.
void EdgeLines(QPainter& canvas, const TRect& r, QColor light, QColor dark) {
    const int w = r.Width(), h = r.Height();
    canvas.fillRect(QRect(r.Left, r.Top, w - 1, 1), light);
    canvas.fillRect(QRect(r.Left, r.Top, 1, h - 1), light);
    canvas.fillRect(QRect(r.Left, r.Bottom - 1, w, 1), dark);
    canvas.fillRect(QRect(r.Right - 1, r.Top, 1, h), dark);
}

void AddDot(QPolygon& dots, int x, int y) {
    if ((x + y) % 2 == 0)
        dots << QPoint(x, y);
}

} // namespace

void FillRect(QPainter& canvas, const TRect& r, QColor color) {
    if (r.Width() > 0 && r.Height() > 0)
        canvas.fillRect(r.ToQRect(), color);
}

void FrameRect(QPainter& canvas, const TRect& r, QColor color) {
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    canvas.fillRect(QRect(r.Left, r.Top, r.Width(), 1), color);
    canvas.fillRect(QRect(r.Left, r.Bottom - 1, r.Width(), 1), color);
    canvas.fillRect(QRect(r.Left, r.Top, 1, r.Height()), color);
    canvas.fillRect(QRect(r.Right - 1, r.Top, 1, r.Height()), color);
}

TRect DrawRaisedEdge(QPainter& canvas, const TRect& r, const TSystemColors& colors) {
    if (r.Width() > 0 && r.Height() > 0)
        EdgeLines(canvas, r, colors.Light3D, colors.DkShadow3D);
    const TRect inner = r.Inflated(-1);
    if (inner.Width() > 0 && inner.Height() > 0)
        EdgeLines(canvas, inner, colors.BtnHighlight, colors.BtnShadow);
    return r.Inflated(-2);
}

void DrawFocusRect(QPainter& canvas, const TRect& r) {
    if (r.Width() <= 0 || r.Height() <= 0)
        return;
    QPolygon dots;
    for (int x = r.Left; x < r.Right; ++x) {
        AddDot(dots, x, r.Top);
        if (r.Bottom - 1 > r.Top)
            AddDot(dots, x, r.Bottom - 1);
    }
    for (int y = r.Top + 1; y < r.Bottom - 1; ++y) {
        AddDot(dots, r.Left, y);
        if (r.Right - 1 > r.Left)
            AddDot(dots, r.Right - 1, y);
    }
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, false);
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setPen(QPen(QColor(255, 255, 255), 1));
    canvas.drawPoints(dots);
    canvas.restore();
}
