#include "balisage.h"
#include "panefile.h"

#include <QTest>
#include <QTextDocument>

namespace {
QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}
} // namespace

class TestPaneFile : public QObject {
    Q_OBJECT
private slots:
    void lecture_data();
    void lecture();
    void plainTextDropsFormats();
    void failureLeavesDocument();
};

void TestPaneFile::lecture_data() {
    QTest::addColumn<QByteArray>("donnees");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("empty file") << QByteArray() << QString();
    QTest::newRow("ascii") << QByteArray("Bonjour") << u("Bonjour");
    QTest::newRow("utf-8") << QByteArray("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xCE\xA9 \xF0\x9F\x98\x80")
                           << u("été € Ω 😀");
    QTest::newRow("windows-1252") << QByteArray("\xE9t\xE9 \x80 \x9C") << u("été € œ");
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                           "abc")
                                             << u("abc");
    QTest::newRow("crlf") << QByteArray("un\r\ndeux\r\n") << u("un\ndeux\n");
    QTest::newRow("lf") << QByteArray("un\ndeux") << u("un\ndeux");
    QTest::newRow("control characters dropped") << QByteArray("\x02\x00\x00\x00"
                                                              "a\tb\x1f\x0c\r\nc\x1b",
                                                              13)
                                                << u("a\tb\nc");
    QTest::newRow("cr") << QByteArray("un\rdeux\r\rtrois") << u("un\ndeux\n\ntrois");
    QTest::newRow("mixed line ends") << QByteArray("a\r\nb\nc\rd") << u("a\nb\nc\nd");
    QTest::newRow("tabs kept") << QByteArray("a\tb") << u("a\tb");
    QTest::newRow("ciphertext line")
        << QByteArray("**") + QByteArray(3000, 'A') + "**" << u("**") + QString(3000, 'A') + "**";
    QTest::newRow("rtf") << QByteArray("{\\rtf1\\ansi{\\b gras}\\par \\'e9}") << u("⟦b⟧gras\n⟦⟧é");
    QTest::newRow("rtf marker not at start") << QByteArray("x{\\rtf1\\b y}") << u("x{\\rtf1\\b y}");
    QTest::newRow("rtf marker after bom is text")
        << QByteArray("\xEF\xBB\xBF{\\rtf1 y}") << u("{\\rtf1 y}");
}

void TestPaneFile::lecture() {
    QFETCH(QByteArray, donnees);
    QFETCH(QString, attendu);
    QTextDocument doc;
    doc.setPlainText(u("ancien contenu"));
    QString erreur;
    QVERIFY2(panefile::lire(donnees, doc, &erreur), qPrintable(erreur));
    QCOMPARE(balisage::decrire(doc), attendu);
}

void TestPaneFile::plainTextDropsFormats() {
    QTextDocument doc;
    balisage::remplir(doc, u("⟦b,c=#ff0000⟧rouge"));
    QVERIFY(panefile::lire("simple", doc));
    QCOMPARE(balisage::decrire(doc), u("simple"));
}

void TestPaneFile::failureLeavesDocument() {
    QTextDocument doc;
    balisage::remplir(doc, u("⟦i⟧garde"));
    QString erreur;
    QVERIFY(!panefile::lire(QByteArray("{\\rtf1 ") + QByteArray(50000, '{'), doc, &erreur));
    QCOMPARE(erreur, u("Le fichier RTF est trop profondément imbriqué."));
    QCOMPARE(balisage::decrire(doc), u("⟦i⟧garde"));
}

QTEST_MAIN(TestPaneFile)
#include "test_panefile.moc"
