/*
 * Reads the command line with Qt's parser, set up with a help option of its own, the version
 * option and --capture. analyserLigne writes help and version to one stream and errors to the
 * other, and leaves a status in Ligne::fin: 0 when done, 2 for a bad line, none when the program
 * goes on. lireLigne first names the application and installs the French texts in a core
 * application that lasts only for the call. It then checks that standard output really took the
 * help or version, turning a failed write into status 1.
 */
#include "ligne.h"

#include "traduction.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef ZONOGRAF_VERSION
// Used only when the build defines no ZONOGRAF_VERSION.
#define ZONOGRAF_VERSION "1.0"
#endif

void nommerApplication() {
    QCoreApplication::setApplicationName(QStringLiteral("zonograf"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZONOGRAF_VERSION));
}

namespace {
// Printed right after Qt's generated help text.
const QString apres = QStringLiteral(
    "\nUn seul Zonograf tourne par session : lancé de nouveau, il montre la fenêtre du\n"
    "Zonograf déjà lancé (avec --capture, il y commence une capture) et se termine.\n"
    "\n"
    "Codes de sortie :\n"
    "  0  réussite\n"
    "  1  aucun affichage, ou le Zonograf déjà lancé ne répond pas\n"
    "  2  options incorrectes\n");
// The unknown options, each as it was typed between « » (Qt's message drops
// the dashes and quotes with "…"). No option of the program takes a value.
QString erreurOptions(const QCommandLineParser& analyseur, const QStringList& arguments) {
    QStringList inconnues;
    // The program's name is skipped, and "--" ends the options: anything after it is positional
    // and never reported here.
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--"))
            break;
        // Any "=value" is dropped, and the dashes are stripped only for the lookup, because
        // unknownOptionNames holds names without dashes. For example, "-xyz=1" is reported as
        // "-xyz", and a repeated option is listed once.
        const QString tapee = a.section(u'=', 0, 0);
        QString nom = tapee;
        while (nom.startsWith(u'-'))
            nom.remove(0, 1);
        if (tapee.startsWith(u'-') && analyseur.unknownOptionNames().contains(nom) &&
            !inconnues.contains(tapee))
            inconnues << tapee;
    }
    if (inconnues.size() == 1)
        return QStringLiteral("Option inconnue « %1 ».").arg(inconnues.first());
    if (!inconnues.isEmpty())
        return QStringLiteral("Options inconnues : « %1 ».")
            .arg(inconnues.join(QStringLiteral(" », « ")));
    // With no unknown option, the parser refused a known option given a value, e.g. "--capture=1".
    for (const QString& a : arguments.mid(1))
        if (a.startsWith(u'-') && a.contains(u'='))
            return QStringLiteral("L'option « %1 » ne prend pas de valeur.")
                .arg(a.section(u'=', 0, 0));
    return analyseur.errorText();
}

} // namespace

Ligne analyserLigne(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs) {
    QCommandLineParser analyseur;
    // "-capture" is "--capture", and "-xyz" one option, told as typed.
    analyseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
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
    // The checks below go in order, so "--help --version" prints only the help.
    if (!analyseur.parse(arguments)) {
        erreurs << programme << " : " << erreurOptions(analyseur, arguments) << '\n'
                << "Essayez « " << programme << " --help » pour plus d'informations.\n";
        ligne.fin = 2;
    } else if (analyseur.isSet(aide)) {
        sortie << analyseur.helpText() << apres;
        ligne.fin = 0;
    } else if (analyseur.isSet(version)) {
        sortie << programme << ' ' << QCoreApplication::applicationVersion() << '\n';
        ligne.fin = 0;
    } else if (!analyseur.positionalArguments().isEmpty()) {
        erreurs << programme << " : Argument inattendu « "
                << analyseur.positionalArguments().constFirst() << " ».\n"
                << "Essayez « " << programme << " --help » pour plus d'informations.\n";
        ligne.fin = 2;
    }
    // A capture is never asked for when the line ends the program: "--help --capture" gives fin 0
    // and capture false.
    ligne.capture = !ligne.fin && analyseur.isSet(capture);
    // Both streams are flushed, so the text has reached stdout and stderr before lireLigne checks
    // for a write error.
    sortie.flush();
    erreurs.flush();
    return ligne;
}

Ligne lireLigne(int argc, char* argv[]) {
    // Naming first makes messages say "zonograf" rather than argv[0]. Translating first puts the
    // parser's own errors in French.
    QCoreApplication application(argc, argv);
    nommerApplication();
    traduireQt();
    QTextStream sortie(stdout), erreurs(stderr);
    Ligne ligne = analyserLigne(QCoreApplication::arguments(), sortie, erreurs);
    // Help and version written whole, or status 1 with a message (a full disk,
    // a closed pipe).
    if (ligne.fin == 0 && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        // errno is read at once, before the writes below can change it.
        const int erreur = errno;
        erreurs << QCoreApplication::applicationName() << " : "
                << QStringLiteral("Impossible d'écrire sur la sortie standard : %1")
                       .arg(erreur == ENOSPC
                                ? QStringLiteral("plus de place sur le disque")
                                : QStringLiteral("erreur du système %1 (%2)")
                                      .arg(erreur)
                                      .arg(QString::fromLocal8Bit(std::strerror(erreur))))
                << '\n';
        // A status of 0 becomes 1, so help that was cut short is not reported as a success.
        ligne.fin = 1;
    }
    return ligne;
}
