// The built program's windowless commands at their edges: a full device,
// each byte-order mark, input over the bound (a sparse file, an endless
// standard input), named pipes; the status, the message and what is written.
#include "chiffrement.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The program built beside the test, or the one SIGILLUM names.
const QString programme = qEnvironmentVariable("SIGILLUM", QStringLiteral(SIGILLUM_PROGRAMME));

// Encrypts with the default password, the one the program uses when no password option is given,
// giving the bytes the rows expect. The rows compare them byte for byte, so they rely on the same
// codes and password giving the same ciphertext each time.
QByteArray chiffre(const QByteArray& codes) {
    return chiffrement::crypter(codes, chiffrement::motDePasseDefaut(), nullptr).toLatin1();
}

// A text of n codes (ASCII, lines of 60), and its ciphertext.
QByteArray texte(qsizetype n) {
    // Every 61st byte from index 59 becomes a newline: for n = 130, newlines sit at 59 and 120,
    // and the rest stay 'x'.
    QByteArray t(n, 'x');
    for (qsizetype i = 59; i < n; i += 61)
        t[i] = '\n';
    return t;
}

// Writes each UTF-16 code unit as two bytes, high byte first when gros: 'é' gives E9 00
// little-endian and 00 E9 big-endian. An emoji stays two surrogate units, because QString iterates
// code units. No mark is added; the rows prepend it.
QByteArray utf16(const QString& s, bool gros) {
    QByteArray b;
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        b += gros ? char(u >> 8) : char(u & 0xFF);
        b += gros ? char(u & 0xFF) : char(u >> 8);
    }
    return b;
}

// toUcs4 joins surrogate pairs, so 😀 becomes the single code point U+1F600, written little-endian
// as 00 F6 01 00. Shifting by 8 * (3 - i) puts the high byte first when gros.
QByteArray utf32(const QString& s, bool gros) {
    QByteArray b;
    for (const char32_t u : s.toUcs4())
        for (int i = 0; i < 4; ++i)
            b += char(u >> (8 * (gros ? 3 - i : i)));
    return b;
}

} // namespace

// Each row of bords_data runs the built program once. The temporary folder is shared by every row
// and by sansDossierTemporaire, and its files are reused or rewritten between runs.
class TestSansFenetre : public QObject {
    Q_OBJECT

    QTemporaryDir dossier;

    // Truncates or creates the named file in the shared folder and returns its full path. A failed
    // open or short write aborts the whole run rather than one row.
    QString ecrire(const QString& nom, const QByteArray& octets) {
        QFile f(dossier.filePath(nom));
        if (!f.open(QIODevice::WriteOnly) || f.write(octets) != octets.size())
            qFatal("cannot write %s", qPrintable(f.fileName()));
        return f.fileName();
    }

private slots:
    // Every row writes into the folder, so nothing can run without it.
    void initTestCase() { QVERIFY(dossier.isValid()); }

