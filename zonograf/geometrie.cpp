#include "geometrie.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

int MulDiv(int a, int b, int c) {
    if (c == 0)
        return -1;
    const std::int64_t p = std::int64_t(a) * b;
    const std::int64_t q = std::llabs(p) / std::llabs(c);
    const std::int64_t r = std::llabs(p) % std::llabs(c);
    std::int64_t n = q + (2 * r >= std::llabs(c) ? 1 : 0);
    if ((p < 0) != (c < 0))
        n = -n;
    return int(n);
}

QRect scaleRect(const QRect& r, int m, int d) {
    const int left = MulDiv(r.x(), m, d);
    const int top = MulDiv(r.y(), m, d);
    const int right = MulDiv(r.x() + r.width(), m, d);
    const int bottom = MulDiv(r.y() + r.height(), m, d);
    return QRect(left, top, right - left, bottom - top);
}

QSize scaleSize(const QSize& s, int m, int d) {
    return QSize(MulDiv(s.width(), m, d), MulDiv(s.height(), m, d));
}

int pointsFromHeight(int height) {
    return height < 0 ? -MulDiv(height, 72, 96) : MulDiv(height, 72, 96);
}

int scaleFontPoints(int points, int m, int d, int floor) {
    return std::max(MulDiv(points, m, d), floor);
}

int pixelsFromPoints(int points) {
    return MulDiv(points, 96, 72);
}

QPoint centredWindow(const QSize& screen, const QSize& designed) {
    const double rapport = double(screen.width()) / 800.0;
    return QPoint(screen.width() / 2 - int(designed.width() * rapport) / 2,
                  screen.height() / 2 - int(designed.height() * rapport) / 2);
}

WindowLayout layoutWindow(const QSize& sb, int windowWidth, int panel2Top, const QRect& image3,
                          const QSize& pconfig) {
    WindowLayout l;
    const int bannerWidth = sb.width() / 2;
    l.image3 = QRect(sb.width() / 2 - bannerWidth / 2, sb.height() / 2 - image3.height() / 2,
                     bannerWidth, image3.height());
    const int side = panel2Top / 2;
    l.image2 = QRect(sb.width() + (windowWidth - sb.width()) / 2 - side / 2,
                     panel2Top / 2 - side / 2, side, side);
    l.pconfig =
        QPoint(sb.width() / 2 - pconfig.width() / 2, sb.height() / 2 - pconfig.height() / 2);
    const QSize half(sb.width() / 2, sb.height() / 2);
    l.panelCopyright =
        QRect(QPoint(sb.width() / 2 - half.width() / 2, sb.height() / 2 - half.height() / 2), half);
    return l;
}

CopyrightLabels layoutCopyright(const QSize& panel, const QSize& label1, const QSize& label2,
                                const QSize& label7) {
    CopyrightLabels c;
    c.label2 = QPoint(panel.width() / 2 - label2.width() / 2, label2.height());
    c.label1 =
        QPoint(panel.width() / 2 - label1.width() / 2, panel.height() / 2 - label1.height() / 2);
    c.label7 = QPoint(panel.width() / 2 - label7.width() / 2, panel.height() - 2 * label7.height());
    return c;
}

QRect zoneBetween(int xdebut, int ydebut, int xfin, int yfin) {
    const int gauche = xfin > xdebut ? xdebut : xfin;
    const int haut = yfin > ydebut ? ydebut : yfin;
    return QRect(gauche, haut, std::abs(xfin - xdebut), std::abs(yfin - ydebut));
}

QVector<QRect> bandOutline(const QPoint& a, const QPoint& b) {
    const int l = std::min(a.x(), b.x()), r = std::max(a.x(), b.x());
    const int t = std::min(a.y(), b.y()), bo = std::max(a.y(), b.y());
    // The box [l, r) × [t, bo) after the rightmost column and bottom row go.
    const int w = r - l, h = bo - t;
    QVector<QRect> strips;
    if (w <= 0 || h <= 0)
        return strips;
    strips << QRect(l, t, w, 1);
    if (h > 1)
        strips << QRect(l, bo - 1, w, 1);
    if (h > 2) {
        strips << QRect(l, t + 1, 1, h - 2);
        if (w > 1)
            strips << QRect(r - 1, t + 1, 1, h - 2);
    }
    return strips;
}

QPoint quitPanelPlace(const QPoint& pointer, const QSize& panel) {
    return QPoint(pointer.x() - panel.width(), pointer.y() - panel.height());
}

QPoint clampToScreen(const QPoint& p, const QSize& size) {
    return QPoint(std::clamp(p.x(), 0, size.width()), std::clamp(p.y(), 0, size.height()));
}
