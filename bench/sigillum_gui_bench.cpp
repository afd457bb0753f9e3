// Time from "Crypter" to "Cryptage terminé" and from "Décrypter" to
// "Décryptage terminé" through the main window, what is on screen painted,
// for texts of 100 KB, 1 MB and 10 MB, with the peak resident memory of the
// case (pic_Mo) and the time the rest of the panes takes to be laid out in
// the background (reste_ms); printing a pane to PDF; opening an RTF file and
// 100 MB of text, and starting with 100 MB named on the command line; the
// caret's blink and a key typed in a pane that holds a long line, in pieces as
// the panes hold it or in one block as Qt would. Run offscreen:
//   QT_QPA_PLATFORM=offscreen ./sigillum_gui_bench
#include "fenetreprincipale.h"
#include "interactions.h"
#include "motsdepasse.h"
#include "programme.h"

#include "impressionvolet.h"
#include "panetext.h"
#include "rtf.h"

#include "qtbenchmain.h"
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPrinter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>

#include <fstream>
#include <string>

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

// What is on screen painted, as after a command.
void afficher(TForm1* f) {
    f->Resultat->viewport()->repaint();
    f->Saisie->viewport()->repaint();
    QCoreApplication::processEvents();
}

// The time the panes' layouts take to be complete, in milliseconds.
double resteMiseEnPage(TForm1* f) {
    QElapsedTimer t;
    t.start();
    f->Resultat->document()->documentLayout()->documentSize();
    f->Saisie->document()->documentLayout()->documentSize();
    return double(t.nsecsElapsed()) / 1e6;
}

// The process's resident memory now, in MB.
double memoire() {
    std::ifstream etat("/proc/self/status");
    std::string ligne;
    while (std::getline(etat, ligne))
        if (ligne.rfind("VmRSS:", 0) == 0)
            return std::stod(ligne.substr(6)) / 1024;
    return 0;
}

// The process's peak resident memory since the last call, in MB.
double picMemoire() {
    std::ifstream etat("/proc/self/status");
    std::string ligne;
    double pic = 0;
    while (std::getline(etat, ligne))
        if (ligne.rfind("VmHWM:", 0) == 0)
            pic = std::stod(ligne.substr(6)) / 1024;
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from now
    return pic;
}

void BM_Crypter(benchmark::State& state) {
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    const QString t = texte(state.range(0));
    double reste = 0;
    picMemoire();
    for (auto _ : state) {
        state.PauseTiming();
        f->ecrirePane(f->Saisie, t);
        f->ecrireResultat(QString());
        resteMiseEnPage(f);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f->Buttoncrypte->click();
        prog.PasswordDlg->OKBtn->click();
        afficher(f);
        state.PauseTiming();
        reste += resteMiseEnPage(f);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * f->codesSaisie().size());
    state.counters["reste_ms"] = reste / double(state.iterations());
    state.counters["pic_Mo"] = picMemoire();
}

void BM_Decrypter(benchmark::State& state) {
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    f->ecrirePane(f->Saisie, texte(state.range(0)));
    const qsizetype octets = f->codesSaisie().size();
    f->Buttoncrypte->click();
    prog.PasswordDlg->OKBtn->click();
    const QString chiffre = QString::fromLatin1(panetext::versCodes(*f->Resultat->document()));
    double reste = 0;
    picMemoire();
    for (auto _ : state) {
        state.PauseTiming();
        f->ecrirePane(f->Saisie, chiffre);
        f->ecrireResultat(QString());
        resteMiseEnPage(f);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f->Buttondecrypte->click();
        afficher(f);
        state.PauseTiming();
        reste += resteMiseEnPage(f);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * octets);
    state.counters["reste_ms"] = reste / double(state.iterations());
    state.counters["pic_Mo"] = picMemoire();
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

// A text file of state.range(0) bytes of texte() in the folder: its name.
QString echantillon(const QTemporaryDir& dossier, benchmark::State& state) {
    const QString nom = dossier.filePath(QStringLiteral("t.txt"));
    QFile fichier(nom);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(texte(state.range(0)).toUtf8()) < 0)
        state.SkipWithError("cannot write the sample");
    return nom;
}

// Counts the paint events a widget receives.
class CompteurPeintures : public QObject {
public:
    int n = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++n;
        return false;
    }
};

