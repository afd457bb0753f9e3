// RTF files in the dialects of many writers, code pages and constructs (see
// corpus/README), each read and compared with the text a person sees in it.
#include "rtf.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextDocument>

namespace {

QString lireTexte(const QString& chemin) {
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A paragraph a line, line breaks as new lines, spaces at line ends and empty
// lines at the end left out.
QString normaliser(QString texte) {
    texte.replace(QChar::LineSeparator, u'\n').replace(u"\r\n"_qs, u"\n"_qs);
    if (texte.startsWith(QChar(0xFEFF)))
        texte.remove(0, 1);
    QStringList lignes = texte.split(u'\n');
    for (QString& l : lignes) {
        while (l.endsWith(u' '))
            l.chop(1);
    }
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes.join(u'\n');
}

} // namespace

class TestRtfCorpus : public QObject {
    Q_OBJECT
private slots:
    void corpus_data();
    void corpus();
};

void TestRtfCorpus::corpus_data() {
    QTest::addColumn<QString>("nom");
    const QDir dossier(QStringLiteral(CORPUS_DIR));
    const QStringList fichiers =
        dossier.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name);
    QVERIFY(fichiers.size() >= 30);
    for (const QString& f : fichiers)
        QTest::newRow(qPrintable(f)) << dossier.filePath(f.chopped(4));
}

void TestRtfCorpus::corpus() {
    QFETCH(QString, nom);
    QFile f(nom + u".rtf"_qs);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QTextDocument doc;
    QString erreur;
    QVERIFY2(rtf::lire(f.readAll(), doc, &erreur), qPrintable(erreur));
    const QString attendu = normaliser(lireTexte(nom + u".txt"_qs));
    const QString lu = normaliser(doc.toPlainText());
    if (lu != attendu) {
        // Show the first line that differs rather than two whole files.
        const QStringList a = attendu.split(u'\n'), b = lu.split(u'\n');
        for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
            const QString x = a.value(i, u"<none>"_qs), y = b.value(i, u"<none>"_qs);
            QVERIFY2(x == y,
                     qPrintable(u"line %1: read '%2', expected '%3'"_qs.arg(i + 1).arg(y, x)));
        }
    }
}

QTEST_MAIN(TestRtfCorpus)
#include "test_rtf_corpus.moc"
