/*
 * Parses the command line with QCommandLineParser into an Analyse. On success it holds a Demande
 * to run (mode, password file, text file) with status reussite; otherwise it holds no Demande and
 * the status to exit with at once. Help and version go to sortie. Each refusal goes to erreurs
 * through refuser, which adds a pointer to --help and returns usage. erreurOptions rewrites Qt's
 * parse errors with each option as typed, and after a successful parse analyser checks the options
 * against each other.
 */
#include "lignedecommande.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>
#include <algorithm>

namespace lignedecommande {

namespace {

// Printed after parseur.helpText() when -h or --help is given.
const QString apres = QStringLiteral(
    "\nAvec --crypter ou --decrypter, aucune fenêtre ne s'ouvre : le fichier (ou l'entrée\n"
    "standard) est lu comme le lit « Ouvrir » (RTF ou texte), le texte passe par « Crypter »\n"
    "ou « Décrypter », et le résultat est écrit sur la sortie standard en UTF-8 : le texte\n"
    "crypté sur une seule ligne, sans saut de ligne final ; le texte décrypté avec un saut\n"
    "de ligne LF (\\n) à chaque fin de ligne. Avec --decrypter, un fichier nommé est\n"
    "d'abord lu en entier : s'il ne se décrypte pas, rien n'est écrit ; l'entrée standard,\n"
    "elle, se décrypte et s'écrit au fur et à mesure. Le mot de passe n'est jamais accepté\n"
    "sur la ligne de commande elle-même : il se lit dans un fichier.\n"
    "\n"
    "Codes de sortie :\n"
    "  0  réussite\n"
    "  1  le résultat n'a pas pu être écrit, ou aucun affichage pour la fenêtre\n"
    "  2  options incorrectes\n"
    "  3  fichier illisible ou trop volumineux (texte ou mot de passe)\n"
    "  4  mot de passe refusé (vide, plus de 10 caractères ou caractère hors de Windows-1252)\n"
    "  5  ce texte n'a pas été crypté avec Sigillum (le message dit ce qui l'empêche de\n"
    "     se lire : un saut de ligne, une citation, un espace..., et où)\n"
    "  6  mot de passe incorrect\n"
    "  7  le texte à crypter est vide\n"
    "  8  le texte crypté semble endommagé : le texte est écrit, ses caractères\n"
    "     illisibles remplacés par « \uFFFD »\n");

// What went wrong in the options, said with each option as it was typed
// between « » (Qt's message drops the dashes and quotes with "…").
QString erreurOptions(const QCommandLineParser& parseur, const QStringList& arguments,
                      const QStringList& avecValeur) {
    // The options typed, to the end of the options ("--"), as name and text.
    QList<std::pair<QString, QString>> tapees;
    // arguments[0] is the program, and "--" ends the options: what follows it is positional.
    for (const QString& a : arguments.mid(1)) {
        if (a == QLatin1String("--"))
            break;
        // A lone "-" (standard input) and words without a leading dash are positional, not
        // options.
        if (a.size() < 2 || !a.startsWith(u'-'))
            continue;
        // "--mot-de-passe-fichier=x" gives texte "--mot-de-passe-fichier" and nom
        // "mot-de-passe-fichier", the dashless form that unknownOptionNames and names() use.
        const QString texte = a.section(u'=', 0, 0);
        QString nom = texte;
        while (nom.startsWith(u'-'))
            nom.remove(0, 1);
        tapees.append({nom, texte});
    }
    QStringList inconnues;
    // Each unknown name is shown once, as typed: "-xyz" is parsed as the long option xyz and shown
    // as « -xyz ».
    for (const QString& nom : parseur.unknownOptionNames())
        for (const auto& [n, texte] : tapees)
            if (n == nom && !inconnues.contains(texte))
                inconnues << texte;
    if (inconnues.size() == 1)
        return QStringLiteral("Option inconnue « %1 ».").arg(inconnues.first());
    if (!inconnues.isEmpty())
        return QStringLiteral("Options inconnues : « %1 ».")
            .arg(inconnues.join(QStringLiteral(" », « ")));
    // Unknown options are reported first. After that, each typed option is checked for a value it
    // must not take or a value it lacks.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const auto t = std::find_if(tapees.cbegin(), tapees.cend(), [&a](const auto& o) {
            return a.section(u'=', 0, 0) == o.second;
        });
        if (t == tapees.cend())
            continue;
        // avecValeur holds the dashless names of options that take a value; analyser passes only
        // those of --mot-de-passe-fichier.
        const bool prendValeur = avecValeur.contains(t->first);
        if (!prendValeur && a.contains(u'='))
            return QStringLiteral("L'option « %1 » ne prend pas de valeur.").arg(t->second);
        // A value option written without '=' takes the next argument, so only a value option that
        // is the last argument can lack one.
        if (prendValeur && !a.contains(u'=') && i + 1 == arguments.size())
            return QStringLiteral("Il manque une valeur après « %1 ».").arg(t->second);
    }
    // Any other error keeps Qt's own text.
    return parseur.errorText();
}

int refuser(QTextStream& erreurs, const QString& message) {
    const QString nom = QCoreApplication::applicationName();
    erreurs << nom << " : " << message << '\n'
            << "Essayez « " << nom << " --help » pour plus d'informations." << '\n';
    erreurs.flush();
    // Every refusal of the options exits with the usage status.
    return usage;
}

} // namespace

