// The main window's side of the encryption and decryption commands: it
// starts them and offers the dialogs narrow ways to show their progress and
// results; the work itself is in chiffrement.cpp.
#include "fenetreprincipale.h"

#include "chiffrement.h"
#include "interactions.h"
#include "morceaux.h"
#include "motsdepasse.h"
#include "occupation.h"
#include "panetext.h"
#include "programme.h"
#include "volet.h"

#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <new>

namespace {

// Gives a pane the focus back once a dialog is hidden, then goes: the main
// window, disabled while the dialog was up, took it from the pane.
class FocusApresDialogue : public QObject {
public:
    FocusApresDialogue(QWidget* dialogue, QWidget* pane) : QObject(dialogue), pane(pane) {
        dialogue->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override {
        if (event->type() == QEvent::Hide) {
            objet->removeEventFilter(this);
            if (pane)
                pane->setFocus();
            deleteLater();
        }
        return false;
    }

private:
    QPointer<QWidget> pane;
};

} // namespace

QByteArray TForm1::codesSaisie() const {
    return panetext::versCodes(*Saisie->document());
}

void TForm1::ecrirePane(PaneTexte* pane, const QString& texte) {
    CurseurOccupe occupe(texte.size() > CurseurOccupe::seuil);
    // A command's replacement of a whole pane is not kept in its undo history.
    pane->remplacerTexte(texte);
}

void TForm1::ecrireSaisie(const QString& texte) {
    CurseurOccupe occupe(texte.size() > CurseurOccupe::seuil);
    // In place, in one edit block: one step that "Défaire" takes back. The
    // new text takes the pane's own format, its long lines in pieces.
    QTextDocument* doc = Saisie->document();
    QTextCursor c(doc);
    c.beginEditBlock();
    try {
        c.select(QTextCursor::Document);
        c.removeSelectedText();
        c.setBlockFormat(QTextBlockFormat());
        c.setBlockCharFormat(QTextCharFormat());
        morceaux::inserer(c, texte, QTextCharFormat());
    } catch (const std::bad_alloc&) {
        c.endEditBlock();
        doc->undo(); // the pane whole, as it was
        throw;
    }
    c.endEditBlock();
    Saisie->moveCursor(QTextCursor::Start);
    // The editing actions work on the pane that changed.
    Saisie->setFocus();
}

void TForm1::ecrireResultat(const QString& texte) {
    ecrirePane(Resultat, texte);
}

void TForm1::majusculesSaisie() {
    const QString saisie = panetext::depuisCodes(codesSaisie());
    const QString majuscules = panetext::majuscules(saisie);
    if (majuscules != saisie)
        ecrireSaisie(majuscules);
}

void TForm1::montrerProgression(int valeur) {
    Gauge1->setValue(valeur);
    Gauge1->show();
    Gauge1->repaint();
}

void TForm1::progression(int valeur) {
    if (valeur == Gauge1->value())
        return;
    Gauge1->setValue(valeur);
    Gauge1->repaint(); // the run does not return to the event loop
}

void TForm1::cacherProgression() {
    Gauge1->hide();
    Gauge1->setValue(0);
}

void TForm1::signalerPasCrypte() {
    p.interactions.message(this, QMessageBox::Warning, QStringLiteral("Sigillum"),
                           QStringLiteral("Ce texte n'a pas été crypté avec Sigillum"));
}

void TForm1::signalerDommages(qint64 illisibles, qint64 ligne) {
    p.interactions.message(this, QMessageBox::Warning, QStringLiteral("Sigillum"),
                           chiffrement::messageDommages(illisibles, ligne));
}

void TForm1::signalerManqueMemoire() {
    p.interactions.erreur(this, QStringLiteral("Mémoire insuffisante"));
}

void TForm1::Crypter1Click() {
    ButtoncrypteClick();
}
void TForm1::Dcrypter1Click() {
    ButtondecrypteClick();
}

void TForm1::ButtoncrypteClick() {
    p.etat.confirme = false;
    setEnabled(false);
    p.PasswordDlg->preparer();
    p.PasswordDlg2->Password->clear();
    p.PasswordDlg->show();
}

void TForm1::ButtondecrypteClick() {
    ecrireResultat(QString());
    chiffrement::Resultat span{cipher::Statut::pascrypte, QString()};
    QByteArray codes;
    bool remplacee = false;
    try {
        CurseurOccupe occupe;
        codes = codesSaisie();
        span = chiffrement::extraire(codes);
        // A pane that already holds the span alone is not laid out again.
        if (span.statut == cipher::Statut::accepte && span.texte != panetext::depuisCodes(codes)) {
            ecrireSaisie(span.texte);
            codes = codesSaisie();
            remplacee = true;
        }
    } catch (const std::bad_alloc&) {
        signalerManqueMemoire(); // each pane is whole: a pane is replaced at once or not at all
        return;
    }
    if (span.statut != cipher::Statut::accepte) {
        signalerPasCrypte();
        return;
    }
    TPasswordDlg1* dlg = p.PasswordDlg1;
    dlg->Password->setText(QString::fromLatin1(chiffrement::motDePasseDefaut()));
    switch (chiffrement::verifierDefaut(codes)) {
    case cipher::Statut::pascrypte:
        signalerPasCrypte();
        return;
    case cipher::Statut::accepte:
        dlg->OKBtnClick();
        return;
    case cipher::Statut::codeincorrect:
        dlg->Password->clear();
        if (remplacee) // "Défaire" works on the focused pane
            new FocusApresDialogue(dlg, Saisie);
        setEnabled(false);
        dlg->show();
        return;
    }
}
