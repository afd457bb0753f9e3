#include "capteur.h"
#include "fenetreprincipale.h"
#include "instance.h"
#include "interactions.h"
#include "ligne.h"
#include "programme.h"
#include "wayland.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

// Without a display (no X server, no Wayland compositor, or one that refuses
// the connection), Qt ends the program while the application is being made,
// with an English message, abort() and a core dump. While a GardeAffichage
// lives, Qt's messages are kept and a fatal one ends the program with a
// French message and status 1; when it goes, the messages kept pass on.
class GardeAffichage {
public:
    GardeAffichage() { precedent = qInstallMessageHandler(&GardeAffichage::recevoir); }
    ~GardeAffichage() {
        qInstallMessageHandler(precedent);
        for (const Message& m : std::as_const(gardes))
            qt_message_output(m.type,
                              QMessageLogContext(m.fichier.constData(), m.ligne,
                                                 m.fonction.constData(), m.categorie.constData()),
                              m.texte);
        gardes.clear();
    }
    GardeAffichage(const GardeAffichage&) = delete;
    GardeAffichage& operator=(const GardeAffichage&) = delete;

private:
    struct Message {
        QtMsgType type;
        QByteArray fichier, fonction, categorie;
        int ligne;
        QString texte;
    };
    static inline QList<Message> gardes;
    static inline QtMessageHandler precedent = nullptr;

    // Whether Qt said that a display did not answer (X11 or Wayland).
    static bool connexionRefusee() {
        return std::any_of(gardes.cbegin(), gardes.cend(), [](const Message& m) {
            return m.texte.contains(QLatin1String("connect to display"), Qt::CaseInsensitive) ||
                   m.texte.contains(QLatin1String("wl_display"));
        });
    }

    static void recevoir(QtMsgType type, const QMessageLogContext& contexte,
                         const QString& message) {
        if (type != QtFatalMsg) {
            gardes.append({type, contexte.file, contexte.function, contexte.category, contexte.line,
                           message});
            return;
        }
        const QByteArray texte =
            (connexionRefusee()
                 ? QStringLiteral("zonograf : Aucun affichage : impossible de joindre un serveur "
                                  "graphique (X11 ou Wayland). Lancez le programme dans une "
                                  "session graphique, ou vérifiez les variables DISPLAY et "
                                  "WAYLAND_DISPLAY.\n")
                 : QStringLiteral("zonograf : Aucun affichage : Qt n'a pu démarrer aucun de ses "
                                  "modules d'affichage (voyez la variable QT_QPA_PLATFORM).\n"))
                .toUtf8();
        std::fwrite(texte.constData(), 1, std::size_t(texte.size()), stderr);
        std::fflush(stderr);
        // Nothing of the half-made application is run down: the process ends here.
        ::_exit(1);
    }
};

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
