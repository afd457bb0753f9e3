// Time from "Crypter" to "Cryptage terminé" and from "Décrypter" to
// "Décryptage terminé" through the main window, the panes laid out and
// painted, for texts of 100 KB, 1 MB and 10 MB; printing a pane to PDF;
// opening an RTF file. Run offscreen:
//   QT_QPA_PLATFORM=offscreen ./sigillum_gui_bench
#include "interactions.h"
#include "mainwindow.h"
#include "passworddialogs.h"
#include "programme.h"

#include "paneprinter.h"
#include "rtf.h"

#include "qtbenchmain.h"
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>

#include <benchmark/benchmark.h>

namespace {

class Silencieux : public Interactions {
public:
    int messages = 0;
    void message(QWidget*, QMessageBox::Icon, const QString&, const QString&) override {
        ++messages;
    }
};

// Prose-like text: words of Latin and accented letters, lines of about 70.
QString texte(qsizetype octets) {
    static const char16_t* mots[] = {u"le",    u"chiffre", u"été",      u"sigillum", u"fenêtre",
                                     u"texte", u"à",       u"résultat", u"clé",      u"donnée"};
    QRandomGenerator alea(42);
    QString t;
    qsizetype ligne = 0, taille = 0;
    while (taille < octets) {
        const QString mot = QString::fromUtf16(mots[alea.bounded(10)]);
        t += mot;
        taille += mot.toUtf8().size() + 1;
        ligne += mot.size() + 1;
        if (ligne > 70) {
            t += u'\n';
            ligne = 0;
        } else {
            t += u' ';
        }
    }
    return t;
}

void afficher(TForm1* f) {
    f->Resultat->document()->documentLayout()->documentSize();
    f->Resultat->viewport()->repaint();
    f->Saisie->viewport()->repaint();
    QCoreApplication::processEvents();
}

void BM_Crypter(benchmark::State& state) {
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    const QString t = texte(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        f->Saisie->setPlainText(t);
        f->Resultat->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f->Buttoncrypte->click();
        prog.PasswordDlg->OKBtn->click();
        afficher(f);
    }
    state.SetBytesProcessed(state.iterations() * f->codesSaisie().size());
}

void BM_Decrypter(benchmark::State& state) {
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    f->Saisie->setPlainText(texte(state.range(0)));
    const qsizetype octets = f->codesSaisie().size();
    f->Buttoncrypte->click();
    prog.PasswordDlg->OKBtn->click();
    const QString chiffre = f->Resultat->toPlainText();
    for (auto _ : state) {
        state.PauseTiming();
        f->Saisie->setPlainText(chiffre);
        f->Resultat->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f->Buttondecrypte->click();
        afficher(f);
    }
    state.SetBytesProcessed(state.iterations() * octets);
}

// Printing a pane to a PDF file: prose, or a ciphertext (one line, no space).
void BM_Imprimer(benchmark::State& state) {
    const bool chiffre = state.range(1) != 0;
    QString t = texte(state.range(0));
    if (chiffre) {
        QRandomGenerator alea(7);
        for (QChar& c : t)
            c = QLatin1Char("0123456789ABCDEF"[alea.bounded(16)]);
    }
    QTextDocument doc;
    doc.setPlainText(t);
    QTemporaryDir dossier;
    QPrinter imprimante(QPrinter::HighResolution);
    imprimante.setOutputFormat(QPrinter::PdfFormat);
    imprimante.setOutputFileName(dossier.filePath(QStringLiteral("p.pdf")));
    for (auto _ : state)
        benchmark::DoNotOptimize(imprimerDocument(doc, imprimante));
    state.SetBytesProcessed(state.iterations() * t.size());
}

// "Ouvrir" of an RTF file into the input pane, laid out and painted: a
// paragraph of text with a bold run, 20,000 times (2 MB).
void BM_OuvrirRtf(benchmark::State& state) {
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat gras;
    gras.setFontWeight(QFont::Bold);
    for (int i = 0; i < 20000; ++i) {
        c.insertText(QStringLiteral("Un paragraphe de texte avec "), QTextCharFormat());
        c.insertText(QStringLiteral("du gras"), gras);
        c.insertText(QStringLiteral(" et des accents éàü.\n"), QTextCharFormat());
    }
    QTemporaryDir dossier;
    const QString nom = dossier.filePath(QStringLiteral("a.rtf"));
    QFile fichier(nom);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(rtf::ecrire(doc)) < 0)
        state.SkipWithError("cannot write the sample");
    fichier.close();
    for (auto _ : state) {
        f->lireFichier(nom);
        afficher(f);
    }
    state.SetBytesProcessed(state.iterations() * fichier.size());
}

} // namespace

BENCHMARK(BM_Imprimer)
    ->ArgsProduct({{100 << 10, 300 << 10}, {0, 1}})
    ->ArgNames({"octets", "chiffre"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvrirRtf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Crypter)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decrypter)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return executerBenchmarks<QApplication>(argc, argv, preparerApplication);
}
