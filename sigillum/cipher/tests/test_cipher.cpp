#include "cipher.h"

#include <QTest>

#include <random>
#include <string>
#include <vector>

using cipher::Statut;

Q_DECLARE_METATYPE(cipher::Statut)

namespace {

std::string octets(int premier, int dernier) {
    std::string s;
    for (int c = premier; c <= dernier; ++c)
        s += static_cast<char>(c);
    return s;
}

struct Releve : cipher::Observateur {
    std::vector<std::pair<std::size_t, std::size_t>> pas;
    int entete = 0;
    void progression(std::size_t i, std::size_t n) override { pas.emplace_back(i, n); }
    void entetevalide() override { ++entete; }
};

} // namespace

class TestCipher : public QObject {
    Q_OBJECT
private slots:
    void stepArithmetic_data() {
        QTest::addColumn<int>("e");
        QTest::addColumn<QString>("triplet");
        QTest::addColumn<int>("chainage");
        QTest::newRow("600") << 600 << "25A" << 92;
        QTest::newRow("255") << 255 << "100" << 1;
        QTest::newRow("254") << 254 << "0FE" << 254;
        QTest::newRow("3977") << 3977 << "F98" << 167;
        QTest::newRow("0") << 0 << "000" << 0;
    }
    void stepArithmetic() {
        QFETCH(int, e);
        QFETCH(QString, triplet);
        QFETCH(int, chainage);
        const cipher::Pas p = cipher::pas(e);
        QCOMPARE(QString::fromLatin1(p.triplet, 3), triplet);
        QCOMPARE(p.chainage, chainage);
    }

    void fixedValuesHaveTheirForms() {
        QCOMPARE(cipher::phrasecontrole().size(), std::size_t(20));
        QCOMPARE(cipher::motdepassedefaut().size(), std::size_t(10));
        for (char c : cipher::motdepassedefaut())
            QVERIFY(c >= '0' && c <= '9');
    }

