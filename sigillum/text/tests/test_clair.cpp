// Deciphered codes into text: the encoding decided on the evidence of the
// whole text, each unreadable code a U+FFFD, the same in pieces as whole.
#include "clair.h"
#include "panetext.h"

#include <QTest>

using encodage::Encodage;

Q_DECLARE_METATYPE(Encodage)

namespace {

// The encoding and text of codes given n at a time, as the command line
// gives them.
struct EnMorceaux {
    Encodage encodage;
    QByteArray texte;
    qint64 illisibles;
    qint64 ligne;
};
EnMorceaux enMorceaux(QByteArrayView codes, qsizetype n, bool entier = true) {
    clair::Choix choix;
    for (qsizetype i = 0; i < codes.size(); i += n)
        choix.ajouter(codes.sliced(i, qMin(n, codes.size() - i)));
    const Encodage e = choix.finir(entier);
    clair::Decodeur d;
    d.changer(e);
    QByteArray texte;
    for (qsizetype i = 0; i < codes.size(); i += n)
        d.convertir(codes.sliced(i, qMin(n, codes.size() - i)), texte);
    d.finir(entier, texte);
    return {e, texte, d.illisibles(), d.ligneIllisible()};
}

} // namespace

class TestClair : public QObject {
    Q_OBJECT
private slots:
    void lire_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<Encodage>("encodage");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("illisibles");
        QTest::addColumn<int>("ligne");
        QTest::addColumn<bool>("commeAvant"); // as every text read before: panetext::depuisCodes

