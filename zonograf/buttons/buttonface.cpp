#include "buttonface.h"

#include "systemcolors.h"

#include <QImage>
#include <QPainter>

namespace buttons {

namespace {

// One line of light on the top and left, one of dark on the bottom and right.
void EdgeLines(QPainter& canvas, const TRect& r, QColor light, QColor dark) {
    const int w = r.Width(), h = r.Height();
    canvas.fillRect(QRect(r.Left, r.Top, w - 1, 1), light);
    canvas.fillRect(QRect(r.Left, r.Top, 1, h - 1), light);
    canvas.fillRect(QRect(r.Left, r.Bottom - 1, w, 1), dark);
    canvas.fillRect(QRect(r.Right - 1, r.Top, 1, h), dark);
}

// Brush origin that puts the checkerboard's set pixels where x + y is even.
QPoint DotOrigin() {
    static const QPoint origin = [] {
        QImage probe(2, 1, QImage::Format_RGB32);
        probe.fill(Qt::black);
        QPainter p(&probe);
        p.fillRect(probe.rect(), QBrush(Qt::white, Qt::Dense4Pattern));
        p.end();
        return probe.pixel(0, 0) == qRgb(255, 255, 255) ? QPoint(0, 0) : QPoint(1, 0);
    }();
    return origin;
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
    // A checkerboard brush XOR-ed in white along the four sides: the pixels
    // with an even x + y are inverted.
    QBrush dots(Qt::white, Qt::Dense4Pattern);
    canvas.save();
    canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    canvas.setPen(Qt::NoPen);
    canvas.setBrushOrigin(DotOrigin());
    const int w = r.Width(), h = r.Height();
    canvas.fillRect(QRect(r.Left, r.Top, w, 1), dots);
    if (h > 1)
        canvas.fillRect(QRect(r.Left, r.Bottom - 1, w, 1), dots);
    if (h > 2) {
        canvas.fillRect(QRect(r.Left, r.Top + 1, 1, h - 2), dots);
        if (w > 1)
            canvas.fillRect(QRect(r.Right - 1, r.Top + 1, 1, h - 2), dots);
    }
    canvas.restore();
}

} // namespace buttons