    // A hand-computed ciphertext: password "A" (65), text "B" (66), phrase
    // taken from the build. Checks the counters' starting values and the order
    // of the terms against an independent, literal reading of the rules.
    void matchesALiteralReadingOfTheRules() {
        const std::string P = "Ab3";
        const std::string T = "Hi\r\n\xFF";
        int somme = 0;
        for (unsigned char c : P)
            somme += c;
        const int L = int(P.size());
        int c100 = 0, c3 = 0, ch = 0, pos = 0;
        auto avance = [&] {
            c100 = c100 >= 100 ? 1 : c100 + 1;
            c3 = c3 >= 3 ? 1 : c3 + 1;
        };
        auto avancePos = [&] {
            avance();
            pos = pos < L ? pos + 1 : 1;
        };
        for (int j = 0; j < L; ++j) {
            avance();
            const int e = (unsigned char)P[j] + somme + c100 + c3 * ch + L;
            ch = e / 255 + e % 255;
        }
        std::string attendu = "**";
        auto ecrit = [&](int e) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%X%02X", e / 255, e % 255);
            attendu += buf;
            ch = e / 255 + e % 255;
        };
        for (unsigned char C : cipher::phrasecontrole()) {
            avancePos();
            ecrit((unsigned char)P[pos - 1] + C + somme + c100 + c3 * ch + L);
        }
        for (unsigned char t : T) {
            avancePos();
            ecrit(t + somme + c100 + c3 * ch + L + (unsigned char)P[pos - 1]);
        }
        attendu += "**";
        QCOMPARE(QString::fromStdString(cipher::cryptage(T, P)), QString::fromStdString(attendu));
    }

    void lengthLaw_data() {
        QTest::addColumn<int>("n");
        for (int n : {0, 1, 2, 299, 300, 301, 2100, 5000})
            QTest::addRow("n=%d", n) << n;
    }
    void lengthLaw() {
        QFETCH(int, n);
        const std::string c = cipher::cryptage(std::string(n, 'x'), "pw");
        QCOMPARE(c.size(), std::size_t(64 + 3 * n));
        QVERIFY(c.rfind("**", 0) == 0);
        QCOMPARE(c.substr(c.size() - 2), std::string("**"));
        QCOMPARE(c.find('*', 2), c.size() - 2);
        for (std::size_t i = 2; i + 2 < c.size(); ++i)
            QVERIFY(std::isxdigit((unsigned char)c[i]) && !std::islower((unsigned char)c[i]));
    }

    // Every password length, codes 0..255 and CR LF, long enough to go round
    // every counter's period more than once.
    void roundTripEveryPasswordLength_data() {
        QTest::addColumn<int>("longueur");
        for (int l = 1; l <= 10; ++l)
            QTest::addRow("%d codes", l) << l;
    }
    void roundTripEveryPasswordLength() {
        QFETCH(int, longueur);
        std::mt19937 alea(longueur);
        std::string mdp;
        for (int j = 0; j < longueur; ++j)
            mdp += static_cast<char>(alea() % 256);
        std::string texte = octets(0, 255) + "\r\n";
        for (int i = 0; i < 5000; ++i)
            texte += static_cast<char>(alea() % 256);
        const std::string c = cipher::cryptage(texte, mdp);
        std::string retour;
        QCOMPARE(cipher::decryptage(c, mdp, retour), Statut::accepte);
        QVERIFY(retour == texte);
        Releve releve; // the observed path must give the same text
        QCOMPARE(cipher::decryptage(c, mdp, retour, &releve), Statut::accepte);
        QVERIFY(retour == texte);
    }

    void widestValuesKeepOneQuotientDigit() {
        const std::string mdp(10, '\xFF');
        const std::string texte(1000, '\xFF');
        const std::string c = cipher::cryptage(texte, mdp);
        QCOMPARE(c.size(), std::size_t(64 + 3000));
        std::string retour;
        QCOMPARE(cipher::decryptage(c, mdp, retour), Statut::accepte);
        QVERIFY(retour == texte);
    }

    void emptyTextAndBadPassword() {
        QCOMPARE(cipher::cryptage("", "x").size(), std::size_t(64));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cipher::cryptage("a", ""));
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, cipher::cryptage("a", "12345678901"));
    }

    void extraction_data() {
        const std::string c = cipher::cryptage("a", "pw"); // 67 characters
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<Statut>("statut");
        QTest::addColumn<QByteArray>("span");
        const QByteArray cc = QByteArray::fromStdString(c);
        QTest::newRow("alone") << cc << Statut::accepte << cc;
        QTest::newRow("text around")
            << "Voici :\r\n  " + cc + "  \r\nfin." << Statut::accepte << cc;
        QTest::newRow("no pair") << QByteArray(100, 'A') << Statut::pascrypte << QByteArray();
        QTest::newRow("single asterisks")
            << "*" + QByteArray(80, 'A') + "*" << Statut::pascrypte << QByteArray();
        QTest::newRow("empty") << QByteArray() << Statut::pascrypte << QByteArray();
        QTest::newRow("66 characters")
            << "**" + QByteArray(62, 'A') + "**" << Statut::pascrypte << QByteArray();
        QTest::newRow("short after first pair") << QByteArray(70, 'x') + "**" + QByteArray(10, 'A')
                                                << Statut::pascrypte << QByteArray();
        QTest::newRow("three asterisks") << "***" + QByteArray(62, 'A') + "***" << Statut::accepte
                                         << "***" + QByteArray(62, 'A') + "***";
        QTest::newRow("empty-text ciphertext")
            << QByteArray::fromStdString(cipher::cryptage("", "pw")) << Statut::pascrypte
            << QByteArray();
        // The ciphertext opens at the first "**" that 63 digits follow and
        // closes at the "**" after them: "**" around it is left out.
        QTest::newRow("bold before") << "**Urgent** : voici\r\n" + cc << Statut::accepte << cc;
        QTest::newRow("bold after") << cc + "\r\nSigné **Paul**" << Statut::accepte << cc;
        QTest::newRow("two copies") << cc + "\r\n" + cc << Statut::accepte << cc;
        QTest::newRow("an asterisk more before") << "*" + cc << Statut::accepte << cc;
        const QByteArray c3 = QByteArray::fromStdString(cipher::cryptage("abc", "pw"));
        const QByteArray coupe = c3.left(70) + "\r\n" + c3.mid(70);
        QTest::newRow("broken digits: to the last pair")
            << coupe + " **x**" << Statut::accepte << coupe + " **x**";
        QTest::newRow("broken digits, no pair after")
            << c3.left(70) + "\r\nABC" << Statut::pascrypte << QByteArray();
        QTest::newRow("opening too short, a ciphertext later")
            << "**AB**" + cc << Statut::accepte << cc;
    }
    void extraction() {
        QFETCH(QByteArray, texte);
        QFETCH(Statut, statut);
        QFETCH(QByteArray, span);
        const std::string s = texte.toStdString();
        std::string_view trouve;
        QCOMPARE(cipher::extraction(s, trouve), statut);
        if (statut == Statut::accepte)
            QCOMPARE(QByteArray(trouve.data(), qsizetype(trouve.size())), span);
    }

    void reading_data() {
        const std::string c = cipher::cryptage("Bonjour\r\nà tous", "secret");
        QTest::addColumn<QByteArray>("span");
        QTest::addColumn<Statut>("statut");
        QByteArray bon = QByteArray::fromStdString(c);
        QTest::newRow("right") << bon << Statut::accepte;
        QTest::newRow("lower-case digits") << bon.toLower() << Statut::accepte;
        QByteArray coupe = bon;
        coupe.remove(70, 1); // digit count no longer a multiple of 3
        QTest::newRow("digits not multiple of 3") << coupe << Statut::pascrypte;
        QByteArray deux = bon;
        deux.remove(70, 2);
        QTest::newRow("two digits fewer") << deux << Statut::pascrypte;
        QByteArray saut = bon;
        saut.insert(80, "\r\n");
        saut.remove(82, 2);
        QTest::newRow("line break in body") << saut << Statut::pascrypte;
        QByteArray dansEntete = bon;
        dansEntete[10] = 'G';
        QTest::newRow("non-digit in header") << dansEntete << Statut::pascrypte;
        QByteArray etranger = "**" + QByteArray(63, '7') + "**";
        QTest::newRow("foreign digits") << etranger << Statut::codeincorrect;
    }
    void reading() {
        QFETCH(QByteArray, span);
        QFETCH(Statut, statut);
        const std::string s = span.toStdString();
        std::string texte;
        QCOMPARE(cipher::decryptage(s, "secret", texte), statut);
        if (statut == Statut::accepte)
            QCOMPARE(QString::fromStdString(texte), QString::fromUtf8("Bonjour\r\nà tous"));
        else
            QVERIFY(texte.empty());
        Releve releve;
        QCOMPARE(cipher::decryptage(s, "secret", texte, &releve), statut);
    }

    void wrongPassword() {
        const std::string c = cipher::cryptage("texte", "Secret");
        std::string texte = "reste";
        QCOMPARE(cipher::verification(c, "secret"), Statut::codeincorrect);
        QCOMPARE(cipher::decryptage(c, "secret", texte), Statut::codeincorrect);
        QVERIFY(texte.empty());
        QCOMPARE(cipher::verification(c, "Secret"), Statut::accepte);
        QCOMPARE(cipher::verification(c, cipher::motdepassedefaut()), Statut::codeincorrect);
    }

    void changeSpreadsForwardOnly() {
        const std::string a = cipher::cryptage("abcdefgh", "k");
        const std::string b = cipher::cryptage("abcXefgh", "k");
        QCOMPARE(a.substr(0, 62 + 9), b.substr(0, 62 + 9)); // header and first 3 triplets
        QVERIFY(a.substr(62 + 9, 3) != b.substr(62 + 9, 3));
    }

    void damagedBodyGarblesButDecodes() {
        std::string c = cipher::cryptage("abcdef", "k");
        c[62 + 4] = c[62 + 4] == '0' ? '1' : '0';
        std::string texte;
        QCOMPARE(cipher::decryptage(c, "k", texte), Statut::accepte);
        QCOMPARE(texte.size(), std::size_t(6));
        QCOMPARE(texte[0], 'a');
        QVERIFY(texte[1] != 'b');
    }

    void progressIsReportedEveryStep() {
        Releve enc;
        const std::string c = cipher::cryptage("abcd", "pw", &enc);
        QCOMPARE(enc.pas.size(), std::size_t(4));
        for (std::size_t i = 0; i < 4; ++i)
            QCOMPARE(enc.pas[i], std::make_pair(i + 1, std::size_t(4)));
        QCOMPARE(enc.entete, 0);
        Releve dec;
        std::string texte;
        QCOMPARE(cipher::decryptage(c, "pw", texte, &dec), Statut::accepte);
        QCOMPARE(dec.entete, 1);
        QCOMPARE(dec.pas.size(), std::size_t(4));
        QCOMPARE(dec.pas.back(), std::make_pair(std::size_t(4), std::size_t(4)));
        Releve faux;
        QCOMPARE(cipher::decryptage(c, "px", texte, &faux), Statut::codeincorrect);
        QCOMPARE(faux.entete, 0);
        QVERIFY(faux.pas.empty());
    }

    // A text enciphered and deciphered in pieces of any size gives what the
    // whole text gives, across the counters' periods (lcm(300, 7) = 2100).
    void piecesGiveTheWhole_data() {
        QTest::addColumn<int>("piece");
        QTest::addColumn<QString>("motdepasse");
        QTest::newRow("1, 7 codes") << 1 << "abcdefg";
        QTest::newRow("2, 1 code") << 2 << "z";
        QTest::newRow("299, 10 codes") << 299 << "0123456789";
        QTest::newRow("4096, 3 codes") << 4096 << "\xff\xfe\x01";
    }
    void piecesGiveTheWhole() {
        QFETCH(int, piece);
        QFETCH(QString, motdepasse);
        const std::string mdp = motdepasse.toLatin1().toStdString();
        std::mt19937 alea(piece);
        std::string texte(5000, '\0');
        for (char& c : texte)
            c = static_cast<char>(alea());
        const std::string entier = cipher::cryptage(texte, mdp);

        cipher::Crypteur crypteur(mdp);
        std::string chiffre(crypteur.debut());
        std::vector<char> tampon(3 * std::size_t(piece) + 1);
        for (std::size_t i = 0; i < texte.size(); i += std::size_t(piece)) {
            const std::string_view morceau = std::string_view(texte).substr(i, std::size_t(piece));
            crypteur.corps(morceau, tampon.data());
            chiffre.append(tampon.data(), 3 * morceau.size());
        }
        QCOMPARE(chiffre + "**", entier);

        cipher::Decrypteur decrypteur(mdp);
        QCOMPARE(decrypteur.entete(std::string_view(entier).substr(2, 60)), Statut::accepte);
        std::string clair;
        const std::string_view corps = std::string_view(entier).substr(62, 3 * texte.size());
        for (std::size_t i = 0; i < corps.size(); i += 3 * std::size_t(piece)) {
            const std::string_view morceau = corps.substr(i, 3 * std::size_t(piece));
            QCOMPARE(decrypteur.corps(morceau, tampon.data()), morceau.size() / 3);
            clair.append(tampon.data(), morceau.size() / 3);
        }
        QCOMPARE(clair, texte);
    }

    // The header decides before any body triplet; a character that is no
    // digit stops the body at its own triplet.
    void piecewiseFailures() {
        const std::string c = cipher::cryptage("abcdef", "k");
        QCOMPARE(cipher::Decrypteur("x").entete(std::string_view(c).substr(2, 60)),
                 Statut::codeincorrect);
        std::string abime = c.substr(2, 60);
        abime[59] = 'g';
        QCOMPARE(cipher::Decrypteur("k").entete(abime), Statut::pascrypte);
        cipher::Decrypteur d("k");
        QCOMPARE(d.entete(std::string_view(c).substr(2, 60)), Statut::accepte);
        std::string corps = c.substr(62, 18);
        corps[10] = '*';
        char sortie[6];
        QCOMPARE(d.corps(corps, sortie), std::size_t(3));
        QCOMPARE(std::string(sortie, 3), std::string("abc"));
    }
};

QTEST_GUILESS_MAIN(TestCipher)
#include "test_cipher.moc"
