// The cipher commands' work without windows: codes and a password in, a
// status and a text out.
#include "chiffrement.h"
#include "panetext.h"

#include <QTest>

namespace {

// A text of five lines, accents in each, and its lines.
const QByteArray lettre = "Un été à Noël.\r\nDeuxième ligne intacte ?\r\nTroisième, où ça coûte "
                          "5 €.\r\nQuatrième ligne, déjà là.\r\nCinquième et dernière.";

QByteArray chiffrer(const QByteArray& codes) {
    return chiffrement::crypter(codes, chiffrement::motDePasseDefaut(), nullptr).toLatin1();
}

// The ciphertext with the digit at i changed by 8: on the middle digit of a
// triplet, the code of that triplet has its high bit flipped.
QByteArray chiffreChange(QByteArray chiffre, qsizetype i) {
    const QByteArray hex("0123456789ABCDEF");
    chiffre[i] = hex[(hex.indexOf(chiffre[i]) + 8) % 16];
    return chiffre;
}

// Where body triplet t (from 0) of a ciphertext begins.
qsizetype triplet(qsizetype t) {
    return 62 + 3 * t;
}

// Counts the observer's calls.
struct Compteur : cipher::Observateur {
    int pas = 0, entetes = 0;
    void progression(std::size_t, std::size_t) override { ++pas; }
    void entetevalide() override { ++entetes; }
};
} // namespace

class TestChiffrement : public QObject {
    Q_OBJECT
private slots:
    // The codes of the pane holding the upper-cased span, with and without
    // the byte-level road for ASCII.
    void codesExtraits_data() {
        QTest::addColumn<QByteArray>("codes");
        const QByteArray chiffre =
            chiffrement::crypter("Texte", chiffrement::motDePasseDefaut(), nullptr).toLatin1();
        QTest::newRow("ascii") << QByteArray("avant " + chiffre.toLower() + " apres");
        QTest::newRow("fins de ligne") << QByteArray("x" + chiffre.left(30) + "\r\n" +
                                                     chiffre.mid(30, 20) + "\r" + chiffre.mid(50));
        QTest::newRow("accents") << QByteArray("** été ß " + chiffre.mid(2));
        QTest::newRow("rien") << QByteArray("* pas de texte crypté *");
    }
    void codesExtraits() {
        QFETCH(QByteArray, codes);
        const chiffrement::Resultat span = chiffrement::extraire(codes);
        const std::optional<QByteArray> extraits = chiffrement::codesExtraits(codes);
        QCOMPARE(bool(extraits), span.statut == cipher::Statut::accepte);
        if (extraits)
            QCOMPARE(*extraits, panetext::versCodes(QStringView(span.texte)));
    }

