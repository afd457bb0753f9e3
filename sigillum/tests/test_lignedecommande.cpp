// The command line: its options and errors, and the windowless encryption
// and decryption, checked against the window's own commands on the same files.
#include "chiffrement.h"
#include "dialoguesdechoix.h"
#include "enregistreur.h"
#include "filtre.h"
#include "lignedecommande.h"
#include "motsdepasse.h"

#include <QBuffer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <sys/stat.h>

using namespace lignedecommande;

namespace {

// The result of one windowless run: exit status, bytes written to standard output and text written
// to standard error.
struct Sortie {
    int statut;
    QByteArray texte; // standard output
    QString erreurs;  // standard error
};

// The windowless run of mode on a file (or, without a name, on entree).
Sortie executer(Mode mode, const QString& fichier, const std::optional<QString>& mdp = {},
                const QByteArray& entree = {}) {
    // The input is copied because QBuffer needs a modifiable array. Standard input and output
    // become in-memory buffers and standard error a string. One call to filtre::executer thus
    // plays a whole command run without starting a process.
    QByteArray lu = entree;
    QBuffer in(&lu);
    in.open(QIODevice::ReadOnly);
    QByteArray ecrit;
    QBuffer out(&ecrit);
    out.open(QIODevice::WriteOnly);
    QString erreurs;
    QTextStream err(&erreurs);
    const int statut = filtre::executer({mode, fichier, mdp}, in, out, err);
    return {statut, ecrit, erreurs};
}

// RTF with a Windows-1252 escape, a bold group, a paragraph break, a tab and a Unicode escape.
// Tests expect it to read as "Première ligne\n\tSeconde € fin".
const QByteArray rtfGras = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}"
                           "\\f0\\fs24 Premi\\'e8re {\\b ligne}\\par\n\\tab Seconde \\u8364? fin}";

} // namespace

class TestLigneDeCommande : public BancTest {
    Q_OBJECT

    QTemporaryDir dossier;

    // Any write failure aborts the whole run with qFatal, since every later check depends on the
    // file holding exactly these bytes. Returns the file's path.
    QString ecrire(const QString& nom, const QByteArray& octets) {
        const QString chemin = dossier.filePath(nom);
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            qFatal("cannot write %s", qPrintable(chemin));
        return chemin;
    }

    // What the window's "Crypter" gives for the file opened from the command
    // line, without a password or with one typed twice.
    QString crypterDansLaFenetre(const QString& fichier, const QString& mdp) {
        // Loads the file as the command line would at startup. crypterParLesDialogues then drives
        // the dialogs, with an empty password meaning none, and the result pane's text is
        // returned.
        f->ouvrirAuDemarrage(fichier);
        crypterParLesDialogues(*prog, mdp);
        return texteDe(f->Resultat);
    }

private slots:
    void initTestCase() {
        preparerApplication();
        QCoreApplication::setApplicationName(QStringLiteral("sigillum"));
        // Every file the tests write goes into this folder, so it must exist.
        QVERIFY(dossier.isValid());
    }
    void init() { QVERIFY(monter()); }
    void cleanup() { demonter(); }

    void options_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("statut"); // -1: a request for the program
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("fichier");
        QTest::addColumn<QString>("motDePasse"); // "" : none
        QTest::addColumn<QString>("sortie");     // a part of standard output
        QTest::addColumn<QString>("erreur");     // a part of standard error

