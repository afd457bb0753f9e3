// "Imprimer" with its choice dialog and real output, "Chercher..." with the
// find dialog, and the About box.
#include "apropos.h"
#include "dialoguerecherche.h"
#include "dialoguesdechoix.h"
#include "enregistreur.h"
#include "fenetreprincipale.h"
#include "impressionvolet.h"
#include "morceaux.h"
#include "programme.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace {
// The message shown when a search finds no further match in the input pane; several tests compare
// ui->textes() against it.
const QString terminee = QStringLiteral("Recherche dans le document terminée.");

// Runs the program for up to 60 seconds and returns its standard output as UTF-8. A timeout or a
// non-zero exit code returns a marker naming the program instead, so a comparison with expected
// text, even with an empty text, fails visibly.
QString executer(const QString& programme, const QStringList& arguments) {
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QStringLiteral("<échec de %1>").arg(programme);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the count from the "Pages:" line of pdfinfo's output; mid(6) skips the six characters of
// that label. If no such line exists, as with executer's failure marker, the result is -1, so a
// check such as pages(...) == 1 fails.
int pages(const QString& pdf) {
    const QString info = executer("pdfinfo", {pdf});
    for (const QString& ligne : info.split('\n'))
        if (ligne.startsWith("Pages:"))
            return ligne.mid(6).trimmed().toInt();
    return -1;
}

// The first row, in points from the top, of the first page that holds ink.
int premiereLigneEncree(const QString& pdf, const QString& prefixe) {
    // Renders only page 1, in grey, at 72 dpi. At that resolution one pixel is one point, so the
    // row found below is already in points. pdftoppm adds a page suffix to the prefix, so its
    // output is found with a wildcard in the prefix's folder.
    executer("pdftoppm", {"-r", "72", "-gray", "-f", "1", "-l", "1", "-png", pdf, prefixe});
    const QStringList images =
        QDir(QFileInfo(prefixe).path()).entryList({QFileInfo(prefixe).fileName() + "*.png"});
    // -2 means nothing was rendered. It differs from -1, which means a page was rendered but has
    // no ink.
    if (images.isEmpty())
        return -2;
    const QImage page(QFileInfo(prefixe).path() + '/' + images.first());
    // Scans rows from the top, each from left to right. It returns the first row with a pixel
    // darker than mid-grey (qGray below 128).
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 128)
                return y;
    return -1;
}
} // namespace

class TestPrintSearch : public BancTest {
    Q_OBJECT
    TOKBottomDlg* choix = nullptr;
    // Created in init and deleted in cleanup, so each test writes its PDFs into a folder that
    // starts empty and is removed afterwards.
    QTemporaryDir* dossier = nullptr;
    QStringList travaux; // the PDF file of each job, in order

    // Directs each job to its own PDF file.
    void versPdf() {
        // The hook runs when a print job starts. It appends the next name to travaux and sends the
        // job there. With travaux empty, the first job gets travail1.pdf and the second
        // travail2.pdf. travaux.size() therefore counts the jobs that reached the printer, in the
        // order they started.
        ui->avantTravail = [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            travaux << dossier->filePath(QStringLiteral("travail%1.pdf").arg(travaux.size() + 1));
            p.setOutputFileName(travaux.last());
        };
    }

    // Opens the pane-choice dialog and checks that it is modal, with the main window disabled.
    // click() toggles a box, so each box is clicked only when its state differs from the wanted
    // one. CheckBox1 is the input pane and CheckBox2 the result pane, as choixDesPanes shows.
    void imprimer(bool saisie, bool resultat) {
        f->Imprimer1->trigger();
        QVERIFY(choix->isVisible());
        QVERIFY(!f->isEnabled());
        if (choix->CheckBox1->isChecked() != saisie)
            choix->CheckBox1->click();
        if (choix->CheckBox2->isChecked() != resultat)
            choix->CheckBox2->click();
        choix->OKBtn->click();
    }

    // Fails the test if the find dialog is not open. Otherwise it types the text and presses the
    // dialog's next-match button.
    void chercher(const QString& texte) {
        QVERIFY(f->FindDialog1);
        f->FindDialog1->Champ->setText(texte);
        f->FindDialog1->Suivant->click();
    }

