// The main window: pane layout, enabling of the commands, editing keys,
// background colour and closing.
#include "apropos.h"
#include "dialogue.h"
#include "dialoguerecherche.h"
#include "dialoguesdechoix.h"
#include "disposition.h"
#include "enregistreur.h"
#include "fenetreprincipale.h"
#include "jauge.h"
#include "lecturedialogue.h"
#include "morceaux.h"
#include "motsdepasse.h"
#include "panetext.h"
#include "programme.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <functional>

// QTest data columns and QFETCH carry only types the meta-type system knows, so both the rectangle
// columns and the widget-getter column of accessibilite_data depend on these declarations.
Q_DECLARE_METATYPE(QRect)
Q_DECLARE_METATYPE(std::function<QWidget*(Programme&)>)

class TestMainWindow : public BancTest {
    Q_OBJECT

private slots:
    // Qt Test calls initTestCase once, then init before and cleanup after every test function and
    // every data row, so each row works on a setup built anew by monter.
    void initTestCase() { preparerApplication(); }
    // A failed monter fails the row at once, and the test body never runs on a half-built program.
    void init() { QVERIFY(monter()); }
    // Deleting banc after each row lets the next init start from nothing, so no row sees the state
    // of the previous one.
    void cleanup() { delete banc; }

    // What a screen reader says of each control: its role and its name.
    void accessibilite_data() {
        // The column holds a getter rather than a widget because the _data function runs before
        // init builds the program for each row, so no widget exists yet when the rows are written.
        QTest::addColumn<std::function<QWidget*(Programme&)>>("controle");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("nom");
        // The role is stored as an int and compared as an int, and the name goes through fromUtf8
        // so that accented names such as "Fenêtre de saisie" equal what Qt reports.
        auto cas = [](const char* ligne, std::function<QWidget*(Programme&)> c, QAccessible::Role r,
                      const char* nom) {
            QTest::newRow(ligne) << c << int(r) << QString::fromUtf8(nom);
        };
        cas(
            "main window", [](Programme& p) { return p.Form1; }, QAccessible::Window, "Sigillum");
        cas(
            "input pane", [](Programme& p) { return p.Form1->Saisie; }, QAccessible::EditableText,
            "Fenêtre de saisie");
        cas(
            "result pane", [](Programme& p) { return p.Form1->Resultat; },
            QAccessible::EditableText, "Fenêtre de résultat");
        cas(
            "logo", [](Programme& p) { return p.Form1->Image1; }, QAccessible::Graphic,
            "Logo de Sigillum");
        cas(
            "gauge", [](Programme& p) { return p.Form1->Gauge1; }, QAccessible::ProgressBar,
            "Progression");
        // Here the dialog itself is queried, not one of its fields, and it must report the Dialog
        // role.
        cas(
            "mode dialog", [](Programme& p) { return p.PasswordDlg; }, QAccessible::Dialog,
            "Demande de mot de passe");
        cas(
            "chosen password", [](Programme& p) { return p.PasswordDlg->Password; },
            QAccessible::EditableText, "Avec un mot de passe de votre choix");
        // The three password dialogs each have a field named Password; only the spoken name tells
        // them apart.
        cas(
            "confirmation", [](Programme& p) { return p.PasswordDlg2->Password; },
            QAccessible::EditableText, "Veuillez confirmer ce mot de passe");
        cas(
            "decryption password", [](Programme& p) { return p.PasswordDlg1->Password; },
            QAccessible::EditableText, "Veuillez saisir le mot de passe");
        // Bevels around controls are panels, not windows within the dialog.
        cas(
            "print choice bevel", [](Programme& p) { return p.OKBottomDlg->Bevel1; },
            QAccessible::Grouping, "");
        // An empty expected name means the panel must not announce any text of its own.
        cas(
            "About box panel", [](Programme& p) { return p.AboutBox->Panel1; },
            QAccessible::Grouping, "");
        cas(
            "About box icon", [](Programme& p) { return p.AboutBox->ProgramIcon; },
            QAccessible::Graphic, "Icône de Sigillum");
    }
    // The getter is applied to this row's live program, and Qt is asked for the widget's
    // accessible interface; a null interface stops the row before its role or name is read.
    void accessibilite() {
        QFETCH(std::function<QWidget*(Programme&)>, controle);
        QFETCH(int, role);
        QFETCH(QString, nom);
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(controle(*prog));
        QVERIFY(i);
        QCOMPARE(int(i->role()), role);
        QCOMPARE(i->text(QAccessible::Name), nom);
    }