    void bords_data() {
        QTest::addColumn<QStringList>("arguments"); // "@texte": the input file
        QTest::addColumn<QByteArray>("contenu");    // of the input file
        QTest::addColumn<QString>("entree");        // standard input: a file, "yes", "|texte" (the
                                                    // input file through a pipe), or ""
        QTest::addColumn<QString>("sortie");        // standard output: a file, or "" (read)
        // Rows expect 0 on success, 1 when the result cannot be written, and 3 when an input is
        // refused or too large.
        QTest::addColumn<int>("statut");
        QTest::addColumn<QString>("message");  // standard error ("@": the input's name)
        QTest::addColumn<QByteArray>("ecrit"); // standard output when it is read

        const QString plein = QStringLiteral("sigillum : Impossible d'écrire le résultat : plus "
                                             "de place sur le disque\n");
        // "@texte" is a placeholder that bords replaces with the input file's path.
        const QStringList crypter{"--crypter", "@texte"}, decrypter{"--decrypter", "@texte"};
        // A full device: results of 67 bytes (the shortest ciphertext), 10
        // bytes, 4 KB and 1 MB.
        QTest::newRow("plein, --crypter, 67 o") << crypter << QByteArray("a") << ""
                                                << "/dev/full" << 1 << plein << QByteArray();
        // Deciphering 10 codes gives a 10-byte result. The crypter rows size their text so the
        // ciphertext reaches the size named; the decrypter rows use that size directly.
        QTest::newRow("plein, --decrypter, 10 o") << decrypter << chiffre(texte(10)) << ""
                                                  << "/dev/full" << 1 << plein << QByteArray();
        QTest::newRow("plein, --crypter, 4 Ko") << crypter << texte(1344) << ""
                                                << "/dev/full" << 1 << plein << QByteArray();
        QTest::newRow("plein, --decrypter, 4 Ko") << decrypter << chiffre(texte(4096)) << ""
                                                  << "/dev/full" << 1 << plein << QByteArray();
        QTest::newRow("plein, --crypter, 1 Mo") << crypter << texte(349504) << ""
                                                << "/dev/full" << 1 << plein << QByteArray();
        QTest::newRow("plein, --decrypter, 1 Mo") << decrypter << chiffre(texte(1 << 20)) << ""
                                                  << "/dev/full" << 1 << plein << QByteArray();

        // Each byte-order mark names its encoding; without one, as before.
        const QString bonjour = QStringLiteral("Bonjour é😀\r\nfin");
        // This is the expected plaintext of every mark row, so each mark and encoding must decode
        // back to the same code points, mark dropped and CRLF kept.
        const QByteArray codes = bonjour.toUtf8();
        QTest::newRow("marque UTF-8") << crypter << "\xEF\xBB\xBF" + codes << ""
                                      << "" << 0 << "" << chiffre(codes);
        QTest::newRow("marque UTF-16 LE") << crypter << "\xFF\xFE" + utf16(bonjour, false) << ""
                                          << "" << 0 << "" << chiffre(codes);
        QTest::newRow("marque UTF-16 BE") << crypter << "\xFE\xFF" + utf16(bonjour, true) << ""
                                          << "" << 0 << "" << chiffre(codes);
        // The explicit length keeps the two NUL bytes, which a plain literal would cut off. This
        // mark also begins with the UTF-16 LE mark, so the program must tell the two apart.
        QTest::newRow("marque UTF-32 LE")
            << crypter << QByteArray("\xFF\xFE\0\0", 4) + utf32(bonjour, false) << ""
            << "" << 0 << "" << chiffre(codes);
        QTest::newRow("marque UTF-32 BE")
            << crypter << QByteArray("\0\0\xFE\xFF", 4) + utf32(bonjour, true) << ""
            << "" << 0 << "" << chiffre(codes);
        // The lone E9 byte is not valid UTF-8, so it is read as Windows-1252 é.
        QTest::newRow("sans marque, Windows-1252") << crypter << QByteArray("caf\xE9\r\n") << ""
                                                   << "" << 0 << "" << chiffre("café\r\n");
        // Only --crypter is given, so the program reads standard input, which bords points at the
        // input file.
        QTest::newRow("UTF-16 par l'entrée standard")
            << QStringList{"--crypter"} << "\xFF\xFE" + utf16(bonjour, false) << "@texte"
            << "" << 0 << "" << chiffre(codes);
        // fromLatin1 turns each ciphertext byte into one UTF-16 unit. The expected output has LF
        // where the plaintext had CRLF.
        QTest::newRow("texte crypté en UTF-16")
            << decrypter << "\xFE\xFF" + utf16(QString::fromLatin1(chiffre(codes)), true) << ""
            << "" << 0 << "" << QStringLiteral("Bonjour é😀\nfin").toUtf8();

        // Through a pipe (no way back): the text put aside to decide its
        // encoding, and the deciphered text to decide its own, beyond what
        // memory keeps.
        QByteArray dixMo;
        // Each line carries the current size, so lines differ. Two-byte é and four-byte 😀
        // sequences mix throughout, until the text reaches 10 MiB (10485760 bytes).
        while (dixMo.size() < 10 << 20)
            dixMo += "Ligne été 😀 numéro " + QByteArray::number(dixMo.size()) + "\r\n";
        const QByteArray dixMoChiffres = chiffre(dixMo);
        QTest::newRow("tube, 10 Mo en UTF-8") << QStringList{"--crypter"} << dixMo << "|texte"
                                              << "" << 0 << "" << dixMoChiffres;
        QByteArray cp1252 = dixMo;
        // Replaces é with byte E9 and 😀 with byte 80, which is € in Windows-1252. This leaves no
        // valid multibyte UTF-8 in the text.
        cp1252.replace("\xC3\xA9", "\xE9").replace("\xF0\x9F\x98\x80", "\x80");
        // The row takes its copy of cp1252 before the last operand rewrites it in place, since
        // C++17 evaluates the << operands left to right. The expected ciphertext is of the UTF-8
        // text with € in place of 😀.
        QTest::newRow("tube, 10 Mo en Windows-1252")
            << QStringList{"--crypter"} << cp1252 << "|texte"
            << "" << 0 << "" << chiffre(cp1252.replace("\xE9", "\xC3\xA9").replace("\x80", "€"));
        // This rewrites dixMo in place, its last use: deciphering writes LF line ends.
        QTest::newRow("tube, 10 Mo décryptés")
            << QStringList{"--decrypter"} << dixMoChiffres << "|texte"
            << "" << 0 << "" << dixMo.replace("\r\n", "\n");

        // Over the bound of 1 GiB: a file told at once, standard input as
        // soon as it passes it.
        const QString gros = QStringLiteral(
            "sigillum : Le fichier @ est trop volumineux : Sigillum lit au plus 1 Gio.\n");
        // Unlike gros, this message names no file.
        const QString grosEntree =
            QStringLiteral("sigillum : Le texte lu sur l'entrée "
                           "standard est trop volumineux : Sigillum lit au plus 1 Gio.\n");
        // "@creux" is a marker: bords makes a sparse input file one byte over 1 GiB instead of
        // writing these bytes.
        QTest::newRow("fichier creux de plus de 1 Gio, --crypter")
            << crypter << QByteArray("@creux") << ""
            << "" << 3 << gros << QByteArray();
        QTest::newRow("fichier creux de plus de 1 Gio, --decrypter")
            << decrypter << QByteArray("@creux") << ""
            << "" << 3 << gros << QByteArray();
        // /dev/zero is given as the input file and never ends.
        QTest::newRow("entrée sans fin (/dev/zero)")
            << QStringList{"--crypter"} << QByteArray() << "/dev/zero"
            << "" << 3 << grosEntree << QByteArray();
        QTest::newRow("entrée sans fin (yes)")
            << QStringList{"--decrypter"} << QByteArray() << "yes"
            << "" << 3 << grosEntree << QByteArray();

        // Named pipes are refused at once, never waited on.
        QTest::newRow("tube comme mot de passe")
            << QStringList{"--crypter", "@texte", "--mot-de-passe-fichier", "@tube"}
            << QByteArray("Bonjour") << ""
            << "" << 3 << "sigillum : Impossible d'ouvrir le fichier @tube.\n"
            << QByteArray();
        // Nothing ever writes to the pipe, so a program that opened it for reading would block
        // until the timeout.
        QTest::newRow("tube comme texte")
            << QStringList{"--decrypter", "@tube"} << QByteArray() << ""
            << "" << 3 << "sigillum : Impossible d'ouvrir le fichier @tube.\n"
            << QByteArray();
        // The password file holds a UTF-16 LE mark and "Clé\r\n". The expected ciphertext uses the
        // password without mark or line end.
        QTest::newRow("mot de passe en UTF-16")
            << QStringList{"--crypter", "@texte", "--mot-de-passe-fichier", "@mdp16"}
            << QByteArray("Bonjour") << ""
            << "" << 0 << "" << chiffrement::crypter("Bonjour", "Cl\xE9", nullptr).toLatin1();
    }

