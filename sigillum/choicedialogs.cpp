#include "choicedialogs.h"

#include "interactions.h"
#include "mainwindow.h"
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

TOKBottomDlg::TOKBottomDlg(Programme& programme)
    : TDialogueSigillum(programme, QStringLiteral("Sigillum"), 309, 196) {
    Bevel1 = creerCadre(this, QRect(24, 16, 257, 121));
    StaticText1 = creerTexte(this, QStringLiteral("Quelle fenêtre désirez-vous imprimer :"),
                             QRect(64, 32, 179, 17));
    CheckBox1 = new QCheckBox(QStringLiteral("Fenêtre de saisie"), this);
    CheckBox1->setGeometry(96, 64, 121, 17);
    CheckBox2 = new QCheckBox(QStringLiteral("Fenêtre du résultat"), this);
    CheckBox2->setGeometry(96, 88, 129, 17);
    OKBtn = creerBouton(this, QStringLiteral("OK"), QRect(15, 156, 122, 25));
    OKBtn->setDefault(true);
    OKBtn->setEnabled(false);
    CancelBtn = creerBouton(this, QStringLiteral("Annuler"), QRect(168, 156, 121, 25));
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, CheckBox1);
    setTabOrder(CheckBox1, CheckBox2);

    connect(CheckBox1, &QCheckBox::clicked, this, &TOKBottomDlg::CheckBox1Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &TOKBottomDlg::CheckBox2Click);
    connect(OKBtn, &QPushButton::clicked, this, &TOKBottomDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOKBottomDlg::CancelBtnClick);
}

void TOKBottomDlg::preparer(bool saisie, bool resultat) {
    CheckBox1->setEnabled(saisie);
    CheckBox2->setEnabled(resultat);
}

void TOKBottomDlg::CheckBox1Click() {
    verif();
}
void TOKBottomDlg::CheckBox2Click() {
    verif();
}

void TOKBottomDlg::verif() {
    OKBtn->setEnabled(CheckBox1->isChecked() || CheckBox2->isChecked());
}

void TOKBottomDlg::OKBtnClick() {
    TForm1* f = p.Form1;
    if (!p.interactions.imprimanteInstallee()) {
        p.interactions.erreur(this, QStringLiteral("Aucune imprimante n'est installée"));
        return;
    }
    if (p.interactions.dialogueImpression(this, f->imprimante())) {
        // On a failure the error has been shown and the dialog stays open.
        if (CheckBox1->isChecked() && !f->imprimerPane(f->Saisie))
            return;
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
    : TDialogueSigillum(programme, QStringLiteral("Sigillum - Enregistrer"), 314, 180) {
    Bevel1 = creerCadre(this, QRect(24, 16, 265, 113));
    StaticText1 = creerTexte(this, QStringLiteral("Quelle fenêtre désirez-vous enregistrer ?"),
                             QRect(64, 32, 193, 17));
    RadioButton1 = new QRadioButton(QStringLiteral("Fenêtre de saisie"), this);
    RadioButton1->setGeometry(96, 64, 105, 25);
    RadioButton2 = new QRadioButton(QStringLiteral("Fenêtre du résultat"), this);
    RadioButton2->setGeometry(96, 88, 113, 25);
    OKBtn = creerBouton(this, QStringLiteral("OK"), QRect(23, 140, 114, 25));
    OKBtn->setDefault(true);
    CancelBtn = creerBouton(this, QStringLiteral("Annuler"), QRect(176, 140, 113, 25));
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);

    connect(RadioButton1, &QRadioButton::clicked, this, &TOkBottomdlg1::RadioButton1Click);
    connect(RadioButton2, &QRadioButton::clicked, this, &TOkBottomdlg1::RadioButton2Click);
    connect(OKBtn, &QPushButton::clicked, this, &TOkBottomdlg1::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TOkBottomdlg1::CancelBtnClick);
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
    OKBtn->setEnabled(false);
}

void TOkBottomdlg1::RadioButton1Click() {
    verif();
}
void TOkBottomdlg1::RadioButton2Click() {
    verif();
}

void TOkBottomdlg1::verif() {
    OKBtn->setEnabled(RadioButton1->isChecked() || RadioButton2->isChecked());
}

void TOkBottomdlg1::OKBtnClick() {
    TForm1* f = p.Form1;
    if (const std::optional<QString> nom = f->choisirNomEnregistrement()) {
        // A failing step shows its error and stops: the dialog stays open and
        // no pending action runs.
        if (!f->ecrireFichier(RadioButton1->isChecked() ? f->Saisie : f->Resultat, *nom))
            return;
        if (p.etat.ouvrirapres && !f->lireFichier(f->nomOuverture()))
            return;
        if (p.etat.quitterapres)
            p.interactions.terminer();
        if (p.etat.nouveauapres)
            f->viderPanes();
    }
    oublierActions();
    activerFenetrePrincipale(true);
    close();
}

void TOkBottomdlg1::CancelBtnClick() {
    oublierActions();
    activerFenetrePrincipale(true);
    hide();
}

void TOkBottomdlg1::FormClose() {
    oublierActions();
    activerFenetrePrincipale(true);
}

void TOkBottomdlg1::oublierActions() {
    p.etat.ouvrirapres = false;
    p.etat.nouveauapres = false;
    p.etat.quitterapres = false;
}