    // Each row gives a client size, a layout flag and the four expected rectangles. In every row a
    // pane sits inside its frame moved by (8, 15) and shrunk by (16, 24), e.g. frame
    // (8,57,599,172) holds pane (16,72,583,148). Stacked frames are (h − 104) / 2 high, so 448 and
    // 449 both give 172 with the odd pixel dropped. Side-by-side frames are (w − 32) / 2 wide: 291
    // for 615, 292 for 616.
    void disposition_data() {
        QTest::addColumn<int>("w");
        QTest::addColumn<int>("h");
        QTest::addColumn<bool>("empilees");
        QTest::addColumn<QRect>("cadre1");
        QTest::addColumn<QRect>("cadre3");
        QTest::addColumn<QRect>("saisie");
        QTest::addColumn<QRect>("resultat");
        QTest::newRow("empilées 615x448")
            << 615 << 448 << true << QRect(8, 57, 599, 172) << QRect(8, 222, 599, 172)
            << QRect(16, 72, 583, 148) << QRect(16, 237, 583, 148);
        QTest::newRow("empilées 615x449, pixel impair perdu")
            << 615 << 449 << true << QRect(8, 57, 599, 172) << QRect(8, 222, 599, 172)
            << QRect(16, 72, 583, 148) << QRect(16, 237, 583, 148);
        QTest::newRow("côte à côte 615x448")
            << 615 << 448 << false << QRect(8, 57, 291, 334) << QRect(311, 57, 291, 334)
            << QRect(16, 72, 275, 310) << QRect(319, 72, 275, 310);
        QTest::newRow("côte à côte largeur impaire 616x448")
            << 616 << 448 << false << QRect(8, 57, 292, 334) << QRect(312, 57, 292, 334)
            << QRect(16, 72, 276, 310) << QRect(320, 72, 276, 310);
        QTest::newRow("empilées grande fenêtre 1000x800")
            << 1000 << 800 << true << QRect(8, 57, 984, 348) << QRect(8, 398, 984, 348)
            << QRect(16, 72, 968, 324) << QRect(16, 413, 968, 324);
    }
    // The layout rule is a plain function of size and flag, so it is checked here without any
    // window; QTEST compares each field with the column of the same name in the current row.
    void disposition() {
        QFETCH(int, w);
        QFETCH(int, h);
        QFETCH(bool, empilees);
        const DispositionPanes d = disposerPanes(w, h, empilees);
        QTEST(d.GroupBox1, "cadre1");
        QTEST(d.GroupBox3, "cadre3");
        QTEST(d.Saisie, "saisie");
        QTEST(d.Resultat, "resultat");
    }

    // The window applies the rule to its own size, and toggling twice comes back.
    void dispositionBasculee() {
        f->resize(TForm1::clientLargeur,
                  f->height() - f->centralWidget()->height() + TForm1::clientHauteur);
        QCOMPARE(f->centralWidget()->size(), QSize(TForm1::clientLargeur, TForm1::clientHauteur));
        // Both layouts are computed for 615×448 so that the window's widgets can be compared with
        // the pure rule. The first check expects the window to start stacked.
        const DispositionPanes empilees = disposerPanes(615, 448, true);
        const DispositionPanes cote = disposerPanes(615, 448, false);
        QCOMPARE(f->Saisie->geometry(), empilees.Saisie);
        // Two full rounds show that the command is a plain flip. Each trigger turns
        // etat.disposition over and lays out all four widgets again, and nothing drifts from one
        // round to the next.
        for (int i = 0; i < 2; ++i) {
            f->Dispositiondesfentres1->trigger();
            QCOMPARE(prog->etat.disposition, false);
            QCOMPARE(f->GroupBox1->geometry(), cote.GroupBox1);
            QCOMPARE(f->GroupBox3->geometry(), cote.GroupBox3);
            QCOMPARE(f->Saisie->geometry(), cote.Saisie);
            QCOMPARE(f->Resultat->geometry(), cote.Resultat);
            f->Dispositiondesfentres1->trigger();
            QCOMPARE(prog->etat.disposition, true);
            QCOMPARE(f->GroupBox3->geometry(), empilees.GroupBox3);
            QCOMPARE(f->Resultat->geometry(), empilees.Resultat);
        }
        // A resize keeps the chosen layout.
        f->Dispositiondesfentres1->trigger();
        // The extra 100×60 is expected to reach the central widget whole, so the side-by-side rule
        // is applied to 715×508.
        f->resize(f->width() + 100, f->height() + 60);
        QCOMPARE(f->GroupBox3->geometry(), disposerPanes(715, 508, false).GroupBox3);
    }