    void bords() {
        // An endless input is read up to the bound, 1 GiB: over a minute in a
        // build with the address sanitizer, a second or two otherwise.
#ifdef __SANITIZE_ADDRESS__
        constexpr int attente = 600000;
#else
        // These are milliseconds: ten minutes under the sanitizer, one minute otherwise.
        constexpr int attente = 60000;
#endif
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, contenu);
        QFETCH(QString, entree);
        QFETCH(QString, sortie);
        QFETCH(int, statut);
        QFETCH(QString, message);
        QFETCH(QByteArray, ecrit);

        QString texte = dossier.filePath(QStringLiteral("texte"));
        // Removes the previous row's file, so each row starts from only its own content.
        QFile::remove(texte);
        if (contenu == "@creux") {
            QFile f(texte);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // This writes no data: the file is sparse, 1073741825 bytes long.
            QVERIFY(f.resize((qint64(1) << 30) + 1));
        } else {
            ecrire(QStringLiteral("texte"), contenu);
        }
        const QString tube = dossier.filePath(QStringLiteral("tube"));
        // The named pipe persists across rows, and mkfifo fails on an existing path, hence the
        // check.
        if (!QFile::exists(tube))
            QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
        const QString mdp16 =
            ecrire(QStringLiteral("mdp16"), "\xFF\xFE" + utf16(QStringLiteral("Clé\r\n"), false));
        for (QString& a : arguments)
            a.replace(QLatin1String("@texte"), texte)
                .replace(QLatin1String("@tube"), tube)
                .replace(QLatin1String("@mdp16"), mdp16);
        // "@tube" is replaced first; the bare "@" replacement would otherwise turn it into the
        // text path followed by "tube".
        message.replace(QLatin1String("@tube"), tube).replace(QLatin1String("@"), texte);

