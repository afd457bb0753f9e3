// Everything that asks the user through a platform dialog goes through this
// interface, so that tests can answer without blocking.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <optional>

class QWidget;

class Interactions {
public:
    virtual ~Interactions() = default;

    // A message box with one OK button.
    virtual void message(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                         const QString& texte);
    // A question box; returns the button pressed.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& titre,
                                                 const QString& texte,
                                                 QMessageBox::StandardButtons boutons);
    // The colour dialog; none when cancelled.
    virtual std::optional<QColor> couleur(QWidget* parent, const QColor& initiale);

    // The application's error box: the error's message with a full stop added
    // when it does not end in one, under the program's title, critical icon.
    void erreur(QWidget* parent, const QString& messageErreur);
};

// The message of the error box for an error's message.
QString messageAvecPoint(const QString& message);
