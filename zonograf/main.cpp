#include "capteur.h"
#include "instance.h"
#include "interactions.h"
#include "ligne.h"
#include "mainwindow.h"
#include "programme.h"
#include "wayland.h"

#include <QApplication>

#include <cstdio>

namespace {

// A later process: its request goes to the running one, and it ends.
int confier(Instance& instance, bool capture) {
    QString erreur;
    if (instance.transmettre(demandeDeLaLigne(capture), erreur))
        return 0;
    std::fprintf(stderr, "zonograf : le Zonograf déjà lancé ne répond pas (%s).\n",
                 qUtf8Printable(erreur));
    return 1;
}

// The running process: a later start opens the window, as a left click on the
// icon does; a later --capture starts a capture, as "Capture" does.
void servir(Instance& instance, Programme& programme) {
    QObject::connect(&instance, &Instance::demandee, &programme, [&programme](Instance::Demande d) {
        if (d == Instance::Demande::Capturer)
            programme.Form1->capturerSurDemande();
        else
            programme.Form1->messageicone(WM_LBUTTONDOWN);
    });
}

} // namespace

int main(int argc, char* argv[]) {
    const Ligne ligne = lireLigne(argc, argv);
    if (ligne.fin)
        return *ligne.fin;
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    preparerApplication();
    Instance instance;
    if (instance.demarrer() == Instance::Role::Suivante)
        return confier(instance, ligne.capture);
    suivreClicsDeLIcone();
    Interactions interactions;
    Programme programme(interactions, creerCapteur(), ligne.capture);
    servir(instance, programme);
    return app.exec();
}
