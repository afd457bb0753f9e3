// Reading and writing a 10 MB RTF document of mixed formats and scripts.
// Bytes processed are bytes of RTF, read or written.
#include "panefile.h"
#include "rtf.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

#include <array>

namespace {

constexpr qsizetype tailleVisee = 10 * 1024 * 1024;

std::array<QTextCharFormat, 7> formats() {
    std::array<QTextCharFormat, 7> f;
    f[1].setFontWeight(QFont::Bold);
    f[2].setFontItalic(true);
    f[3].setFontUnderline(true);
    f[3].setForeground(QColor(200, 0, 0));
    f[4].setFontFamilies({QStringLiteral("DejaVu Serif")});
    f[4].setFontPointSize(14);
    f[5].setBackground(QColor(255, 255, 0));
    f[6].setFontStrikeOut(true);
    f[6].setFontWeight(QFont::Bold);
    return f;
}

// Words of French, Greek and Chinese, runs of one to four words in one of
// seven formats, paragraphs of about sixty words.
void remplir(QTextDocument& doc, qsizetype caracteres) {
    const QStringList mots = QString::fromUtf8("le chiffre d’été coûte 15 € à la forêt ; "
                                               "Ελλάδα καλημέρα 中文 文本 naïve {x} \\ fin.")
                                 .split(' ');
    const auto f = formats();
    QTextCursor c(&doc);
    c.beginEditBlock();
    qsizetype total = 0;
    unsigned graine = 1;
    for (int mot = 0; total < caracteres; ++mot) {
        graine = graine * 1103515245u + 12345u;
        const int longueur = 1 + (graine >> 16) % 4;
        QString run;
        for (int i = 0; i < longueur; ++i, ++mot)
            run += mots[mot % mots.size()] +
                   (mot % 11 == 10 ? QStringLiteral("\t") : QStringLiteral(" "));
        if (mot % 60 < 4)
            run += QChar('\n');
        c.insertText(run, f[(graine >> 20) % f.size()]);
        total += run.size();
    }
    c.endEditBlock();
}

struct Donnees {
    QTextDocument doc;
    QByteArray rtf;
    Donnees() {
        // A sample gives the size of RTF a character; then the whole text.
        const qsizetype essai = tailleVisee / 16;
        remplir(doc, essai);
        const double octetsParCaractere = double(rtf::ecrire(doc).size()) / double(essai);
        doc.clear();
        remplir(doc, qsizetype(double(tailleVisee) / octetsParCaractere));
        rtf = rtf::ecrire(doc);
    }
};

const Donnees& donnees() {
    static const Donnees d;
    return d;
}

void BM_lire(benchmark::State& state) {
    const QByteArray& rtf = donnees().rtf;
    for (auto _ : state) {
        QTextDocument doc;
        if (!rtf::lire(rtf, doc))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
    state.counters["characters"] = static_cast<double>(donnees().doc.characterCount());
}

void BM_ecrire(benchmark::State& state) {
    const QTextDocument& doc = donnees().doc;
    qsizetype taille = 0;
    for (auto _ : state) {
        const QByteArray rtf = rtf::ecrire(doc);
        taille = rtf.size();
        benchmark::DoNotOptimize(rtf.constData());
    }
    state.SetBytesProcessed(state.iterations() * taille);
}

// A ciphertext pane: one 10 MB line of hexadecimal digits, as RTF.
void BM_lireLigneUnique(benchmark::State& state) {
    QTextDocument source;
    source.setPlainText(QStringLiteral("**") + QString(tailleVisee, QChar('A')) + "**");
    const QByteArray rtf = rtf::ecrire(source);
    for (auto _ : state) {
        QTextDocument doc;
        rtf::lire(rtf, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

// The same text as a plain-text pane file.
void BM_lireTexteBrut(benchmark::State& state) {
    const QByteArray texte = donnees().doc.toPlainText().toUtf8();
    for (auto _ : state) {
        QTextDocument doc;
        panefile::lire(texte, doc);
        benchmark::DoNotOptimize(doc.characterCount());
    }
    state.SetBytesProcessed(state.iterations() * texte.size());
}

} // namespace

BENCHMARK(BM_lire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ecrire)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lireLigneUnique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lireTexteBrut)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
