#include "morceaux.h"
#include "panetext.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {
constexpr int n = morceaux::longueurMax;

// Hexadecimal digits without a period, so that a few of them are found once.
QString ligne(qsizetype longueur) {
    QString t(longueur, Qt::Uninitialized);
    quint32 x = 12345;
    for (qsizetype i = 0; i < longueur; ++i) {
        x = x * 1103515245u + 12345u;
        t[i] = QLatin1Char("0123456789ABCDEF"[(x >> 16) & 15]);
    }
    return t;
}

// A document filled as the panes are.
void remplir(QTextDocument& doc, const QString& texte) {
    doc.clear();
    QTextCursor c(&doc);
    morceaux::inserer(c, texte, QTextCharFormat());
}

// The lengths of the blocks, a '*' before each one that continues a line.
QString blocs(const QTextDocument& doc) {
    QStringList l;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        l << (morceaux::estSuite(b) ? QStringLiteral("*") : QString()) +
                 QString::number(b.length() - 1);
    return l.join(u' ');
}
} // namespace

class TestMorceaux : public QObject {
    Q_OBJECT
private slots:
    // Where a piece ends: never past longueurMax, after a space near the end,
    // never inside a surrogate pair nor before a combining mark.
    void coupure_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("attendu");
        QTest::newRow("court") << ligne(10) << 0 << 10;
        QTest::newRow("juste la longueur") << ligne(n) << 0 << n;
        QTest::newRow("un de trop") << ligne(n + 1) << 0 << n;
        QTest::newRow("depuis le milieu") << ligne(3 * n) << n << 2 * n;
        QTest::newRow("reste court") << ligne(n + 10) << n << n + 10;
        QString espace = ligne(2 * n);
        espace[n - 100] = u' ';
        QTest::newRow("espace à la fin") << espace << 0 << n - 99;
        QString loin = ligne(2 * n);
        loin[n / 2] = u' ';
        QTest::newRow("espace trop tôt") << loin << 0 << n;
        QString paire = ligne(2 * n);
        paire[n - 1] = QChar(0xD83D);
        paire[n] = QChar(0xDE00);
        QTest::newRow("paire de substitution") << paire << 0 << n - 1;
        QString accent = ligne(2 * n);
        accent[n] = QChar(0x0301);
        accent[n + 1] = QChar(0x0327);
        QTest::newRow("accents combinants") << accent << 0 << n - 1;
        QTest::newRow("rien que des accents") << QString(2 * n, QChar(0x0301)) << 0 << n;
    }
    void coupure() {
        QFETCH(QString, texte);
        QFETCH(int, debut);
        QTEST(int(morceaux::coupure(texte, debut)), "attendu");
    }

    // Plain text into a document: long lines in pieces, the rest as lines;
    // the text read back is the text given, and so are its codes.
    void inserer_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("blocs");
        QTest::newRow("vide") << QString() << "0";
        QTest::newRow("lignes courtes") << "ab\ncd\n"
                                        << "2 2 0";
        QTest::newRow("une ligne longue") << ligne(2 * n + 5) << QString("%1 *%1 *5").arg(n);
        QTest::newRow("entre des lignes courtes")
            << "a\n" + ligne(n + 1) + "\nb" << QString("1 %1 *1 1").arg(n);
        QTest::newRow("deux longues de suite")
            << ligne(n + 1) + "\n" + ligne(n + 2) << QString("%1 *1 %1 *2").arg(n);
        QTest::newRow("longue à la fin") << "x\n" + ligne(n + 3) + "\n"
                                         << QString("1 %1 *3 0").arg(n);
    }
    void inserer() {
        QFETCH(QString, texte);
        QTextDocument doc;
        remplir(doc, texte);
        QTEST(blocs(doc), "blocs");
        QString brut = texte;
        brut.replace(u'\n', QChar::ParagraphSeparator);
        QCOMPARE(morceaux::texte(doc), brut);
        QCOMPARE(panetext::versCodes(doc), texte.toUtf8().replace("\n", "\r\n"));
        QCOMPARE(panetext::longueur(doc), qsizetype(texte.size() + texte.count(u'\n')));
    }

    // Cutting the blocks of a document keeps the characters and their formats.
    void decouperGardeLesFormats() {
        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        c.insertText(QStringLiteral("début\n"));
        c.insertText(ligne(n), gras);
        c.insertText(ligne(n), QTextCharFormat());
        const QByteArray codes = panetext::versCodes(doc);
        QVERIFY(morceaux::decouper(doc));
        QCOMPARE(blocs(doc), QString("5 %1 *%1").arg(n));
        QCOMPARE(panetext::versCodes(doc), codes);
        // The first character of each piece, and the cut: the format of the
        // character before it, as typing there takes.
        const auto premier = [&doc](const QTextBlock& b) {
            QTextCursor c(b);
            c.movePosition(QTextCursor::NextCharacter);
            return c.charFormat().fontWeight();
        };
        QCOMPARE(premier(doc.findBlock(7)), int(QFont::Bold));
        QCOMPARE(premier(doc.lastBlock()), int(QFont::Normal));
        QCOMPARE(doc.lastBlock().charFormat().fontWeight(), int(QFont::Bold));
        QVERIFY(!morceaux::decouper(doc)); // nothing left to cut
        morceaux::joindre(doc);
        QCOMPARE(blocs(doc), QString("5 %1").arg(2 * n));
        QCOMPARE(panetext::versCodes(doc), codes);
    }

    // Positions of the document and of the text without the cuts.
    void positions_data() {
        QTest::addColumn<int>("document");
        QTest::addColumn<int>("texte");
        QTest::addColumn<int>("debut");
        QTest::addColumn<int>("fin");
        // Cuts at 3 and 7: "abc|def|ghi" held as abc ¶ def ¶ ghi.
        QTest::newRow("avant") << 1 << 1 << 1 << 1;
        QTest::newRow("à la coupure") << 3 << 3 << 4 << 3;
        QTest::newRow("après la coupure") << 4 << 3 << 4 << 3;
        QTest::newRow("entre les coupures") << 5 << 4 << 5 << 5;
        QTest::newRow("seconde coupure") << 8 << 6 << 8 << 7;
        QTest::newRow("fin") << 11 << 9 << 11 << 11;
    }
    void positions() {
        QFETCH(int, document);
        const std::vector<int> coupures{3, 7};
        QTEST(morceaux::versTexte(coupures, document), "texte");
        QFETCH(int, texte);
        QTEST(morceaux::versDocument(coupures, texte, false), "debut");
        QTEST(morceaux::versDocument(coupures, texte, true), "fin");
    }

    // Found across a cut, as in the one line; the selection covers the text.
    void chercher_data() {
        QTest::addColumn<QString>("cherche");
        QTest::addColumn<int>("depuis");
        QTest::addColumn<QString>("selection");
        const QString l = ligne(2 * n);
        QTest::newRow("à cheval") << l.mid(n - 3, 6) << 0
                                  << l.mid(n - 3, 3) + QChar(0x2029) + l.mid(n, 3);
        QTest::newRow("au début d'un morceau") << l.mid(n, 6) << 10 << l.mid(n, 6);
        QTest::newRow("absent") << QStringLiteral("xyz") << 0 << QString();
        QTest::newRow("avant le départ") << l.mid(0, 12) << 1 << QString();
    }
    void chercher() {
        QFETCH(QString, cherche);
        QFETCH(int, depuis);
        QTextDocument doc;
        remplir(doc, ligne(2 * n));
        QCOMPARE(morceaux::coupures(doc).size(), std::size_t(1));
        const QTextCursor trouve = morceaux::chercher(doc, cherche, depuis);
        QTEST(trouve.isNull() ? QString() : trouve.selectedText(), "selection");
    }

    // Only the separators of cuts: empty for the commands.
    void vide() {
        QTextDocument doc;
        remplir(doc, ligne(n + 2));
        QVERIFY(!morceaux::vide(doc));
        QTextCursor c(&doc);
        c.setPosition(0);
        c.setPosition(n, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        c.setPosition(1);
        c.setPosition(3, QTextCursor::KeepAnchor);
        c.removeSelectedText();
        QCOMPARE(blocs(doc), QStringLiteral("0 *0"));
        QVERIFY(morceaux::vide(doc));
        QCOMPARE(panetext::longueur(doc), qsizetype(0));
        remplir(doc, QStringLiteral("\n"));
        QVERIFY(!morceaux::vide(doc));
    }

    // Each character of the raw text is the document's at that position.
    void texteBrutAuxPositions() {
        QTextDocument doc;
        remplir(doc, "ab\n" + ligne(n + 5));
        const QString brut = doc.toRawText();
        QCOMPARE(brut.size(), doc.characterCount() - 1);
        for (int p : {0, 2, 3, n + 2, n + 3, n + 4, int(brut.size()) - 1})
            QCOMPARE(brut.at(p), doc.characterAt(p));
    }
};

QTEST_MAIN(TestMorceaux)
#include "test_morceaux.moc"
