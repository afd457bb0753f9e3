/*
 * Runs the password steps of the encrypt and decrypt commands on the main window's panes.
 * TPasswordDlg picks encryption without a password, which uses chiffrement's default one, or with
 * a typed one. Its OK hides it and, for a typed password not yet confirmed, shows TPasswordDlg2. A
 * matching OK there sets p.etat.confirme and calls TPasswordDlg's OK again, which then reaches
 * crypter. TPasswordDlg1 takes the decryption password and runs the decryption with the gauge,
 * keeping itself for another try when the code is refused. Each field comes from
 * creerChampMotDePasse, showing stars and admitting only text that panetext::motDePasse converts.
 */
#include "motsdepasse.h"

#include "chiffrement.h"
#include "cipher.h"
#include "fenetreprincipale.h"
#include "interactions.h"
#include "jauge.h"
#include "occupation.h"
#include "panetext.h"
#include "programme.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QValidator>
#include <new>

namespace {

const QString titreProgramme = QStringLiteral("Sigillum");

// Refuses, as they are typed, characters without a Windows-1252 code.
class ValidateurMotDePasse : public QValidator {
public:
    using QValidator::QValidator;
    // The whole text is checked at each edit, so a paste holding one such character is refused
    // whole and the field keeps its previous text.
    State validate(QString& texte, int&) const override {
        return panetext::motDePasse(texte) ? Acceptable : Invalid;
    }
};

// Shows "*" for each character of a password field.
class StyleMotDePasse : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* retour) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, retour);
    }
};

QStyle* styleMotDePasse() {
    // Built on the first call and shared by every password field; the application object owns it,
    // since setStyle does not take ownership of the style.
    static StyleMotDePasse* style = [] {
        auto* s = new StyleMotDePasse;
        s->setParent(qApp);
        return s;
    }();
    return style;
}

// Gives a field, for screen readers, the name of the text that labels it
// (without its final colon).
void nommerPar(QWidget* champ, const QString& libelle) {
    // For example, "Avec un mot de passe de votre choix :" gives "Avec un mot de passe de votre
    // choix": the second trim drops the space left before the colon.
    QString nom = libelle.trimmed();
    if (nom.endsWith(QLatin1Char(':'))) {
        nom.chop(1);
        nom = nom.trimmed();
    }
    champ->setAccessibleName(nom);
}

} // namespace

QLineEdit* creerChampMotDePasse(QWidget* parent, const QRect& rect) {
    auto* champ = new QLineEdit(parent);
    champ->setGeometry(rect);
    champ->setMaxLength(static_cast<int>(cipher::longueurmax));
    champ->setEchoMode(QLineEdit::Password);
    champ->setStyle(styleMotDePasse());
    champ->setValidator(new ValidateurMotDePasse(champ));
    return champ;
}

// ---------------------------------------------------------------------------

TPasswordDlg::TPasswordDlg(Programme& programme)
    : TDialogueSigillum(programme, QStringLiteral("Demande de mot de passe"), 266, 140) {
    RadioGroup1 = new QGroupBox(QStringLiteral("Mode de cryptage :"), this);
    RadioGroup1->setGeometry(16, 8, 233, 97);
    RadioButton1 = new QRadioButton(QStringLiteral("Sans mot de passe"), this);
    RadioButton1->setGeometry(24, 32, 201, 17);
    RadioButton1->setChecked(true);
    RadioButton2 = new QRadioButton(QStringLiteral("Avec un mot de passe de votre choix :"), this);
    RadioButton2->setGeometry(24, 56, 201, 17);
    // Sized to its text, which the window font may make wider than planned.
    RadioButton2->resize(RadioButton2->sizeHint().expandedTo(RadioButton2->size()));
    Password = creerChampMotDePasse(this, QRect(24, 75, 217, 21));
    nommerPar(Password, RadioButton2->text());
    OKBtn = creerBouton(this, QStringLiteral("OK"), QRect(38, 107, 83, 25));
    OKBtn->setDefault(true);
    CancelBtn = creerBouton(this, QStringLiteral("Annuler"), QRect(142, 107, 83, 25));

    // Tab runs from the field to OK and Cancel, then to the two radio buttons.
    setTabOrder(Password, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    setTabOrder(CancelBtn, RadioButton1);
    setTabOrder(RadioButton1, RadioButton2);

    // A radio button's handler runs only when it becomes selected.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton1Click();
    });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            RadioButton2Click();
    });
    connect(Password, &QLineEdit::textChanged, this, &TPasswordDlg::PasswordChange);
    connect(OKBtn, &QPushButton::clicked, this, &TPasswordDlg::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TPasswordDlg::CancelBtnClick);
    // The dialog opens in the no-password state: field disabled, in the button colour and empty,
    // with OK enabled.
    etatSansMotDePasse();
}

// Sets the field's Base colour to the dialog's own colour of the given role, in all three palette
// groups so that a disabled field shows it too. Button makes an unused field look inert; Base
// restores an ordinary field.
void TPasswordDlg::fondChamp(QPalette::ColorRole role) {
    QPalette pal = Password->palette();
    const QColor fond = palette().color(role);
    for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(groupe, QPalette::Base, fond);
    Password->setPalette(pal);
}

