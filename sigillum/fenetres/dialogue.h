// The base of the program's own dialogs.
#pragma once

#include <QDialog>

class Programme;
class QPushButton;

// A dialog of the program: fixed size, centred on the screen when shown, Esc
// runs its cancel handler and the close box its close handler.
class TDialogueSigillum : public QDialog {
    Q_OBJECT
public:
    TDialogueSigillum(Programme& programme, const QString& titre, int largeur, int hauteur);

public slots:
    // Esc runs it; a dialog without a cancel button ignores Esc.
    virtual void CancelBtnClick() {}

protected:
    virtual void FormClose() = 0;
    void reject() override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void activerFenetrePrincipale(bool active);

    Programme& p;

private:
    // The width the controls were placed for; a wider window (for its title)
    // shows them centred.
    int largeurPrevue;
    bool centree = false;
};

// The narrowest window whose title the window manager shows whole: the
// title in a bold face a little larger than the window font, with room for
// the window's icon and its three buttons.
int largeurPourTitre(const QString& titre);

// Keeps a window without a parent widget above the main window: the window
// manager never buries it under the main window, which stays free to be
// disabled on its own.
void garderAuDessus(QWidget* fenetre, QWidget* principale);

// A push button of a dialog: Enter presses it only when it is the default one.
QPushButton* creerBouton(QWidget* parent, const QString& texte, const QRect& rect);
