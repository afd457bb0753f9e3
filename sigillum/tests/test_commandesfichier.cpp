// "Nouveau", "Ouvrir", "Enregistrer..." and "Quitter" with the save prompt,
// the save-choice dialog and the pending actions, on real files.
#include "dialoguesdechoix.h"
#include "enregistreur.h"
#include "fenetreprincipale.h"
#include "motsdepasse.h"
#include "panefile.h"
#include "programme.h"
#include "sansprivileges.h"

#include <QAbstractProxyModel>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>
#include <unistd.h>

namespace {
const QString invite = QStringLiteral("Voulez-vous d'abord enregistrer les modifications ?");
const auto ouiNonAnnuler = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

// Reads the whole file; when it cannot be opened the result is an empty array, so a missing file
// fails the caller's check such as startsWith instead of failing here.
QByteArray contenu(const QString& nom) {
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// WriteOnly truncates an existing file; a failed QVERIFY returns only from this helper, so the
// calling test goes on; the file is closed when f goes out of scope.
void ecrire(const QString& nom, const QByteArray& octets) {
    QFile f(nom);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(octets);
}
} // namespace

// Each private slot runs between init and cleanup, so every test starts from a freshly mounted
// program and an empty temporary folder.
class TestFileCommands : public BancTest {
    Q_OBJECT
    TOkBottomdlg1* choix = nullptr;
    // Created anew in init and deleted in cleanup, which removes the files written by the test.
    QTemporaryDir* dossier = nullptr;

    // Only valid after init has created dossier.
    QString chemin(const QString& nom) const { return dossier->filePath(nom); }

    // Chooses a pane in the save-choice dialog and presses OK, the save dialog
    // answering with nom.
    void enregistrer(QRadioButton* pane, const std::optional<QString>& nom) {
        // The save-choice dialog must already be open from a command. The name is queued before OK
        // is clicked because the click leads to the save dialog; std::nullopt plays a cancelled
        // save dialog.
        QVERIFY(choix->isVisible());
        pane->click();
        ui->nomsEnregistrement.enqueue(nom);
        choix->OKBtn->click();
    }

    // The state every command must come back to: window enabled, choice dialog hidden and no
    // pending action.
    void verifierRepos() {
        QVERIFY(f->isEnabled());
        QVERIFY(!choix->isVisible());
        QCOMPARE(prog->etat.apres, Apres::rien);
    }

    // Both panes non-empty, so Quitter, Nouveau and Ouvrir ask the save question.
    void remplir() {
        f->Saisie->setPlainText(QStringLiteral("saisie"));
        f->Resultat->setPlainText(QStringLiteral("résultat"));
    }

private slots:
    void initTestCase() { preparerApplication(); }
    // choix is read only after monter has succeeded, since it comes from prog.
    void init() {
        QVERIFY(monter());
        choix = prog->OkBottomdlg1;
        dossier = new QTemporaryDir;
        QVERIFY(dossier->isValid());
    }
    // The program is unmounted before its temporary folder is deleted.
    void cleanup() {
        demonter();
        delete dossier;
    }

    // With both panes empty, Quitter ends at once without a question and Nouveau asks nothing.
    void panesVidesSansQuestion() {
        f->Quitter1->trigger();
        QCOMPARE(ui->fins, 1);
        f->Nouveau1->trigger();
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(f->panesVides());
    }

