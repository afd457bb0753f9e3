// The command line (--capture, --help, --version, errors) and Qt's own texts
// in French, including those its translation leaves in English.
#include "ligne.h"
#include "traduction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

// Each private slot runs as one test, and a slot ending in _data fills the rows that the slot of
// the same name reads back with QFETCH.
class TestLigne : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first row of any test, so the program's name and Qt's French texts are
    // in place for every comparison below.
    void initTestCase() {
        nommerApplication();
        traduireQt();
    }

    void arguments_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("fin"); // -1: the program goes on
        QTest::addColumn<bool>("capture");
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("erreurs");
        // The hint that ends every expected error output below, after the line naming the fault.
        const QString essayez =
            QStringLiteral("Essayez « zonograf --help » pour plus d'informations.\n");
        // With no argument nothing is printed and fin stays empty, which arguments() reads as -1.
        QTest::newRow("none") << QStringList{} << -1 << false << ""
                              << "";
        QTest::newRow("--capture") << QStringList{"--capture"} << -1 << true << ""
                                   << "";
        QTest::newRow("--version") << QStringList{"--version"} << 0 << false << "zonograf 1.0\n"
                                   << "";
        QTest::newRow("-v") << QStringList{"-v"} << 0 << false << "zonograf 1.0\n"
                            << "";
        // A near miss of --capture is still unknown and ends with code 2.
        QTest::newRow("unknown option")
            << QStringList{"--capturer"} << 2 << false << ""
            << QStringLiteral("zonograf : Option inconnue « --capturer ».\n") + essayez;
        // Qt's own --help-all is not offered, so it is reported as any unknown option would be.
        QTest::newRow("Qt's options")
            << QStringList{"--help-all"} << 2 << false << ""
            << QStringLiteral("zonograf : Option inconnue « --help-all ».\n") + essayez;
        // Several unknown options share one plural message, and the value after "=" is left out of
        // the name shown.
        QTest::newRow("options typed with one dash")
            << QStringList{"-x", "-capturer=1"} << 2 << false << ""
            << QStringLiteral("zonograf : Options inconnues : « -x », « -capturer ».\n") + essayez;
        // --capture is a flag, so a value given to it is an error with code 2.
        QTest::newRow("a value") << QStringList{"--capture=oui"} << 2 << false << ""
                                 << QStringLiteral("zonograf : L'option « --capture » ne prend "
                                                   "pas de valeur.\n") +
                                        essayez;
        // A single dash before a long name is read as the long option, so the capture is turned on
        // and the program goes on.
        QTest::newRow("one dash for two") << QStringList{"-capture"} << -1 << true << ""
                                          << "";
        // Positional arguments are refused with code 2.
        QTest::newRow("an argument") << QStringList{"image.jpg"} << 2 << false << ""
                                     << QStringLiteral("zonograf : Argument inattendu "
                                                       "« image.jpg ».\n") +
                                            essayez;
    }
    void arguments() {
        QFETCH(QStringList, arguments);
        QFETCH(int, fin);
        QFETCH(bool, capture);
        QFETCH(QString, sortie);
        QFETCH(QString, erreurs);
        QString lueSortie, lusErreurs;
        QTextStream s(&lueSortie), e(&lusErreurs);
        // The program name is put first, as argv holds it, and both streams write into strings so
        // their whole text can be compared.
        const Ligne ligne = analyserLigne(QStringList{"zonograf"} + arguments, s, e);
        // fin is optional: value_or(-1) turns "the program goes on" into the -1 used in the data
        // rows.
        QCOMPARE(ligne.fin.value_or(-1), fin);
        QCOMPARE(ligne.capture, capture);
        QCOMPARE(lueSortie, sortie);
        QCOMPARE(lusErreurs, erreurs);
    }

    // Every line of the help is French, every option is there.
    void help_data() {
        QTest::addColumn<QString>("option");
        QTest::newRow("-h") << "-h";
        QTest::newRow("--help") << "--help";
    }
    void help() {
        QFETCH(QString, option);
        QString aide, erreurs;
        QTextStream s(&aide), e(&erreurs);
        // Both spellings of the help option must print to the output stream, end with code 0 and
        // write nothing to the error stream.
        const Ligne ligne = analyserLigne({QStringLiteral("zonograf"), option}, s, e);
        QCOMPARE(ligne.fin.value_or(-1), 0);
        QVERIFY(erreurs.isEmpty());
        // The program as it was called, as Unix commands say it.
        const QString appel = QCoreApplication::arguments().constFirst();
        // On failure, QVERIFY2 prints the whole help so the wrong line can be seen.
        QVERIFY2(aide.startsWith(QStringLiteral("Utilisation : %1 [options]\n").arg(appel)),
                 qPrintable(aide));
        // These texts include the option added by the program and the exit-code section, so a
        // missing option or section fails here.
        for (const char* texte : {"Afficher cette aide.", "Afficher les informations de version.",
                                  "--capture", "Commencer une capture", "Codes de sortie :"})
            QVERIFY2(aide.contains(QString::fromUtf8(texte)), texte);
        // English words Qt would print untranslated must not appear anywhere in the help.
        for (const char* anglais : {"Usage", "Displays", "Options:"})
            QVERIFY2(!aide.contains(QLatin1String(anglais)), qPrintable(aide));
    }

    // The file dialog's "Type" column names a folder in French.
    void fileTypes() {
        // A real, existing folder, so the provider reports the folder type and not an unknown
        // file's type.
        QTemporaryDir dossier;
        const QFileIconProvider types;
        QCOMPARE(types.type(QFileInfo(dossier.path())), QStringLiteral("Dossier"));
        // The root path is expected to be named as a drive, which is another of Qt's texts.
        QCOMPARE(types.type(QFileInfo(QDir::rootPath())), QStringLiteral("Lecteur"));
    }
};

// Provides main(), which builds the application object and runs every slot, and the moc file is
// included because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TestLigne)
#include "test_ligne.moc"
