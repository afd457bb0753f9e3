#include "dialogue.h"

#include "mainwindow.h"
#include "programme.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

QPushButton* creerBouton(QWidget* parent, const QString& texte, const QRect& rect) {
    auto* b = new QPushButton(texte, parent);
    b->setGeometry(rect);
    b->setAutoDefault(false);
    return b;
}

TDialogueSigillum::TDialogueSigillum(Programme& programme, const QString& titre, int largeur,
                                     int hauteur)
    : p(programme) {
    setWindowTitle(titre);
    setFixedSize(largeur, hauteur);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

void TDialogueSigillum::reject() {
    CancelBtnClick();
}

void TDialogueSigillum::closeEvent(QCloseEvent* event) {
    FormClose();
    event->accept();
}

void TDialogueSigillum::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
}

void TDialogueSigillum::activerFenetrePrincipale(bool active) {
    p.Form1->setEnabled(active);
}
