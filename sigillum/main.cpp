#include "affichage.h"
#include "descripteur.h"
#include "fenetreprincipale.h"
#include "filtre.h"
#include "interactions.h"
#include "lignedecommande.h"
#include "programme.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <unistd.h>
#include <variant>

namespace {

// Whether standard output was closed by the caller. Each closed standard
// descriptor gets /dev/null, so that no file opened later takes its number
// (the result would then be written into that file).
bool sortieFermee = false;

void garderDescripteursStandard() {
    sortieFermee = ::fcntl(STDOUT_FILENO, F_GETFD) == -1;
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            continue;
        const int nul = ::open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (nul >= 0 && nul != fd) // another closed one below took it
            ::close(nul);
    }
}

// Help and version go through the C library's buffer: written whole, or
// status 1 with a message.
int sortieEcrite(int statut, QTextStream& erreurs) {
    if (statut != 0)
        return statut;
    if (!sortieFermee && std::fflush(stdout) == 0 && !std::ferror(stdout))
        return statut;
    erreurs << QCoreApplication::applicationName() << " : "
            << QStringLiteral("Impossible d'écrire sur la sortie standard : %1")
                   .arg(Descripteur::messageSysteme(sortieFermee ? EBADF : errno))
            << '\n';
    erreurs.flush();
    return lignedecommande::ecritureImpossible;
}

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
        return sortieEcrite(analyse.statut, erreurs);
    if (analyse.demande->mode == lignedecommande::Mode::fenetre)
        return *analyse.demande;
    // Straight to the descriptors, without the C library's buffers, whose
    // last write at exit nobody would check.
    Descripteur entree(STDIN_FILENO, false);
    Descripteur resultat(sortieFermee ? -1 : STDOUT_FILENO, true);
    entree.open(QIODevice::ReadOnly);
    resultat.open(QIODevice::WriteOnly);
    return filtre::executer(*analyse.demande, entree, resultat, erreurs);
}

} // namespace

int main(int argc, char* argv[]) {
    garderDescripteursStandard();
    const auto ligne = ligneDeCommande(argc, argv);
    if (const int* statut = std::get_if<int>(&ligne))
        return *statut;
    const QString fichier = std::get<lignedecommande::Demande>(ligne).fichier;

    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QCoreApplication::setApplicationName(QStringLiteral("sigillum"));
    std::optional<GardeAffichage> garde(std::in_place);
    QApplication app(argc, argv);
    garde.reset();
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
