#include "sansprivileges.h"
#include "balisage.h"
#include "morceaux.h"
#include "panefile.h"
#include "panetext.h"
#include "rtf.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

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
    void lectureParNom_data();
    void lectureParNom();
    void memoireInsuffisante();
    void rtfDUneLigneEnMorceaux();
    void grandFichier_data();
    void grandFichier();
    void messages();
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
    // A byte-order mark names the encoding, and is not text.
    QTest::newRow("utf-16 le") << QByteArray("\xFF\xFE"
                                             "B\0o\0n\0\r\0\n\0\xE9\0\xAC\x20",
                                             16)
                               << u("Bon\né€");
    QTest::newRow("utf-16 be") << QByteArray("\xFE\xFF"
                                             "\0B\0\r\xD8\x3D\xDE\x00\0\t\0\x01",
                                             14)
                               << u("B\n😀\t");
    QTest::newRow("utf-32 le") << QByteArray("\xFF\xFE\0\0"
                                             "A\0\0\0\x00\xF6\x01\0\n\0\0\0",
                                             16)
                               << u("A😀\n");
    QTest::newRow("utf-32 be") << QByteArray("\0\0\xFE\xFF"
                                             "\0\0\0\xE9\0\0\x20\xAC",
                                             12)
                               << u("é€");
    QTest::newRow("utf-8 mark, invalid bytes") << QByteArray("\xEF\xBB\xBF"
                                                             "caf\xE9 \xC3\xA9")
                                               << u("caf\uFFFD é");
    QTest::newRow("mark once, U+FEFF of the text kept") << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF"
                                                                      "a")
                                                        << QChar(0xFEFF) + u("a");
    QTest::newRow("utf-16 cut short") << QByteArray("\xFF\xFE"
                                                    "a\0b",
                                                    5)
                                      << u("a\uFFFD");
    QTest::newRow("utf-16 unpaired surrogates") << QByteArray("\xFF\xFE\x00\xD8"
                                                              "a\0\x00\xDC",
                                                              8)
                                                << u("\uFFFDa\uFFFD");
    QTest::newRow("utf-32 outside Unicode")
        << QByteArray("\xFF\xFE\0\0\0\0\x11\0", 8) << u("\uFFFD");
    QTest::newRow("no mark: U+FEFF inside UTF-8 stays") << QByteArray("a\xEF\xBB\xBF"
                                                                      "b")
                                                        << u("a") + QChar(0xFEFF) + u("b");
}

