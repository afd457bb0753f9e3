#include "ligne.h"

#include "traduction.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

#ifndef ZONOGRAF_VERSION
#define ZONOGRAF_VERSION "1.0"
#endif

void nommerApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("zonograf"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZONOGRAF_VERSION));
}

namespace {
const QString apres = QStringLiteral(
    "\nUn seul Zonograf tourne par session : lancé de nouveau, il montre la fenêtre du\n"
    "Zonograf déjà lancé (avec --capture, il y commence une capture) et se termine.\n"
    "\n"
    "Codes de sortie :\n"
    "  0  réussite\n"
    "  1  le Zonograf déjà lancé ne répond pas\n"
    "  2  options incorrectes\n");
} // namespace

Ligne analyserLigne(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs) {
    QCommandLineParser analyseur;
    analyseur.setApplicationDescription(
        QStringLiteral("Capture d'une zone de l'écran depuis la zone de notification."));
    // Our own help option: Qt's adds --help-all, for Qt's options, which the
    // program refuses.
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Afficher cette aide."));
    analyseur.addOption(aide);
    const QCommandLineOption version = analyseur.addVersionOption();
    const QCommandLineOption capture(
        QStringLiteral("capture"),
        QStringLiteral("Commencer une capture, comme « Capture » (dans le Zonograf déjà lancé, "
                       "ou dans un nouveau)."));
    analyseur.addOption(capture);
    Ligne ligne;
    const QString programme = QCoreApplication::applicationName();
    if (!analyseur.parse(arguments)) {
        erreurs << programme << " : " << analyseur.errorText() << '\n'
                << "Essayez « " << programme << " --help » pour plus d'informations.\n";
        ligne.fin = 2;
    } else if (analyseur.isSet(aide)) {
        sortie << analyseur.helpText() << apres;
        ligne.fin = 0;
    } else if (analyseur.isSet(version)) {
        sortie << programme << ' ' << QCoreApplication::applicationVersion() << '\n';
        ligne.fin = 0;
    } else if (!analyseur.positionalArguments().isEmpty()) {
        erreurs << programme << " : argument inattendu « "
                << analyseur.positionalArguments().constFirst() << " ».\n"
                << "Essayez « " << programme << " --help » pour plus d'informations.\n";
        ligne.fin = 2;
    }
    ligne.capture = analyseur.isSet(capture);
    sortie.flush();
    erreurs.flush();
    return ligne;
}

Ligne lireLigne(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    nommerApplication();
    traduireQt();
    QTextStream sortie(stdout), erreurs(stderr);
    return analyserLigne(QCoreApplication::arguments(), sortie, erreurs);
}
