// The print settings panel Pconfig: the current printer, the two margins and
// the enlargement, laid out as designed and scaled with the main window.
#pragma once

#include "controles.h"

class QGroupBox;
class QLineEdit;
class Conception;
namespace buttons {
class TBitBtnWithColor;
}

class TPanneauConfig : public TPanel {
    Q_OBJECT
public:
    // Its controls as designed go into `conception`, which scales them with
    // the main window's.
    TPanneauConfig(QWidget* parent, Conception& conception);

    QGroupBox* GBconfig;
    buttons::TBitBtnWithColor* BBimprimante;
    TLabel* Label6;
    TLabel* Label3;
    QLineEdit* Edit1;
    TLabel* Label4;
    QLineEdit* Edit2;
    TLabel* Label5;
    QLineEdit* Edit3;
    buttons::TBitBtnWithColor* BBok;
};