        // Modes are stored as int because data columns are typed. fen is also the expected mode of
        // every error row.
        const int fen = int(Mode::fenetre), cry = int(Mode::crypter), dec = int(Mode::decrypter);
        // Builds an argument list with "sigillum" in front, as a shell passes argv[0].
        const auto ligne = [](std::initializer_list<const char*> a) {
            QStringList l{QStringLiteral("sigillum")};
            for (const char* s : a)
                l << QString::fromUtf8(s);
            return l;
        };
        QTest::newRow("rien") << ligne({}) << -1 << fen << ""
                              << ""
                              << ""
                              << "";
        QTest::newRow("fichier") << ligne({"a.rtf"}) << -1 << fen << "a.rtf"
                                 << ""
                                 << ""
                                 << "";
        QTest::newRow("crypter") << ligne({"--crypter", "x"}) << -1 << cry << "x"
                                 << ""
                                 << ""
                                 << "";
        // --crypter without a file and "-" after --decrypter both give an empty file name, meaning
        // standard input.
        QTest::newRow("crypter entree") << ligne({"--crypter"}) << -1 << cry << ""
                                        << ""
                                        << ""
                                        << "";
        QTest::newRow("tiret") << ligne({"--decrypter", "-"}) << -1 << dec << ""
                               << ""
                               << ""
                               << "";
        QTest::newRow("mot de passe")
            << ligne({"--decrypter", "c", "--mot-de-passe-fichier", "p"}) << -1 << dec << "c"
            << "p"
            << ""
            << "";
        // The "=" form joins the value to the option. The value "-" is kept as the password file
        // name.
        QTest::newRow("mot de passe entree")
            << ligne({"--crypter", "c", "--mot-de-passe-fichier=-"}) << -1 << cry << "c"
            << "-"
            << ""
            << "";
        // Help and version are answered at once: status 0, no request, text on standard output
        // only.
        QTest::newRow("aide") << ligne({"--help"}) << 0 << fen << ""
                              << ""
                              << " [options] [fichier]"
                              << "";
        QTest::newRow("aide courte") << ligne({"-h"}) << 0 << fen << ""
                                     << ""
                                     << "  6  mot de passe incorrect"
                                     << "";
        QTest::newRow("version") << ligne({"--version"}) << 0 << fen << ""
                                 << ""
                                 << "sigillum "
                                 << "";
        // Options as they were typed, between « ».
        QTest::newRow("inconnue") << ligne({"--rien"}) << 2 << fen << ""
                                  << ""
                                  << ""
                                  << "sigillum : Option inconnue « --rien ».\nEssayez « sigillum "
                                     "--help » pour plus d'informations.";
        QTest::newRow("inconnue à un tiret") << ligne({"-xyz", "f"}) << 2 << fen << ""
                                             << ""
                                             << ""
                                             << "sigillum : Option inconnue « -xyz ».\n";
        QTest::newRow("inconnues") << ligne({"--a=1", "-b"}) << 2 << fen << ""
                                   << ""
                                   << ""
                                   << "sigillum : Options inconnues : « --a », « -b ».\n";
        QTest::newRow("valeur manquante")
            << ligne({"--crypter", "--mot-de-passe-fichier"}) << 2 << fen << ""
            << ""
            << ""
            << "sigillum : Il manque une valeur après « --mot-de-passe-fichier ».\n";
        QTest::newRow("valeur en trop") << ligne({"--crypter=oui"}) << 2 << fen << ""
                                        << ""
                                        << ""
                                        << "sigillum : L'option « --crypter » ne prend pas de "
                                           "valeur.\n";
        // A long option with a single dash is accepted like "--crypter". "-xyz" fails only because
        // it is not a known name.
        QTest::newRow("un tiret comme deux") << ligne({"-crypter", "x"}) << -1 << cry << "x"
                                             << ""
                                             << ""
                                             << "";
        QTest::newRow("les deux") << ligne({"--crypter", "--decrypter"}) << 2 << fen << ""
                                  << ""
                                  << ""
                                  << "ne vont pas ensemble";
        QTest::newRow("mot de passe sans mode")
            << ligne({"--mot-de-passe-fichier", "p", "f"}) << 2 << fen << ""
            << ""
            << ""
            << "ne sert qu'avec";
        QTest::newRow("deux fichiers") << ligne({"a", "b"}) << 2 << fen << ""
                                       << ""
                                       << ""
                                       << "Un seul fichier";
        QTest::newRow("tiret sans mode") << ligne({"-"}) << 2 << fen << ""
                                         << ""
                                         << ""
                                         << "n'ouvre que des fichiers";
        // A password file of "-" with no input file would make both read standard input; this is
        // refused.
        QTest::newRow("deux fois l'entree")
            << ligne({"--crypter", "--mot-de-passe-fichier", "-"}) << 2 << fen << ""
            << ""
            << ""
            << "tous deux de l'entrée standard";
    }
    void options() {
        QFETCH(QStringList, arguments);
        QFETCH(int, statut);
        QFETCH(int, mode);
        QFETCH(QString, fichier);
        QFETCH(QString, motDePasse);
        QFETCH(QString, sortie);
        QFETCH(QString, erreur);
        QString out, err;
        QTextStream flotSortie(&out), flotErreurs(&err);
        // analyser writes into the two string streams and returns either a request or a status.
        const Analyse a = analyser(arguments, flotSortie, flotErreurs);
        QVERIFY2(out.contains(sortie), qPrintable(out));
        QVERIFY2(err.contains(erreur), qPrintable(err));
        // A row with a status must give no request. Its error stream is empty exactly when the
        // status is 0, as for help and version.
        if (statut >= 0) {
            QVERIFY(!a.demande);
            QCOMPARE(a.statut, statut);
            QCOMPARE(err.isEmpty(), statut == 0);
            return;
        }
        // A request row prints nothing at all. A missing password is compared as "", matching the
        // column's empty value.
        QVERIFY(a.demande);
        QVERIFY(out.isEmpty() && err.isEmpty());
        QCOMPARE(int(a.demande->mode), mode);
        QCOMPARE(a.demande->fichier, fichier);
        QCOMPARE(a.demande->motDePasse.value_or(QString()), motDePasse);
    }

    // Texts of every kind go through --crypter and back through --decrypter;
    // what comes out is the text the input pane showed, in UTF-8 with LF.
    void allerRetour_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<QString>("motDePasse");
        QTest::newRow("accents") << QByteArray("Été à Noël, où ça coûte 5 €\n")
                                 << QByteArray("Été à Noël, où ça coûte 5 €\n") << "";
        QTest::newRow("emoji") << QByteArray("chat 🐈 et 😀") << QByteArray("chat 🐈 et 😀") << "Clé€";
        // Lone CR and CR LF both become LF; the empty line between c and d is kept.
        QTest::newRow("fins de ligne")
            << QByteArray("a\r\nb\rc\n\nd") << QByteArray("a\nb\nc\n\nd") << "";
        QTest::newRow("tabulation et insécable") << QByteArray("\tcol\xc2\xa0"
                                                               "1\tcol 2")
                                                 << QByteArray("\tcol\xc2\xa0"
                                                               "1\tcol 2")
                                                 << "x";
        // These bytes are not valid UTF-8 and come back as their Windows-1252 characters.
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xe9 \x80 \x93ok\x94") << QByteArray("café € “ok”") << "";
        // Control characters such as 0x01 and ESC are dropped from the text.
        QTest::newRow("controles") << QByteArray("a\x01"
                                                 "b\x1b"
                                                 "c")
                                   << QByteArray("abc") << "";
        QTest::newRow("RTF") << rtfGras << QByteArray("Première ligne\n\tSeconde € fin") << "mdp";
        QByteArray long10(10 * 1024 * 1024, 'x');
        // Every 97th byte is replaced: a line feed when the group number is a multiple of 5,
        // otherwise 'e'. For example, i = 0 gives '\n', 97 gives 'e' and 485 (group 5) gives '\n'.
        for (qsizetype i = 0; i < long10.size(); i += 97)
            long10[i] = (i / 97) % 5 ? 'e' : '\n';
        QTest::newRow("10 Mo") << long10 << long10 << "";
    }
    void allerRetour() {
        QFETCH(QByteArray, fichier);
        QFETCH(QByteArray, texte);
        QFETCH(QString, motDePasse);
        const QString entree = ecrire(QStringLiteral("entree"), fichier);
        std::optional<QString> mdp;
        // The password file ends with CR LF. Decryption with the same file succeeds, which shows
        // the line end is not part of the password.
        if (!motDePasse.isEmpty())
            mdp = ecrire(QStringLiteral("mdp"), motDePasse.toUtf8() + "\r\n");
        const Sortie c = executer(Mode::crypter, entree, mdp);
        QCOMPARE(c.statut, int(reussite));
        QVERIFY(c.erreurs.isEmpty());
        // The ciphertext is framed by "**" at both ends.
        QVERIFY(c.texte.startsWith("**") && c.texte.endsWith("**"));
        // No file name, so the ciphertext is fed through standard input.
        const Sortie d = executer(Mode::decrypter, {}, mdp, c.texte);
        QCOMPARE(d.statut, int(reussite));
        QVERIFY(d.texte == texte);
    }

    // The ciphertext is byte for byte the window's for the same file, and
    // the window deciphers it to the text --decrypter gives.
    void commeLaFenetre_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<QString>("motDePasse");
        QTest::newRow("texte") << QByteArray("Ligne une\r\nLigne deux\n") << "";
        QTest::newRow("RTF") << rtfGras << "";
        QTest::newRow("mot de passe") << QByteArray("secret ☃\nfin") << "Mot€dePas";
        QTest::newRow("séparateurs") << QByteArray("a\xe2\x80\xa8"
                                                   "b\xe2\x80\xa9"
                                                   "c")
                                     << "";
        QTest::newRow("ligne longue") << QByteArray(5000, 'w') + " fin\n"
                                      << "";
    }
    void commeLaFenetre() {
        QFETCH(QByteArray, fichier);
        QFETCH(QString, motDePasse);
        const QString entree = ecrire(QStringLiteral("fenetre"), fichier);
        std::optional<QString> mdp;
        if (!motDePasse.isEmpty())
            mdp = ecrire(QStringLiteral("mdp"), motDePasse.toUtf8());
        const Sortie c = executer(Mode::crypter, entree, mdp);
        QCOMPARE(c.statut, int(reussite));
        // The ciphertext bytes are Latin-1, so fromLatin1 compares them with the window's result
        // pane exactly.
        QCOMPARE(QString::fromLatin1(c.texte), crypterDansLaFenetre(entree, motDePasse));

        // Text around the ciphertext, which both ignore.
        const QString chiffre = ecrire(QStringLiteral("chiffre"), "Voici :\n" + c.texte + "\nFin");
        const Sortie d = executer(Mode::decrypter, chiffre, mdp);
        QCOMPARE(d.statut, int(reussite));
        f->ouvrirAuDemarrage(chiffre);
        f->Buttondecrypte->click();
        // The window asks for a password only when one was set.
        if (!motDePasse.isEmpty()) {
            QVERIFY(prog->PasswordDlg1->isVisible());
            taper(prog->PasswordDlg1->Password, motDePasse);
            prog->PasswordDlg1->OKBtn->click();
        }
        QCOMPARE(QString::fromUtf8(d.texte), texteDe(f->Resultat));
    }

    // Damaged, cut, quoted ciphertexts and "**" around them: the window and
    // the command line say the same. A named file is read through before
    // anything is written, so that a refusal writes nothing, as the window
    // shows nothing; standard input is written as it is read.
    void commeLaFenetreEnDecryptant_data() {
        QTest::addColumn<QByteArray>("fichier");
        QTest::addColumn<int>("statut");
        // On standard error, after "sigillum : "; "@JOINDRE" stands for the tr
        // command that joins the ciphertext ("@CITER": the one that also
        // drops quote marks); "=": the window's second message.
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("resultat"); // the result pane, and what a named file writes
        QTest::addColumn<QString>("saisie");   // the input pane after "Décrypter"

        const QString texte =
            QStringLiteral("Un été à Noël.\nDeuxième ligne intacte ?\nTroisième.");
        // The ciphertext of a three-line text with CR LF line ends, made with the default
        // password. It therefore opens without a password dialog.
        const QByteArray c = chiffrement::crypter(texte.toUtf8().replace("\n", "\r\n"),
                                                  chiffrement::motDePasseDefaut(), nullptr)
                                 .toLatin1();
        const QString cs = QString::fromLatin1(c);
        // Cuts b into pieces of largeur bytes, each with devant in front and '\n' after. For
        // example, 150 bytes at 72 give pieces of 72, 72 and 6.
        auto lignes = [](const QByteArray& b, qsizetype largeur, const QByteArray& devant) {
            QByteArray l;
            for (qsizetype i = 0; i < b.size(); i += largeur)
                l += devant + b.mid(i, largeur) + '\n';
            return l;
        };
        const QString coupe = QStringLiteral(
            "Le texte crypté est coupé par %1 à la ligne 1, colonne %2 : Sigillum ne lit un "
            "texte crypté que d'un seul tenant. Pour le rejoindre : %3");
        const QString pasCrypte = QStringLiteral("Ce texte n'a pas été crypté avec Sigillum");

        // In these rows, other text around the ciphertext, even between "**", changes nothing:
        // status 0, and the input pane shows only the ciphertext cs.
        QTest::newRow("intact") << c << 0 << "" << texte << cs;
        QTest::newRow("gras avant") << "**Urgent** : voici le message\n" + c + '\n'
                                    << 0 << "" << texte << cs;
        QTest::newRow("gras après") << c + "\n\nSigné **Paul**\n" << 0 << "" << texte << cs;
        QTest::newRow("deux copies") << c + '\n' + c << 0 << "" << texte << cs;
        QTest::newRow("en minuscules") << "Voici :\n" + c.toLower() << 0 << "" << texte << cs;

        // The middle digit of the last triplet: the last code's high bit.
        QByteArray change = c;
        const QByteArray hex("0123456789ABCDEF");
        // The digit's index in hex is shifted by 8 modulo 16. For example, '3' (3) becomes 'B'
        // (11) and 'C' (12) becomes '4' (20 % 16). The last character decodes as the replacement
        // character.
        change[c.size() - 4] = hex[(hex.indexOf(c[c.size() - 4]) + 8) % 16];
        QString abime = texte;
        abime.back() = QChar(QChar::ReplacementCharacter);
        QTest::newRow("un chiffre changé") << change << 8 << chiffrement::messageDommages(1, 3)
                                           << abime << QString::fromLatin1(change);
        // Cut in lines of 72, one lost, joined: the rest is garbled.
        QByteArray perdue = lignes(c, 72, {});
        // Each 72-byte line takes 73 bytes with its line feed, so remove(146, 73) drops the third
        // line whole. 72 is a multiple of 3, so the rest stays in triplets and decodes to garbled
        // text. The window's second message is used ("="), and "?" skips the result pane check.
        perdue.remove(73 * 2, 73);
        perdue.replace('\n', QByteArray());
        QTest::newRow("une ligne perdue, recollé") << perdue << 8 << "="
                                                   << "?" << QString::fromLatin1(perdue);
        // Cut in lines of 76, one lost, joined: digits are missing.
        QByteArray manque = lignes(c, 76, {});
        // 76 is not a multiple of 3, so losing 76 digits leaves a count that is not a multiple of
        // 3. That gives status 5 with the groups-of-three message.
        manque.remove(77 * 2, 77);
        manque.replace('\n', QByteArray());
        QTest::newRow("une ligne de 76 perdue, recollé")
            << manque << 5
            << "Le texte crypté a été abîmé : ses chiffres ne forment pas des groupes de trois (il "
               "en manque, ou il y en a en trop)."
            << "" << QString::fromLatin1(manque);

        // After 76 digits the 77th character is the first line feed, hence column 77.
        const QByteArray plie = lignes(c, 76, {});
        QTest::newRow("coupé en lignes de 76")
            << plie << 5
            << coupe.arg(QStringLiteral("un saut de ligne")).arg(77).arg(QStringLiteral("@JOINDRE"))
            << "" << QString::fromLatin1(plie.trimmed());
        // Each line starts with "> ". The first line feed follows 2 + 76 characters, hence column
        // 79.
        const QByteArray cite = lignes(c, 76, "> ");
        QTest::newRow("cité")
            << cite << 5
            << coupe
                   .arg(QStringLiteral(
                       "un saut de ligne, une marque de citation « > » et un espace"))
                   .arg(79)
                   .arg(QStringLiteral("@CITER"))
            << "" << QString::fromLatin1(cite.mid(2).trimmed());
        // The tab follows 100 digits, so it sits at column 101.
        const QByteArray tab = c.left(100) + '\t' + c.mid(100);
        QTest::newRow("une tabulation")
            << tab << 5
            << coupe.arg(QStringLiteral("une tabulation")).arg(101).arg(QStringLiteral("@JOINDRE"))
            << "" << QString::fromLatin1(tab);
        // chopped(2) drops the closing "**". The reported column is one past the last character
        // left: for a 300-byte c, 298 remain and the column is 299.
        QTest::newRow("sans fermeture")
            << c.chopped(2) << 5
            << QStringLiteral("Le texte crypté s'arrête à la ligne 1, colonne %1 sans les deux "
                              "astérisques « ** » qui le ferment : il est incomplet.")
                   .arg(c.size() - 1)
            << "" << QString::fromLatin1(c.chopped(2));
        // "**" pairs around text that is not ciphertext are not taken as a ciphertext.
        QTest::newRow("pas de texte crypté")
            << QByteArray("**Urgent** : rien ici ****\n") + QByteArray(70, 'x') << 5 << pasCrypte
            << "" << QStringLiteral("**Urgent** : rien ici ****\n") + QString(70, u'x');
    }
    void commeLaFenetreEnDecryptant() {
        QFETCH(QByteArray, fichier);
        QFETCH(int, statut);
        QFETCH(QString, message);
        QFETCH(QString, resultat);
        QFETCH(QString, saisie);
        const QString nom = ecrire(QStringLiteral("ligne"), fichier);

        // The window.
        f->ouvrirAuDemarrage(nom);
        f->Buttondecrypte->click();
        QVERIFY(!prog->PasswordDlg1->isVisible());
        QVERIFY(f->isEnabled());
        // The messages are saved before the command-line runs below.
        const QStringList vus = ui->textes();
        QCOMPARE(texteDe(f->Saisie), saisie);
        // "?" marks a row whose result pane is not compared.
        if (resultat != QLatin1String("?"))
            QCOMPARE(texteDe(f->Resultat), resultat);
        switch (statut) {
        case reussite:
            QCOMPARE(vus, QStringList({messages::termineD}));
            break;
        case texteEndommage:
            QCOMPARE(vus.size(), 2);
            QCOMPARE(vus.first(), messages::termineD);
            if (message == QLatin1String("="))
                message = vus.last();
            QCOMPARE(vus.last(), message);
            break;
        // For status 5, the window shows only its "not encrypted" message, whereas the command
        // line gives the detailed message.
        default:
            QCOMPARE(vus, QStringList({messages::pasCrypte}));
            break;
        }

        // The command line, on the named file: the window's text, or nothing.
        QString attendu = message;
        // For a named file, the placeholders become a tr command that reads that file. "@CITER"
        // also deletes '>' characters.
        attendu
            .replace(QLatin1String("@JOINDRE"),
                     QStringLiteral("tr -d ' \\t\\r\\n' < '%1' | sigillum --decrypter").arg(nom))
            .replace(QLatin1String("@CITER"),
                     QStringLiteral("tr -d '> \\t\\r\\n' < '%1' | sigillum --decrypter").arg(nom));
        const Sortie d = executer(Mode::decrypter, nom);
        QCOMPARE(d.statut, statut);
        QCOMPARE(d.erreurs, attendu.isEmpty() ? QString() : "sigillum : " + attendu + '\n');
        // Output is written only on success or damage. Other refusals write nothing, because a
        // named file is read through first.
        const bool lu = statut == reussite || statut == texteEndommage;
        QCOMPARE(QString::fromUtf8(d.texte), lu ? texteDe(f->Resultat) : QString());

        // On standard input: the same verdict, written as it is read.
        attendu = message;
        // Standard input has no name, so the suggested command begins with "…" where the source
        // would be.
        attendu
            .replace(QLatin1String("@JOINDRE"),
                     QStringLiteral("… | tr -d ' \\t\\r\\n' | sigillum --decrypter"))
            .replace(QLatin1String("@CITER"),
                     QStringLiteral("… | tr -d '> \\t\\r\\n' | sigillum --decrypter"));
        const Sortie e = executer(Mode::decrypter, QString(), {}, fichier);
        QCOMPARE(e.statut, statut);
        QCOMPARE(e.erreurs, attendu.isEmpty() ? QString() : "sigillum : " + attendu + '\n');
        // A refusal on standard input may have written the start. That part must be a prefix of
        // the original text. This is not checked when digits are missing.
        if (lu)
            QCOMPARE(e.texte, d.texte);
        else if (!message.contains(QLatin1String("groupes de trois")))
            // The part before the fault, whole characters (digits lost
            // before it would have garbled it).
            QVERIFY(QStringLiteral("Un été à Noël.\nDeuxième ligne intacte ?\nTroisième.")
                        .startsWith(QString::fromUtf8(e.texte)));
    }

    // Every failure: its status and the window's French message.
    void echecs_data() {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("fichier"); // written to a file, unless a path is given
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QByteArray>("motDePasse"); // the password file's bytes; "-" none
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("message");
        const int cry = int(Mode::crypter), dec = int(Mode::decrypter);
        const QByteArray texte("Un texte");
        // A path under a folder that does not exist.
        const QString introuvable = QStringLiteral("/nonexistent/sigillum");
        QTest::newRow("introuvable")
            << cry << texte << introuvable << QByteArray("-") << int(lectureImpossible)
            << "Impossible d'ouvrir le fichier /nonexistent/sigillum.";
        QTest::newRow("dossier") << cry << texte << "/" << QByteArray("-") << int(lectureImpossible)
                                 << "Impossible d'ouvrir le fichier /.";
        QTest::newRow("peripherique")
            << cry << texte << "/dev/zero" << QByteArray("-") << int(lectureImpossible)
            << "Impossible d'ouvrir le fichier /dev/zero.";
        QTest::newRow("vide") << cry << QByteArray() << "" << QByteArray("-") << int(texteVide)
                              << "Le texte est vide : il n'y a rien à crypter.";
        QTest::newRow("pas crypte") << dec << texte << "" << QByteArray("-") << int(pasCrypte)
                                    << "Ce texte n'a pas été crypté avec Sigillum";
        // The first line of the password file is empty, so the password is empty.
        QTest::newRow("mot de passe vide") << cry << texte << "" << QByteArray("\nsuite")
                                           << int(motDePasseRefuse) << "Le mot de passe est vide.";
        QTest::newRow("11 caracteres")
            << cry << texte << "" << QByteArray("abcdefghijk") << int(motDePasseRefuse)
            << "Le mot de passe dépasse 10 caractères.";
        // Ω has no Windows-1252 code, so the password is refused.
        QTest::newRow("hors Windows-1252")
            << cry << texte << "" << QByteArray("Ωmega") << int(motDePasseRefuse)
            << "Le mot de passe contient un caractère qui n'a pas de code Windows-1252.";
    }
    void echecs() {
        QFETCH(int, mode);
        QFETCH(QByteArray, fichier);
        QFETCH(QString, chemin);
        QFETCH(QByteArray, motDePasse);
        QFETCH(int, statut);
        QFETCH(QString, message);
        // An empty path means the row's bytes are written to a file first. "-" means no password
        // file.
        if (chemin.isEmpty())
            chemin = ecrire(QStringLiteral("echec"), fichier);
        std::optional<QString> mdp;
        if (motDePasse != "-")
            mdp = ecrire(QStringLiteral("mdp"), motDePasse);
        const Sortie s = executer(Mode(mode), chemin, mdp);
        QCOMPARE(s.statut, statut);
        QCOMPARE(s.erreurs, QStringLiteral("sigillum : ") + message + '\n');
        // A failure writes nothing to standard output.
        QVERIFY(s.texte.isEmpty());
    }

    // A password other than the one of the ciphertext, or none, opens nothing;
    // a ciphertext without password opens with any.
    void motsDePasse() {
        const QString texte = ecrire(QStringLiteral("t"), "Texte protégé");
        const QString bon = ecrire(QStringLiteral("bon"), "Bon\n");
        const QString autre = ecrire(QStringLiteral("autre"), "Autre\n");
        const Sortie c = executer(Mode::crypter, texte, bon);
        const QString chiffre = ecrire(QStringLiteral("c"), c.texte);
        // A wrong password gives codeIncorrect and a message that does not ask to type it again.
        Sortie d = executer(Mode::decrypter, chiffre, autre);
        QCOMPARE(d.statut, int(codeIncorrect));
        // A command cannot be typed again: it says so, not "Veuillez le saisir à nouveau".
        QCOMPARE(d.erreurs, QStringLiteral("sigillum : Le mot de passe est incorrect : il n'ouvre "
                                           "pas ce texte crypté.\n"));
        // A protected ciphertext with no password also gives codeIncorrect. The message names the
        // option to use.
        d = executer(Mode::decrypter, chiffre);
        QCOMPARE(d.statut, int(codeIncorrect));
        QVERIFY(d.erreurs.contains(QStringLiteral("« --mot-de-passe-fichier »")));
        // The password read from standard input.
        d = executer(Mode::decrypter, chiffre, QStringLiteral("-"), "Bon\nreste");
        QCOMPARE(d.statut, int(reussite));
        QCOMPARE(QString::fromUtf8(d.texte), QStringLiteral("Texte protégé"));

        // A ciphertext made without a password opens even when a password file is given.
        const Sortie sans = executer(Mode::crypter, texte);
        const QString chiffreSans = ecrire(QStringLiteral("s"), sans.texte);
        QCOMPARE(executer(Mode::decrypter, chiffreSans, autre).statut, int(reussite));
    }

    // A named pipe is refused at once, as by "Ouvrir", never waited on.
    void tubeRefuse() {
        const QString tube = dossier.filePath(QStringLiteral("tube"));
        // The pipe has no writer, so an open that waited for one would hang the test. It must fail
        // with lectureImpossible instead.
        QCOMPARE(mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        const Sortie s = executer(Mode::crypter, tube);
        QCOMPARE(s.statut, int(lectureImpossible));
    }

    // A result that cannot be written is a failure, not a success.
    void sortiePleine() {
        const QString texte = ecrire(QStringLiteral("t"), "Texte");
        // Every write to /dev/full fails. Unbuffered makes the failure appear at the write itself
        // rather than at a later flush.
        QFile plein(QStringLiteral("/dev/full"));
        QVERIFY(plein.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        QByteArray vide;
        // The input file is named, so standard input is an empty buffer.
        QBuffer in(&vide);
        in.open(QIODevice::ReadOnly);
        QString erreurs;
        QTextStream err(&erreurs);
        const int statut = filtre::executer({Mode::crypter, texte, {}}, in, plein, err);
        QCOMPARE(statut, int(ecritureImpossible));
        QVERIFY(erreurs.startsWith(QStringLiteral("sigillum : Impossible d'écrire le résultat")));
    }

    // The save dialog proposes the name of the file named on the command line
    // when it was RTF; for any other, the same name ending in ".rtf", never
    // the plain-text file's own (a pane is written as RTF).
    void nomProposeAuDemarrage_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("contenu"); // "-": no such file
        QTest::addColumn<QString>("propose");    // relative to the folder
        QTest::newRow("texte") << "notes.txt" << QByteArray("Bonjour") << "notes.rtf";
        QTest::newRow("RTF") << "lettre.rtf" << rtfGras << "lettre.rtf";
        QTest::newRow("RTF sans extension") << "lettre" << rtfGras << "lettre";
        QTest::newRow("sans extension") << "notes" << QByteArray("x") << "notes.rtf";
        // Only the last suffix is replaced: "a.tar.gz" becomes "a.tar.rtf".
        QTest::newRow("deux extensions") << "a.tar.gz" << QByteArray("x") << "a.tar.rtf";
        // A leading dot is not taken as an extension, so ".notes" gets ".rtf" added.
        QTest::newRow("caché") << ".notes" << QByteArray("x") << ".notes.rtf";
        // An ".rtf" name with non-RTF content proposes no name, only the folder path with a
        // trailing '/'.
        QTest::newRow("texte nommé .rtf") << "faux.rtf" << QByteArray("x") << "";
        QTest::newRow("absent") << "nouveau.txt" << QByteArray("-") << "nouveau.rtf";
    }
    void nomProposeAuDemarrage() {
        QFETCH(QString, nom);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, propose);
        QTemporaryDir ici;
        const QString chemin = ici.filePath(nom);
        // "-" leaves the file absent, so only its name reaches the window.
        if (contenu != "-") {
            QFile f(chemin);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(contenu);
        }
        f->ouvrirAuDemarrage(chemin);
        f->Saisie->setPlainText(QStringLiteral("texte"));
        // The list is cleared, then "Ouvrir" and "Enregistrer sous" each add their proposed path.
        // The open dialog gets the full path; the save dialog gets the derived name.
        ui->proposes.clear();
        f->Ouvrir1Click();
        f->enregistrersous1Click();
        prog->OkBottomdlg1->RadioButton1->click();
        prog->OkBottomdlg1->OKBtn->click();
        QCOMPARE(ui->proposes, QStringList({chemin, ici.path() + u'/' + propose}));
    }

    // The file named on the command line is read as "Ouvrir" reads it, its
    // name proposed by both file dialogs; an unreadable one gets the error box.
    void fichierAuDemarrage() {
        const QString nom = ecrire(QStringLiteral("depart.rtf"), rtfGras);
        f->ouvrirAuDemarrage(nom);
        QCOMPARE(texteDe(f->Saisie), QStringLiteral("Première ligne\n\tSeconde € fin"));
        // The window keeps the path it opened, which both file dialogs then propose.
        QCOMPARE(f->nomOuverture(), nom);
        QVERIFY(ui->messages.isEmpty());
        f->Ouvrir1Click();
        f->enregistrersous1Click();
        prog->OkBottomdlg1->RadioButton1->click();
        prog->OkBottomdlg1->OKBtn->click();
        QCOMPARE(ui->proposes, QStringList({nom, nom}));

        // A fresh window starts with an empty message list for the failing case.
        demonter();
        QVERIFY(monter());
        f->ouvrirAuDemarrage(QStringLiteral("/nonexistent/x.rtf"));
        QCOMPARE(ui->textes(),
                 QStringList{QStringLiteral("Impossible d'ouvrir le fichier /nonexistent/x.rtf.")});
        // The failed open leaves the input pane empty.
        QVERIFY(f->Saisie->document()->isEmpty());
    }
};

// QTEST_MAIN supplies main(). The .moc include is needed for the Q_OBJECT class declared in this
// .cpp file.
QTEST_MAIN(TestLigneDeCommande)
#include "test_lignedecommande.moc"
