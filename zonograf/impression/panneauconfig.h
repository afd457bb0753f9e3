// The print settings panel Pconfig: the current printer, the two margins and
// the enlargement, laid out as designed and scaled with the main window.
#pragma once

#include "controles.h"

class QGroupBox;
class QLineEdit;
struct Echelle;
namespace buttons {
class TBitBtnWithColor;
}

class TPanneauConfig : public TPanel {
    Q_OBJECT
public:
    TPanneauConfig(QWidget* parent, const Echelle& echelle);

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
