// The About box: the program's name and version, its authors and where to
// write to. Either address closes it, like OK.
#pragma once

#include "dialogue.h"

#include <QLabel>

class QFrame;

// A label that reports a click of the left button.
class EtiquetteCliquable : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class TAboutBox : public TDialogueSigillum {
    Q_OBJECT
public:
    explicit TAboutBox(Programme& programme);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* Image3;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Comments;
    QLabel* Label1;
    EtiquetteCliquable* Label3;
    QLabel* Label4;
    EtiquetteCliquable* Label2;
    QLabel* Copyright;
    QPushButton* OKButton;

public slots:
    void OKButtonClick();
    void Label3Click();

protected:
    void FormClose() override;

private:
    void creerImages();
    void creerTextes();
};