void TPasswordDlg::RadioButton1Click() {
    fondChamp(QPalette::Button);
    Password->setEnabled(false);
    Password->clear();
    OKBtn->setEnabled(true);
}

void TPasswordDlg::RadioButton2Click() {
    Password->setEnabled(true);
    Password->clear();
    fondChamp(QPalette::Base);
    // OK waits for a typed password; PasswordChange applies that rule to the field just emptied.
    OKBtn->setEnabled(false);
    PasswordChange();
    // The mode chosen, the password is typed next. Queued: a radio button
    // chosen with an arrow key takes the focus once it has been selected.
    QMetaObject::invokeMethod(
        Password,
        [this] {
            if (RadioButton2->isChecked() && Password->isEnabled())
                Password->setFocus();
        },
        Qt::QueuedConnection);
}

void TPasswordDlg::PasswordChange() {
    // In the no-password mode OK stays enabled whatever the field holds.
    if (RadioButton2->isChecked())
        OKBtn->setEnabled(!Password->text().isEmpty());
}

void TPasswordDlg::etatSansMotDePasse() {
    RadioButton1->setChecked(true); // runs RadioButton1Click when it changes
    // Called as well for the case where it was already checked and no toggle fires. If it did
    // change, the handler runs twice, which gives the same state.
    RadioButton1Click();
}

void TPasswordDlg::OKBtnClick() {
    // Hidden first, so that it is not in front of the confirmation dialog or the run.
    hide();
    // A typed password is confirmed once: TPasswordDlg2's matching OK sets p.etat.confirme and
    // calls this method again, which then goes on to crypter.
    if (RadioButton2->isChecked() && !p.etat.confirme) {
        p.PasswordDlg2->show();
        return;
    }
    crypter();
}

void TPasswordDlg::preparer() {
    OKBtn->setEnabled(true);
    etatSansMotDePasse();
    Password->clear();
}

void TPasswordDlg::crypter() {
    TForm1* f = p.Form1;
    // Emptied before the run, so that a failed run leaves no earlier result behind.
    f->ecrireResultat(QString());
    activerFenetrePrincipale(true);
    f->montrerProgression(0);
    const QByteArray motdepasse =
        RadioButton1->isChecked() ? chiffrement::motDePasseDefaut()
                                  : panetext::motDePasse(Password->text()).value_or(QByteArray());
    bool manque = false;
    try {
        CurseurOccupe occupe;
        JaugeProgression jauge(*f, JaugeProgression::Mode::Cryptage);
        // The result pane is written only once crypter has returned, so a bad_alloc leaves it as
        // emptied above.
        f->ecrireResultat(chiffrement::crypter(f->codesSaisie(), motdepasse, &jauge));
    } catch (const std::bad_alloc&) {
        manque = true; // the input pane is whole, the result pane stays empty
    }
    // Back to the no-password state whether the run succeeded or not, before any message is shown.
    etatSansMotDePasse();
    f->cacherProgression();
    if (manque) {
        f->signalerManqueMemoire();
        return;
    }
    p.interactions.message(f, QMessageBox::Information, titreProgramme,
                           QStringLiteral("Cryptage terminé"));
}

void TPasswordDlg::CancelBtnClick() {
    etatSansMotDePasse();
    activerFenetrePrincipale(true);
    close();
}

// The same reset as Cancel, without a call to close.
void TPasswordDlg::FormClose() {
    etatSansMotDePasse();
    activerFenetrePrincipale(true);
}

// ---------------------------------------------------------------------------

TDialogueMotDePasse::TDialogueMotDePasse(Programme& programme, const QString& libelle,
                                         int largeurLibelle)
    : TDialogueSigillum(programme, QStringLiteral("Mot de passe"), 233, 93) {
    Label1 = new QLabel(libelle, this);
    Label1->move(8, 9);
    Label1->adjustSize(); // a label takes the width of its text
    // No narrower than largeurLibelle, for example 169 for the confirmation prompt and 142 for the
    // decryption one, whatever the text's own width.
    Label1->setMinimumWidth(largeurLibelle);
    Password = creerChampMotDePasse(this, QRect(8, 27, 217, 21));
    Label1->setBuddy(Password);
    nommerPar(Password, libelle);
    OKBtn = creerBouton(this, QStringLiteral("OK"), QRect(70, 59, 75, 25));
    OKBtn->setDefault(true);
    // OK stays off until something is typed.
    OKBtn->setEnabled(false);
    CancelBtn = creerBouton(this, QStringLiteral("Annuler"), QRect(150, 59, 75, 25));
    setTabOrder(Password, OKBtn);
    setTabOrder(OKBtn, CancelBtn);
    connect(Password, &QLineEdit::textChanged, this, &TDialogueMotDePasse::PasswordChange);
    connect(OKBtn, &QPushButton::clicked, this, &TDialogueMotDePasse::OKBtnClick);
    connect(CancelBtn, &QPushButton::clicked, this, &TDialogueMotDePasse::CancelBtnClick);
}

