// Plain-text files: the encoding a byte-order mark names, and the codes of a
// file's text worked out a piece at a time.
#include "encodage.h"
#include "panetext.h"

#include <QTest>

using encodage::Encodage;

Q_DECLARE_METATYPE(Encodage)

namespace {

// The codes of the bytes (after their mark) given in pieces of n bytes.
QByteArray enMorceaux(QByteArrayView octets, Encodage e, qsizetype n) {
    encodage::CodesDeTexte conversion(e);
    QByteArray codes;
    for (qsizetype i = 0; i < octets.size(); i += n)
        conversion.convertir(octets.sliced(i, qMin(n, octets.size() - i)), codes);
    conversion.finir(codes);
    return codes;
}

} // namespace

class TestEncodage : public QObject {
    Q_OBJECT
private slots:
    void marques_data() {
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<int>("longueur"); // 0: no mark
        QTest::addColumn<Encodage>("encodage");
        QTest::newRow("UTF-8") << QByteArray("\xEF\xBB\xBFx") << 3 << Encodage::utf8;
        QTest::newRow("UTF-16 LE") << QByteArray("\xFF\xFEx\0", 4) << 2 << Encodage::utf16le;
        QTest::newRow("UTF-16 BE") << QByteArray("\xFE\xFF\0x", 4) << 2 << Encodage::utf16be;
        QTest::newRow("UTF-32 LE") << QByteArray("\xFF\xFE\0\0", 4) << 4 << Encodage::utf32le;
        QTest::newRow("UTF-32 BE") << QByteArray("\0\0\xFE\xFF", 4) << 4 << Encodage::utf32be;
        QTest::newRow("UTF-16 LE alone") << QByteArray("\xFF\xFE") << 2 << Encodage::utf16le;
        QTest::newRow("no mark, UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9") << 0 << Encodage::utf8;
        QTest::newRow("no mark, Windows-1252") << QByteArray("\xE9t\xE9") << 0 << Encodage::cp1252;
        QTest::newRow("mark cut short") << QByteArray("\xEF\xBB") << 0 << Encodage::cp1252;
        QTest::newRow("empty") << QByteArray() << 0 << Encodage::utf8;
    }
    void marques() {
        QFETCH(QByteArray, debut);
        QFETCH(int, longueur);
        QFETCH(Encodage, encodage);
        const encodage::Marque m = encodage::choisir(debut);
        QCOMPARE(m.longueur, longueur);
        QCOMPARE(m.encodage, encodage);
        QCOMPARE(encodage::marque(debut).has_value(), longueur > 0);
    }

    // Whatever the pieces, the codes are those of the whole, which are
    // versCodes' of the decoded text with its lines and controls sorted.
    void morceaux_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<Encodage>("encodage");
        QTest::addColumn<QByteArray>("codes");
        QTest::newRow("UTF-8") << QByteArray("é\r\n😀\r\rx\n\x01\t\xE2\x80\xA8y\xEF\xB7\x90")
                               << Encodage::utf8 << QByteArray("é\r\n😀\r\n\r\nx\r\n\t\r\ny\r\n");
        QTest::newRow("UTF-8, invalid sequences")
            << QByteArray("a\xE2\x82"
                          "b\xF0\x9F\x98\xC3\xA9\xFF\xED\xA0\x80\xC0\xAF"
                          "c\xE2")
            << Encodage::utf8
            << QString::fromUtf16(
                   u"a\uFFFD\uFFFDb\uFFFD\uFFFD\uFFFDé\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFDc\uFFFD")
                   .toUtf8(); // one U+FFFD a byte, as Qt's decoder gives
        QTest::newRow("Windows-1252") << QByteArray("\x80\r\n\x81\x9F\xFF\r\x00z", 9)
                                      << Encodage::cp1252 << QByteArray("€\r\n\xC2\x81Ÿÿ\r\nz");
        QTest::newRow("UTF-16 LE")
            << QByteArray("\x3D\xD8\x00\xDE\r\0\n\0\x00\xDC"
                          "a\0\x3D\xD8",
                          14)
            << Encodage::utf16le << QString::fromUtf16(u"😀\r\n\uFFFDa\uFFFD").toUtf8();
        QTest::newRow("UTF-16 BE, odd end")
            << QByteArray("\0a\x20\x28\0b\0", 7) << Encodage::utf16be
            << QString::fromUtf16(u"a\r\nb\uFFFD").toUtf8();
        QTest::newRow("UTF-32 LE")
            << QByteArray("\x00\xF6\x01\0\r\0\0\0\0\0\x11\0\x41\0\0\0\x42", 17) << Encodage::utf32le
            << QString::fromUtf16(u"😀\r\n\uFFFDA\uFFFD").toUtf8();
    }
    void morceaux() {
        QFETCH(QByteArray, octets);
        QFETCH(Encodage, encodage);
        QFETCH(QByteArray, codes);
        for (qsizetype n :
             {qsizetype(1), qsizetype(2), qsizetype(3), qsizetype(5), qsizetype(4096)})
            QCOMPARE(enMorceaux(octets, encodage, n), codes);
        // Valid UTF-8 road and road through the text agree.
        QString texte;
        encodage::decoder(octets, encodage, texte);
        texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        texte.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
        QCOMPARE(panetext::versCodes(QStringView(texte)), codes);
    }

    // ASCII read as UTF-8 and then the rest as Windows-1252 carries a CR.
    void changement() {
        encodage::CodesDeTexte conversion(Encodage::utf8);
        QByteArray codes;
        conversion.convertir("a\r", codes);
        conversion.changer(Encodage::cp1252);
        conversion.convertir("\n\xE9", codes);
        conversion.finir(codes);
        QCOMPARE(codes, QByteArray("a\r\né"));
    }
};

QTEST_GUILESS_MAIN(TestEncodage)
#include "test_encodage.moc"