    void quitter_data() {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<int>("fins");
        QTest::newRow("Oui, puis enregistrement") << int(QMessageBox::Yes) << 1;
        QTest::newRow("Non") << int(QMessageBox::No) << 1;
        QTest::newRow("Annuler") << int(QMessageBox::Cancel) << 0;
    }
    // For each row the answer is queued before the trigger, since the question is asked during it.
    void quitter() {
        QFETCH(int, reponse);
        remplir();
        ui->reponses.enqueue(QMessageBox::StandardButton(reponse));
        f->Quitter1->trigger();
        QCOMPARE(ui->textes(), QStringList({invite}));
        QCOMPARE(ui->messages[0].titre, QStringLiteral("Sigillum"));
        QCOMPARE(ui->boutonsQuestions[0], ouiNonAnnuler);
        // With Yes nothing ends yet: the quit is held in etat.apres and the window stays disabled
        // until the chosen pane is saved; only then does fins reach 1.
        if (reponse == QMessageBox::Yes) {
            QCOMPARE(ui->fins, 0);
            QCOMPARE(prog->etat.apres, Apres::quitter);
            QVERIFY(!f->isEnabled());
            enregistrer(choix->RadioButton1, chemin("q.rtf"));
            QVERIFY(contenu(chemin("q.rtf")).startsWith("{\\rtf"));
            verifierRepos();
        }
        // Compared against the "fins" column: 1 for Yes after the save and for No, 0 for Cancel.
        QTEST(ui->fins, "fins");
        // In every row the input pane is left as it was.
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie"));
    }

    // An abandoned save abandons the command that asked for it.
    void enregistrementAbandonne_data() {
        // facon 0 is Esc in the choice dialog, 1 its close box, 2 a cancelled save dialog.
        QTest::addColumn<int>("facon");
        QTest::newRow("Annuler") << 0;
        QTest::newRow("case de fermeture") << 1;
        QTest::newRow("dialogue d'enregistrement annulé") << 2;
    }
    void enregistrementAbandonne() {
        QFETCH(int, facon);
        remplir();
        ui->reponses.enqueue(QMessageBox::Yes);
        f->Quitter1->trigger();
        // Whichever way is taken, the window must be idle with no pending quit.
        if (facon == 0)
            QTest::keyClick(choix, Qt::Key_Escape);
        else if (facon == 1)
            choix->close();
        else
            enregistrer(choix->RadioButton2, std::nullopt);
        verifierRepos();
        QCOMPARE(ui->fins, 0);
        // A later Enregistrer sous only saves; fins staying 0 proves the abandoned quit is not
        // resumed.
        f->Enregistrersous1->trigger();
        enregistrer(choix->RadioButton2, chemin("plus-tard"));
        QVERIFY(QFile::exists(chemin("plus-tard")));
        QCOMPARE(ui->fins, 0);
        verifierRepos();
    }

    // The panes are emptied only after the save succeeds; reading n.rtf back then gives "saisie",
    // so RadioButton1 saves the input pane.
    void nouveauOui() {
        remplir();
        ui->reponses.enqueue(QMessageBox::Yes);
        f->Nouveau1->trigger();
        QCOMPARE(ui->boutonsQuestions[0], ouiNonAnnuler);
        QVERIFY(!f->panesVides()); // nothing emptied before the save
        enregistrer(choix->RadioButton1, chemin("n.rtf"));
        QVERIFY(f->panesVides());
        verifierRepos();
        QVERIFY(f->lireFichier(chemin("n.rtf")));
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie"));
    }

    void nouveauNonEtAnnuler() {
        remplir();
        // Two answers for two triggers: Cancel leaves the panes, then No empties them without
        // opening the choice dialog.
        ui->reponses << QMessageBox::Cancel << QMessageBox::No;
        f->Nouveau1->trigger();
        QVERIFY(!f->panesVides());
        f->Nouveau1->trigger();
        QVERIFY(f->panesVides());
        QVERIFY(!choix->isVisible());
    }

    // The open dialog's name is queued as well as the answer: the file is chosen, then the
    // question asked, then the file read only once the save is done.
    void ouvrirOui() {
        ecrire(chemin("lu.txt"), "ligne 1\r\nligne 2");
        remplir();
        ui->nomsOuverture.enqueue(chemin("lu.txt"));
        ui->reponses.enqueue(QMessageBox::Yes);
        f->Ouvrir1->trigger();
        QCOMPARE(ui->boutonsQuestions[0], QMessageBox::Yes | QMessageBox::No); // no Cancel
        QCOMPARE(prog->etat.apres, Apres::ouvrir);
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie")); // read only after the save
        enregistrer(choix->RadioButton2, chemin("res.rtf"));
        // The CRLF in the file comes back as a single line break.
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("ligne 1\nligne 2"));
        // Opening fills only the input pane; the result pane keeps its text.
        QCOMPARE(f->Resultat->toPlainText(), QStringLiteral("résultat"));
        verifierRepos();
        // The result pane was saved, so RadioButton2 stands for it; é appears as the RTF hex
        // escape \'e9.
        QVERIFY(contenu(chemin("res.rtf")).contains("r\\'e9sultat"));
    }