void TDialogueMotDePasse::PasswordChange() {
    OKBtn->setEnabled(!Password->text().isEmpty());
}

// ---------------------------------------------------------------------------

TPasswordDlg2::TPasswordDlg2(Programme& programme)
    : TDialogueMotDePasse(programme, QStringLiteral("Veuillez confirmer ce mot de passe :"), 169) {}

void TPasswordDlg2::OKBtnClick() {
    activerFenetrePrincipale(true);
    hide();
    TPasswordDlg* choix = p.PasswordDlg;
    // TPasswordDlg was only hidden, so its field still holds the password to confirm, which
    // crypter reads from it once confirmed.
    if (Password->text() == choix->Password->text()) {
        Password->clear();
        p.etat.confirme = true;
        // With confirme set, this call goes straight to crypter.
        choix->OKBtnClick();
        return;
    }
    // On a mismatch the command ends: the choice dialog goes back to the no-password mode and both
    // fields are emptied.
    choix->etatSansMotDePasse();
    p.etat.confirme = false;
    p.interactions.message(p.Form1, QMessageBox::Warning, QStringLiteral("Erreur de cryptage"),
                           QStringLiteral("Vos 2 codes ne correspondent pas.Opération annulée"));
    choix->Password->clear();
    Password->clear();
}

// Both fields are emptied and the choice dialog is reset, so no encryption starts.
void TPasswordDlg2::CancelBtnClick() {
    activerFenetrePrincipale(true);
    p.PasswordDlg->Password->clear();
    Password->clear();
    hide();
    p.PasswordDlg->etatSansMotDePasse();
}

void TPasswordDlg2::FormClose() {
    activerFenetrePrincipale(true);
}

// ---------------------------------------------------------------------------

TPasswordDlg1::TPasswordDlg1(Programme& programme)
    : TDialogueMotDePasse(programme, QStringLiteral("Veuillez saisir le mot de passe:"), 142) {}

void TPasswordDlg1::OKBtnClick() {
    TForm1* f = p.Form1;
    // Emptied first: the result pane is written below only when the password is accepted.
    f->ecrireResultat(QString());
    activerFenetrePrincipale(true);
    const QByteArray motdepasse = panetext::motDePasse(Password->text()).value_or(QByteArray());
    chiffrement::Resultat r{cipher::Statut::pascrypte, QString()};
    try {
        CurseurOccupe occupe;
        // The input is put in upper case before its codes are read.
        f->majusculesSaisie();
        // Runs when the cipher reports a valid header: the gauge is shown at 1, OK is disabled and
        // this dialog is hidden.
        JaugeProgression jauge(*f, JaugeProgression::Mode::Decryptage, [this, f] {
            f->montrerProgression(1);
            OKBtn->setEnabled(false);
            hide();
        });
        r = chiffrement::decrypter(f->codesSaisie(), motdepasse, &jauge);
        if (r.statut == cipher::Statut::accepte)
            f->ecrireResultat(r.texte);
    } catch (const std::bad_alloc&) {
        // Each pane is whole: a pane is replaced at once or not at all.
        close();
        // The gauge may already have been shown by the header callback.
        f->cacherProgression();
        f->signalerManqueMemoire();
        return;
    }
    switch (r.statut) {
    // A wrong code keeps the dialog for another try.
    case cipher::Statut::codeincorrect:
        refuserCode();
        return;
    case cipher::Statut::pascrypte:
        close();
        f->cacherProgression(); // shown only once the header was read
        f->signalerPasCrypte();
        return;
    case cipher::Statut::accepte:
        f->cacherProgression();
        Password->clear();
        p.interactions.message(f, QMessageBox::Information, titreProgramme,
                               QStringLiteral("Décryptage terminé"));
        // A count of unreadable codes above zero is reported after the completion message,
        // together with its line.
        if (r.illisibles > 0)
            f->signalerDommages(r.illisibles, r.ligne);
        return;
    }
}

void TPasswordDlg1::refuserCode() {
    // Over the dialog that asked, which is in front again for another try.
    p.interactions.message(this, QMessageBox::Warning, QStringLiteral("Erreur"),
                           QStringLiteral("Ce code est incorrect. Veuillez le saisir à nouveau"));
    Password->clear();
    // Passes false to activerFenetrePrincipale while the dialog waits for another try. It then
    // brings the dialog to the front with the focus in its emptied field.
    activerFenetrePrincipale(false);
    raise();
    activateWindow();
    Password->setFocus();
}

void TPasswordDlg1::CancelBtnClick() {
    activerFenetrePrincipale(true);
    Password->clear();
    OKBtn->setEnabled(false);
    close();
}

// The same reset as Cancel, without a call to close.
void TPasswordDlg1::FormClose() {
    Password->clear();
    OKBtn->setEnabled(false);
    activerFenetrePrincipale(true);
}