    // In these rows decrypting is enabled from 67 characters, and a hard or soft line break counts
    // as two. So 65 letters plus a break make 67 and enable it, while 64 plus a break make 66 and
    // do not. Crypting needs any input text, even a lone break. Printing and saving also count the
    // result pane.
    void activation_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("resultat");
        QTest::addColumn<bool>("crypter");
        QTest::addColumn<bool>("decrypter");
        QTest::addColumn<bool>("fichier");
        QTest::newRow("vides") << ""
                               << "" << false << false << false;
        QTest::newRow("un caractère") << "a"
                                      << "" << true << false << true;
        QTest::newRow("66 caractères") << QString(66, 'a') << "" << true << false << true;
        QTest::newRow("67 caractères") << QString(67, 'a') << "" << true << true << true;
        QTest::newRow("65 + saut de ligne compté deux") << QString(65, 'a') + "\n"
                                                        << "" << true << true << true;
        QTest::newRow("64 + saut de ligne") << QString(64, 'a') + "\n"
                                            << "" << true << false << true;
        QTest::newRow("65 + saut de ligne doux compté deux")
            << QString(65, 'a') + QChar(QChar::LineSeparator) << "" << true << true << true;
        QTest::newRow("64 + saut de ligne doux")
            << QString(64, 'a') + QChar(QChar::LineSeparator) << "" << true << false << true;
        QTest::newRow("saut de ligne seul") << "\n"
                                            << "" << true << false << true;
        QTest::newRow("résultat seul") << ""
                                       << "x" << false << false << true;
    }
    void activation() {
        QFETCH(QString, saisie);
        QFETCH(QString, resultat);
        // The row's own text then replaces 80 characters, so even the empty rows reach the
        // commands as a real change of content.
        f->Saisie->setPlainText(QString(80, 'z')); // a change to undo
        f->Saisie->setPlainText(saisie);
        f->Resultat->setPlainText(resultat);
        // Each command exists as a button and as a menu action, and the two must agree in every
        // row.
        QTEST(f->Buttoncrypte->isEnabled(), "crypter");
        QTEST(f->Crypter1->isEnabled(), "crypter");
        QTEST(f->Buttondecrypte->isEnabled(), "decrypter");
        QTEST(f->Dcrypter1->isEnabled(), "decrypter");
        QTEST(f->Imprimer1->isEnabled(), "fichier");
        QTEST(f->Enregistrersous1->isEnabled(), "fichier");
    }

    // Typing counts like any other change.
    void activationEnTapant() {
        // The typed text follows the same 67-character threshold as the data rows: 66 keys leave
        // decrypting off, the 67th turns it on, and Backspace turns it off again.
        f->Saisie->setFocus();
        QTest::keyClicks(f->Saisie, QString(66, 'b'));
        QVERIFY(!f->Buttondecrypte->isEnabled());
        QTest::keyClick(f->Saisie, Qt::Key_C);
        QVERIFY(f->Buttondecrypte->isEnabled());
        QTest::keyClick(f->Saisie, Qt::Key_Backspace);
        QVERIFY(!f->Buttondecrypte->isEnabled());
    }

    // Del without a selection does nothing: the key belongs to the disabled
    // menu item. With a selection it deletes it.
    void supprimer() {
        // Key presses reach the menu's shortcut only in the active window. Focus can arrive after
        // the call returns, so QTRY_VERIFY polls until it does.
        f->activateWindow();
        f->Saisie->setFocus();
        QTRY_VERIFY(f->Saisie->hasFocus());
        f->Saisie->setPlainText(QStringLiteral("abc"));
        QTextCursor c = f->Saisie->textCursor();
        // The caret sits before "a" with nothing selected, where an ordinary editor's Del would
        // remove the "a".
        c.setPosition(0);
        f->Saisie->setTextCursor(c);
        QTest::keyClick(f->Saisie, Qt::Key_Delete);
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("abc"));
        QVERIFY(!f->EditDelete1->isEnabled());
        // The keypad's Del (NumLock off) as well.
        QTest::keyClick(f->Saisie, Qt::Key_Delete, Qt::KeypadModifier);
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("abc"));
        // Selecting from 1 to 2 takes just "b". The menu item becomes enabled, and Del turns "abc"
        // into "ac".
        c.setPosition(1);
        c.setPosition(2, QTextCursor::KeepAnchor);
        f->Saisie->setTextCursor(c);
        QVERIFY(f->EditDelete1->isEnabled());
        QTest::keyClick(f->Saisie, Qt::Key_Delete);
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("ac"));
    }

    // A cancelled choice must leave couleurFond as it was. A chosen colour must reach both
    // couleurFond and the Window role of GroupBox1's palette.
    void couleurDeFond() {
        const QColor avant = f->couleurFond();
        ui->couleurChoisie = std::nullopt; // cancelled
        f->Couleurdefond1->trigger();
        QCOMPARE(f->couleurFond(), avant);
        ui->couleurChoisie = QColor(0, 128, 128);
        f->Couleurdefond1->trigger();
        QCOMPARE(f->couleurFond(), QColor(0, 128, 128));
        QCOMPARE(f->GroupBox1->palette().color(QPalette::Window), QColor(0, 128, 128));
    }

    // The square between a pane's scroll bars keeps the frame's colour when
    // the window's background changes.
    void coinDesBarres() {
        // A loud red background makes any corner that takes the window's colour fail. The pixel at
        // the corner widget's centre must match the application palette's Button colour.
        ui->couleurChoisie = QColor(255, 0, 0);
        f->Couleurdefond1->trigger();
        for (QTextEdit* pane :
             {static_cast<QTextEdit*>(f->Saisie), static_cast<QTextEdit*>(f->Resultat)}) {
            // The corner widget must exist and be visible in both panes, or there is no square to
            // check.
            QWidget* coin = pane->cornerWidget();
            QVERIFY(coin);
            QVERIFY(coin->isVisible());
            const QImage image = pane->grab().toImage();
            const QColor c = image.pixelColor(coin->geometry().center());
            QCOMPARE(c, QApplication::palette().color(QPalette::Button));
        }
    }

    // Every window of the program is wide enough for its title.
    void titresEntiers() {
        // Each of the six dialogs must be at least as wide as largeurPourTitre gives for its
        // title, and QVERIFY2 prints the title of the one that fails.
        const QList<QWidget*> dialogues{prog->OKBottomDlg,  prog->OkBottomdlg1, prog->PasswordDlg,
                                        prog->PasswordDlg1, prog->PasswordDlg2, prog->AboutBox};
        for (QWidget* d : dialogues)
            QVERIFY2(d->width() >= largeurPourTitre(d->windowTitle()),
                     qPrintable(d->windowTitle()));
        // Shown wider than planned, the controls are centred.
        QWidget* d = prog->PasswordDlg;
        // The leftmost left edge and the rightmost right edge of the direct children give the two
        // margins. For example, a 400-pixel-wide dialog whose children span 30 to 365 has margins
        // of 30 and 34, a gap of 4, within the 16 allowed.
        d->show();
        int gauche = d->width(), droite = 0;
        for (QWidget* w : d->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            gauche = qMin(gauche, w->geometry().left());
            droite = qMax(droite, w->geometry().right());
        }
        QVERIFY(qAbs(gauche - (d->width() - 1 - droite)) <= 16);
        d->hide();
        // message blocks in the box's own event loop. A zero-delay timer queued before the call
        // therefore runs inside that loop, reads the box's width and closes it, and only then does
        // message return.
        Interactions vraies;
        int largeur = 0;
        QTimer::singleShot(0, this, [&] {
            QWidget* boite = QApplication::activeModalWidget();
            QVERIFY(boite);
            largeur = boite->width();
            boite->close();
        });
        vraies.message(f, QMessageBox::Information, QStringLiteral("Sigillum"),
                       QStringLiteral("Cryptage terminé"));
        // The width was saved by the timer before the box closed, because the box is gone once
        // message returns.
        QVERIFY(largeur >= largeurPourTitre(QStringLiteral("Sigillum")));
    }

    // The open dialog in French, its columns wide enough for what they show:
    // sizes and dates as a French desktop writes them, whatever the system's
    // locale.
    void dialogueFichiers() {
        // A subfolder and a 2680-byte file give the dialog one row of each type. 2680 / 1024 ≈
        // 2.617 is written "2,6 ko", with the French decimal comma.
        QTemporaryDir dossier;
        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("sous-dossier")));
        QFile fichier(dossier.filePath(QStringLiteral("texte.txt")));
        QVERIFY(fichier.open(QIODevice::WriteOnly));
        fichier.write(QByteArray(2680, 'x'));
        fichier.close();
        Interactions vraies;
        LectureDialogue lecture;
        // The reader is armed before nomOuverture, which blocks while the dialog is open, so it
        // must already be waiting to read the rows and close the dialog.
        lireLeProchainDialogue(this, lecture);
        vraies.nomOuverture(f, dossier.filePath(QStringLiteral("texte.txt")));
        QStringList types, tailles;
        // In each row read, column 0 is the size and column 1 the type. The types are sorted
        // because the view's row order is not what is being tested.
        for (const QStringList& l : std::as_const(lecture.lignes)) {
            tailles << l.value(0);
            types << l.value(1);
        }
        types.sort();
        QCOMPARE(types, QStringList({"Dossier", "Fichier txt"}));
        QVERIFY(tailles.contains(QStringLiteral("2,6 ko")));
        QVERIFY(lecture.textesLarges);
    }

    // Qt's own buttons read in French; the first button is the default one.
    void questionEnFrancais() {
        // The timer runs inside the box's loop. It records every button text and the default
        // button, then clicks No so that question returns No.
        Interactions vraies;
        QStringList textes;
        QString parDefaut;
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            for (QAbstractButton* b : boite->buttons())
                textes << b->text();
            parDefaut = boite->defaultButton()->text();
            boite->button(QMessageBox::No)->click();
        });
        const auto reponse =
            vraies.question(f, QStringLiteral("Sigillum"), QStringLiteral("?"),
                            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        QCOMPARE(reponse, QMessageBox::No);
        // Button order depends on the platform style, so the texts are sorted before comparing.
        // "&" marks the keyboard mnemonic.
        textes.sort();
        QCOMPARE(textes, QStringList({"&Non", "&Oui", "Annuler"}));
        QCOMPARE(parDefaut, QStringLiteral("&Oui"));
    }

    // A very long line, typed or pasted, is held in pieces that Qt lays out
    // as it can (no block wider than its positions allow); the text, its
    // format, Ctrl+End and the visible caret are as for the one line.
    void ligneLongueEnMorceaux() {
        // 600 000 letters at 40 points after "début" and a real line break is far beyond
        // longueurMax, so the text must end up in several pieces.
        PaneTexte* pane = f->Resultat;
        const QString large(600000, 'W');
        QTextCharFormat grand;
        grand.setFontPointSize(40);
        QTextCursor c(pane->document());
        c.insertText(QStringLiteral("début\n") + large, grand);
        // The cutting may happen after insertText returns, so the block count is polled. More than
        // two blocks means the "début" line plus at least two pieces.
        QTRY_VERIFY(pane->document()->blockCount() > 2);
        for (QTextBlock b = pane->document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.length() - 1 <= morceaux::longueurMax);
        // versCodes joins the pieces back into one line. The real break becomes "\r\n", and the
        // cuts leave no trace.
        QCOMPARE(panetext::versCodes(*pane->document()), ("début\r\n" + large).toUtf8());
        QTextCursor fin(pane->document());
        fin.movePosition(QTextCursor::End);
        // The last piece keeps the 40-point format of the inserted text, so the cutting does not
        // reset formats.
        QCOMPARE(fin.charFormat().fontPointSize(), 40.0);
        pane->setFocus();
        // Ctrl+End must land on the document's very end. The scroll bar past half its range and
        // the caret inside the viewport show that the view followed it.
        QTest::keyClick(pane, Qt::Key_End, Qt::ControlModifier);
        QCOMPARE(pane->textCursor().position(), fin.position());
        QVERIFY(pane->verticalScrollBar()->value() > pane->verticalScrollBar()->maximum() / 2);
        QVERIFY(pane->viewport()->rect().contains(pane->cursorRect()));
        // The typing of the line is one step of the undo history.
        pane->undo();
        QCOMPARE(pane->document()->toPlainText(), QString());
    }

    // A copy across cuts gives the one line; a paste of it is cut again.
    void copierCollerUneLigne() {
        // With n = longueurMax, a line of 3n + 3 characters is cut into n, n, n and 3, which gives
        // the three cuts checked after the paste.
        const QString l = QString(3 * morceaux::longueurMax, 'A') + QStringLiteral("fin");
        f->ecrireResultat(l);
        QVERIFY(!morceaux::coupures(*f->Resultat->document()).empty());
        f->Resultat->setFocus();
        f->Resultat->selectAll();
        f->Resultat->copy();
        // The copy across the cuts must put the single line on the clipboard, with no breaks at
        // the cuts.
        QCOMPARE(QApplication::clipboard()->text(), l);
        f->Saisie->setFocus();
        f->Saisie->paste();
        QCOMPARE(morceaux::coupures(*f->Saisie->document()).size(), std::size_t(3));
        QCOMPARE(panetext::versCodes(*f->Saisie->document()), l.toUtf8());
        // The paste and its re-cutting are one undo step, so a single undo empties Saisie.
        f->Saisie->undo();
        QVERIFY(f->Saisie->document()->isEmpty());
    }

    // Keys at a cut act on the one line: Backspace and Del remove the
    // character beyond the cut, Enter breaks the line for real; each undone.
    void touchesAUneCoupure_data() {
        // The key is stored as an int and cast back to Qt::Key when it is pressed.
        QTest::addColumn<int>("touche");
        QTest::addColumn<int>(
            "position"); // from the cut: 0 start of the piece, -1 end of the one before
        QTest::addColumn<QString>("attendu");
        // The text is n "a" then "b", cut once at n. The cut counts as one position, so n + 1 is
        // the start of the piece "b" (0) and n is the end of the first piece (−1). Backspace at
        // "b" removes the last "a", not the cut. Enter on either side becomes a real "\r\n".
        const int n = morceaux::longueurMax;
        const QString a(n, 'a');
        QTest::newRow("Backspace") << int(Qt::Key_Backspace) << 0 << a.left(n - 1) + "b";
        // Del belongs to the menu's "Supprimer", which needs a selection.
        QTest::newRow("Del sans sélection") << int(Qt::Key_Delete) << -1 << a + "b";
        QTest::newRow("Entrée au début") << int(Qt::Key_Return) << 0 << a + "\r\nb";
        QTest::newRow("Entrée à la fin") << int(Qt::Key_Return) << -1 << a + "\r\nb";
    }
    void touchesAUneCoupure() {
        QFETCH(int, touche);
        QFETCH(int, position);
        const int n = morceaux::longueurMax;
        PaneTexte* pane = f->Saisie;
        const QString texte = QString(n, 'a') + "b";
        // Because the writing is outside the undo history, the one undo at the end reverts exactly
        // the key press and must restore texte.
        f->ecrirePane(pane, texte); // outside the undo history
        QCOMPARE(morceaux::coupures(*pane->document()), std::vector<int>{n});
        QTextCursor c = pane->textCursor();
        c.setPosition(n + 1 + position);
        pane->setTextCursor(c);
        pane->setFocus();
        QTest::keyClick(pane, Qt::Key(touche));
        QTEST(QString::fromUtf8(panetext::versCodes(*pane->document())), "attendu");
        pane->undo();
        QCOMPARE(QString::fromUtf8(panetext::versCodes(*pane->document())), texte);
    }

    // A line pasted into a piece (an edit block) is cut again once far too
    // long, in the same step of the undo history as the paste.
    void saisieDansUnMorceauPlein() {
        // Worked through with n = longueurMax: n "a" in one block, then n/2 "b" inside it makes
        // 1.5n, still one block. Then n + 1 "c" in one edit block brings it to 2.5n + 1 and three
        // blocks. Undo removes only the "c", leaving one block shorter than 2n.
        const int n = morceaux::longueurMax;
        PaneTexte* pane = f->Saisie;
        f->ecrirePane(f->Saisie, QString(n, 'a'));
        QCOMPARE(pane->document()->blockCount(), 1);
        QTextCursor c(pane->document());
        c.setPosition(n / 2);
        c.insertText(QString(n / 2, 'b'));
        QCOMPARE(pane->document()->blockCount(), 1); // pieces may grow a while
        c.beginEditBlock();
        c.insertText(QString(n + 1, 'c'));
        c.endEditBlock();
        QCOMPARE(pane->document()->blockCount(), 3);
        QCOMPARE(panetext::longueur(*pane->document()), qsizetype(n * 5 / 2 + 1));
        pane->undo();
        QCOMPARE(pane->document()->blockCount(), 1);
        QVERIFY(panetext::longueur(*pane->document()) < 2 * n);
    }

    // A command's text takes the pane's own format, whatever was there.
    void nouveauRendLeFormatDeLaPane() {
        // Arial at 12 points is made the current format, and typing "x" uses it. After viderPanes,
        // the "y" typed must carry neither a point size nor a family, only what the pane itself
        // sets.
        PaneTexte* pane = f->Saisie;
        QTextCharFormat arial;
        arial.setFontFamilies({QStringLiteral("Arial")});
        arial.setFontPointSize(12);
        pane->setCurrentCharFormat(arial);
        QTest::keyClicks(pane, "x");
        QCOMPARE(pane->currentCharFormat().fontPointSize(), 12.0);
        f->viderPanes();
        QTest::keyClicks(pane, "y");
        QTextCursor y(pane->document());
        y.movePosition(QTextCursor::End);
        QVERIFY(!y.charFormat().hasProperty(QTextFormat::FontPointSize));
        QVERIFY(!y.charFormat().hasProperty(QTextFormat::FontFamilies));
    }

    // The rows agree with a width of largeur × (valeur − min) / (max − min), truncated and kept
    // between 0 and largeur. For example 143 × 50 / 100 = 71.5 gives 71, 1 % gives 1, 120 gives
    // 143 and −5 gives 0.
    void largeurJauge_data() {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("valeur");
        QTest::addColumn<int>("remplie");
        QTest::newRow("0 %") << 143 << 0 << 0;
        QTest::newRow("1 %") << 143 << 1 << 1;
        QTest::newRow("50 %") << 143 << 50 << 71;
        QTest::newRow("100 %") << 143 << 100 << 143;
        QTest::newRow("au-delà") << 143 << 120 << 143;
        QTest::newRow("en deçà") << 143 << -5 << 0;
    }
    void largeurJauge() {
        QFETCH(int, largeur);
        QFETCH(int, valeur);
        QTEST(largeurRemplie(largeur, valeur, 0, 100), "remplie");
    }

    // The percentage reads over the bar: white there, black over the rest.
    void jaugeLisible_data() {
        QTest::addColumn<int>("valeur");
        QTest::addColumn<bool>("blancSurBarre");
        QTest::addColumn<bool>("noirSurFond");
        QTest::newRow("100 %") << 100 << true << false;
        QTest::newRow("0 %") << 0 << false << true;
    }
    // At 100 % the bar fills with (0, 0, 128), and at 0 % the background is white. Every pixel not
    // of that colour belongs to the text, 2 pixels in from each edge so the border is skipped.
    // White text counts only at 100 %.
    void jaugeLisible() {
        QFETCH(int, valeur);
        f->montrerProgression(valeur);
        const QImage image = f->Gauge1->grab().toImage();
        const QColor fond = valeur == 100 ? QColor(0, 0, 128) : QColor(Qt::white);
        bool blanc = false, noir = false;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c == fond)
                    continue;
                blanc = blanc || (c.lightness() > 200 && valeur == 100);
                noir = noir || c.lightness() < 60;
            }
        QTEST(blanc, "blancSurBarre");
        QTEST(noir, "noirSurFond");
    }

    // Every dialog of the program is kept above the main window, although
    // none is its child (a disabled main window would disable it).
    void dialoguesAuDessus_data() {
        // The row's number indexes the two parallel arrays below, so their orders must stay
        // matched: Crypter opens PasswordDlg, Enregistrer OkBottomdlg1, and so on.
        QTest::addColumn<int>("commande");
        QTest::newRow("Crypter") << 0;
        QTest::newRow("Enregistrer") << 1;
        QTest::newRow("Imprimer") << 2;
        QTest::newRow("A propos") << 3;
        QTest::newRow("Chercher") << 4;
    }
    void dialoguesAuDessus() {
        QFETCH(int, commande);
        // Text in the input pane enables Crypter, Enregistrer and Imprimer, as in the activation
        // rows.
        f->Saisie->setPlainText(QStringLiteral("texte"));
        QAction* actions[] = {f->Crypter1, f->Enregistrersous1, f->Imprimer1, f->Aproposde1,
                              f->Chercher2};
        actions[commande]->trigger();
        QWidget* dialogues[] = {prog->PasswordDlg, prog->OkBottomdlg1, prog->OKBottomDlg,
                                prog->AboutBox, f->FindDialog1};
        QWidget* d = dialogues[commande];
        QVERIFY(d && d->isVisible());
        // With no parent widget, the dialog is kept above the main window only through its
        // QWindow's transient parent, which the last check compares with the main window's handle.
        QVERIFY(d->parentWidget() == nullptr);
        QVERIFY(d->isEnabled());
        QCOMPARE(d->windowHandle()->transientParent(), f->windowHandle());
    }

    // Esc and the close box abandon a question, with or without a Cancel
    // button; only the buttons asked for are shown.
    void questionAbandonnee_data() {
        // visibles holds the expected button texts, sorted, which the test compares with what was
        // seen.
        QTest::addColumn<bool>("annuler");
        QTest::addColumn<bool>("parFermeture");
        QTest::addColumn<QStringList>("visibles");
        const QStringList ouiNon{"&Non", "&Oui"};
        QTest::newRow("Oui/Non, Esc") << false << false << ouiNon;
        QTest::newRow("Oui/Non, case de fermeture") << false << true << ouiNon;
        QTest::newRow("Oui/Non/Annuler, Esc") << true << false << (ouiNon + QStringList{"Annuler"});
        QTest::newRow("Oui/Non/Annuler, case de fermeture")
            << true << true << (ouiNon + QStringList{"Annuler"});
    }
    void questionAbandonnee() {
        QFETCH(bool, annuler);
        QFETCH(bool, parFermeture);
        Interactions vraies;
        QStringList visibles;
        // Only visible buttons are counted, because a box may hold buttons it does not show. Then
        // the box is closed by its close box or by Esc, as the row says.
        QTimer::singleShot(0, this, [&] {
            auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(boite);
            for (QAbstractButton* b : boite->buttons())
                if (b->isVisible())
                    visibles << b->text();
            if (parFermeture)
                boite->close();
            else
                QTest::keyClick(boite, Qt::Key_Escape);
        });
        auto boutons = QMessageBox::Yes | QMessageBox::No;
        if (annuler)
            boutons |= QMessageBox::Cancel;
        // Each of the four rows must give Cancel, even when no Cancel button was asked for.
        QCOMPARE(vraies.question(f, QStringLiteral("Sigillum"), QStringLiteral("?"), boutons),
                 QMessageBox::Cancel);
        visibles.sort();
        QTEST(visibles, "visibles");
    }

    // While one of the program's dialogs is up the main window is disabled
    // and cannot be closed.
    void fermetureRefuseeQuandDesactivee() {
        // With text present, the crypt button opens PasswordDlg and click returns while it is
        // still up. The main window is then disabled, and close returns false, leaving it visible.
        f->Saisie->setPlainText(QStringLiteral("texte"));
        f->Buttoncrypte->click();
        QVERIFY(!f->isEnabled());
        QVERIFY(!f->close());
        QVERIFY(f->isVisible());
    }
};

// QTEST_MAIN builds the application and runs every private slot of the class. The moc include
// supplies the Q_OBJECT code for a class defined in this .cpp.
QTEST_MAIN(TestMainWindow)
#include "test_fenetreprincipale.moc"
