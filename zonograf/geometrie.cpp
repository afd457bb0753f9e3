#include "geometrie.h"

#include <algorithm>
#include <cmath>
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

QPoint centredWindow(const QSize& screen, const QSize& designed, int m) {
    const double rapport = double(m > 0 ? m : screen.width()) / 800.0;
    return QPoint(screen.width() / 2 - int(designed.width() * rapport) / 2,
                  screen.height() / 2 - int(designed.height() * rapport) / 2);
}

namespace {

// The window's outer size at the scale m / 800.
QSize tailleCadre(const QSize& concue, int m, const QMargins& cadre) {
    return scaleSize(concue, m, 800).grownBy(cadre);
}

bool tient(const QSize& taille, const QSize& disponible) {
    return taille.width() <= disponible.width() && taille.height() <= disponible.height();
}

// The rectangle moved the least so that it lies in `dans` (its top-left
// corner kept in it when it is the larger).
QPoint dedans(const QRect& r, const QRect& dans) {
    const int x = std::max(dans.left(), std::min(r.left(), dans.right() + 1 - r.width()));
    const int y = std::max(dans.top(), std::min(r.top(), dans.bottom() + 1 - r.height()));
    return QPoint(x, y);
}

} // namespace

PlaceFenetre placeFenetre(const QRect& ecran, const QRect& disponible, const QSize& concue,
                          const QMargins& cadre) {
    PlaceFenetre p;
    p.m = std::max(1, ecran.width());
    if (tient(tailleCadre(concue, p.m, cadre), disponible.size())) {
        const QPoint prevue = ecran.topLeft() + centredWindow(ecran.size(), concue, p.m);
        p.coin = dedans(QRect(prevue, tailleCadre(concue, p.m, cadre)), disponible);
        return p;
    }
    // The largest scale that fits: from a bound just above it, downwards.
    const int libreL = disponible.width() - cadre.left() - cadre.right();
    const int libreH = disponible.height() - cadre.top() - cadre.bottom();
    const int borne = std::min(libreL * 800 / std::max(1, concue.width()),
                               libreH * 800 / std::max(1, concue.height())) +
                      2;
    p.m = std::clamp(borne, 1, p.m);
    while (p.m > 1 && !tient(tailleCadre(concue, p.m, cadre), disponible.size()))
        --p.m;
    const QSize taille = tailleCadre(concue, p.m, cadre);
    p.coin = disponible.topLeft() + QPoint((disponible.width() - taille.width()) / 2,
                                           (disponible.height() - taille.height()) / 2);
    return p;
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

QRgb couleurDeBande(QRgb pixel) {
    const auto oppose = [](int c) { return c < 128 ? 255 : 0; };
    return qRgb(oppose(qRed(pixel)), oppose(qGreen(pixel)), oppose(qBlue(pixel)));
}

QPoint quitPanelPlace(const QPoint& pointer, const QSize& panel) {
    return QPoint(pointer.x() - panel.width(), pointer.y() - panel.height());
}

QPoint clampToScreen(const QPoint& p, const QSize& size) {
    return QPoint(std::clamp(p.x(), 0, size.width()), std::clamp(p.y(), 0, size.height()));
}

int ecranDuPoint(const QVector<QRect>& ecrans, const QPoint& p) {
    int proche = -1;
    qint64 distance = 0;
    for (int i = 0; i < ecrans.size(); ++i) {
        const QRect& e = ecrans[i];
        if (e.contains(p))
            return i;
        // The squared distance from the point to the rectangle.
        const qint64 dx = std::max({e.left() - p.x(), 0, p.x() - e.right()});
        const qint64 dy = std::max({e.top() - p.y(), 0, p.y() - e.bottom()});
        const qint64 d = dx * dx + dy * dy;
        if (proche < 0 || d < distance) {
            proche = i;
            distance = d;
        }
    }
    return proche;
}

bool pointeursDAccord(const QPointF& logique, double echelle, const QPoint& natif) {
    // Qt's logical position is the device one divided by the scale, rounded:
    // within half a logical pixel of it (and a little for the arithmetic).
    const auto accord = [&](int n, double l) { return std::abs(n / echelle - l) <= 0.5 + 1e-6; };
    return accord(natif.x(), logique.x()) && accord(natif.y(), logique.y());
}

QPoint pixelDuPointeur(const QPointF& logique, double echelle, const std::optional<QPoint>& natif) {
    if (natif && pointeursDAccord(logique, echelle, *natif))
        return *natif;
    return QPoint(int(std::lround(logique.x() * echelle)), int(std::lround(logique.y() * echelle)));
}
