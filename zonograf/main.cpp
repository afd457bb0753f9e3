#include "affichage.h"
#include "capteur.h"
#include "fenetreprincipale.h"
#include "instance.h"
#include "interactions.h"
#include "ligne.h"
#include "programme.h"
#include "wayland.h"

#include <QApplication>

#include <cstdio>
#include <optional>

namespace {

// A later process hands its request to the running one. When that one has
// just ended, this process takes its place; when it does not answer, this
// one says so and ends with status 1.
std::optional<int> confier(Instance& instance, bool capture) {
    QString erreur;
    if (instance.transmettre(demandeDeLaLigne(capture), erreur))
        return 0;
    if (instance.demarrer() != Instance::Role::Suivante)
        return std::nullopt;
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
    std::optional<GardeAffichage> garde(std::in_place);
    QApplication app(argc, argv);
    garde.reset();
    preparerApplication();
    Instance instance;
    if (instance.demarrer() == Instance::Role::Suivante)
        if (const std::optional<int> fin = confier(instance, ligne.capture))
            return *fin;
    suivreClicsDeLIcone();
    Interactions interactions;
    Programme programme(interactions, creerCapteur(), ligne.capture);
    servir(instance, programme);
    return app.exec();
}
