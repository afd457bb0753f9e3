// Our files as other programs read them, and other programs' files as we
// read them. Tests that need a missing tool are skipped.
#include "balisage.h"
#include "panefile.h"
#include "rtf.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

namespace {

QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Every case of character format and script, in five paragraphs.
const char* const documentMixte =
    "⟦b⟧Gras⟦⟧ et ⟦i⟧italique⟦⟧, ⟦u⟧souligné⟦⟧, ⟦s⟧barré⟦⟧.\n"
    "⟦c=#ff0000⟧Rouge⟦⟧ sur ⟦h=#ffff00⟧jaune⟦⟧, ⟦f=DejaVu Serif,pt=20⟧grand⟦⟧ texte\n"
    "Été à 15 € : « œuvre » — déjà vu…\n"
    "Ελληνικά Русский 中文 日本語 😀\n"
    "A\tB {accolades} \\barre\\";

QByteArray lireFichier(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ecrireFichier(const QString& chemin, const QByteArray& donnees) {
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly) && f.write(donnees) == donnees.size();
}

// Runs a program; its standard output, or a null array when it failed.
QByteArray executer(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QByteArray();
    const QByteArray sortie = p.readAllStandardOutput();
    return sortie.isNull() ? QByteArray("") : sortie;
}

// The samples share one base font; leave it out of their descriptions.
QString sansPoliceDeBase(QString description) {
    return description.replace(u("f=Liberation Serif,"), QString())
        .replace(u("⟦f=Liberation Serif⟧"), u("⟦⟧"));
}

} // namespace

class TestRtfInterop : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void samples_data();
    void samples();
    void samplesRoundTrip_data() { samples_data(); }
    void samplesRoundTrip();
    void pandocReadsOurText();
    void libreOfficeReadsOurText();
    void libreOfficeReadsOurFormats();

private:
    QString soffice(const QString& format);

    QTemporaryDir dossier_;
    QString fichier_;
    QTextDocument mixte_;
};

void TestRtfInterop::initTestCase() {
    QVERIFY(dossier_.isValid());
    balisage::remplir(mixte_, u(documentMixte));
    fichier_ = dossier_.filePath(u("mixte.rtf"));
    QVERIFY(ecrireFichier(fichier_, rtf::ecrire(mixte_)));
}

void TestRtfInterop::samples_data() {
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("formats")
        << u("formats.rtf")
        << u("⟦⟧Texte ⟦b⟧gras⟦⟧, ⟦i⟧italique⟦⟧, ⟦u⟧souligné⟦⟧ et ⟦s⟧barré⟦⟧.\n"
             "⟦c=#ff0000⟧Rouge⟦⟧ ⟦b,c=#0000ff⟧bleu gras⟦⟧ ⟦h=#ffff00⟧surligné\n"
             "⟦pt=20⟧Grand⟦⟧ ⟦f=Liberation Mono⟧chasse fixe⟦⟧ ⟦b,i⟧gras italique");
    QTest::newRow("accents")
        << u("accents.rtf")
        << u("⟦⟧À l’été, où la forêt s’étend, Noël coûte 15 € ; « œuvre » — déjà vu…\n"
             "ÇÉÈÊËÎÏÔŒÙÛÜŸ çéèêëîïôœùûüÿ æÆ ß ñ\n"
             "⟦b⟧Prix : 9,99 €⟦⟧ et ⟦i⟧ça");
    QTest::newRow("non-Latin") << u("nonlatin.rtf")
                               << u("⟦⟧Ελληνικά: ⟦b⟧Καλημέρα κόσμε\n"
                                    "⟦⟧Русский: ⟦i⟧Привет, мир\n"
                                    "⟦⟧中文：你好，世界 日本語：こんにちは 한국어: 안녕하세요\n"
                                    "Emoji 😀 et ⟦c=#ff0000⟧ligne⟦⟧\ttabulée");
}

void TestRtfInterop::samples() {
    QFETCH(QString, nom);
    QFETCH(QString, attendu);
    const QByteArray donnees = lireFichier(QStringLiteral(SAMPLES_DIR "/") + nom);
    QVERIFY(!donnees.isEmpty());
    QTextDocument doc;
    QString erreur;
    QVERIFY2(panefile::lire(donnees, doc, &erreur), qPrintable(erreur));
    QCOMPARE(sansPoliceDeBase(balisage::decrire(doc)), attendu);
}

void TestRtfInterop::samplesRoundTrip() {
    QFETCH(QString, nom);
    QTextDocument doc;
    QVERIFY(rtf::lire(lireFichier(QStringLiteral(SAMPLES_DIR "/") + nom), doc));
    QTextDocument relu;
    QVERIFY(rtf::lire(rtf::ecrire(doc), relu));
    QCOMPARE(balisage::decrire(relu, true), balisage::decrire(doc, true));
}

void TestRtfInterop::pandocReadsOurText() {
    const QString pandoc = QStandardPaths::findExecutable(u("pandoc"));
    if (pandoc.isEmpty())
        QSKIP("pandoc is not installed");
    const QByteArray sortie =
        executer(pandoc, {u("-f"), u("rtf"), u("-t"), u("plain"), u("--wrap=none"), fichier_});
    QVERIFY(!sortie.isNull());
    // Pandoc puts blank lines between paragraphs, may turn tabs into spaces
    // and marks strike-out with ~~: compare the words. Pandoc 2.17 also
    // decodes each half of a surrogate pair on its own, as U+FFFD: leave
    // the emoji out.
    QString lu = QString::fromUtf8(sortie).remove(u("~~")).remove(QChar(0xFFFD));
    QCOMPARE(lu.remove(u("😀")).simplified(), mixte_.toPlainText().remove(u("😀")).simplified());
}

QString TestRtfInterop::soffice(const QString& format) {
    const QString programme = QStandardPaths::findExecutable(u("soffice"));
    if (programme.isEmpty())
        return QString();
    const QString profil = u("-env:UserInstallation=file://") + dossier_.filePath(u("lo"));
    const QByteArray sortie =
        executer(programme, {profil, u("--headless"), u("--convert-to"), format, u("--outdir"),
                             dossier_.path(), fichier_});
    return sortie.isNull() ? u("") : dossier_.filePath(u("mixte.") + format.section(':', 0, 0));
}

void TestRtfInterop::libreOfficeReadsOurText() {
    const QString txt = soffice(u("txt:Text (encoded):UTF8"));
    if (txt.isNull())
        QSKIP("LibreOffice is not installed");
    QString texte = QString::fromUtf8(lireFichier(txt));
    texte.remove(QChar(0xFEFF));
    texte.replace(u("\r\n"), u("\n"));
    while (texte.endsWith('\n'))
        texte.chop(1);
    QCOMPARE(texte, mixte_.toPlainText());
}

void TestRtfInterop::libreOfficeReadsOurFormats() {
    const QString fodt = soffice(u("fodt"));
    if (fodt.isNull())
        QSKIP("LibreOffice is not installed");
    const QByteArray xml = lireFichier(fodt);
    QVERIFY(!xml.isEmpty());
    for (const char* attendu :
         {"fo:font-weight=\"bold\"", "fo:font-style=\"italic\"",
          "style:text-underline-style=\"solid\"", "style:text-line-through-style=\"solid\"",
          "fo:color=\"#ff0000\"", "fo:background-color=\"#ffff00\"", "fo:font-size=\"20pt\"",
          "DejaVu Serif"})
        QVERIFY2(xml.contains(attendu), attendu);
}

QTEST_MAIN(TestRtfInterop)
#include "test_rtf_interop.moc"
