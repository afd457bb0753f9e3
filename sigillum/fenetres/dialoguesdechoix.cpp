/*
 * TDialogueChoix builds the frame, question, OK and Annuler from a PlanChoix and wires both
 * buttons. Each subclass then adds its two choice buttons, registers them with ajouterChoix, and
 * calls verif on every click, which enables OK once one is checked. The print dialog checks for a
 * printer, asks for print settings and prints each ticked pane. The save dialog asks for a file
 * name, writes the chosen pane, and then runs the action pending in p.etat.apres. Every way out
 * enables the main window again, and the save dialog also resets the pending action to rien.
 */
#include "dialoguesdechoix.h"

#include "fenetreprincipale.h"
#include "interactions.h"
#include "programme.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

namespace {

QFrame* creerCadre(QWidget* parent, const QRect& rect) {
    auto* cadre = new QFrame(parent);
    cadre->setFrameStyle(QFrame::Box | QFrame::Sunken);
    cadre->setGeometry(rect);
    return cadre;
}

QLabel* creerTexte(QWidget* parent, const QString& texte, const QRect& rect) {
    auto* etiquette = new QLabel(texte, parent);
    etiquette->setGeometry(rect);
    // Sized to its text, which the window font may make wider than planned.
    etiquette->resize(etiquette->sizeHint().expandedTo(rect.size()));
    return etiquette;
}

} // namespace

TDialogueChoix::TDialogueChoix(Programme& programme, const PlanChoix& plan)
    : TDialogueSigillum(programme, plan.titre, plan.client.width(), plan.client.height()) {
    Bevel1 = creerCadre(this, plan.cadre);
    StaticText1 = creerTexte(this, plan.question, plan.texte);
    OKBtn = creerBouton(this, QStringLiteral("OK"), plan.ok);
    // creerBouton turned auto-default off, so only this button answers Enter.
    OKBtn->setDefault(true);
    CancelBtn = creerBouton(this, QStringLiteral("Annuler"), plan.annuler);
    connect(OKBtn, &QPushButton::clicked, this, &TDialogueChoix::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDialogueChoix::CancelBtnClick);
}

// verif reads both entries, so this must run before either choice can be clicked. The tab order
// becomes OK, Annuler, choice 1, choice 2.
void TDialogueChoix::ajouterChoix(QAbstractButton* choix1, QAbstractButton* choix2) {
    choix[0] = choix1;
    choix[1] = choix2;
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, choix1);
    setTabOrder(choix1, choix2);
}

void TDialogueChoix::verif() {
    OKBtn->setEnabled(choix[0]->isChecked() || choix[1]->isChecked());
}

// ---------------------------------------------------------------------------

TOKBottomDlg::TOKBottomDlg(Programme& programme)
    : TDialogueChoix(programme, {QStringLiteral("Sigillum"),
                                 {309, 196},
                                 QStringLiteral("Quelle fenêtre désirez-vous imprimer :"),
                                 {24, 16, 257, 121},
                                 {64, 32, 179, 17},
                                 {15, 156, 122, 25},
                                 {168, 156, 121, 25}}) {
    CheckBox1 = new QCheckBox(QStringLiteral("Fenêtre de saisie"), this);
    CheckBox1->setGeometry(96, 64, 121, 17);
    CheckBox2 = new QCheckBox(QStringLiteral("Fenêtre du résultat"), this);
    CheckBox2->setGeometry(96, 88, 129, 17);
    // No box starts ticked, so OK starts disabled.
    OKBtn->setEnabled(false);
    ajouterChoix(CheckBox1, CheckBox2);
    connect(CheckBox1, &QCheckBox::clicked, this, &TOKBottomDlg::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TOKBottomDlg::CheckBox2Click);
}

// Only enables or disables the boxes: their ticks and OK's state stay as the last use left them.
void TOKBottomDlg::preparer(bool saisie, bool resultat) {
    CheckBox1->setEnabled(saisie);
    CheckBox2->setEnabled(resultat);
}

