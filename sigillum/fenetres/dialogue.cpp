/*
 * Implements the base dialog shared by the program's dialogs. The constructor fixes the size to
 * the wider of the planned width and the width the title needs. Esc goes through reject to
 * CancelBtnClick, and the close box goes through closeEvent to FormClose. On show, the dialog is
 * tied above the main window, its direct children are shifted once to centre them in any extra
 * width, and the dialog is centred on the primary screen.
 */
#include "dialogue.h"

#include "fenetreprincipale.h"
#include "programme.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

QPushButton* creerBouton(QWidget* parent, const QString& texte, const QRect& rect) {
    auto* b = new QPushButton(texte, parent);
    b->setGeometry(rect);
    b->setAutoDefault(false);
    return b;
}

// pixelSize() is -1 for a font sized in points, so qMax(13, …) gives at least 13 pixels. On top of
// the title's advance, 24 + 72 + 48 = 144 pixels are reserved.
int largeurPourTitre(const QString& titre) {
    QFont police = QApplication::font();
    police.setBold(true);
    police.setPixelSize(qMax(13, police.pixelSize() + 2));
    constexpr int icone = 24, boutons = 3 * 24, marges = 48;
    return QFontMetrics(police).horizontalAdvance(titre) + icone + boutons + marges;
}

TDialogueSigillum::TDialogueSigillum(Programme& programme, const QString& titre, int largeur,
                                     int hauteur)
    : p(programme), largeurPrevue(largeur) {
    setWindowTitle(titre);
    // If the title needs 400 pixels and the plan gives 300, the window is 400 wide, and showEvent
    // shifts each control by (400 - 300) / 2 = 50.
    setFixedSize(qMax(largeur, largeurPourTitre(titre)), hauteur);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

// QDialog runs reject on Esc. Routing it to CancelBtnClick means a dialog that keeps the empty
// default stays open.
void TDialogueSigillum::reject() {
    CancelBtnClick();
}

void TDialogueSigillum::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void garderAuDessus(QWidget* fenetre, QWidget* principale) {
    // The handles exist once the native windows do.
    fenetre->winId();
    principale->winId();
    fenetre->windowHandle()->setTransientParent(principale->windowHandle());
}

void TDialogueSigillum::showEvent(QShowEvent* event) {
    // Shown before the window is mapped: the window manager learns at once
    // that the dialog belongs above the main window.
    garderAuDessus(this, p.Form1);
    // The flag limits the shift to the first show; a dialog hidden and shown again would otherwise
    // move its controls once more each time.
    if (!centree) {
        centree = true;
        const int decalage = (width() - largeurPrevue) / 2;
        for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            w->move(w->x() + decalage, w->y());
    }
    // The move comes after the base show, and it centres the fixed rect on the available area,
    // which excludes panels and docks.
    QDialog::showEvent(event);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
}

void TDialogueSigillum::activerFenetrePrincipale(bool active) {
    p.Form1->setEnabled(active);
}