// The result pane holding one long line: in pieces (the pane itself), or in
// one block (a plain QTextEdit in the pane's place, set as the panes were
// before they held pieces: no wrap, but anywhere past Qt's widest line).
QTextEdit* panePourLigne(TForm1* f, const QString& ligne, bool enMorceaux) {
    if (enMorceaux) {
        f->ecrireResultat(ligne);
        return f->Resultat;
    }
    auto* pane = new QTextEdit(f->Resultat->parentWidget());
    pane->setGeometry(f->Resultat->geometry());
    pane->setFont(f->Resultat->font());
    pane->setLineWrapMode(ligne.size() > 4000000 ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    pane->setWordWrapMode(QTextOption::WrapAnywhere);
    pane->setPlainText(ligne);
    f->Resultat->hide();
    pane->show();
    return pane;
}

// The caret's blink at the end of a pane that holds one long line: an
// iteration waits for the next blink's paint of the pane, the blink's timer
// shortened to 10 ms. The time includes that wait; the CPU column is the
// blink's cost. In pieces (1) as the panes hold the line, or in one block (0)
// as Qt holds it otherwise (wrapped anywhere when too wide for Qt).
void BM_Clignotement(benchmark::State& state) {
    const bool enMorceaux = state.range(1) != 0;
    QString ligne(qsizetype(state.range(0)), Qt::Uninitialized);
    QRandomGenerator alea(3);
    for (QChar& c : ligne)
        c = QLatin1Char("0123456789ABCDEF"[alea.bounded(16)]);
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    QTextEdit* pane = panePourLigne(f, ligne, enMorceaux);
    resteMiseEnPage(f);
    const int clignotement = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(20);
    f->activateWindow();
    pane->setFocus();
    pane->moveCursor(QTextCursor::End);
    pane->document()->documentLayout()->documentSize();
    for (int i = 0; i < 100 && !pane->hasFocus(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!pane->hasFocus())
        state.SkipWithError("the pane has no focus");
    CompteurPeintures peintures;
    pane->viewport()->installEventFilter(&peintures);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        const int avant = peintures.n;
        while (peintures.n == avant)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    pane->viewport()->removeEventFilter(&peintures);
    QApplication::setCursorFlashTime(clignotement);
    state.counters["pic_Mo"] = picMemoire();
}

// A key typed at the end of a pane that holds one long line, the pane
// repainted: in pieces (1) or in one block (0, a plain QTextEdit as above).
void BM_Touche(benchmark::State& state) {
    const bool enMorceaux = state.range(1) != 0;
    const QString ligne(qsizetype(state.range(0)), QLatin1Char('A'));
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    QTextEdit* pane = panePourLigne(f, ligne, enMorceaux);
    pane->moveCursor(QTextCursor::End);
    pane->document()->documentLayout()->documentSize();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QKeyEvent touche(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, QStringLiteral("b"));
        QCoreApplication::sendEvent(pane, &touche);
        pane->viewport()->repaint();
    }
}

// "Ouvrir" of a text file of 100 MB (prose in lines of about 70 characters)
// into the input pane, what is on screen painted; then the rest of its
// layout (reste_ms) and the peak resident memory of the case.
void BM_OuvrirTexte(benchmark::State& state) {
    Silencieux ui;
    Programme prog(ui);
    TForm1* f = prog.Form1;
    f->show();
    QTemporaryDir dossier;
    const QString nom = echantillon(dossier, state);
    double reste = 0;
    picMemoire();
    state.counters["avant_Mo"] = memoire();
    for (auto _ : state) {
        state.PauseTiming();
        f->ecrirePane(f->Saisie, QString());
        QCoreApplication::processEvents();
        state.ResumeTiming();
        f->lireFichier(nom);
        afficher(f);
        state.PauseTiming();
        state.counters["ouvert_Mo"] = memoire();
        reste += resteMiseEnPage(f);
        state.counters["mis_en_page_Mo"] = memoire();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
    state.counters["reste_ms"] = reste / double(state.iterations());
    state.counters["pic_Mo"] = picMemoire();
}

// Starting with a text file of 100 MB named on the command line, the window
// shown at once: when the window is first painted (peinture_ms), the longest
// time the event loop did not run (pause_max_ms: the window neither drawn nor
// answering), and when the pane holds the text (texte_ms). Read in the
// background (en_fond 1) or in the event loop (0).
void BM_DemarrerAvecFichier(benchmark::State& state) {
    const bool enFond = state.range(1) != 0;
    QTemporaryDir dossier;
    const QString nom = echantillon(dossier, state);
    double peinture = 0, pauseMax = 0, lu = 0;
    for (auto _ : state) {
        Silencieux ui;
        Programme prog(ui);
        TForm1* f = prog.Form1;
        QElapsedTimer t;
        t.start();
        struct Guet : QObject {
            QElapsedTimer& t;
            qint64 peint = -1;
            explicit Guet(QElapsedTimer& t) : t(t) {}
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint && peint < 0)
                    peint = t.elapsed();
                return false;
            }
        } guet(t);
        f->centralWidget()->installEventFilter(&guet);
        qint64 dernier = 0, pause = 0;
        QTimer pouls;
        QObject::connect(&pouls, &QTimer::timeout, [&] {
            pause = std::max(pause, t.elapsed() - dernier);
            dernier = t.elapsed();
        });
        pouls.start(10);
        f->show();
        QMetaObject::invokeMethod(
            f, [&] { f->ouvrirAuDemarrage(nom, enFond); }, Qt::QueuedConnection);
        while (f->Saisie->document()->isEmpty() || !f->isEnabled())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const qint64 fin = t.elapsed();
        pause = std::max(pause, fin - dernier);
        peinture += double(guet.peint);
        pauseMax = std::max(pauseMax, double(pause));
        lu += double(fin);
        f->centralWidget()->removeEventFilter(&guet);
    }
    const double n = double(state.iterations());
    state.counters["peinture_ms"] = peinture / n;
    state.counters["pause_max_ms"] = pauseMax;
    state.counters["texte_ms"] = lu / n;
}

} // namespace

BENCHMARK(BM_DemarrerAvecFichier)
    ->Args({100 << 20, 0})
    ->Args({100 << 20, 1})
    ->ArgNames({"octets", "en_fond"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_Clignotement)
    ->ArgsProduct({{3000000, 30000000}, {0, 1}})
    ->ArgNames({"caracteres", "morceaux"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Touche)
    ->Args({3000000, 0})
    ->Args({3000000, 1})
    ->Args({30000000, 1})
    ->ArgNames({"caracteres", "morceaux"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OuvrirTexte)->Arg(100 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);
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