    // Returns the input pane's selection as (start, end). Equal values mean only a cursor, with
    // nothing selected.
    QPair<int, int> selection() const {
        const QTextCursor c = f->Saisie->textCursor();
        return {c.selectionStart(), c.selectionEnd()};
    }

private slots:
    void initTestCase() { preparerApplication(); }
    // Each test gets a fresh window from monter, the choice dialog from prog and a new folder.
    // Clearing travaux restarts the job numbering at travail1.pdf.
    void init() {
        QVERIFY(monter());
        choix = prog->OKBottomDlg;
        dossier = new QTemporaryDir;
        travaux.clear();
    }
    // Deleting the QTemporaryDir removes every PDF the test wrote.
    void cleanup() {
        demonter();
        delete dossier;
    }

    // With only the result pane filled, only CheckBox2 can be ticked. OK is enabled only while a
    // box is ticked, which the on, off, on clicks check.
    void choixDesPanes() {
        f->Resultat->setPlainText(QStringLiteral("r"));
        f->Imprimer1->trigger();
        QVERIFY(!choix->CheckBox1->isEnabled());
        QVERIFY(choix->CheckBox2->isEnabled());
        QVERIFY(!choix->OKBtn->isEnabled());
        choix->CheckBox2->click();
        QVERIFY(choix->OKBtn->isEnabled());
        choix->CheckBox2->click();
        QVERIFY(!choix->OKBtn->isEnabled());
        // The box is left ticked before Escape, so the next opening can show that the tick
        // survives the cancel.
        choix->CheckBox2->click();
        QTest::keyClick(choix, Qt::Key_Escape);
        QVERIFY(f->isEnabled());
        QVERIFY(!choix->isVisible());
        // Ticks and OK are kept, even for a pane now empty.
        f->Saisie->setPlainText(QStringLiteral("s"));
        f->Resultat->clear();
        f->Imprimer1->trigger();
        QVERIFY(choix->CheckBox1->isEnabled());
        QVERIFY(!choix->CheckBox2->isEnabled());
        // The result pane is now empty, so its box is disabled. It is still ticked from before, so
        // OK stays enabled.
        QVERIFY(choix->CheckBox2->isChecked());
        QVERIFY(choix->OKBtn->isEnabled());
        // close() is a second way out besides Escape; both must re-enable the main window.
        choix->close();
        QVERIFY(f->isEnabled());
    }

    // Both panes: two jobs, input pane first, each with only its text.
    void deuxTravauxVersPdf() {
        versPdf();
        f->Saisie->setPlainText(QStringLiteral("Première fenêtre\nligne deux"));
        f->Resultat->setPlainText(QStringLiteral("Seconde fenêtre"));
        // Both boxes are ticked, so the input pane's job must become travail1.pdf and the result
        // pane's job travail2.pdf. The two text comparisons below check that order.
        imprimer(true, true);
        QVERIFY(f->isEnabled());
        QVERIFY(!choix->isVisible());
        QCOMPARE(travaux.size(), 2);
        // With "-" as output, pdftotext writes to standard output. trimmed() drops the line break
        // and page separator it adds after the text.
        QCOMPARE(executer("pdftotext", {travaux[0], "-"}).trimmed(),
                 QStringLiteral("Première fenêtre\nligne deux"));
        QCOMPARE(executer("pdftotext", {travaux[1], "-"}).trimmed(),
                 QStringLiteral("Seconde fenêtre"));
        QCOMPARE(pages(travaux[0]), 1);
    }

    // A box ticked earlier for a pane now empty prints a job without text.
    void paneVideImprimee() {
        versPdf();
        f->Saisie->setPlainText(QStringLiteral("saisie"));
        f->Resultat->setPlainText(QStringLiteral("résultat"));
        // This first printing makes jobs 1 and 2. The second printing ticks both boxes again, so
        // its input job is travaux[2] and its empty result-pane job is travaux[3].
        imprimer(true, true);
        f->Resultat->clear();
        f->Imprimer1->trigger();
        QVERIFY(!choix->CheckBox2->isEnabled());
        QVERIFY(choix->CheckBox2->isChecked());
        choix->OKBtn->click();
        QCOMPARE(travaux.size(), 4);
        QCOMPARE(pages(travaux[3]), 1);
        QCOMPARE(executer("pdftotext", {travaux[3], "-"}).trimmed(), QString());
        // -1 rather than -2: the page was rendered but holds no ink at all.
        QCOMPARE(premiereLigneEncree(travaux[3], dossier->filePath("vide")), -1);
    }

