/*
 * Builds the modeless find dialog. It has a field capped at longueurMax characters, "Suivant" as
 * the default button, and a layout that fixes the window to its size hint. Each press of "Suivant"
 * copies the field into FindText and then emits suivant, so a receiver reads FindText. "Annuler"
 * closes the dialog, and the close deletes it.
 */
#include "dialoguerecherche.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDialogueRecherche::TDialogueRecherche(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Rechercher"));
    // Closing deletes the object, so any pointer kept to it must be dropped once it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    auto* etiquette = new QLabel(QStringLiteral("&Rechercher :"), this);
    Champ = new QLineEdit(this);
    Champ->setMaxLength(longueurMax);
    Champ->setMinimumWidth(200);
    etiquette->setBuddy(Champ);
    Suivant = new QPushButton(QStringLiteral("&Suivant"), this);
    Suivant->setDefault(true);
    Annuler = new QPushButton(QStringLiteral("Annuler"), this);

    auto* ligne = new QHBoxLayout;
    ligne->addWidget(etiquette);
    ligne->addWidget(Champ);
    auto* boutons = new QVBoxLayout;
    boutons->addWidget(Suivant);
    boutons->addWidget(Annuler);
    boutons->addStretch();
    auto* tout = new QHBoxLayout(this);
    tout->addLayout(ligne);
    tout->addLayout(boutons);
    tout->setSizeConstraint(QLayout::SetFixedSize);

    connect(Suivant, &QPushButton::clicked, this, [this] {
        // Written before the signal, so a slot connected to suivant reads the text present at this
        // press.
        FindText = Champ->text();
        emit suivant();
    });
    connect(Annuler, &QPushButton::clicked, this, &QDialog::close);
}
