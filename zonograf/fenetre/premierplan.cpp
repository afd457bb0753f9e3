#include "premierplan.h"

#include "x11.h"

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace {

// Checks a few times in the second after the request (the window manager
// finishing with a window the program has just closed may give the
// keyboard away after it).
constexpr int Verifications = 4;
constexpr int Intervalle = 250; // milliseconds

bool aRamener(const QPointer<QWidget>& fenetre) {
    return fenetre && fenetre->isVisible() && !fenetre->isMinimized();
}

void verifier(const QPointer<QWidget>& fenetre, int restantes) {
    if (restantes <= 0)
        return;
    QTimer::singleShot(Intervalle, fenetre, [fenetre, restantes] {
        // A dialog opened meanwhile has the keyboard by right.
        if (!aRamener(fenetre) || QApplication::activeModalWidget())
            return;
        if (!aLeClavierX11(fenetre))
            premierPlanX11(fenetre);
        verifier(fenetre, restantes - 1);
    });
}

} // namespace

void ramenerAuPremierPlan(QWidget* fenetre) {
    const QPointer<QWidget> p(fenetre);
    if (!connexionX11()) {
        if (aRamener(p)) {
            fenetre->raise();
            fenetre->activateWindow();
        }
        return;
    }
    QTimer::singleShot(0, fenetre, [p] {
        if (!aRamener(p))
            return;
        p->raise();
        premierPlanX11(p);
        verifier(p, Verifications);
    });
}
