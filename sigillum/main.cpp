#include "fenetreprincipale.h"
#include "filtre.h"
#include "interactions.h"
#include "lignedecommande.h"
#include "programme.h"

#include <QApplication>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <variant>

namespace {

// Reads the command line in a windowless application, so that help, version,
// errors and the windowless commands need no display. Returns the exit status
// when the program ends here, or the request for the window.
std::variant<int, lignedecommande::Demande> ligneDeCommande(int argc, char** argv) {
    QCoreApplication ligne(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sigillum"));
    QCoreApplication::setApplicationVersion(QStringLiteral(SIGILLUM_VERSION));
    QTranslator traduction; // Qt's own texts of the help in French
    if (traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduction);
    QTextStream sortie(stdout);
    QTextStream erreurs(stderr);
    const lignedecommande::Analyse analyse =
        lignedecommande::analyser(QCoreApplication::arguments(), sortie, erreurs);
    if (!analyse.demande)
        return analyse.statut;
    if (analyse.demande->mode == lignedecommande::Mode::fenetre)
        return *analyse.demande;
    QFile entree;
    QFile resultat;
    entree.open(stdin, QIODevice::ReadOnly);
    resultat.open(stdout, QIODevice::WriteOnly | QIODevice::Unbuffered);
    return filtre::executer(*analyse.demande, entree, resultat, erreurs);
}

} // namespace

int main(int argc, char* argv[]) {
    const auto ligne = ligneDeCommande(argc, argv);
    if (const int* statut = std::get_if<int>(&ligne))
        return *statut;
    const QString fichier = std::get<lignedecommande::Demande>(ligne).fichier;

    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    preparerApplication();
    Interactions interactions;
    Programme programme(interactions);
    programme.Form1->show();
    if (!fichier.isEmpty()) {
        // Read once the window is up, so that an error box stands over it;
        // in the background, so that the window is drawn and answers meanwhile.
        QMetaObject::invokeMethod(
            programme.Form1, [&] { programme.Form1->ouvrirAuDemarrage(fichier, true); },
            Qt::QueuedConnection);
    }
    return app.exec();
}