    // A long text runs over several pages from the top of the printable
    // area, with no number or header added.
    void texteLongSurPlusieursPages() {
        versPdf();
        QStringList lignes;
        // 300 numbered lines, more than two pages can hold, so the check below expects at least
        // three pages.
        for (int i = 1; i <= 300; ++i)
            lignes << QStringLiteral("ligne %1").arg(i);
        f->Saisie->setPlainText(lignes.join('\n'));
        imprimer(true, false);
        QCOMPARE(travaux.size(), 1);
        const int n = pages(travaux[0]);
        QVERIFY2(n >= 3, qPrintable(QString::number(n)));
        // Splits on both line feeds and form feeds, because pdftotext separates pages with a form
        // feed. Blank lines are dropped.
        QStringList lu;
        for (const QString& l :
             executer("pdftotext", {travaux[0], "-"}).split(QRegularExpression("[\n\f]")))
            if (!l.trimmed().isEmpty())
                lu << l.trimmed();
        // Each printed line is removed once. Anything left would be text the printing added, such
        // as a page number or header.
        for (const QString& l : lignes)
            lu.removeOne(l);
        QVERIFY2(lu.isEmpty(), qPrintable(lu.join(" / "))); // nothing else
        QPrinter mesure(QPrinter::HighResolution);
        mesure.setOutputFormat(QPrinter::PdfFormat);
        // The top of the printable area, in points, for a default PDF printer. Page 1's first
        // inked row, also in points at 72 dpi, must lie from one point above it to six below.
        const double haut = mesure.pageRect(QPrinter::Point).top();
        const int encre = premiereLigneEncree(travaux[0], dossier->filePath("p"));
        QVERIFY2(encre >= haut - 1 && encre <= haut + 6,
                 qPrintable(QStringLiteral("%1 / %2").arg(encre).arg(haut)));
    }

    void impressionAnnulee() {
        versPdf();
        // The print is not confirmed, so the hook never runs and travaux stays empty. The window
        // still returns to its enabled state and the choice dialog closes.
        ui->impressionConfirmee = false;
        f->Saisie->setPlainText(QStringLiteral("x"));
        imprimer(true, false);
        QVERIFY(travaux.isEmpty());
        QVERIFY(f->isEnabled());
        QVERIFY(!choix->isVisible());
    }

    void sansImprimante() {
        // With no printer reported, OK shows one critical message and opens no print dialog. The
        // choice dialog stays open, with the main window disabled, until Cancel.
        ui->imprimante = false;
        f->Saisie->setPlainText(QStringLiteral("x"));
        imprimer(true, false);
        QCOMPARE(ui->textes(), QStringList({QStringLiteral("Aucune imprimante n'est installée.")}));
        QCOMPARE(ui->messages[0].icone, QMessageBox::Critical);
        QCOMPARE(ui->dialoguesImpression, 0);
        QVERIFY(choix->isVisible());
        QVERIFY(!f->isEnabled());
        choix->CancelBtn->click();
        QVERIFY(f->isEnabled());
    }

