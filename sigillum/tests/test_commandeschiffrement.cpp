// The encryption and decryption commands driven through the main window and
// the password dialogs, with message boxes recorded instead of shown.
#include "chiffrement.h"
#include "enregistreur.h"
#include "fenetreprincipale.h"
#include "motsdepasse.h"
#include "panetext.h"
#include "programme.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>

using namespace messages;

class TestCipherCommands : public BancTest {
    Q_OBJECT

    // Enciphers the input pane through the dialogs; an empty password means
    // "Sans mot de passe".
    QString crypter(const QString& texte, const QString& mdp = {}) {
        f->Saisie->setPlainText(texte);
        crypterParLesDialogues(*prog, mdp);
        return texteDe(f->Resultat);
    }

    // Nothing of a command is left open.
    void verifierRepos() {
        QVERIFY(f->isEnabled());
        QVERIFY(f->Gauge1->isHidden());
        QVERIFY(!prog->PasswordDlg->isVisible());
        QVERIFY(!prog->PasswordDlg1->isVisible());
        QVERIFY(!prog->PasswordDlg2->isVisible());
    }

    void verifierSansMotDePasse() {
        TPasswordDlg* d = prog->PasswordDlg;
        QVERIFY(d->RadioButton1->isChecked());
        QVERIFY(!d->RadioButton2->isChecked());
        QVERIFY(d->Password->text().isEmpty());
        QVERIFY(!d->Password->isEnabled());
        QVERIFY(d->OKBtn->isEnabled());
    }

private slots:
    void initTestCase() { preparerApplication(); }
    void init() { QVERIFY(monter()); }
    void cleanup() { delete banc; }

