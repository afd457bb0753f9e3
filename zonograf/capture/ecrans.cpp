/*
 * Reports the desktop's screens: their logical rectangles in Qt's order, the screen under a point
 * or the pointer, and each screen's rectangle in device pixels. That rectangle comes from the X11
 * monitor of the same name when one matches, otherwise from Qt's geometry and scale; ecransDeQt
 * gathers both kinds for every screen.
 */
#include "ecrans.h"

#include "capteurx11.h"
#include "geometrie.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>

QVector<QRect> rectanglesDesEcrans() {
    QVector<QRect> r;
    for (const QScreen* e : QGuiApplication::screens())
        r << e->geometry();
    return r;
}

QScreen* ecranAuPoint(const QPoint& p) {
    const int i = ecranDuPoint(rectanglesDesEcrans(), p);
    // A negative index from ecranDuPoint falls back to the primary screen.
    return i < 0 ? QGuiApplication::primaryScreen() : QGuiApplication::screens().at(i);
}

QScreen* ecranDuPointeur() {
    return ecranAuPoint(QCursor::pos());
}

QRect pixelsDeLEcran(const QScreen* ecran) {
    if (!ecran)
        return {};
    // The first X11 monitor whose name equals the screen's wins.
    for (const MoniteurX11& m : moniteursX11())
        if (m.nom == ecran->name())
            return m.pixels;
    return pixelsSelonQt(ecran);
}

QRect pixelsSelonQt(const QScreen* ecran) {
    if (!ecran)
        return {};
    // Qt keeps a screen's own origin and divides its size by the ratio.
    const QRect g = ecran->geometry();
    const qreal r = ecran->devicePixelRatio();
    // A 1280×720 screen at ratio 1.5 gives 1920×1080, with its origin left at the logical one.
    return QRect(g.topLeft(), QSize(qRound(g.width() * r), qRound(g.height() * r)));
}

EcransVises ecransDeQt() {
    EcransVises ecrans;
    for (const QScreen* e : QGuiApplication::screens())
        ecrans.push_back({e->name(), e->geometry(), pixelsDeLEcran(e).size()});
    return ecrans;
}
