#include "cp1252.h"
#include "panetext.h"

#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

class TestPaneText : public QObject {
    Q_OBJECT
private slots:
    void cp1252RoundTrip() {
        for (int b = 0; b < 256; ++b) {
            const char32_t c = cp1252::versUnicode(static_cast<unsigned char>(b));
            QCOMPARE(cp1252::versCode(c), b);
        }
        QCOMPARE(cp1252::versUnicode(0x80), char32_t(0x20AC));
        QCOMPARE(cp1252::versCode(0x20AC), 0x80);
        QCOMPARE(cp1252::versCode(0x3A9), -1); // Greek capital omega
    }

    void codesOfDocument_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("codes");
        QTest::newRow("empty") << QString() << QByteArray();
        QTest::newRow("two lines") << "ab\ncd" << QByteArray("ab\r\ncd");
        QTest::newRow("trailing break") << "ab\n" << QByteArray("ab\r\n");
        QTest::newRow("accents") << QString::fromUtf8("été €")
                                 << QByteArray("\xC3\xA9t\xC3\xA9 \xE2\x82\xAC");
        QTest::newRow("nbsp kept") << QString::fromUtf8("a\u00A0b")
                                   << QByteArray("a\xC2\xA0"
                                                 "b");
        QTest::newRow("tab") << "a\tb" << QByteArray("a\tb");
        QTest::newRow("NUL") << QString(QChar(0)) << QByteArray(1, '\0');
    }
    void codesOfDocument() {
        QFETCH(QString, texte);
        QFETCH(QByteArray, codes);
        QTextDocument doc;
        doc.setPlainText(texte);
        QCOMPARE(panetext::versCodes(doc), codes);
    }

    void softLineBreakIsABreak() {
        QTextDocument doc;
        QTextCursor(&doc).insertText(QString("a") + QChar(QChar::LineSeparator) + "b");
        QCOMPARE(panetext::versCodes(doc), QByteArray("a\r\nb"));
    }

    // The byte-level road gives what the road through text gives.
    void directLikeText_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<bool>("direct");    // taken without upper-casing
        QTest::addColumn<bool>("directMaj"); // taken with upper-casing
        QTest::newRow("empty") << QByteArray() << true << true;
        QTest::newRow("line ends") << QByteArray("a\r\nb\rc\nd\r\r\n\n\re\r") << true << true;
        QTest::newRow("controls") << QByteArray("\x01x\ty\x1b\r\x02\nz\x7f") + '\0' +
                                         QByteArray("end")
                                  << true << true;
        QTest::newRow("letters") << QByteArray("**abcXYZ09az{}~`@[**") << true << true;
        QTest::newRow("accents") << QByteArray("été ß € 😀") << true << false;
        QTest::newRow("separators") << QByteArray("a\xe2\x80\xa8"
                                                  "b\xe2\x80\xa9"
                                                  "c\xef\xb7\x90"
                                                  "d\xef\xb7\x91"
                                                  "e\xe2\x80\xa7")
                                    << true << false;
        QTest::newRow("byte-order mark")
            << QByteArray("\xef\xbb\xbfx\r\n\xef\xbb\xbf") << true << false;
        QTest::newRow("cut sequence") << QByteArray("ab\xe2\x80") << false << false;
        QTest::newRow("Windows-1252") << QByteArray("caf\xe9") << false << false;
    }
    void directLikeText() {
        QFETCH(QByteArray, octets);
        QFETCH(bool, direct);
        QFETCH(bool, directMaj);
        for (const bool maj : {false, true}) {
            for (const bool sansControles : {false, true}) {
                QString texte = panetext::depuisCodes(octets);
                if (sansControles)
                    texte.removeIf([](QChar c) { return c < u' ' && c != u'\t' && c != u'\n'; });
                if (maj)
                    texte = panetext::majuscules(texte);
                QTextDocument doc;
                doc.setPlainText(texte);
                const std::optional<QByteArray> codes =
                    panetext::codesDirects(octets, maj, sansControles);
                QCOMPARE(bool(codes), maj ? directMaj : direct);
                if (!codes)
                    continue;
                QCOMPARE(*codes, panetext::versCodes(doc));
                QCOMPARE(*codes, panetext::versCodes(QStringView(texte)));
            }
        }
        QCOMPARE(panetext::texteUtf8(octets), panetext::depuisCodes(octets).toUtf8());
    }

    void textOfCodes_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QString>("texte");
        QTest::newRow("crlf") << QByteArray("a\r\nb") << "a\nb";
        QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << "a\nb\nc";
        QTest::newRow("cr crlf") << QByteArray("a\r\r\nb") << "a\n\nb";
        QTest::newRow("utf8") << QByteArray("\xC3\xA9") << QString::fromUtf8("é");
        QTest::newRow("bom dropped") << QByteArray("\xEF\xBB\xBFx") << "x";
        QTest::newRow("cp1252 fallback")
            << QByteArray("\xE9t\xE9 \x80") << QString::fromUtf8("été €");
    }
    void textOfCodes() {
        QFETCH(QByteArray, codes);
        QFETCH(QString, texte);
        QCOMPARE(panetext::depuisCodes(codes), texte);
    }

    void everyByteSurvivesTheFallback() {
        QByteArray tous;
        for (int b = 1; b < 256; ++b)
            if (b != '\r' && b != '\n')
                tous += char(b);
        QTextDocument doc;
        doc.setPlainText(panetext::depuisCodes(tous));
        // Invalid UTF-8, so read as Windows-1252: every character is there.
        QCOMPARE(doc.toRawText().size(), tous.size());
    }

    void lengthCountsBreaksAsTwo_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("longueur");
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("one") << "a" << 1;
        QTest::newRow("two lines of two") << "ab\ncd" << 6;
        QTest::newRow("only a break") << "\n" << 2;
        QTest::newRow("soft line break") << QString("ab") + QChar(QChar::LineSeparator) + "cd" << 6;
        QTest::newRow("soft and hard breaks")
            << QString(QChar(QChar::LineSeparator)) + "\n" + QChar(QChar::LineSeparator) << 6;
    }
    void lengthCountsBreaksAsTwo() {
        QFETCH(QString, texte);
        QFETCH(int, longueur);
        QTextDocument doc;
        doc.setPlainText(texte);
        QCOMPARE(panetext::longueur(doc), qsizetype(longueur));
        QCOMPARE(panetext::longueur(doc), qsizetype(panetext::versCodes(doc).size()));
        // Below the bound the count is exact; above it, above the bound.
        QCOMPARE(panetext::longueur(doc, longueur), qsizetype(longueur));
        if (longueur > 0)
            QVERIFY(panetext::longueur(doc, longueur - 1) > longueur - 1);
    }

    void upperCaseKeepsLength_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("ascii") << "abc**0f"
                               << "ABC**0F";
        QTest::newRow("accents") << QString::fromUtf8("éàç") << QString::fromUtf8("ÉÀÇ");
        QTest::newRow("sharp s") << QString::fromUtf8("aßb") << QString::fromUtf8("AßB");
        QTest::newRow("ligature") << QString::fromUtf8("ﬁn") << QString::fromUtf8("ﬁN");
        QTest::newRow("outside the BMP")
            << QString::fromUtf8("\U00010428x") << QString::fromUtf8("\U00010400X");
    }
    void upperCaseKeepsLength() {
        QFETCH(QString, texte);
        const QString m = panetext::majuscules(texte);
        QTEST(m, "attendu");
        QCOMPARE(m.size(), texte.size());
    }

    void password_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("admis");
        QTest::addColumn<QByteArray>("codes");
        QTest::newRow("ascii") << "abc123" << true << QByteArray("abc123");
        QTest::newRow("latin") << QString::fromUtf8("é€") << true << QByteArray("\xE9\x80");
        QTest::newRow("greek") << QString::fromUtf8("Ω") << false << QByteArray();
        QTest::newRow("emoji") << QString::fromUtf8("\U0001F600") << false << QByteArray();
    }
    void password() {
        QFETCH(QString, texte);
        QFETCH(bool, admis);
        QFETCH(QByteArray, codes);
        const auto mdp = panetext::motDePasse(texte);
        QCOMPARE(mdp.has_value(), admis);
        if (admis)
            QCOMPARE(*mdp, codes);
    }
};

QTEST_MAIN(TestPaneText)
#include "test_panetext.moc"