        QProcess yes;
        QProcess sigillum;
        // Both cases feed standard input through a pipe. With "|texte", cat streams the file, so
        // the program cannot seek back in it.
        if (entree == QLatin1String("yes") || entree == QLatin1String("|texte")) {
            yes.setStandardOutputProcess(&sigillum);
            if (entree == QLatin1String("yes"))
                yes.start(QStringLiteral("yes"), {});
            else
                yes.start(QStringLiteral("cat"), {texte});
        } else if (!entree.isEmpty()) {
            sigillum.setStandardInputFile(entree == QLatin1String("@texte") ? texte : entree);
        } else {
            // The null device gives an empty standard input instead of the test's own.
            sigillum.setStandardInputFile(QProcess::nullDevice());
        }
        if (!sortie.isEmpty())
            sigillum.setStandardOutputFile(sortie);
        sigillum.start(programme, arguments);
        QVERIFY(sigillum.waitForFinished(attente)); // a pipe waited on would hold it
        // yes never ends on its own, so it is killed. cat ends at the file's end. If neither was
        // started, both calls return at once.
        if (entree != QLatin1String("|texte"))
            yes.kill();
        yes.waitForFinished();
        // Standard error is compared before the status, so a mismatch shows the program's message.
        QCOMPARE(sigillum.exitStatus(), QProcess::NormalExit);
        QCOMPARE(QString::fromUtf8(sigillum.readAllStandardError()), message);
        QCOMPARE(sigillum.exitCode(), statut);
        // When standard output goes to a file such as /dev/full, there is nothing to read.
        if (sortie.isEmpty())
            QCOMPARE(sigillum.readAllStandardOutput(), ecrit);
    }

    // Without a temporary folder, what is put aside stays in memory.
    void sansDossierTemporaire() {
        // About 9 MiB of LF-only text, so deciphering returns it byte for byte.
        QByteArray texte;
        while (texte.size() < 9 << 20)
            texte += "Été, œuvre n " + QByteArray::number(texte.size()) + '\n';
        QProcess cat, sigillum;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A temporary directory that does not exist means the text put aside from the pipe cannot
        // go to a file.
        env.insert(QStringLiteral("TMPDIR"), QStringLiteral("/nonexistent"));
        sigillum.setProcessEnvironment(env);
        cat.setStandardOutputProcess(&sigillum);
        // The ciphertext arrives through cat on standard input, which cannot be reread.
        cat.start(QStringLiteral("cat"), {ecrire(QStringLiteral("chiffre"), chiffre(texte))});
        sigillum.start(programme, {QStringLiteral("--decrypter")});
        QVERIFY(sigillum.waitForFinished(60000));
        QCOMPARE(sigillum.readAllStandardError(), QByteArray());
        QCOMPARE(sigillum.exitCode(), 0);
        QCOMPARE(sigillum.readAllStandardOutput(), texte);
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestSansFenetre)
#include "test_sansfenetre.moc"
