// The cipher commands' work without windows: codes and a password in, a
// status and a text out.
#include "chiffrement.h"
#include "panetext.h"

#include <QTest>

namespace {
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
