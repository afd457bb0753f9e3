// The three dialogs of the cipher commands: mode and password, confirmation,
// and the password asked for decryption. They are shown without a modal loop
// while the main window is disabled; every way out enables it again.
#pragma once

#include "dialogue.h"

class Programme;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// A password field: at most 10 characters, each with a single Windows-1252
// code, shown as "*".
QLineEdit* creerChampMotDePasse(QWidget* parent, const QRect& rect);

class TPasswordDlg : public TDialogueSigillum {
    Q_OBJECT
public:
    explicit TPasswordDlg(Programme& programme);

    QGroupBox* RadioGroup1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Selected mode without password, field emptied and disabled, OK enabled.
    void etatSansMotDePasse();
    // The state at the start of an encryption: OK enabled, no password.
    void preparer();

public slots:
    void RadioButton1Click();
    void RadioButton2Click();
    void PasswordChange();
    void OKBtnClick();
    void CancelBtnClick() override;

protected:
    void FormClose() override;

private:
    void fondChamp(QPalette::ColorRole role);
    void crypter();
};

// Confirmation (TPasswordDlg2) and decryption password (TPasswordDlg1) share
// their controls.
class TDialogueMotDePasse : public TDialogueSigillum {
    Q_OBJECT
public:
    TDialogueMotDePasse(Programme& programme, const QString& libelle, int largeurLibelle);

    QLabel* Label1;
    QLineEdit* Password;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    void PasswordChange();
    virtual void OKBtnClick() = 0;
};

class TPasswordDlg1 : public TDialogueMotDePasse {
    Q_OBJECT
public:
    explicit TPasswordDlg1(Programme& programme);

public slots:
    void OKBtnClick() override;
    void CancelBtnClick() override;

protected:
    void FormClose() override;

private:
    // A refused password: the message, the field emptied, another try.
    void refuserCode();
};

class TPasswordDlg2 : public TDialogueMotDePasse {
    Q_OBJECT
public:
    explicit TPasswordDlg2(Programme& programme);

public slots:
    void OKBtnClick() override;
    void CancelBtnClick() override;

protected:
    void FormClose() override;
};
