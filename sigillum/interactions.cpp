#include "interactions.h"

#include <QApplication>
#include <QColorDialog>

void Interactions::message(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                           const QString& texte) {
    QMessageBox boite(icone, titre, texte, QMessageBox::Ok, parent);
    boite.exec();
}

QMessageBox::StandardButton Interactions::question(QWidget* parent, const QString& titre,
                                                   const QString& texte,
                                                   QMessageBox::StandardButtons boutons) {
    QMessageBox boite(QMessageBox::Question, titre, texte, boutons, parent);
    // The first button is the default one.
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (boutons.testFlag(b)) {
            boite.setDefaultButton(b);
            break;
        }
    return static_cast<QMessageBox::StandardButton>(boite.exec());
}

std::optional<QColor> Interactions::couleur(QWidget* parent, const QColor& initiale) {
    const QColor c = QColorDialog::getColor(initiale, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

QString messageAvecPoint(const QString& message) {
    // A full stop is added when the last character sorts after '.', as
    // letters and digits do.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void Interactions::erreur(QWidget* parent, const QString& messageErreur) {
    message(parent, QMessageBox::Critical, QApplication::applicationDisplayName(),
            messageAvecPoint(messageErreur));
}