    void ouvrirNon() {
        // The lone byte after "caf" is not valid UTF-8, so the expected "café" checks the fallback
        // decoding.
        ecrire(chemin("lu.txt"), "caf\xe9\nfin"); // Windows-1252
        remplir();
        ui->nomsOuverture.enqueue(chemin("lu.txt"));
        ui->reponses.enqueue(QMessageBox::No);
        f->Ouvrir1->trigger();
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("café\nfin"));
        QCOMPARE(f->Resultat->toPlainText(), QStringLiteral("résultat"));
        QVERIFY(!choix->isVisible());
    }

    // Esc or the close box of the prompt abandon "Ouvrir": nothing is read.
    void ouvrirQuestionAbandonnee() {
        ecrire(chemin("lu.txt"), "autre");
        remplir();
        ui->nomsOuverture.enqueue(chemin("lu.txt"));
        // Cancel is not among the offered buttons; the test expects it to read nothing and leave
        // both panes and the window as they were.
        ui->reponses.enqueue(QMessageBox::Cancel);
        f->Ouvrir1->trigger();
        QCOMPARE(ui->boutonsQuestions, {QMessageBox::Yes | QMessageBox::No});
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie"));
        QVERIFY(!choix->isVisible());
        QVERIFY(f->isEnabled());
    }

    void ouvrirAnnuleSansQuestion() {
        remplir();
        // Nothing is queued for the open dialog; no question follows, so the name is asked before
        // the save question.
        f->Ouvrir1->trigger(); // the open dialog is cancelled
        QVERIFY(ui->messages.isEmpty());
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie"));
    }

    // Each file dialog proposes the name last chosen in it.
    void nomsProposes() {
        ecrire(chemin("a.txt"), "a");
        ui->nomsOuverture.enqueue(chemin("a.txt"));
        f->Ouvrir1->trigger();
        f->Enregistrersous1->trigger();
        enregistrer(choix->RadioButton1, chemin("b.rtf"));
        f->Enregistrersous1->trigger();
        enregistrer(choix->RadioButton1, std::nullopt);
        f->Ouvrir1->trigger();
        // In order: first Ouvrir and first Enregistrer sous propose nothing, the second save
        // proposes b.rtf, the second Ouvrir a.txt. Open and save remember their names apart, since
        // the save never proposes a.txt.
        QCOMPARE(ui->proposes,
                 QStringList({QString(), QString(), chemin("b.rtf"), chemin("a.txt")}));
    }

    // Only the result pane has text, so the input pane's button stays disabled.
    void boutonsDuChoix() {
        f->Resultat->setPlainText(QStringLiteral("r"));
        // Run twice, so a choice made in one use must not carry over: on each opening nothing is
        // checked and OK stays disabled until a pane is chosen.
        for (int usage = 0; usage < 2; ++usage) {
            f->Enregistrersous1->trigger();
            QVERIFY(!f->isEnabled());
            QVERIFY(!choix->RadioButton1->isEnabled());
            QVERIFY(choix->RadioButton2->isEnabled());
            QVERIFY(!choix->RadioButton1->isChecked());
            QVERIFY(!choix->RadioButton2->isChecked());
            QVERIFY(!choix->OKBtn->isEnabled());
            choix->RadioButton2->click();
            QVERIFY(choix->OKBtn->isEnabled());
            choix->CancelBtn->click();
            verifierRepos();
        }
    }

    // Each row names a target that cannot be created: a missing folder, a read-only file, an
    // existing folder, and a folder without write permission.
    void echecsDEcriture_data() {
        QTest::addColumn<QString>("nom");
        QTest::newRow("dossier absent") << "absent/x.rtf";
        QTest::newRow("fichier en lecture seule") << "ro.rtf";
        QTest::newRow("un dossier") << "sous";
        QTest::newRow("dossier sans droit d'écriture") << "fermé/x.rtf";
    }
    void echecsDEcriture() {
        QFETCH(QString, nom);
        if (nom == "fermé/x.rtf") // root may write into any folder
            SANS_PRIVILEGES();
        ecrire(chemin("ro.rtf"), "ancien");
        // The owner may only read ro.rtf, so replacing it must fail and leave "ancien".
        QFile::setPermissions(chemin("ro.rtf"), QFile::ReadOwner);
        QVERIFY(QDir(dossier->path()).mkdir("sous"));
        QVERIFY(QDir(dossier->path()).mkdir("fermé"));
        // Read and execute only: the folder can be listed but not written into.
        QFile::setPermissions(chemin("fermé"), QFile::ReadOwner | QFile::ExeOwner);
        remplir();
        ui->reponses.enqueue(QMessageBox::Yes);
        f->Quitter1->trigger();
        // The save question's own message is dropped, so only the error is compared.
        ui->messages.clear();
        enregistrer(choix->RadioButton1, chemin(nom));
        QCOMPARE(
            ui->textes(),
            QStringList({QStringLiteral("Impossible de créer le fichier %1.").arg(chemin(nom))}));
        QCOMPARE(ui->messages[0].icone, QMessageBox::Critical);
        QCOMPARE(ui->messages[0].titre, QStringLiteral("Sigillum"));
        // After a failed write the choice dialog stays open and the quit stays pending, so the
        // user can pick another name.
        QVERIFY(choix->isVisible());
        QVERIFY(!f->isEnabled());
        QCOMPARE(ui->fins, 0);
        QCOMPARE(prog->etat.apres, Apres::quitter);
        QCOMPARE(contenu(chemin("ro.rtf")), QByteArray("ancien"));
        choix->CancelBtn->click();
        verifierRepos();
        // Write permission is given back to the folder before cleanup removes the temporary
        // folder.
        QFile::setPermissions(chemin("fermé"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // No is answered, so no save happens; the missing file gives its error and the pane is
    // unchanged.
    void echecsDOuverture() {
        remplir();
        const QString absent = chemin("absent.txt");
        ui->nomsOuverture.enqueue(absent);
        ui->reponses.enqueue(QMessageBox::No);
        f->Ouvrir1->trigger();
        QCOMPARE(ui->messages.last().texte,
                 QStringLiteral("Impossible d'ouvrir le fichier %1.").arg(absent));
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie"));
        QVERIFY(f->isEnabled());

        // A file over the bound is told too large, at once.
        const QString gros = chemin("gros.txt");
        {
            QFile creux(gros);
            QVERIFY(creux.open(QIODevice::WriteOnly));
            // 2^30 + 1 = 1073741825 bytes, one byte over the 1 Gio bound.
            QVERIFY(creux.resize((qint64(1) << 30) + 1));
        }
        ui->nomsOuverture.enqueue(gros);
        ui->reponses.enqueue(QMessageBox::No);
        f->Ouvrir1->trigger();
        QCOMPARE(ui->messages.last().texte,
                 QStringLiteral("Le fichier %1 est trop volumineux : Sigillum lit au plus 1 Gio.")
                     .arg(gros));
        QCOMPARE(ui->messages.last().icone, QMessageBox::Critical);
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("saisie"));

        // A pending read that fails after the save: the pane was written, the
        // dialog stays.
        ui->nomsOuverture.enqueue(absent);
        ui->reponses.enqueue(QMessageBox::Yes);
        f->Ouvrir1->trigger();
        enregistrer(choix->RadioButton1, chemin("ecrit.rtf"));
        QVERIFY(QFile::exists(chemin("ecrit.rtf")));
        QVERIFY(ui->messages.last().texte.startsWith("Impossible d'ouvrir le fichier"));
        QVERIFY(choix->isVisible());
        QVERIFY(!f->isEnabled());
        choix->close();
        verifierRepos();
    }

    // The file named on the command line, read in the background: the window
    // disabled until it is read, then the text or the error box, the window
    // enabled again; the program ending meanwhile waits for the reading.
    void ouvertureEnFond_data() {
        QTest::addColumn<bool>("present");
        QTest::newRow("read") << true;
        QTest::newRow("missing") << false;
    }
    void ouvertureEnFond() {
        QFETCH(bool, present);
        const QString nom = chemin("fond.txt");
        // "Première ligne\nseconde\n" is 24 bytes in UTF-8 (è takes two), so 20000 copies give
        // 480000 bytes.
        const QByteArray octets = QByteArray("Première ligne\nseconde\n").repeated(20000);
        if (present)
            ecrire(nom, octets);
        f->ouvrirAuDemarrage(nom, true);
        // Checked right after the call, before the reading is done.
        QVERIFY(!f->isEnabled());
        // QTRY_VERIFY runs the event loop until the condition holds or its timeout expires.
        QTRY_VERIFY(f->isEnabled());
        QCOMPARE(f->nomOuverture(), nom);
        if (present) {
            QVERIFY(ui->messages.isEmpty());
            // The expected text is built from the same bytes by panefile::texteBrut.
            QCOMPARE(f->Saisie->toPlainText(), panefile::texteBrut(octets));
            QVERIFY(f->Buttondecrypte->isEnabled());
        } else {
            QCOMPARE(ui->textes(),
                     QStringList{QStringLiteral("Impossible d'ouvrir le fichier %1.").arg(nom)});
            QVERIFY(f->Saisie->document()->isEmpty());
        }
        // No busy cursor is left set once the reading is over.
        QCOMPARE(QGuiApplication::overrideCursor(), nullptr);

        // Ended while the file is read: the reading is waited for.
        if (present) {
            // A reading is started and the program unmounted at once, then mounted again so
            // cleanup has something to unmount.
            f->ouvrirAuDemarrage(nom, true);
            demonter();
            QVERIFY(monter());
        }
    }

    // A saved ciphertext opens again ready for "Décrypter".
    void chiffreEnregistrePuisRelu() {
        // Accents, a tab, the euro sign and Japanese characters must all survive encryption, an
        // RTF save, an open and decryption.
        const QString texte = QStringLiteral("Réunion à 9 h.\n\tOrdre du jour : €, 日本");
        f->Saisie->setPlainText(texte);
        f->Buttoncrypte->click();
        prog->PasswordDlg->OKBtn->click();
        const QString chiffre = f->Resultat->toPlainText();
        f->Enregistrersous1->trigger();
        enregistrer(choix->RadioButton2, chemin("chiffre"));
        // Saved under the bare name "chiffre", yet the content is RTF.
        QVERIFY(contenu(chemin("chiffre")).startsWith("{\\rtf")); // no extension added, RTF
        ui->nomsOuverture.enqueue(chemin("chiffre"));
        ui->reponses.enqueue(QMessageBox::No);
        f->Ouvrir1->trigger();
        QCOMPARE(f->Saisie->toPlainText(), chiffre);
        // The result pane is cleared so the decrypted text compared below is freshly produced.
        f->Resultat->clear();
        f->Buttondecrypte->click();
        QCOMPARE(f->Resultat->toPlainText(), texte);
    }

    // Every size comes back from a save and an open as it was shown, in the
    // face it was shown in: typed text in the pane's font, sizes in points or
    // in pixels.
    void taillesGardees_data() {
        // With both columns 0, the text is inserted with an empty format and shows in the pane's
        // default font.
        QTest::addColumn<double>("points"); // 0: the pane's font
        QTest::addColumn<int>("pixels");    // 0: none
        QTest::newRow("police de la pane") << 0.0 << 0;
        QTest::newRow("9 points") << 9.0 << 0;
        QTest::newRow("14,5 points") << 14.5 << 0;
        QTest::newRow("20 pixels") << 0.0 << 20;
    }
    void taillesGardees() {
        QFETCH(double, points);
        QFETCH(int, pixels);
        QTextCharFormat format;
        // Starting from the document's default font, only the size differs from it.
        QFont police = f->Saisie->document()->defaultFont();
        if (points > 0)
            police.setPointSizeF(points);
        if (pixels > 0)
            police.setPixelSize(pixels);
        if (points > 0 || pixels > 0)
            format.setFont(police, QTextCharFormat::FontPropertiesSpecifiedOnly);
        QTextCursor(f->Saisie->document()).insertText(QStringLiteral("taille"), format);
        // Reads the format of the character before position 3, inside "taille", resolves it
        // against the default font and reports the family and pixel size actually shown. Sizes in
        // points and in pixels are thus compared on one scale.
        const auto montree = [this] {
            QTextCursor c(f->Saisie->document());
            c.setPosition(3);
            const QFontInfo montree(
                c.charFormat().font().resolve(f->Saisie->document()->defaultFont()));
            return QStringLiteral("%1 %2 px").arg(montree.family()).arg(montree.pixelSize());
        };
        const QString avant = montree();
        QVERIFY(f->ecrireFichier(f->Saisie, chemin("t.rtf")));
        f->Saisie->clear();
        QVERIFY(f->lireFichier(chemin("t.rtf")));
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("taille"));
        QCOMPARE(montree(), avant);
    }

    // Formatting survives a save and an open; an existing file is replaced.
    void formatsEtRemplacement() {
        // The old text must be gone after the save, so the file is replaced, not overwritten from
        // its start.
        ecrire(chemin("f.rtf"), "ancien contenu beaucoup plus long que le nouveau");
        QTextCursor c(f->Saisie->document());
        QTextCharFormat gras;
        gras.setFontWeight(QFont::Bold);
        gras.setForeground(QColor(200, 0, 0));
        c.insertText(QStringLiteral("gras"), gras);
        c.insertText(QStringLiteral(" normal"), QTextCharFormat());
        f->Enregistrersous1->trigger();
        enregistrer(choix->RadioButton1, chemin("f.rtf"));
        QVERIFY(!contenu(chemin("f.rtf")).contains("ancien"));
        f->Saisie->clear();
        QVERIFY(f->lireFichier(chemin("f.rtf")));
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("gras normal"));
        QTextCursor lu(f->Saisie->document());
        // Position 2 falls inside "gras", position 8 inside " normal".
        lu.setPosition(2);
        QCOMPARE(lu.charFormat().fontWeight(), int(QFont::Bold));
        QCOMPARE(lu.charFormat().foreground().color(), QColor(200, 0, 0));
        lu.setPosition(8);
        QVERIFY(lu.charFormat().fontWeight() != int(QFont::Bold));
    }

    // The platform's file dialogs: a name typed is taken as it is, an
    // existing file replaced without a question.
    // The open dialog's sizes and dates read in French.
    void dialogueEnFrancais() {
        ui->vraisDialoguesFichier = true;
        ecrire(chemin("deux-mille"), QByteArray(2000, 'x'));
        QString taille, date;
        // The zero-delay timer fires once the modal open dialog runs its own event loop, since the
        // trigger blocks until the dialog closes.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            QVERIFY(d && d->proxyModel());
            d->setDirectory(dossier->path());
            auto* fichiers = qobject_cast<QFileSystemModel*>(d->proxyModel()->sourceModel());
            QVERIFY(fichiers);
            const QModelIndex source = fichiers->index(chemin("deux-mille"));
            // QFileSystemModel fills in sizes in the background, so the test waits until the 2000
            // bytes are known.
            QTRY_VERIFY(fichiers->size(source) == 2000);
            const QModelIndex i = d->proxyModel()->mapFromSource(source);
            // Column 1 holds the size, column 3 the modification date; 2000 bytes are 1.95 Kio,
            // shown as "2,0 ko".
            taille = i.siblingAtColumn(1).data().toString();
            date = i.siblingAtColumn(3).data().toString();
            d->reject();
        });
        // Queued names and proposals from earlier are cleared, so the real dialog is used.
        ui->nomsOuverture.clear();
        f->Saisie->setPlainText(QStringLiteral("garde"));
        ui->proposes.clear();
        f->Ouvrir1->trigger();
        QCOMPARE(taille, QStringLiteral("2,0 ko"));
        // The date must read as dd/MM/yyyy HH:mm.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d$"))
                     .match(date)
                     .hasMatch(),
                 qPrintable(date));
        // The rejected dialog leaves the pane as it was.
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("garde"));
    }

    void vraisDialogues() {
        ui->vraisDialoguesFichier = true;
        ecrire(chemin("existe.rtf"), "ancien");
        // Schedules the answer for the next file dialog to appear; accept is called through the
        // meta-object because QFileDialog::accept is protected.
        const auto repondre = [](const QString& nom) {
            QTimer::singleShot(0, [nom] {
                auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(d);
                d->selectFile(nom);
                QMetaObject::invokeMethod(d, "accept");
            });
        };
        f->Saisie->setPlainText(QStringLiteral("texte"));
        f->Enregistrersous1->trigger();
        choix->RadioButton1->click();
        // Scheduled before OK because clicking OK opens the modal save dialog.
        repondre(chemin("existe.rtf"));
        choix->OKBtn->click();
        // Replacing existing.rtf raised no message.
        QVERIFY(ui->messages.isEmpty());
        QVERIFY(contenu(chemin("existe.rtf")).startsWith("{\\rtf"));
        verifierRepos();
        f->Saisie->clear();
        repondre(chemin("existe.rtf"));
        f->Ouvrir1->trigger();
        QCOMPARE(f->Saisie->toPlainText(), QStringLiteral("texte"));
        // Cancelled: nothing happens.
        QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
        f->Ouvrir1->trigger();
        QVERIFY(ui->messages.isEmpty());
    }

    // The program's event loop really ends, once, on each way out; a watchdog
    // ends it with another status when it does not.
    void finDeLaBoucle_data() {
        // reponse is queued in every row but only read where text makes the program ask.
        QTest::addColumn<int>("facon"); // 0: Quitter, 1: close box, 2: save then quit
        QTest::addColumn<bool>("texte");
        QTest::addColumn<int>("reponse");
        QTest::newRow("Quitter, panes vides") << 0 << false << int(QMessageBox::Cancel);
        QTest::newRow("case de fermeture, panes vides") << 1 << false << int(QMessageBox::Cancel);
        QTest::newRow("Quitter, Non") << 0 << true << int(QMessageBox::No);
        QTest::newRow("case de fermeture, Non") << 1 << true << int(QMessageBox::No);
        QTest::newRow("case de fermeture, Oui puis enregistrement")
            << 2 << true << int(QMessageBox::Yes);
    }
    void finDeLaBoucle() {
        QFETCH(int, facon);
        QFETCH(bool, texte);
        QFETCH(int, reponse);
        // vraieFin is set, so the quit must end the real event loop.
        ui->vraieFin = true;
        if (texte)
            remplir();
        ui->reponses.enqueue(QMessageBox::StandardButton(reponse));
        if (facon == 0)
            f->Quitter1->trigger();
        else
            f->close();
        // After the close box with Yes, the quit waits for this save.
        if (facon == 2)
            enregistrer(choix->RadioButton1, chemin("fin.rtf"));
        // A watchdog exit after 3000 ms returns 99. Getting 0 from exec means the program ended
        // the loop itself, and fins must be exactly 1.
        QTimer::singleShot(3000, [] { QCoreApplication::exit(99); });
        QCOMPARE(QApplication::exec(), 0);
        QCOMPARE(ui->fins, 1);
        if (facon == 2)
            QVERIFY(QFile::exists(chemin("fin.rtf")));
    }

    // Closing the window with text asks as "Quitter" does.
    void fermetureDemande() {
        // Cancel leaves the window shown and nothing ended; the second close, answered No, ends
        // once.
        remplir();
        ui->reponses.enqueue(QMessageBox::Cancel);
        f->close();
        QCOMPARE(ui->textes(), QStringList({invite}));
        QCOMPARE(ui->fins, 0);
        QVERIFY(f->isVisible());
        ui->reponses.enqueue(QMessageBox::No);
        f->close();
        QCOMPARE(ui->fins, 1);
    }
};

// QTEST_MAIN provides main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_MAIN(TestFileCommands)
#include "test_commandesfichier.moc"