        QTest::newRow("ASCII") << QByteArray("abc\r\ndef") << Encodage::utf8
                               << QStringLiteral("abc\ndef") << 0 << 0 << true;
        QTest::newRow("UTF-8") << QByteArray("Un été\r\nà Noël 😀") << Encodage::utf8
                               << QStringLiteral("Un été\nà Noël 😀") << 0 << 0 << true;
        QTest::newRow("ancien texte en Windows-1252")
            << QByteArray("Un \xE9t\xE9 \xE0 No\xEBl.\r\nDeuxi\xE8me \x80 \x9C") << Encodage::cp1252
            << QStringLiteral("Un été à Noël.\nDeuxième € œ") << 0 << 0 << true;
        // French typography in Windows-1252 may hold a valid UTF-8 sequence
        // by chance ("é", no-break space, "»": E9 A0 BB); the lone accented
        // letters around it outnumber it.
        QTest::newRow("Windows-1252 avec une séquence UTF-8 fortuite")
            << QByteArray("\xAB l'\xE9t\xE9\xA0\xBB, \xE0 la f\xEAte") << Encodage::cp1252
            << QStringLiteral("« l'été\u00A0», à la fête") << 0 << 0 << true;
        QTest::newRow("Windows-1252, autant de chaque")
            << QByteArray("\xE9 \xC3\xA9") << Encodage::cp1252 << QStringLiteral("é Ã©") << 0 << 0
            << true;
        QTest::newRow("Windows-1252, octets non définis")
            << QByteArray("caf\xE9 \x81\x8D") << Encodage::cp1252
            << QStringLiteral("café \u0081\u008D") << 0 << 0 << true;
        QTest::newRow("UTF-8 abîmé après un accent")
            << QByteArray("Un été\r\nDeux\xAE\xE8me\r\nTrois") << Encodage::utf8
            << QStringLiteral("Un été\nDeux\uFFFD\uFFFDme\nTrois") << 2 << 2 << false;
        QTest::newRow("UTF-8 abîmé avant tout accent")
            << QByteArray("Bonjour\xFF\r\nUn été à Noël, où ça") << Encodage::utf8
            << QStringLiteral("Bonjour\uFFFD\nUn été à Noël, où ça") << 1 << 1 << false;
        QTest::newRow("séquence coupée à la fin")
            << QByteArray("été\r\n\xF0\x9F\x98") << Encodage::utf8
            << QStringLiteral("été\n\uFFFD\uFFFD\uFFFD") << 3 << 2 << false;
        QTest::newRow("surrogat, forme trop longue")
            << QByteArray("é \xED\xA0\x80 \xC0\xAF") << Encodage::utf8
            << QStringLiteral("é \uFFFD\uFFFD\uFFFD \uFFFD\uFFFD") << 5 << 1 << false;
        QTest::newRow("marque d'ordre, puis U+FEFF dans le texte")
            << QByteArray("\xEF\xBB\xBF"
                          "abc\xEF\xBB\xBF")
            << Encodage::utf8 << QStringLiteral("abc\uFEFF") << 0 << 0 << true;
        QTest::newRow("U+FFFD écrit dans le texte") << QByteArray("a\xEF\xBF\xBD") << Encodage::utf8
                                                    << QStringLiteral("a\uFFFD") << 0 << 0 << true;
        QTest::newRow("fins de ligne") << QByteArray("a\rb\r\n\nc\r") << Encodage::utf8
                                       << QStringLiteral("a\nb\n\nc\n") << 0 << 0 << true;
        QTest::newRow("rien") << QByteArray() << Encodage::utf8 << QString() << 0 << 0 << true;
    }
    void lire() {
        QFETCH(QByteArray, codes);
        QFETCH(Encodage, encodage);
        QFETCH(QString, texte);
        QFETCH(int, illisibles);
        QFETCH(int, ligne);
        QFETCH(bool, commeAvant);
        const clair::Texte t = clair::lire(codes);
        QCOMPARE(t.texte, texte);
        QCOMPARE(t.illisibles, illisibles);
        QCOMPARE(t.ligne, ligne);
        if (commeAvant)
            QCOMPARE(t.texte, panetext::depuisCodes(codes));
        // In pieces of every size, the same.
        for (const qsizetype n : {1, 2, 3, 5, 7, 1 << 20}) {
            const EnMorceaux m = enMorceaux(codes, n);
            QCOMPARE(m.encodage, encodage);
            QCOMPARE(QString::fromUtf8(m.texte), texte);
            QCOMPARE(m.illisibles, illisibles);
            QCOMPARE(m.ligne, ligne);
        }
    }

    // UTF-8 is known at the first code outside ASCII when it begins a whole
    // sequence: the command line then writes the text as it comes.
    void decideTot_data() {
        QTest::addColumn<QByteArray>("debut");
        QTest::addColumn<bool>("decide");
        QTest::newRow("ASCII") << QByteArray("abc") << false;
        QTest::newRow("séquence entière") << QByteArray("abc\xC3\xA9\xFF\xFF") << true;
        QTest::newRow("séquence pas encore entière") << QByteArray("abc\xE2\x82") << false;
        QTest::newRow("code isolé") << QByteArray("abc\xE9t\xC3\xA9") << false;
    }
    void decideTot() {
        QFETCH(QByteArray, debut);
        QFETCH(bool, decide);
        clair::Choix choix;
        for (const char c : debut)
            choix.ajouter(QByteArrayView(&c, 1));
        QCOMPARE(choix.decide().has_value(), decide);
        if (decide)
            QCOMPARE(*choix.decide(), Encodage::utf8);
    }

    // Codes that stop at a fault: a sequence cut at their end is left out,
    // neither written nor counted.
    void coupeParUneFaute() {
        const QByteArray codes("Un été\xC3");
        const EnMorceaux m = enMorceaux(codes, 2, false);
        QCOMPARE(m.encodage, Encodage::utf8);
        QCOMPARE(m.texte, QByteArray("Un été"));
        QCOMPARE(m.illisibles, 0);
        // Nor is it evidence: two whole sequences against one lone code, or
        // against three with the cut one's.
        const QByteArray indices("caf\xE9 \xC3\xA9 \xC3\xA9 \xE2\x82");
        QCOMPARE(enMorceaux(indices, 3, false).encodage, Encodage::utf8);
        QCOMPARE(enMorceaux(indices, 3, true).encodage, Encodage::cp1252);
    }

    void sequences_data() {
        QTest::addColumn<QByteArray>("octets");
        QTest::addColumn<int>("longueur");
        QTest::newRow("2 octets") << QByteArray("\xC3\xA9") << 2;
        QTest::newRow("3 octets") << QByteArray("\xE2\x82\xAC") << 3;
        QTest::newRow("4 octets") << QByteArray("\xF0\x9F\x98\x80") << 4;
        QTest::newRow("U+10FFFF") << QByteArray("\xF4\x8F\xBF\xBF") << 4;
        QTest::newRow("au-delà de U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 0;
        QTest::newRow("trop longue") << QByteArray("\xE0\x80\xAF") << 0;
        QTest::newRow("C1") << QByteArray("\xC1\xBF") << 0;
        QTest::newRow("surrogat") << QByteArray("\xED\xB0\x80") << 0;
        QTest::newRow("suite seule") << QByteArray("\xA9") << 0;
        QTest::newRow("coupée") << QByteArray("\xF0\x9F") << -1;
        QTest::newRow("F5") << QByteArray("\xF5\x80\x80\x80") << 0;
    }
    void sequences() {
        QFETCH(QByteArray, octets);
        const auto* p = reinterpret_cast<const unsigned char*>(octets.constData());
        QFETCH(int, longueur);
        QCOMPARE(clair::sequenceUtf8(p, p + octets.size()), longueur);
        // A whole sequence exactly where Qt sees valid UTF-8.
        QCOMPARE(QByteArrayView(octets).isValidUtf8(), longueur > 0);
    }
};

QTEST_APPLESS_MAIN(TestClair)
#include "test_clair.moc"
