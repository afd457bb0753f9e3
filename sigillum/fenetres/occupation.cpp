#include "occupation.h"

#include <QCursor>
#include <QGuiApplication>
#include <xcb/xcb.h>

namespace {
// The cursor change is sent to the X server at once: the operation does not
// return to the event loop, which would otherwise send it.
void envoyer() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 && x11->connection())
        xcb_flush(x11->connection());
}
} // namespace

CurseurOccupe::CurseurOccupe(bool actif) : actif(actif) {
    if (!actif)
        return;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    envoyer();
}

CurseurOccupe::~CurseurOccupe() {
    if (!actif)
        return;
    QGuiApplication::restoreOverrideCursor();
    envoyer();
}
