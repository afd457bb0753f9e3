#include "ecrans.h"

#include <QGuiApplication>
#include <QScreen>

EcransVises ecransDeQt() {
    EcransVises ecrans;
    for (const QScreen* e : QGuiApplication::screens()) {
        // Qt keeps a screen's own origin and divides its size by the ratio.
        const QRect g = e->geometry();
        const qreal r = e->devicePixelRatio();
        ecrans.push_back({e->name(), g, QSize(qRound(g.width() * r), qRound(g.height() * r))});
    }
    return ecrans;
}