    void allerRetour_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QByteArray>("motdepasse"); // empty: the default one
        QTest::newRow("sans mot de passe") << QStringLiteral("Réunion à 9 h\nfin") << QByteArray();
        QTest::newRow("avec mot de passe") << QStringLiteral("ß€日本") << QByteArray("Cl\xe9");
    }
    void allerRetour() {
        QFETCH(QString, texte);
        QFETCH(QByteArray, motdepasse);
        if (motdepasse.isEmpty())
            motdepasse = chiffrement::motDePasseDefaut();
        const QByteArray codes = texte.toUtf8();
        Compteur c;
        const QString chiffre = chiffrement::crypter(codes, motdepasse, &c);
        QCOMPARE(chiffre.size(), 64 + 3 * codes.size());
        QCOMPARE(c.pas, int(codes.size()));
        const chiffrement::Resultat span = chiffrement::extraire(
            QByteArray("avant ") + chiffre.toLower().toLatin1() + QByteArray(" apres"));
        QCOMPARE(span.statut, cipher::Statut::accepte);
        QCOMPARE(span.texte, chiffre);
        QCOMPARE(chiffrement::verifierDefaut(chiffre.toLatin1()),
                 motdepasse == chiffrement::motDePasseDefaut() ? cipher::Statut::accepte
                                                               : cipher::Statut::codeincorrect);
        Compteur d;
        const chiffrement::Resultat clair =
            chiffrement::decrypter(chiffre.toLatin1(), motdepasse, &d);
        QCOMPARE(clair.statut, cipher::Statut::accepte);
        QCOMPARE(clair.texte, texte);
        QCOMPARE(d.entetes, 1);
    }

    // A damaged ciphertext: the damage stays where it lies (or from there
    // on), the lines before it read right, and where it left bytes that are
    // not text, each is U+FFFD and counted, the first one's line told.
    void dommages_data() {
        QTest::addColumn<QByteArray>("chiffre");
        QTest::addColumn<int>("avant"); // lines before the damage, which read right
        QTest::addColumn<int>("apres"); // lines after it, which read right (-1: none)
        // The line of the damage: the first unreadable code lies on it or
        // after it (0: none is seen).
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("exact"); // the whole text, when it is known

        const QByteArray c = chiffrer(lettre);
        const qsizetype n = lettre.size();
        QTest::newRow("intact") << c << 5 << -1 << 0
                                << QString::fromUtf8(lettre).replace("\r\n", "\n");
        // The last code, "." (2E), becomes AE: no text in UTF-8.
        QString point = QString::fromUtf8(lettre).replace("\r\n", "\n");
        point.back() = QChar(QChar::ReplacementCharacter);
        QTest::newRow("un chiffre changé, à la fin")
            << chiffreChange(c, triplet(n - 1) + 1) << 4 << -1 << 5 << point;
        // The space after "Troisième," (20 then A0 after an ASCII comma);
        // the next code is garbled too, whatever it becomes.
        const qsizetype virgule = lettre.indexOf(", où");
        QTest::newRow("un chiffre changé, au milieu")
            << chiffreChange(c, triplet(virgule + 1) + 1) << 2 << 2 << 3 << QString();
        // 25 triplets cut out of line 3: every code after the cut is garbled.
        const qsizetype cut = triplet(lettre.indexOf("Troisième") + 3);
        QTest::newRow("75 caractères coupés au milieu")
            << c.left(cut) + c.mid(cut + 75) << 2 << -1 << 3 << QString();
        // Cut into lines of 72 digits, one of them lost, joined again.
        QByteArray lignes;
        for (qsizetype i = 0; i < c.size(); i += 72)
            if (i != 216)
                lignes += c.mid(i, 72);
        QTest::newRow("une ligne perdue, recollé") << lignes << 2 << -1 << 3 << QString();
        // An old copy's text, in Windows-1252.
        const QByteArray ancien = QString::fromUtf8(lettre).replace(u'€', u'E').toLatin1();
        QTest::newRow("ancien texte en Windows-1252")
            << chiffrer(ancien) << 5 << -1 << 0
            << QString::fromLatin1(ancien).replace("\r\n", "\n");
        QTest::newRow("ASCII pur") << chiffrer("Bonjour,\r\na demain.") << 2 << -1 << 0
                                   << QStringLiteral("Bonjour,\na demain.");
        // Damage to a text without accents cannot be told from an old text
        // in Windows-1252: the "." becomes "®", as an old copy would show it.
        QTest::newRow("ASCII pur, un chiffre changé")
            << chiffreChange(chiffrer("Bonjour,\r\na demain."), triplet(18) + 1) << 1 << -1 << 0
            << QStringLiteral("Bonjour,\na demain®");
    }
    void dommages() {
        QFETCH(QByteArray, chiffre);
        QFETCH(int, avant);
        QFETCH(int, apres);
        QFETCH(int, ligne);
        QFETCH(QString, exact);
        const chiffrement::Resultat r =
            chiffrement::decrypter(chiffre, chiffrement::motDePasseDefaut(), nullptr);
        QCOMPARE(r.statut, cipher::Statut::accepte);
        QCOMPARE(r.illisibles, r.texte.count(QChar(QChar::ReplacementCharacter)));
        // Garbled codes before the first unreadable one may hold a line break.
        QVERIFY2(ligne > 0 ? r.ligne >= ligne : r.ligne == 0, qPrintable(QString::number(r.ligne)));
        QCOMPARE(r.illisibles > 0, ligne > 0);
        if (!exact.isEmpty())
            QCOMPARE(r.texte, exact);
        const QStringList lignes = QString::fromUtf8(lettre).split(QStringLiteral("\r\n"));
        const QStringList lues = r.texte.split(u'\n');
        if (!exact.isEmpty())
            return;
        QCOMPARE(lues.mid(0, avant), lignes.mid(0, avant));
        if (apres > 0)
            QCOMPARE(lues.mid(lues.size() - apres), lignes.mid(lignes.size() - apres));
    }

    // Two triplets swapped garble three codes, whatever their values: the
    // lines around read right, and wherever a garbled code is no text, it
    // is told, on its line.
    void triplesEchanges() {
        const QByteArray c = chiffrer(lettre);
        const QStringList lignes = QString::fromUtf8(lettre).split(QStringLiteral("\r\n"));
        const qsizetype debut = lettre.indexOf("Troisième"), fin = lettre.indexOf(" 5 €");
        int vus = 0;
        for (qsizetype t = debut; t + 1 < fin; ++t) {
            const QByteArray echange = c.left(triplet(t)) + c.mid(triplet(t + 1), 3) +
                                       c.mid(triplet(t), 3) + c.mid(triplet(t + 2));
            const chiffrement::Resultat r =
                chiffrement::decrypter(echange, chiffrement::motDePasseDefaut(), nullptr);
            QCOMPARE(r.statut, cipher::Statut::accepte);
            const QStringList lues = r.texte.split(u'\n');
            QCOMPARE(lues.mid(0, 2), lignes.mid(0, 2));
            QCOMPARE(lues.mid(lues.size() - 2), lignes.mid(lignes.size() - 2));
            QCOMPARE(r.illisibles, r.texte.count(QChar(QChar::ReplacementCharacter)));
            if (r.illisibles > 0) {
                QCOMPARE(r.ligne, 3);
                ++vus;
            }
        }
        QVERIFY(vus > 0);
    }

    void messageDommages() {
        QCOMPARE(chiffrement::messageDommages(1, 3),
                 QStringLiteral("Le texte crypté semble endommagé : un caractère illisible a été "
                                "remplacé par « \uFFFD » à la ligne 3. Le texte qui l'entoure "
                                "peut aussi être faux."));
        QCOMPARE(chiffrement::messageDommages(12, 1),
                 QStringLiteral("Le texte crypté semble endommagé : 12 caractères illisibles ont "
                                "été remplacés par « \uFFFD », le premier à la ligne 1. Le texte "
                                "qui les entoure peut aussi être faux."));
    }

    // A wrong, empty or too long password opens nothing; no ciphertext at all
    // is told apart.
    void refus_data() {
        QTest::addColumn<QByteArray>("codes");
        QTest::addColumn<QByteArray>("motdepasse");
        QTest::addColumn<int>("statut");
        const QByteArray chiffre = chiffrement::crypter("abc", "juste", nullptr).toLatin1();
        QTest::newRow("faux") << chiffre << QByteArray("faux")
                              << int(cipher::Statut::codeincorrect);
        QTest::newRow("vide") << chiffre << QByteArray() << int(cipher::Statut::codeincorrect);
        QTest::newRow("trop long")
            << chiffre << QByteArray(11, 'x') << int(cipher::Statut::codeincorrect);
        QTest::newRow("pas un chiffre")
            << QByteArray(70, 'G') << QByteArray("juste") << int(cipher::Statut::pascrypte);
    }
    void refus() {
        QFETCH(QByteArray, codes);
        QFETCH(QByteArray, motdepasse);
        const chiffrement::Resultat r = chiffrement::decrypter(codes, motdepasse, nullptr);
        QTEST(int(r.statut), "statut");
        QVERIFY(r.texte.isEmpty());
    }
};

QTEST_MAIN(TestChiffrement)
#include "test_chiffrement.moc"