Analyse analyser(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs) {
    QCommandLineParser parseur;
    // "-crypter" is "--crypter", and "-xyz" one option that is told as typed.
    parseur.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parseur.setApplicationDescription(QStringLiteral(
        "Sigillum : éditeur qui crypte le texte de sa fenêtre de saisie dans sa fenêtre de\n"
        "résultat, et le décrypte, avec ou sans mot de passe."));
    // Our own help option: Qt's adds --help-all (Qt's options, which do not
    // apply) and its text has no French translation.
    const QCommandLineOption aide({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Afficher cette aide."));
    parseur.addOption(aide);
    // Qt's version option (-v, --version); analyser prints the application name and version for
    // it.
    const QCommandLineOption version = parseur.addVersionOption();
    const QCommandLineOption crypter(
        QStringLiteral("crypter"),
        QStringLiteral("Crypter le texte sans ouvrir de fenêtre ; le texte crypté est écrit sur "
                       "la sortie standard."));
    const QCommandLineOption decrypter(
        QStringLiteral("decrypter"),
        QStringLiteral("Décrypter le texte sans ouvrir de fenêtre ; le texte décrypté est écrit "
                       "sur la sortie standard."));
    const QCommandLineOption motDePasse(
        QStringLiteral("mot-de-passe-fichier"),
        QStringLiteral("Lire le mot de passe sur la première ligne de <fichier> (« - » : "
                       "l'entrée standard). Sans cette option : le mode « Sans mot de passe »."),
        QStringLiteral("fichier"));
    parseur.addOptions({crypter, decrypter, motDePasse});
    parseur.addPositionalArgument(
        QStringLiteral("fichier"),
        QStringLiteral("Le fichier à ouvrir dans la fenêtre de saisie (RTF ou texte) ; avec "
                       "--crypter ou --decrypter, le texte à traiter (« - » ou rien : l'entrée "
                       "standard)."),
        QStringLiteral("[fichier]"));

    // A parse failure returns no Demande, and the status tells the caller what to exit with.
    if (!parseur.parse(arguments))
        return {std::nullopt,
                refuser(erreurs, erreurOptions(parseur, arguments, motDePasse.names()))};
    if (parseur.isSet(aide)) {
        // apres follows Qt's generated help. reussite with no Demande means exit without running
        // anything.
        sortie << parseur.helpText() << apres;
        sortie.flush();
        return {std::nullopt, reussite};
    }
    if (parseur.isSet(version)) {
        sortie << QCoreApplication::applicationName() << ' '
               << QCoreApplication::applicationVersion() << '\n';
        sortie.flush();
        return {std::nullopt, reussite};
    }

    Demande demande;
    // Checked before the mode is set, so giving both options never silently picks one.
    if (parseur.isSet(crypter) && parseur.isSet(decrypter))
        return {std::nullopt, refuser(erreurs, QStringLiteral("« --crypter » et « --decrypter » "
                                                              "ne vont pas ensemble."))};
    // Without either option, the mode keeps Demande's default, which the checks below compare with
    // Mode::fenetre.
    if (parseur.isSet(crypter))
        demande.mode = Mode::crypter;
    else if (parseur.isSet(decrypter))
        demande.mode = Mode::decrypter;
    if (parseur.isSet(motDePasse)) {
        // Only the windowless modes read a password file.
        if (demande.mode == Mode::fenetre)
            return {std::nullopt,
                    refuser(erreurs, QStringLiteral("« --mot-de-passe-fichier » ne sert qu'avec "
                                                    "« --crypter » ou « --decrypter »."))};
        // Only the file name is kept here; filtre reads the file when the request runs.
        demande.motDePasse = parseur.value(motDePasse);
    }
    const QStringList fichiers = parseur.positionalArguments();
    // The positional arguments name the text file, and more than one is refused.
    if (fichiers.size() > 1)
        return {std::nullopt, refuser(erreurs, QStringLiteral("Un seul fichier à la fois."))};
    if (!fichiers.isEmpty())
        demande.fichier = fichiers.first();
    // The window opens named files only.
    if (demande.mode == Mode::fenetre && demande.fichier == QLatin1String("-"))
        return {
            std::nullopt,
            refuser(erreurs, QStringLiteral("La fenêtre n'ouvre que des fichiers : « - » "
                                            "ne sert qu'avec « --crypter » ou « --decrypter »."))};
    // In the windowless modes, "-" and no file both mean standard input, so "-" becomes the empty
    // name, for which filtre reads entree.
    if (demande.mode != Mode::fenetre && demande.fichier == QLatin1String("-"))
        demande.fichier.clear();
    // motDePasse is optional, and with no value it never equals "-". Standard input can supply the
    // text or the password, not both; for example, "--decrypter --mot-de-passe-fichier -" with no
    // file is refused.
    if (demande.mode != Mode::fenetre && demande.fichier.isEmpty() &&
        demande.motDePasse == QLatin1String("-"))
        return {std::nullopt,
                refuser(erreurs, QStringLiteral("Le texte et le mot de passe ne peuvent pas "
                                                "venir tous deux de l'entrée standard."))};
    // All checks passed, so the Demande goes back with reussite to be run.
    return {demande, reussite};
}

} // namespace lignedecommande