void TOKBottomDlg::OKBtnClick() {
    TForm1* f = p.Form1;
    // The return keeps the dialog open and the main window disabled.
    if (!p.interactions.imprimanteInstallee()) {
        p.interactions.erreur(this, QStringLiteral("Aucune imprimante n'est installée"));
        return;
    }
    // If the print dialog is cancelled, nothing is printed, but the dialog still closes below.
    if (p.interactions.dialogueImpression(this, f->imprimante())) {
        // On a failure the error has been shown and the dialog stays open.
        if (CheckBox1->isChecked() && !f->imprimerPane(f->Saisie))
            return;
        // The input pane prints first; if it fails, the result pane is not tried.
        if (CheckBox2->isChecked() && !f->imprimerPane(f->Resultat))
            return;
    }
    activerFenetrePrincipale(true);
    close();
}

void TOKBottomDlg::CancelBtnClick() {
    activerFenetrePrincipale(true);
    close();
}

void TOKBottomDlg::FormClose() {
    activerFenetrePrincipale(true);
}

// ---------------------------------------------------------------------------

TOkBottomdlg1::TOkBottomdlg1(Programme& programme)
    : TDialogueChoix(programme, {QStringLiteral("Sigillum - Enregistrer"),
                                 {314, 180},
                                 QStringLiteral("Quelle fenêtre désirez-vous enregistrer ?"),
                                 {24, 16, 265, 113},
                                 {64, 32, 193, 17},
                                 {23, 140, 114, 25},
                                 {176, 140, 113, 25}}) {
    RadioButton1 = new QRadioButton(QStringLiteral("Fenêtre de saisie"), this);
    RadioButton1->setGeometry(96, 64, 105, 25);
    RadioButton2 = new QRadioButton(QStringLiteral("Fenêtre du résultat"), this);
    RadioButton2->setGeometry(96, 88, 113, 25);
    ajouterChoix(RadioButton1, RadioButton2);
    connect(RadioButton1, &QRadioButton::clicked, this, &TOkBottomdlg1::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TOkBottomdlg1::RadioButton2Click);
}

void TOkBottomdlg1::preparer(bool saisie, bool resultat) {
    RadioButton1->setEnabled(saisie);
    RadioButton2->setEnabled(resultat);
    // Exclusive buttons cannot all be unchecked: lift the rule meanwhile.
    for (QRadioButton* b : {RadioButton1, RadioButton2}) {
        b->setAutoExclusive(false);
        b->setChecked(false);
        b->setAutoExclusive(true);
    }
    // Neither button is checked after the reset, so OK must be off until a click calls verif.
    OKBtn->setEnabled(false);
}

void TOkBottomdlg1::OKBtnClick() {
    TForm1* f = p.Form1;
    // An empty optional (no name chosen) skips the write and any pending action, yet the dialog
    // still closes and the pending action is cleared.
    if (const std::optional<QString> nom = f->choisirNomEnregistrement()) {
        // A failing step shows its error and stops: the dialog stays open and
        // no pending action runs.
        if (!f->ecrireFichier(RadioButton1->isChecked() ? f->Saisie : f->Resultat, *nom))
            return;
        // Reached only after a successful write. For example, with apres set to ouvrir, the file
        // named by nomOuverture is read once the pane is saved.
        switch (p.etat.apres) {
        case Apres::ouvrir:
            // Returning skips oublierActions, so apres stays ouvrir while the dialog remains open.
            if (!f->lireFichier(f->nomOuverture()))
                return;
            break;
        case Apres::quitter:
            p.interactions.terminer();
            break;
        case Apres::nouveau:
            f->viderPanes();
            break;
        case Apres::rien:
            break;
        }
    }
    // Cleared so that a later save does not run the same action again.
    oublierActions();
    activerFenetrePrincipale(true);
    close();
}

void TOkBottomdlg1::CancelBtnClick() {
    oublierActions();
    activerFenetrePrincipale(true);
    // hide sends no close event, so FormClose does not run; this handler has already done its
    // work.
    hide();
}

// The close-box path does the same cleanup as Annuler.
void TOkBottomdlg1::FormClose() {
    oublierActions();
    activerFenetrePrincipale(true);
}

void TOkBottomdlg1::oublierActions() {
    p.etat.apres = Apres::rien;
}
