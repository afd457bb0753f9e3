// The two choice dialogs of the file commands: which panes to print, which
// pane to save. Both are shown without a modal loop while the main window is
// disabled.
#pragma once

#include "dialogue.h"

class QCheckBox;
class QFrame;
class QLabel;
class QRadioButton;

// Print choice: one box a pane; the ticks and OK's state are kept from one
// use to the next.
class TOKBottomDlg : public TDialogueSigillum {
    Q_OBJECT
public:
    explicit TOKBottomDlg(Programme& programme);

    QFrame* Bevel1;
    QLabel* StaticText1;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Enables each box after whether its pane holds text.
    void preparer(bool saisie, bool resultat);

public slots:
    void CheckBox1Click();
    void CheckBox2Click();
    void OKBtnClick();
    void CancelBtnClick() override;

protected:
    void FormClose() override;

private:
    void verif();
};

// Save choice: one radio button a pane, both unchecked at each use.
class TOkBottomdlg1 : public TDialogueSigillum {
    Q_OBJECT
public:
    explicit TOkBottomdlg1(Programme& programme);

    QFrame* Bevel1;
    QLabel* StaticText1;
    QRadioButton* RadioButton1;
    QRadioButton* RadioButton2;
    QPushButton* OKBtn;
    QPushButton* CancelBtn;

    // Enables each button after whether its pane holds text, unchecks both and
    // disables OK.
    void preparer(bool saisie, bool resultat);

public slots:
    void RadioButton1Click();
    void RadioButton2Click();
    void OKBtnClick();
    void CancelBtnClick() override;

protected:
    void FormClose() override;

private:
    void verif();
    void oublierActions();
};
