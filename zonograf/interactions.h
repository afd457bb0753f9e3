// What the capture program asks of the desktop outside its own windows: message
// boxes, the web browser, the beep. Tests replace it to answer without blocking.
#pragma once

#include <QMessageBox>
#include <QString>

class QUrl;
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
    // Opens an address in the user's browser; the result is not examined.
    virtual void ouvrirUrl(const QUrl& adresse);
    virtual void bip();
    // Ends the program once the running handler has returned.
    virtual void terminer();

    // The application's error box: the error's message with a full stop added
    // when it does not end in one, under the program's title, critical icon.
    void erreur(QWidget* parent, const QString& messageErreur);
};

// The error box's text for an error's message.
QString messageAvecPoint(const QString& message);
