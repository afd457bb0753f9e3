// The two choice dialogs of the file commands: which panes to print, which
// pane to save. Both are shown without a modal loop while the main window is
// disabled.
#pragma once

#include "dialogue.h"

class QAbstractButton;
class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;

// Where the controls shared by both choice dialogs go.
struct PlanChoix {
    QString titre;
    QSize client;
    QString question;
    QRect cadre, texte, ok, annuler;
};

// A question in a frame, two choices below it, OK (default, enabled once a
// choice is made) and Annuler.
class TDialogueChoix : public TDialogueSigillum {
    Q_OBJECT
public:
    TDialogueChoix(Programme& programme, const PlanChoix& plan);

    QFrame* Bevel1;
    QLabel* StaticText1;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

public slots:
    virtual void OKBtnClick() = 0;

protected:
    // Puts the two choices in the tab order after the buttons and the text.
    void ajouterChoix(QAbstractButton* choix1, QAbstractButton* choix2);
    // OK is enabled when a choice is made.
    void verif();

private:
    QAbstractButton* choix[2] = {};
};

// Print choice: one box a pane; the ticks and OK's state are kept from one
// use to the next.
class TOKBottomDlg : public TDialogueChoix {
    Q_OBJECT
public:
    explicit TOKBottomDlg(Programme& programme);

    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;

    // Enables each box after whether its pane holds text.
    void preparer(bool saisie, bool resultat);

public slots:
    void CheckBox1Click() { verif(); }
    void CheckBox2Click() { verif(); }
    void OKBtnClick() override;
    void CancelBtnClick() override;

protected:
    void FormClose() override;
};

// Save choice: one radio button a pane, both unchecked at each use.
class TOkBottomdlg1 : public TDialogueChoix {
    Q_OBJECT
public:
    explicit TOkBottomdlg1(Programme& programme);

    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;

    // Enables each button after whether its pane holds text, unchecks both and
    // disables OK.
    void preparer(bool saisie, bool resultat);

public slots:
    void RadioButton1Click() { verif(); }
    void RadioButton2Click() { verif(); }
    void OKBtnClick() override;
    void CancelBtnClick() override;

protected:
    void FormClose() override;

private:
    void oublierActions();
};
