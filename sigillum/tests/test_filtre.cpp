// The windowless commands read and write as they go: whatever the pieces the
// input comes in, and whether it can be read again (a file) or not (a pipe),
// they give what the whole text read at once gives, and in a fault they
// write what came before it.
#include "chiffrement.h"
#include "clair.h"
#include "filtre.h"
#include "panefile.h"
#include "panetext.h"
#include "rtf.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

using namespace lignedecommande;

namespace {

// An input that hands its bytes a few at a time, as a pipe does, and can
// be read again from a position only when it is not sequentiel.
class Goutte : public QIODevice {
public:
    Goutte(QByteArray octets, qint64 goutte, bool sequentiel)
        : octets(std::move(octets)), goutte(goutte), sequentiel(sequentiel) {
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return sequentiel; }
    bool seek(qint64 pos) override {
        if (sequentiel || !QIODevice::seek(pos))
            return false;
        lu = pos;
        return true;
    }
    qint64 size() const override { return octets.size(); }

protected:
    qint64 readData(char* donnees, qint64 taille) override {
        const qint64 n = qMin(qMin(taille, goutte), octets.size() - lu);
        std::memcpy(donnees, octets.constData() + lu, std::size_t(n));
        lu += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    const QByteArray octets;
    const qint64 goutte;
    const bool sequentiel;
    qint64 lu = 0;
};

struct Resultat {
    int statut;
    QByteArray texte;
    QString erreurs;
};

// The command on the bytes, given goutte bytes at a time; the password
// file's bytes written to a file, or none.
Resultat executer(Mode mode, const QByteArray& octets, const std::optional<QByteArray>& mdp,
                  qint64 goutte, bool sequentiel) {
    QTemporaryDir dossier;
    std::optional<QString> nomMdp;
    if (mdp) {
        nomMdp = dossier.filePath(QStringLiteral("mdp"));
        QFile f(*nomMdp);
        f.open(QIODevice::WriteOnly);
        f.write(*mdp);
    }
    Goutte entree(octets, goutte, sequentiel);
    QByteArray ecrit;
    QBuffer sortie(&ecrit);
    sortie.open(QIODevice::WriteOnly);
    QString erreurs;
    QTextStream err(&erreurs);
    const int statut = filtre::executer({mode, QString(), nomMdp}, entree, sortie, err);
    return {statut, ecrit, erreurs};
}

// What the commands gave when they read the whole text at once.
Resultat reference(Mode mode, const QByteArray& octets, const std::optional<QByteArray>& mdp) {
    QByteArray codes;
    if (rtf::estRtf(octets)) {
        QTextDocument doc;
        if (!panefile::lire(octets, doc))
            return {lectureImpossible, {}, {}};
        codes = panetext::versCodes(doc);
    } else {
        codes = panefile::codesTexteBrut(octets);
    }
    const QByteArray cleDonnee = mdp ? mdp->split('\n').first() : QByteArray();
    if (mode == Mode::crypter) {
        if (codes.isEmpty())
            return {texteVide, {}, {}};
        const QByteArray cle = mdp ? cleDonnee : chiffrement::motDePasseDefaut();
        return {reussite, chiffrement::crypter(codes, cle, nullptr).toLatin1(), {}};
    }
    const std::optional<QByteArray> extraits = chiffrement::codesExtraits(codes);
    if (!extraits)
        return {pasCrypte, {}, {}};
    QByteArray cle = chiffrement::motDePasseDefaut();
    switch (chiffrement::verifierDefaut(*extraits)) {
    case cipher::Statut::pascrypte:
        return {pasCrypte, {}, {}};
    case cipher::Statut::codeincorrect:
        if (!mdp)
            return {codeIncorrect, {}, {}};
        cle = cleDonnee;
        break;
    case cipher::Statut::accepte:
        break;
    }
    const chiffrement::ResultatCodes r = chiffrement::decrypterCodes(*extraits, cle, nullptr);
    if (r.statut == cipher::Statut::accepte) {
        const clair::Texte t = clair::lire(r.codes);
        return {t.illisibles ? texteEndommage : reussite, t.texte.toUtf8(), {}};
    }
    return {r.statut == cipher::Statut::codeincorrect ? codeIncorrect : pasCrypte, {}, {}};
}

// Bits of text of every kind: ASCII, UTF-8, bytes that are not UTF-8, line
// ends, control characters, separators, marks.
const QList<QByteArray> fragments = {"a",
                                     "Z",
                                     " ",
                                     "\xC3\xA9",
                                     "\xE9",
                                     "\r",
                                     "\n",
                                     "\r\n",
                                     "\x01",
                                     "\t",
                                     "\xF0\x9F\x98\x80",
                                     "\xE2\x80\xA8",
                                     "\xEF\xBB\xBF",
                                     "\xFF",
                                     QByteArray(1, '\0'),
                                     "*",
                                     "**",
                                     "0A",
                                     "f",
                                     "\x80"};

QByteArray auHasard(QRandomGenerator& alea, int n) {
    QByteArray s;
    for (int i = 0; i < n; ++i)
        s += fragments[alea.bounded(int(fragments.size()))];
    return s;
}

// A ciphertext of the program, altered in one of the ways a file can be.
QByteArray chiffreAltere(QRandomGenerator& alea, const QByteArray& cle) {
    QByteArray texte = auHasard(alea, alea.bounded(0, 40));
    if (alea.bounded(3) == 0)
        texte = "Texte pur ASCII " + QByteArray::number(alea.generate());
    QByteArray chiffre =
        chiffrement::crypter(panefile::codesTexteBrut(texte), cle, nullptr).toLatin1();
    const qsizetype ici = alea.bounded(qsizetype(0), chiffre.size() + 1);
    const QList<QByteArray> inseres = {"*", "**", "g", "a", "\n", "\x01", "\xC3\xA9", "\xE9", " "};
    switch (alea.bounded(14)) {
    case 0:
        break;
    case 1:
        chiffre.prepend(auHasard(alea, alea.bounded(1, 6)));
        break;
    case 2:
        chiffre.append(auHasard(alea, alea.bounded(1, 6)));
        break;
    case 3:
        chiffre.insert(ici, inseres[alea.bounded(int(inseres.size()))]);
        break;
    case 4:
        if (ici < chiffre.size())
            chiffre[ici] = inseres[alea.bounded(int(inseres.size()))].front();
        break;
    case 5:
        chiffre.remove(ici, 1);
        break;
    case 6:
        chiffre.truncate(ici);
        break;
    case 7:
        chiffre = chiffre.toLower();
        break;
    case 8:
        chiffre = auHasard(alea, 3) + chiffre + auHasard(alea, 3) + "**" + auHasard(alea, 2);
        break;
    case 9: // bold in Markdown around it
        chiffre = "**Urgent** : " + chiffre + "\n\nSigné **" + auHasard(alea, 2) + "**";
        break;
    case 10: // two copies
        chiffre = chiffre + auHasard(alea, 2) + chiffre;
        break;
    case 11: // cut into lines, quoted or not
    case 12: {
        const qsizetype largeur = alea.bounded(20, 80);
        QByteArray lignes;
        for (qsizetype i = 0; i < chiffre.size(); i += largeur)
            lignes += (alea.bounded(13) == 12 ? "> " : "") + chiffre.mid(i, largeur) + "\n";
        chiffre = lignes;
        break;
    }
    case 13: // triplets swapped, or digits cut out
        if (ici + 6 < chiffre.size() && alea.bounded(2))
            chiffre = chiffre.left(ici) + chiffre.mid(ici + 3, 3) + chiffre.mid(ici, 3) +
                      chiffre.mid(ici + 6);
        else
            chiffre.remove(ici, alea.bounded(1, 100));
        break;
    }
    return chiffre;
}

} // namespace

class TestFiltre : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("sigillum")); }

    // Texts of every kind, in pieces of 1 to 7 bytes or whole, from a file or
    // from a pipe: the ciphertext of the whole text.
    void crypterEnMorceaux() {
        QRandomGenerator alea(22);
        for (int essai = 0; essai < 600; ++essai) {
            QByteArray texte = auHasard(alea, alea.bounded(0, 30));
            if (essai % 5 == 1) // a byte-order mark and text in its encoding
                texte = QByteArray(essai % 10 == 1 ? "\xFF\xFE" : "\xFE\xFF") + texte;
            if (essai % 50 == 7)
                texte = "{\\rtf1\\ansi \\'e9t\\'e9\\par x}";
            const std::optional<QByteArray> mdp =
                essai % 3 ? std::nullopt : std::optional<QByteArray>("Cl\xE9\n");
            const Resultat attendu = reference(Mode::crypter, texte, mdp);
            const qint64 goutte = essai % 8 ? essai % 8 : 1 << 20;
            const Resultat r = executer(Mode::crypter, texte, mdp, goutte, essai % 2);
            QVERIFY2(r.statut == attendu.statut, texte.toHex().constData());
            QVERIFY2(r.texte == attendu.texte, texte.toHex().constData());
        }
    }

    // Ciphertexts, whole or altered, with the right password, a wrong one or
    // none, in pieces: the status of the whole text, and on success its text.
    void decrypterEnMorceaux() {
        QRandomGenerator alea(7);
        for (int essai = 0; essai < 3000; ++essai) {
            const bool avecMdp = essai % 4 == 1;
            const QByteArray cle = avecMdp ? QByteArray("Cl\xE9") : chiffrement::motDePasseDefaut();
            const QByteArray chiffre = chiffreAltere(alea, cle);
            std::optional<QByteArray> mdp;
            if (essai % 4 == 2)
                mdp = QByteArray("Cl\xE9\r\n");
            else if (essai % 4 == 3)
                mdp = QByteArray("autre");
            const Resultat attendu = reference(Mode::decrypter, chiffre, mdp);
            const qint64 goutte = essai % 8 ? essai % 8 : 1 << 20;
            const Resultat r = executer(Mode::decrypter, chiffre, mdp, goutte, essai % 2);
            const QByteArray cas = chiffre.toHex() + " mdp " + mdp.value_or("-").toHex();
            QVERIFY2(r.statut == attendu.statut, (cas + " statut " + QByteArray::number(r.statut) +
                                                  " attendu " + QByteArray::number(attendu.statut))
                                                     .constData());
            if (attendu.statut == reussite || attendu.statut == texteEndommage)
                QVERIFY2(r.texte == attendu.texte,
                         (cas + " " + r.texte.toHex() + " " + attendu.texte.toHex()).constData());
            else
                QVERIFY2(attendu.texte.isEmpty(), cas.constData());
        }
    }

    // What decides between "no ciphertext" and "wrong password" lies at
    // the end of the text: the last "**" says how long the span is.
    void verdicts_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("statut");
        const QByteArray chiffre = chiffrement::crypter("Bonjour", "secret", nullptr).toLatin1();
        const QByteArray entete = chiffre.left(62);
        QTest::newRow("trop court après l'en-tête") << entete + "G**" << int(pasCrypte);
        QTest::newRow("assez long après l'en-tête") << entete + "GGG**" << int(codeIncorrect);
        QTest::newRow("« ** » plus loin") << entete + "G** x **" << int(codeIncorrect);
        QTest::newRow("sans fermeture") << entete + "ABCDEF" << int(pasCrypte);
        QTest::newRow("en-tête abîmé")
            << chiffre.left(30) + "*" + chiffre.mid(31) << int(pasCrypte);
        QTest::newRow("texte vide") << chiffre.left(62) + "**" << int(pasCrypte);
        QTest::newRow("protégé") << chiffre << int(codeIncorrect);
        // The ciphertext opens at the "**" that 63 digits follow.
        QTest::newRow("« *** » au début") << "***" + chiffre.mid(2) << int(codeIncorrect);
        QTest::newRow("rien") << QByteArray("texte") << int(pasCrypte);
        // "**" around a ciphertext does not change what it says.
        const QByteArray libre =
            chiffrement::crypter("Bonjour", chiffrement::motDePasseDefaut(), nullptr).toLatin1();
        QTest::newRow("gras avant") << "**Urgent** : voici\r\n" + libre << int(reussite);
        QTest::newRow("gras après") << libre + "\r\nSigné **Paul**" << int(reussite);
        QTest::newRow("deux copies") << libre + "\r\n" + libre << int(reussite);
        QTest::newRow("protégé, gras après") << chiffre + " **fin**" << int(codeIncorrect);
        QTest::newRow("coupé en lignes")
            << libre.left(76) + "\r\n" + libre.mid(76) + "\r\n**fin**" << int(pasCrypte);
    }
    void verdicts() {
        QFETCH(QByteArray, texte);
        QFETCH(int, statut);
        QCOMPARE(reference(Mode::decrypter, texte, std::nullopt).statut, statut);
        for (const qint64 goutte : {qint64(1), qint64(3), qint64(1) << 20})
            QCOMPARE(executer(Mode::decrypter, texte, std::nullopt, goutte, true).statut, statut);
    }

    // A fault found in the body ends the command with its status, the text
    // deciphered before it written (a character it cuts left out); a wrong
    // password writes nothing.
    void ecritCeQuiPrecede_data() {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<int>("coupe"); // body triplets kept before the fault
        QTest::addColumn<QString>("faute");
        QTest::addColumn<int>("statut");
        QTest::addColumn<QByteArray>("ecrit");
        QTest::addColumn<QString>("message"); // what broke it, where: line 1, column 63 + 3 × coupe
        const QString contient = QStringLiteral(
            "Le texte crypté contient « %1 » à la ligne 1, colonne %2, qui n'est pas un chiffre "
            "hexadécimal : il a été modifié ou abîmé.");
        QTest::newRow("triplet abîmé")
            << QByteArray("Bonjour tout le monde") << 8 << "G" << int(pasCrypte)
            << QByteArray("Bonjour ") << contient.arg(QStringLiteral("G")).arg(87);
        QTest::newRow("sans fermeture")
            << QByteArray("Bonjour") << 7 << "" << int(pasCrypte) << QByteArray("Bonjour")
            << QStringLiteral("Le texte crypté s'arrête à la ligne 1, colonne 84 sans les deux "
                              "astérisques « ** » qui le ferment : il est incomplet.");
        QTest::newRow("caractère coupé")
            << QByteArray("\xC3\xA9\xC3\xA9t\xC3\xA9") << 3 << "*" << int(pasCrypte)
            << QByteArray("\xC3\xA9") << contient.arg(QStringLiteral("*")).arg(72);
        QTest::newRow("fin de ligne")
            << QByteArray("a\r\nb\rc") << 5 << "x" << int(pasCrypte) << QByteArray("a\nb\n")
            << contient.arg(QStringLiteral("x")).arg(78);
        QTest::newRow("Windows-1252")
            << QByteArray("caf\xE9 cr\xE8me") << 6 << "-" << int(pasCrypte) << QByteArray("café c")
            << contient.arg(QStringLiteral("-")).arg(81);
        QTest::newRow("chiffre en moins")
            << QByteArray("Bonjour") << 4 << "\b" << int(pasCrypte) << QByteArray("Bonj")
            << QStringLiteral("Le texte crypté a été abîmé : ses chiffres ne forment pas des "
                              "groupes de trois (il en manque, ou il y en a en trop).");
    }
    void ecritCeQuiPrecede() {
        QFETCH(QByteArray, texte);
        QFETCH(int, coupe);
        QFETCH(QString, faute);
        QFETCH(int, statut);
        QFETCH(QByteArray, ecrit);
        QFETCH(QString, message);
        const QByteArray chiffre =
            chiffrement::crypter(texte, chiffrement::motDePasseDefaut(), nullptr).toLatin1();
        QByteArray abime = chiffre.left(62 + 3 * coupe) + faute.toLatin1() +
                           (faute.isEmpty() ? QByteArray() : chiffre.mid(62 + 3 * coupe));
        if (faute == QLatin1String("\b")) // one digit lost
            abime = chiffre.left(62 + 3 * coupe) + chiffre.mid(63 + 3 * coupe);
        for (const bool sequentiel : {false, true}) {
            const Resultat r = executer(Mode::decrypter, abime, std::nullopt, 5, sequentiel);
            QCOMPARE(r.statut, statut);
            if (faute != QLatin1String("\b")) // the digits after the lost one are misread
                QCOMPARE(r.texte, ecrit);
            else
                QVERIFY(r.texte.startsWith(ecrit));
            QCOMPARE(r.erreurs, QStringLiteral("sigillum : ") + message + u'\n');
        }
        const QByteArray protege = chiffrement::crypter(texte, "secret", nullptr).toLatin1();
        const Resultat r = executer(Mode::decrypter, protege, QByteArray("faux"), 5, true);
        QCOMPARE(r.statut, int(codeIncorrect));
        QVERIFY(r.texte.isEmpty());
    }
};

QTEST_MAIN(TestFiltre)
#include "test_filtre.moc"