    // The real print path: the platform's dialog accepted, then CUPS's PDF
    // queue (started by the test script).
    void fileCupsPdf() {
        // The test runs only when a print queue named PDF exists.
        if (QPrinterInfo::printerInfo(QStringLiteral("PDF")).isNull())
            QSKIP("no CUPS queue named PDF");
        QDir sortie(QDir::homePath() + QStringLiteral("/PDF"));
        // The PDFs already in the output folder are listed first, so this test's two new files can
        // be told apart from them.
        const QStringList avant = sortie.entryList({"*.pdf"}, QDir::Files);
        ui->vraiDialogueImpression = true;
        ui->avantTravail = [](QPrinter& p) { QCOMPARE(p.printerName(), QStringLiteral("PDF")); };
        f->imprimante().setPrinterName(QStringLiteral("PDF"));
        f->Saisie->setPlainText(QStringLiteral("Texte envoyé à CUPS"));
        f->Resultat->setPlainText(QStringLiteral("Second travail"));
        // Runs once, 300 ms later, while imprimer's modal dialog is open. invokeMethod calls the
        // accept slot by name on whatever modal widget is active, without knowing its class.
        QTimer::singleShot(300, this, [] {
            if (QWidget* d = QApplication::activeModalWidget())
                QMetaObject::invokeMethod(d, "accept");
        });
        imprimer(true, true);
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(f->isEnabled());
        QStringList nouveaux;
        QTRY_VERIFY_WITH_TIMEOUT(
            (nouveaux = sortie.entryList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed),
             nouveaux.size() >= avant.size() + 2),
            20000);
        for (const QString& a : avant)
            nouveaux.removeAll(a);
        QCOMPARE(nouveaux.size(), 2);
        for (const QString& n : nouveaux) {
            // The queue may still be writing the file when it appears.
            QTRY_VERIFY2_WITH_TIMEOUT(
                premiereLigneEncree(sortie.filePath(n), dossier->filePath(n)) >= 0, qPrintable(n),
                10000);
            // Removing the new files leaves the queue's folder as the test found it.
            QFile::remove(sortie.filePath(n));
        }
    }

    // The print dialog offers the printer, its properties and the copies,
    // no page range; cancelling it prints nothing.
    void dialogueSansPlage() {
        ui->vraiDialogueImpression = true;
        versPdf();
        f->Saisie->setPlainText(QStringLiteral("texte"));
        QStringList pages;
        bool copies = false;
        // A zero delay runs the callback once the event loop turns, that is inside the print
        // dialog's own loop started by imprimer. The locals captured by reference are read after
        // imprimer returns.
        QTimer::singleShot(0, this, [&] {
            QWidget* d = QApplication::activeModalWidget();
            // Inside a lambda, QVERIFY returns only from the lambda, so a missing dialog records a
            // failure and skips the rest of the callback.
            QVERIFY(d);
            // Every part shown, as after a click on "Options >>".
            for (QPushButton* b : d->findChildren<QPushButton*>())
                if (b->text().startsWith(QStringLiteral("&Options")))
                    b->click();
            // Any visible radio button whose label mentions pages is a page-range choice.
            // Collecting its label makes the isEmpty check below fail with the label shown.
            for (QRadioButton* r : d->findChildren<QRadioButton*>())
                if (r->isVisibleTo(d) && r->text().contains(QStringLiteral("Pages")))
                    pages << r->text();
            for (QSpinBox* n : d->findChildren<QSpinBox*>())
                copies = copies || n->isVisibleTo(d);
            // Rejecting the dialog cancels the print, so the hook never runs and travaux must stay
            // empty.
            QMetaObject::invokeMethod(d, "reject");
        });
        imprimer(true, false);
        QVERIFY2(pages.isEmpty(), qPrintable(pages.join(QLatin1Char(','))));
        QVERIFY(copies);
        QVERIFY(travaux.isEmpty());
    }

    void rechercheSuccessive() {
        // In "un mot, deux\nmots, trois Mots", "mot" spans 3 to 6. The line break is at 12, so
        // "mots" begins at 13. "Mots" has a capital letter and never matches.
        f->Saisie->setPlainText(QStringLiteral("un mot, deux\nmots, trois Mots"));
        f->Chercher2->trigger();
        QVERIFY(f->FindDialog1 && f->FindDialog1->isVisible());
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(selection(), qMakePair(0, 0));
        chercher(QStringLiteral("mot"));
        // The first search starts at 0 and finds "mot" after "un ".
        QCOMPARE(selection(), qMakePair(3, 6));
        QVERIFY(f->FindDialog1->FindText.isEmpty()); // the buffer is emptied each time
        f->FindDialog1->Suivant->click();
        // The search continues after the previous match, at 6, and finds 13 to 16, the first three
        // letters of "mots".
        QCOMPARE(selection(), qMakePair(13, 16)); // inside a word, after a line break
        f->FindDialog1->Suivant->click();
        // No lowercase "mot" follows position 16. The end message appears once as a warning with
        // the window title, and the last match stays selected.
        QCOMPARE(ui->textes(), QStringList({terminee})); // "Mots": case is exact
        QCOMPARE(ui->messages[0].icone, QMessageBox::Warning);
        QCOMPARE(ui->messages[0].titre, QStringLiteral("Sigillum"));
        QCOMPARE(selection(), qMakePair(13, 16));
        // A click leaves no selection: the next search starts at the beginning.
        QTextCursor c = f->Saisie->textCursor();
        // Setting the position clears the selection. The next search therefore restarts at 0 and
        // finds 3 to 6 again, not a match after 20.
        c.setPosition(20);
        f->Saisie->setTextCursor(c);
        f->FindDialog1->Suivant->click();
        QCOMPARE(selection(), qMakePair(3, 6));
    }

    // A word across a cut of a long line is found, as in the one line.
    void rechercheAChevalDUneCoupure() {
        // A line of 3n zeros with MOTCLE written over positions n−3 to n+2, so it straddles
        // position n. The check below requires this length to give two cuts. With n = 100, the
        // word would cover 97 to 102.
        const int n = morceaux::longueurMax;
        QString ligne(3 * n, u'0');
        ligne.replace(n - 3, 6, QStringLiteral("MOTCLE"));
        f->ecrirePane(f->Saisie, ligne);
        QCOMPARE(morceaux::coupures(*f->Saisie->document()).size(), std::size_t(2));
        f->Chercher2->trigger();
        chercher(QStringLiteral("MOTCLE"));
        QVERIFY(ui->messages.isEmpty());
        // The cut appears as a paragraph separator inside the selected text. It is removed so the
        // word itself is compared.
        QCOMPARE(f->Saisie->textCursor().selectedText().remove(QChar::ParagraphSeparator),
                 QStringLiteral("MOTCLE"));
        // MOTCLE occurs only once, so the second search reaches the end message.
        f->FindDialog1->Suivant->click();
        QCOMPARE(ui->textes(), QStringList({terminee}));
    }

    // A long line held in pieces prints as the one line does.
    void ligneEnMorceauxImprimeeCommeUne() {
        // 20000 characters from the 16-character string, picked by a formula on the index. The
        // result is long enough to be cut into pieces and varied enough that any layout difference
        // would change the rendered page.
        QString ligne(20000, Qt::Uninitialized);
        for (int i = 0; i < ligne.size(); ++i)
            ligne[i] = QLatin1Char("0123456789ABCDEF"[(i * 7 + i / 5) % 16]);
        f->ecrirePane(f->Saisie, ligne);
        QVERIFY(!morceaux::coupures(*f->Saisie->document()).empty());
        // The reference: the same text and font in a single block, with no cuts.
        QTextDocument une;
        une.setDefaultFont(f->Saisie->document()->defaultFont());
        une.setPlainText(ligne);
        QCOMPARE(une.blockCount(), 1);
        QStringList pdf, images;
        // Both documents are printed by imprimerDocument to l0.pdf and l1.pdf. Page 1 of each is
        // then rendered at 50 dpi under the prefixes i0 and i1.
        for (const QTextDocument* doc : {static_cast<const QTextDocument*>(f->Saisie->document()),
                                         static_cast<const QTextDocument*>(&une)}) {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            pdf << dossier->filePath(QStringLiteral("l%1.pdf").arg(pdf.size()));
            p.setOutputFileName(pdf.last());
            QVERIFY(imprimerDocument(*doc, p));
            const QString prefixe = dossier->filePath(QStringLiteral("i%1").arg(images.size()));
            executer("pdftoppm",
                     {"-r", "50", "-gray", "-f", "1", "-l", "1", "-png", pdf.last(), prefixe});
            // value(0) gives an empty name when rendering produced no file; the isEmpty check
            // below catches that.
            images << QDir(dossier->path())
                          .entryList({QFileInfo(prefixe).fileName() + "*.png"})
                          .value(0);
        }
        QVERIFY(pages(pdf[0]) > 1);
        QCOMPARE(pages(pdf[0]), pages(pdf[1]));
        QVERIFY(!images[0].isEmpty());
        // Pixel-equal first pages mean the cuts leave no mark in print.
        QCOMPARE(QImage(dossier->filePath(images[0])), QImage(dossier->filePath(images[1])));
    }

    void rechercheSansEffet() {
        f->Saisie->setPlainText(QStringLiteral("abc"));
        f->Resultat->setPlainText(QStringLiteral("xyz"));
        f->Chercher2->trigger();
        chercher(QString()); // empty: nothing shown
        QVERIFY(ui->messages.isEmpty());
        // The search covers only the input pane, so text present only in the result pane gives the
        // end message.
        chercher(QStringLiteral("xyz")); // never in the result pane
        QCOMPARE(ui->textes(), QStringList({terminee}));
        chercher(QStringLiteral("b"));
        QCOMPARE(selection(), qMakePair(1, 2));
        // Triggering "Chercher" with the dialog open shows no new message; the count stays at 1.
        // It keeps the field text and the selection.
        f->Chercher2->trigger(); // while open: an empty search, nothing shown
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(selection(), qMakePair(1, 2));
        QCOMPARE(f->FindDialog1->Champ->text(), QStringLiteral("b"));
        f->FindDialog1->Annuler->click();
        // The dialog pointer does not become null at once, hence the polling wait.
        QTRY_VERIFY(!f->FindDialog1);
        f->Chercher2->trigger();
        QVERIFY(f->FindDialog1->Champ->text().isEmpty());
    }

    // A match cannot be selected while the main window is disabled.
    void rechercheFenetreDesactivee() {
        f->Saisie->setPlainText(QStringLiteral("abc"));
        f->Chercher2->trigger();
        // The About box disables the main window but leaves the find dialog enabled, so a search
        // can still be started.
        f->Aproposde1->trigger();
        QVERIFY(!f->isEnabled());
        QVERIFY(f->FindDialog1->isEnabled());
        chercher(QStringLiteral("b"));
        // The search cannot select in the disabled window. It shows the focus message, keeps "b"
        // in FindText and leaves the selection at 0. After a successful search, FindText is
        // emptied instead.
        QCOMPARE(ui->textes(),
                 QStringList({QStringLiteral(
                     "Impossible de focaliser une fenêtre désactivée ou invisible.")}));
        QCOMPARE(f->FindDialog1->FindText, QStringLiteral("b"));
        QCOMPARE(selection(), qMakePair(0, 0));
    }

    // The four ways out of the About box: its OK button, a click on each of two labels, and
    // closing the window.
    void aPropos_data() {
        QTest::addColumn<int>("sortie");
        QTest::newRow("OK") << 0;
        QTest::newRow("première adresse") << 1;
        QTest::newRow("seconde adresse") << 2;
        QTest::newRow("case de fermeture") << 3;
    }
    // Every way out must hide the box and re-enable the main window; rows 1 and 2 click Label3 and
    // Label2.
    void aPropos() {
        QFETCH(int, sortie);
        TAboutBox* a = prog->AboutBox;
        f->Aproposde1->trigger();
        QVERIFY(a->isVisible());
        QVERIFY(!f->isEnabled());
        QCOMPARE(a->windowTitle(), QStringLiteral("A propos de Sigillum"));
        switch (sortie) {
        case 0:
            a->OKButton->click();
            break;
        case 1:
            QTest::mouseClick(a->Label3, Qt::LeftButton);
            break;
        case 2:
            QTest::mouseClick(a->Label2, Qt::LeftButton);
            break;
        default:
            a->close();
        }
        QVERIFY(!a->isVisible());
        QVERIFY(f->isEnabled());
    }
};

// QTEST_MAIN supplies main() for this class. The .moc include is needed because a Q_OBJECT class
// is declared in a .cpp file.
QTEST_MAIN(TestPrintSearch)
#include "test_impressionrecherche.moc"
