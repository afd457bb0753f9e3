// The find dialog: a search field with "Suivant" and "Annuler", modeless,
// searching downward with exact case. It exists only while it is open.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

class TDialogueRecherche : public QDialog {
    Q_OBJECT
public:
    // The longest text the search buffer holds.
    static constexpr int longueurMax = 255;

    explicit TDialogueRecherche(QWidget* parent);

    QLineEdit* Champ;
    QPushButton* Suivant;
    QPushButton* Annuler;

    // The search buffer: the field's text, written by each press of "Suivant".
    QString FindText;

signals:
    void suivant();
};