void TestPaneFile::lecture() {
    QFETCH(QByteArray, donnees);
    QFETCH(QString, attendu);
    QTextDocument doc;
    doc.setPlainText(u("ancien contenu"));
    QString erreur;
    QVERIFY2(panefile::lire(donnees, doc, &erreur), qPrintable(erreur));
    QCOMPARE(balisage::decrire(doc), attendu);
    if (rtf::estRtf(donnees))
        return;
    // The windowless commands' roads give the same text and codes.
    QString texte = morceaux::texte(doc); // the pieces of a long line as one
    texte.replace(QChar::ParagraphSeparator, u'\n');
    QCOMPARE(panefile::texteBrut(donnees), texte);
    QCOMPARE(panefile::codesTexteBrut(donnees), panetext::versCodes(doc));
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

// Reading by name: only regular files, at once, never past the bound.
void TestPaneFile::lectureParNom_data() {
    QTest::addColumn<QString>("genre");
    QTest::addColumn<int>("lecture");
    const int reussie = int(panefile::Lecture::reussie);
    const int ouvrir = int(panefile::Lecture::impossibleOuvrir);
    const int chargement = int(panefile::Lecture::erreurChargement);
    const int volumineux = int(panefile::Lecture::tropVolumineux);
    QTest::newRow("fichier") << "fichier" << reussie;
    QTest::newRow("fichier vide") << "vide" << reussie;
    QTest::newRow("absent") << "absent" << ouvrir;
    QTest::newRow("dossier") << "dossier" << ouvrir;
    QTest::newRow("tube nommé sans écrivain") << "fifo" << ouvrir;
    QTest::newRow("périphérique sans fin") << "/dev/zero" << ouvrir;
    QTest::newRow("fichier de /proc") << "/proc/self/status" << ouvrir;
    QTest::newRow("illisible") << "illisible" << ouvrir;
    QTest::newRow("creux plus grand que la borne") << "creux" << volumineux;
    QTest::newRow("rtf trop imbriqué") << "imbrique" << chargement;
}

void TestPaneFile::lectureParNom() {
    QFETCH(QString, genre);
    if (genre == "illisible") // the superuser reads any file
        SANS_PRIVILEGES();
    QTemporaryDir dossier;
    const QString nom = genre.startsWith(u'/') ? genre : dossier.filePath(genre);
    const auto ecrire = [&nom](const QByteArray& octets) {
        QFile f(nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(octets);
    };
    if (genre == "fichier" || genre == "illisible")
        ecrire("un\r\ndeux");
    else if (genre == "vide")
        ecrire(QByteArray());
    else if (genre == "dossier")
        QVERIFY(QDir(dossier.path()).mkdir(genre));
    else if (genre == "fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(nom).constData(), 0600), 0);
    else if (genre == "creux")
        ecrire(QByteArray());
    if (genre == "creux")
        QCOMPARE(::truncate(QFile::encodeName(nom).constData(), panefile::tailleMax + 1), 0);
    else if (genre == "imbrique")
        ecrire(QByteArray("{\\rtf1 ") + QByteArray(50000, '{'));
    if (genre == "illisible")
        QFile::setPermissions(nom, QFileDevice::Permissions());
    // A FIFO without a writer would hold the test here if it were opened.
    QTextDocument doc;
    const panefile::Lecture lecture = panefile::lireFichier(nom, doc);
    QTEST(int(lecture), "lecture");
    if (lecture == panefile::Lecture::reussie)
        QCOMPARE(doc.toPlainText(), genre == "vide" ? QString() : u("un\ndeux"));
}

// A lack of memory while reading is a failure to load, not an abort: a
// sparse file below the bound, read under a limit of address space that
// leaves no room for its text.
void TestPaneFile::memoireInsuffisante() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer reserves its own address space and aborts when it runs out");
#endif
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("creux"));
    {
        QFile f(nom);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QCOMPARE(::truncate(QFile::encodeName(nom).constData(), 256 << 20), 0);
    rlimit avant{};
    QCOMPARE(::getrlimit(RLIMIT_AS, &avant), 0);
    QFile statut(QStringLiteral("/proc/self/statm"));
    QVERIFY(statut.open(QIODevice::ReadOnly));
    const rlim_t utilise = statut.readAll().split(' ').first().toULongLong() * ::getpagesize();
    rlimit limite = avant;
    limite.rlim_cur = utilise + (384u << 20); // the bytes fit, their text (twice as large) not
    if (avant.rlim_cur != RLIM_INFINITY && avant.rlim_cur < limite.rlim_cur)
        QSKIP("a lower limit of address space is already set");
    QCOMPARE(::setrlimit(RLIMIT_AS, &limite), 0);
    QTextDocument doc;
    const panefile::Lecture lecture = panefile::lireFichier(nom, doc);
    ::setrlimit(RLIMIT_AS, &avant);
    QCOMPARE(lecture, panefile::Lecture::erreurChargement);
}

void TestPaneFile::messages() {
    QCOMPARE(panefile::message(panefile::Lecture::impossibleOuvrir, u("/tmp/a b")),
             u("Impossible d'ouvrir le fichier /tmp/a b"));
    QCOMPARE(panefile::message(panefile::Lecture::erreurChargement, u("x")),
             u("Erreur au chargement du flux"));
    QCOMPARE(panefile::message(panefile::Lecture::tropVolumineux, u("/tmp/gros")),
             u("Le fichier /tmp/gros est trop volumineux : Sigillum lit au plus 1 Gio"));
}

// A long line held in pieces is one paragraph of RTF, read back in pieces.
void TestPaneFile::rtfDUneLigneEnMorceaux() {
    const QString ligne = QString(3 * morceaux::longueurMax, u'7') + u("fin");
    QTextDocument doc;
    QTextCursor c(&doc);
    morceaux::inserer(c, u("début\n") + ligne + u("\n"), QTextCharFormat());
    QCOMPARE(morceaux::coupures(doc).size(), std::size_t(3));
    const QByteArray rtf = rtf::ecrire(doc);
    QCOMPARE(rtf.count("\\par\r\n"), 2); // after "début" and after the line
    QTextDocument relu;
    QVERIFY(panefile::lire(rtf, relu));
    QCOMPARE(panetext::versCodes(relu), panetext::versCodes(doc));
    QCOMPARE(morceaux::coupures(relu).size(), std::size_t(3));
}

// A large file: its lines gathered into a few blocks, its text exact
// whatever falls on the edges of the stretches it is decoded in (a CR LF
// across one, a line of a million characters across several).
void TestPaneFile::grandFichier_data() {
    QTest::addColumn<QString>("encodage");
    QTest::newRow("UTF-8") << "utf8";
    QTest::newRow("Windows-1252") << "cp1252";
    QTest::newRow("UTF-16 LE") << "utf16le";
}

void TestPaneFile::grandFichier() {
    QFETCH(QString, encodage);
    QString texte = QString((1 << 20) - 1, u'x') + u("\r\n");
    for (int i = 0; texte.size() < (9 << 20); ++i)
        texte += u("ligne %1 été 😀\r\n").arg(i) + (i % 1000 == 0 ? u("\r") : QString());
    if (encodage == u"cp1252")
        texte.remove(u("😀"));
    QByteArray octets = encodage == u"utf8" ? texte.toUtf8() : texte.toLatin1();
    if (encodage == u"utf16le") // an odd start puts a surrogate pair across stretch edges
        octets = QByteArray("\xFF\xFE") +
                 QByteArray(reinterpret_cast<const char*>(texte.utf16()), 2 * texte.size());
    QString lu = texte;
    lu.replace(u("\r\n"), u("\n")).replace(u'\r', u'\n');
    QTextDocument doc;
    QVERIFY(panefile::lire(octets, doc));
    QCOMPARE(panetext::versCodes(doc), lu.replace(u'\n', u("\r\n")).toUtf8());
    QVERIFY(doc.blockCount() < lu.count(u'\n') / 20);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        QVERIFY(b.length() - 1 <= morceaux::longueurMax);
}

QTEST_MAIN(TestPaneFile)
#include "test_panefile.moc"