    void sansMotDePasseAllerRetour() {
        const QString texte = QStringLiteral("Bonjour,\nl'été coûte 5 €.\n\tFin");
        const QString chiffre = crypter(texte);
        QVERIFY(chiffre.size() > 67);
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].texte, termineC);
        QCOMPARE(ui->messages[0].titre, QStringLiteral("Sigillum"));
        QCOMPARE(ui->messages[0].icone, QMessageBox::Information);
        QVERIFY(ui->messages[0].fenetreActive);
        verifierRepos();
        verifierSansMotDePasse();

        f->Saisie->setPlainText(chiffre);
        f->Buttondecrypte->click();
        QVERIFY(!prog->PasswordDlg1->isVisible());
        QCOMPARE(f->Resultat->toPlainText(), texte);
        QCOMPARE(ui->textes(), QStringList({termineC, termineD}));
        QCOMPARE(ui->messages[1].icone, QMessageBox::Information);
        verifierRepos();
        // The menu items run the same commands.
        f->Dcrypter1->trigger();
        QCOMPARE(f->Resultat->toPlainText(), texte);
    }

    void avecMotDePasse() {
        f->Saisie->setPlainText(QStringLiteral("secret défense"));
        f->Crypter1->trigger();
        TPasswordDlg* d = prog->PasswordDlg;
        QVERIFY(d->isVisible());
        QVERIFY(!f->isEnabled());
        d->RadioButton2->click();
        QVERIFY(d->Password->isEnabled());
        QVERIFY(!d->OKBtn->isEnabled());
        taper(d->Password, QStringLiteral("Clé"));
        QVERIFY(d->OKBtn->isEnabled());
        d->OKBtn->click();
        QVERIFY(!d->isVisible());
        QVERIFY(prog->PasswordDlg2->isVisible());
        QVERIFY(!prog->PasswordDlg2->OKBtn->isEnabled());
        QVERIFY(!f->isEnabled());
        taper(prog->PasswordDlg2->Password, QStringLiteral("Clé"));
        prog->PasswordDlg2->OKBtn->click();
        QVERIFY(prog->etat.confirme);
        QCOMPARE(ui->textes(), QStringList({termineC}));
        verifierRepos();
        const QString chiffre = texteDe(f->Resultat);

        // Deciphering asks, refuses a wrong password as often as given, then works.
        f->Saisie->setPlainText(chiffre);
        f->Buttondecrypte->click();
        TPasswordDlg1* d1 = prog->PasswordDlg1;
        QVERIFY(d1->isVisible());
        QVERIFY(d1->Password->text().isEmpty());
        QVERIFY(!d1->OKBtn->isEnabled());
        QVERIFY(!f->isEnabled());
        for (const QString& faux : {QStringLiteral("clé"), QStringLiteral("Cle")}) {
            taper(d1->Password, faux);
            d1->OKBtn->click();
            QCOMPARE(ui->messages.last().texte, incorrect);
            QCOMPARE(ui->messages.last().titre, QStringLiteral("Erreur"));
            QCOMPARE(ui->messages.last().icone, QMessageBox::Warning);
            QCOMPARE(ui->messages.last().proprietaire, d1);
            QVERIFY(d1->isVisible());
            QVERIFY(d1->Password->text().isEmpty());
            QVERIFY(!d1->OKBtn->isEnabled());
            QVERIFY(!f->isEnabled());
            QVERIFY(f->Resultat->toPlainText().isEmpty());
        }
        taper(d1->Password, QStringLiteral("Clé"));
        d1->OKBtn->click();
        QCOMPARE(f->Resultat->toPlainText(), QStringLiteral("secret défense"));
        QCOMPARE(ui->messages.last().texte, termineD);
        QVERIFY(d1->Password->text().isEmpty());
        verifierRepos();
    }

    void confirmationDifferente() {
        f->Resultat->setPlainText(QStringLiteral("ancien résultat"));
        f->Saisie->setPlainText(QStringLiteral("texte"));
        f->Buttoncrypte->click();
        prog->PasswordDlg->RadioButton2->click();
        taper(prog->PasswordDlg->Password, QStringLiteral("abc"));
        prog->PasswordDlg->OKBtn->click();
        taper(prog->PasswordDlg2->Password, QStringLiteral("ABC"));
        prog->PasswordDlg2->OKBtn->click();
        QCOMPARE(ui->messages.size(), 1);
        QCOMPARE(ui->messages[0].texte, differents);
        QCOMPARE(ui->messages[0].titre, QStringLiteral("Erreur de cryptage"));
        QCOMPARE(ui->messages[0].icone, QMessageBox::Warning);
        QVERIFY(!prog->etat.confirme);
        QCOMPARE(f->Resultat->toPlainText(), QStringLiteral("ancien résultat"));
        QVERIFY(prog->PasswordDlg2->Password->text().isEmpty());
        verifierSansMotDePasse();
        verifierRepos();
    }

    // Every way out of a dialog leaves nothing enciphered and the window usable.
    void abandons_data() {
        QTest::addColumn<int>("dialogue"); // 0: mode, 2: confirmation, 1: decryption password
        QTest::addColumn<bool>("parFermeture");
        QTest::newRow("mode, Annuler") << 0 << false;
        QTest::newRow("mode, case de fermeture") << 0 << true;
        QTest::newRow("confirmation, Annuler") << 2 << false;
        QTest::newRow("confirmation, case de fermeture") << 2 << true;
        QTest::newRow("mot de passe, Annuler") << 1 << false;
        QTest::newRow("mot de passe, case de fermeture") << 1 << true;
    }
    void abandons() {
        QFETCH(int, dialogue);
        QFETCH(bool, parFermeture);
        QString saisieAttendue = QStringLiteral("à chiffrer");
        if (dialogue == 1) {
            const QString chiffre = crypter(QStringLiteral("à chiffrer"), QStringLiteral("mdp"));
            ui->messages.clear();
            saisieAttendue =
                QStringLiteral("avant ") + chiffre.toLower() + QStringLiteral(" après");
            f->Saisie->setPlainText(saisieAttendue);
            f->Buttondecrypte->click();
            saisieAttendue = chiffre.toUpper();
        } else {
            f->Saisie->setPlainText(saisieAttendue);
            f->Resultat->setPlainText(QStringLiteral("résultat"));
            f->Buttoncrypte->click();
            if (dialogue == 2) {
                prog->PasswordDlg->RadioButton2->click();
                taper(prog->PasswordDlg->Password, QStringLiteral("mdp"));
                prog->PasswordDlg->OKBtn->click();
                taper(prog->PasswordDlg2->Password, QStringLiteral("md"));
            }
        }
        QDialog* d = dialogue == 0   ? static_cast<QDialog*>(prog->PasswordDlg)
                     : dialogue == 1 ? static_cast<QDialog*>(prog->PasswordDlg1)
                                     : static_cast<QDialog*>(prog->PasswordDlg2);
        QVERIFY(d->isVisible());
        QVERIFY(!f->isEnabled());
        if (parFermeture)
            d->close();
        else
            QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(ui->messages.isEmpty());
        verifierRepos();
        QCOMPARE(f->Saisie->toPlainText(), saisieAttendue);
        QCOMPARE(f->Resultat->toPlainText(),
                 dialogue == 1 ? QString() : QStringLiteral("résultat"));
        if (dialogue == 1) {
            QVERIFY(prog->PasswordDlg1->Password->text().isEmpty());
            QVERIFY(!prog->PasswordDlg1->OKBtn->isEnabled());
        }
        // The next start shows a fresh mode dialog.
        f->Buttoncrypte->click();
        verifierSansMotDePasse();
        QVERIFY(prog->PasswordDlg2->Password->text().isEmpty());
        prog->PasswordDlg->CancelBtn->click();
        verifierRepos();
    }

    void pasUnTexteChiffre_data() {
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<bool>("remplacee");
        QTest::newRow("sans astérisques") << QString(70, 'A') << false;
        QTest::newRow("astérisques non adjacents") << "*" + QString(70, 'A') + "*" << false;
        QTest::newRow("span trop court") << QString(64, 'x') + "**12**" << false;
        QTest::newRow("triplet non hexadécimal") << "**" + QString(65, 'G') << true;
        QTest::newRow("ß gardé") << "**" + QString(60, 'g') + QString::fromUtf8("ßéß**") << true;
    }
    void pasUnTexteChiffre() {
        QFETCH(QString, saisie);
        QFETCH(bool, remplacee);
        f->Resultat->setPlainText(QStringLiteral("vieux"));
        f->Saisie->setPlainText(saisie);
        f->Buttondecrypte->click();
        QCOMPARE(ui->textes(), QStringList({pasCrypte}));
        QCOMPARE(ui->messages[0].titre, QStringLiteral("Sigillum"));
        QCOMPARE(ui->messages[0].icone, QMessageBox::Warning);
        QVERIFY(f->Resultat->toPlainText().isEmpty());
        if (!remplacee)
            QCOMPARE(f->Saisie->toPlainText(), saisie);
        else // upper-cased one character at a time: the length stays
            QCOMPARE(f->Saisie->toPlainText().size(), saisie.size());
        verifierRepos();
    }

    // The pane keeps the upper-cased ciphertext alone, with or without success.
    void texteAutourRemplace() {
        const QString chiffre = crypter(QStringLiteral("abc"));
        ui->messages.clear();
        f->Saisie->setPlainText(QStringLiteral("Voici :\n") + chiffre.toLower() +
                                QStringLiteral("\nsalut"));
        f->Buttondecrypte->click();
        QCOMPARE(f->Saisie->toPlainText(), chiffre.toUpper());
        QCOMPARE(f->Resultat->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(ui->textes(), QStringList({termineD}));
    }

    // "Décrypter" replaces the input pane by the upper-cased ciphertext, as
    // designed, in one step of the pane's undo history: whatever follows,
    // "Défaire" (the menu, or Ctrl+Z) brings the user's text back.
    void defaireApresDecrypter_data() {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("parLeMenu"); // "Édition › Défaire", else Ctrl+Z
        for (const bool menu : {false, true}) {
            const char* par = menu ? ", menu" : ", Ctrl+Z";
            for (const char* chemin : {"réussite", "refus", "Annuler", "case de fermeture",
                                       "faux puis Annuler", "faux puis juste"})
                QTest::newRow(QByteArray(chemin).append(par).constData())
                    << QString::fromUtf8(chemin) << menu;
        }
    }
    void defaireApresDecrypter() {
        QFETCH(QString, chemin);
        QFETCH(bool, parLeMenu);
        const bool protege =
            chemin != QStringLiteral("réussite") && chemin != QLatin1String("refus");
        const QString chiffre = crypter(QStringLiteral("Rendez-vous à 9 h"),
                                        protege ? QStringLiteral("Clé") : QString());
        ui->messages.clear();
        // The text around it as a user has it: bold in Markdown, a reply. A
        // refused one has its digits cut by a line break.
        const QString milieu = chemin == QLatin1String("refus")
                                   ? chiffre.left(80) + u'\n' + chiffre.mid(80)
                                   : chiffre.toLower();
        const QString texte = QStringLiteral("**Urgent** : voici le message\n") + milieu +
                              QStringLiteral("\nMerci !");
        f->Saisie->setPlainText(texte);
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        f->Buttondecrypte->setFocus(); // clicked with the mouse: the button has the focus
        f->Buttondecrypte->click();
        TPasswordDlg1* d1 = prog->PasswordDlg1;
        QCOMPARE(d1->isVisible(), protege);
        if (chemin.startsWith(QLatin1String("faux"))) {
            taper(d1->Password, QStringLiteral("clé"));
            d1->OKBtn->click();
            QCOMPARE(ui->textes(), QStringList({incorrect}));
        }
        if (chemin.endsWith(QLatin1String("Annuler")))
            d1->CancelBtn->click();
        else if (chemin == QLatin1String("case de fermeture"))
            d1->close();
        else if (chemin == QLatin1String("faux puis juste")) {
            taper(d1->Password, QStringLiteral("Clé"));
            d1->OKBtn->click();
        }
        verifierRepos();
        // As designed: the pane holds the ciphertext alone, upper-cased.
        const bool lu =
            chemin == QStringLiteral("réussite") || chemin.endsWith(QLatin1String("juste"));
        QCOMPARE(f->Resultat->toPlainText(), lu ? QStringLiteral("Rendez-vous à 9 h") : QString());
        QCOMPARE(f->Saisie->toPlainText(),
                 chemin == QLatin1String("refus") ? milieu.toUpper() : chiffre);
        if (chemin == QLatin1String("refus"))
            QCOMPARE(ui->textes().last(), pasCrypte);
        else if (lu)
            QCOMPARE(ui->textes().last(), termineD);

        // The pane that changed has the focus: the editing actions work on it.
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f));
        QTRY_COMPARE(QApplication::focusWidget(), f->Saisie);
        QVERIFY(f->EditUndo1->isEnabled());
        if (parLeMenu)
            f->EditUndo1->trigger();
        else
            QTest::keyClick(f->Saisie, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->Saisie->toPlainText(), texte);
        // One step: there is nothing more to undo.
        QVERIFY(!f->EditUndo1->isEnabled());
        QVERIFY(!f->Saisie->document()->isUndoAvailable());
    }

    // A pane with rich text around the ciphertext (a table, a list, bold and
    // centred lines) comes back whole, formats and all.
    void defaireRendLeTexteRiche() {
        const QString chiffre = crypter(QStringLiteral("abc"));
        ui->messages.clear();
        f->Saisie->setHtml(QStringLiteral("<p align=center><b>Titre</b></p><ul><li>un</li>"
                                          "<li>%1</li></ul><table><tr><td>a</td><td>b</td></tr>"
                                          "</table>")
                               .arg(chiffre));
        const QString avant = f->Saisie->toHtml();
        f->Buttondecrypte->click();
        QCOMPARE(f->Resultat->toPlainText(), QStringLiteral("abc"));
        QCOMPARE(f->Saisie->toPlainText(), chiffre);
        // The ciphertext alone, in the pane's own format: no list, no table.
        QCOMPARE(f->Saisie->document()->blockCount(), 1);
        QVERIFY(!f->Saisie->textCursor().currentList());
        QCOMPARE(f->Saisie->document()->rootFrame()->childFrames().size(), 0);
        f->Saisie->undo();
        QCOMPARE(f->Saisie->toHtml(), avant);
    }

    // A ciphertext damaged where bytes no longer make text: the text around
    // the damage reads right, and the user is told after "Décryptage terminé".
    void texteEndommage() {
        const QString texte =
            QStringLiteral("Un été à Noël.\nDeuxième ligne intacte ?\nTroisième.");
        QString chiffre = crypter(texte);
        ui->messages.clear();
        // The middle digit of the last triplet: the last code's high bit.
        const QString hex = QStringLiteral("0123456789ABCDEF");
        const qsizetype i = chiffre.size() - 4;
        chiffre[i] = hex[(hex.indexOf(chiffre[i]) + 8) % 16];
        f->Saisie->setPlainText(chiffre);
        f->Buttondecrypte->click();
        QCOMPARE(f->Resultat->toPlainText(),
                 QStringLiteral("Un été à Noël.\nDeuxième ligne intacte ?\nTroisième\uFFFD"));
        QCOMPARE(ui->textes(), QStringList({termineD, chiffrement::messageDommages(1, 3)}));
        QCOMPARE(ui->messages[1].titre, QStringLiteral("Sigillum"));
        QCOMPARE(ui->messages[1].icone, QMessageBox::Warning);
        QCOMPARE(ui->messages[1].proprietaire, f);
        verifierRepos();
    }

    void jauge() {
        QList<int> valeurs;
        QList<bool> visibles;
        connect(f->Gauge1, &QProgressBar::valueChanged, this, [&](int v) {
            valeurs << v;
            visibles << f->Gauge1->isVisible();
        });
        const QString chiffre = crypter(QStringLiteral("abcd"));
        QCOMPARE(valeurs, QList<int>({25, 50, 75, 100, 0}));
        QCOMPARE(visibles.mid(0, 4), QList<bool>({true, true, true, true}));
        valeurs.clear();
        visibles.clear();
        f->Saisie->setPlainText(chiffre);
        f->Buttondecrypte->click();
        QCOMPARE(valeurs, QList<int>({1, 0, 25, 50, 75, 0}));
        QCOMPARE(visibles.mid(1, 4), QList<bool>({true, true, true, true}));
        QVERIFY(f->Gauge1->isHidden());
    }

    void choixDuMode() {
        f->Saisie->setPlainText(QStringLiteral("x"));
        f->Buttoncrypte->click();
        TPasswordDlg* d = prog->PasswordDlg;
        verifierSansMotDePasse();
        d->RadioButton2->click();
        taper(d->Password, QStringLiteral("0123456789ABC"));
        QCOMPARE(d->Password->text(), QStringLiteral("0123456789")); // never more than 10
        d->RadioButton2->click(); // already selected: nothing changes
        QCOMPARE(d->Password->text(), QStringLiteral("0123456789"));
        d->RadioButton1->click();
        verifierSansMotDePasse();
        d->RadioButton2->click();
        QVERIFY(!d->OKBtn->isEnabled());
        taper(d->Password, QStringLiteral("日本")); // no single-byte code: refused
        QVERIFY(d->Password->text().isEmpty());
        QVERIFY(!d->OKBtn->isEnabled());
        QCOMPARE(d->Password->echoMode(), QLineEdit::Password);
        d->CancelBtn->click();
        verifierRepos();
    }

    // Choosing the mode with a password, by the mouse or by an arrow key,
    // puts the focus in the field: what is typed next is the password.
    void choixDuModeDonneLeFocus_data() {
        QTest::addColumn<bool>("clavier");
        QTest::newRow("mouse") << false;
        QTest::newRow("arrow key") << true;
    }
    void choixDuModeDonneLeFocus() {
        QFETCH(bool, clavier);
        f->Saisie->setPlainText(QStringLiteral("x"));
        f->Buttoncrypte->click();
        TPasswordDlg* d = prog->PasswordDlg;
        d->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(d));
        d->RadioButton1->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), d->RadioButton1);
        if (clavier)
            QTest::keyClick(d->RadioButton1, Qt::Key_Down);
        else
            QTest::mouseClick(d->RadioButton2, Qt::LeftButton);
        QVERIFY(d->RadioButton2->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), d->Password);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        QCOMPARE(d->Password->text(), QStringLiteral("abc"));
        QVERIFY(d->OKBtn->isEnabled());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(prog->PasswordDlg2->isVisible());
        prog->PasswordDlg2->CancelBtn->click();
        verifierRepos();
    }

    // Enter with an empty field does nothing; Esc cancels.
    void toucheEntreeChampVide() {
        f->Saisie->setPlainText(QStringLiteral("x"));
        f->Buttoncrypte->click();
        prog->PasswordDlg->RadioButton2->click();
        taper(prog->PasswordDlg->Password, QStringLiteral("m"));
        QTest::keyClick(prog->PasswordDlg->Password, Qt::Key_Return);
        TPasswordDlg2* d2 = prog->PasswordDlg2;
        QVERIFY(d2->isVisible());
        QTest::keyClick(d2->Password, Qt::Key_Return);
        QVERIFY(d2->isVisible());
        QVERIFY(ui->messages.isEmpty());
        taper(d2->Password, QStringLiteral("m"));
        QTest::keyClick(d2->Password, Qt::Key_Return);
        QCOMPARE(ui->textes(), QStringList({termineC}));
        verifierRepos();
    }

    // Whatever the pane holds comes back exactly.
    void contenusInhabituels_data() {
        QTest::addColumn<QString>("texte");
        QTest::newRow("NUL") << QString::fromUtf16(u"a\u0000b", 3);
        QTest::newRow("CR seul") << QStringLiteral("a\rb");
        QTest::newRow("LF en tête et en fin") << QStringLiteral("\nx\n");
        QTest::newRow("écritures non latines")
            << QStringLiteral("Ελληνικά русский 中文 עברית 🙂");
        QString binaire;
        for (int c = 1; c < 0x3000; c += 7)
            binaire += QChar(c);
        QTest::newRow("codes variés") << binaire;
        QTest::newRow("caractère de remplacement et BOM")
            << QString::fromUtf16(u"\uFEFFa\uFFFD\uFFFF");
        QTest::newRow("200 000 caractères") << QString(200000, QChar(u'é'));
    }
    void contenusInhabituels() {
        QFETCH(QString, texte);
        f->Saisie->setPlainText(texte);
        const QString tenu = texteDe(f->Saisie);
        const QString chiffre = crypter(tenu);
        QCOMPARE(ui->textes(), QStringList({termineC}));
        f->Saisie->setPlainText(chiffre);
        f->Buttondecrypte->click();
        QCOMPARE(ui->textes(), QStringList({termineC, termineD}));
        QCOMPARE(texteDe(f->Resultat), tenu);
    }
};

QTEST_MAIN(TestCipherCommands)
#include "test_commandeschiffrement.moc"
