// Reading and writing a 10 MB RTF document of mixed formats and scripts.
// Bytes processed are bytes of RTF, read or written.
#include "panefile.h"
#include "rtf.h"

#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>

#include "qtbenchmain.h"

#include <benchmark/benchmark.h>

#include <array>
#include <map>
#include <memory>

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

// Words of French, Greek and Chinese, runs of one to motsParRun words in one
// of seven formats, paragraphs of about sixty words.
void remplir(QTextDocument& doc, qsizetype caracteres, int motsParRun) {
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
        const int longueur = 1 + static_cast<int>((graine >> 16) % unsigned(motsParRun));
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
    explicit Donnees(int motsParRun) {
        // A sample gives the size of RTF a character; then the whole text.
        const qsizetype essai = tailleVisee / 16;
        remplir(doc, essai, motsParRun);
        const double octetsParCaractere = double(rtf::ecrire(doc).size()) / double(essai);
        doc.clear();
        remplir(doc, qsizetype(double(tailleVisee) / octetsParCaractere), motsParRun);
        rtf = rtf::ecrire(doc);
    }
};

// The benchmarks' argument: at most so many words a run (4: a format change
// every dozen characters; 40: every hundred or so).
const Donnees& donnees(int motsParRun) {
    static std::map<int, std::unique_ptr<Donnees>> cache;
    auto& d = cache[motsParRun];
    if (!d)
        d = std::make_unique<Donnees>(motsParRun);
    return *d;
}

// Reads into a fresh document; its destruction is not timed.
template <typename Lecture> void lireEnBoucle(benchmark::State& state, Lecture lecture) {
    for (auto _ : state) {
        auto doc = std::make_unique<QTextDocument>();
        if (!lecture(*doc))
            state.SkipWithError("not read");
        benchmark::DoNotOptimize(doc->characterCount());
        state.PauseTiming();
        doc.reset();
        state.ResumeTiming();
    }
}

void BM_lire(benchmark::State& state) {
    const Donnees& d = donnees(static_cast<int>(state.range(0)));
    const QByteArray& rtf = d.rtf;
    lireEnBoucle(state, [&](QTextDocument& doc) { return rtf::lire(rtf, doc); });
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
    state.counters["characters"] = static_cast<double>(d.doc.characterCount());
    // Every run opens a group with its font; the font table has two entries.
    state.counters["runs"] = static_cast<double>(rtf.count("{\\f") - 2);
}

void BM_ecrire(benchmark::State& state) {
    const QTextDocument& doc = donnees(static_cast<int>(state.range(0))).doc;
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
    lireEnBoucle(state, [&](QTextDocument& doc) { return rtf::lire(rtf, doc); });
    state.SetBytesProcessed(state.iterations() * rtf.size());
}

// Many short paragraphs of mixed formats: 200,000 paragraphs, about 20 MB
// of RTF, where the cost of making a block counts most.
void BM_lireParagraphesCourts(benchmark::State& state) {
    static const QByteArray rtf = [] {
        const QStringList mots = QString::fromUtf8("le chiffre d’été coûte 15 € à la forêt ; "
                                                   "Ελλάδα καλημέρα 中文 naïve {x} fin.")
                                     .split(' ');
        const auto f = formats();
        QTextDocument doc;
        QTextCursor c(&doc);
        c.beginEditBlock();
        unsigned graine = 7;
        for (int p = 0; p < 200000; ++p) {
            if (p > 0)
                c.insertBlock();
            for (int run = 0; run < 2; ++run) {
                graine = graine * 1103515245u + 12345u;
                QString texte;
                for (int i = 0; i < 3; ++i)
                    texte += mots[(graine >> (8 + i)) % mots.size()] + QLatin1Char(' ');
                c.insertText(texte, f[(graine >> 20) % f.size()]);
            }
        }
        c.endEditBlock();
        return rtf::ecrire(doc);
    }();
    lireEnBoucle(state, [&](QTextDocument& doc) { return rtf::lire(rtf, doc); });
    state.SetBytesProcessed(state.iterations() * rtf.size());
    state.counters["rtf_bytes"] = static_cast<double>(rtf.size());
}

// The same text as a plain-text pane file.
void BM_lireTexteBrut(benchmark::State& state) {
    const QByteArray texte = donnees(4).doc.toPlainText().toUtf8();
    lireEnBoucle(state, [&](QTextDocument& doc) { return panefile::lire(texte, doc); });
    state.SetBytesProcessed(state.iterations() * texte.size());
}

} // namespace

BENCHMARK(BM_lire)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ecrire)->Arg(4)->Arg(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lireLigneUnique)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lireParagraphesCourts)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_lireTexteBrut)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return executerBenchmarks<QGuiApplication>(argc, argv);
}
