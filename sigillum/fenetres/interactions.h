// Everything that asks the user through a platform dialog goes through this
// interface, so that tests can answer without blocking.
#pragma once

#include <QColor>
#include <QMessageBox>
#include <QString>
#include <optional>

class QPrinter;
class QWidget;

class Interactions {
public:
    virtual ~Interactions() = default;

    // A message box with one OK button.
    virtual void message(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                         const QString& texte);
    // A question box; returns the button pressed. Esc and the close box
    // answer Cancel, also when no Cancel button is shown.
    virtual QMessageBox::StandardButton question(QWidget* parent, const QString& titre,
                                                 const QString& texte,
                                                 QMessageBox::StandardButtons boutons);
    // The colour dialog; none when cancelled.
    virtual std::optional<QColor> couleur(QWidget* parent, const QColor& initiale);

    // A message box without an owner window: the program's windows stay
    // usable while it is up; it is kept above principale; returns when it is
    // closed.
    virtual void messageSansProprietaire(QWidget* principale, QMessageBox::Icon icone,
                                         const QString& titre, const QString& texte);
    // The file dialogs; each proposes a name and returns the one chosen,
    // none when cancelled.
    virtual std::optional<QString> nomOuverture(QWidget* parent, const QString& propose);
    virtual std::optional<QString> nomEnregistrement(QWidget* parent, const QString& propose);
    // Whether a printer is installed.
    virtual bool imprimanteInstallee();
    // The print dialog on the printer kept for the run; true when confirmed.
    virtual bool dialogueImpression(QWidget* parent, QPrinter& imprimante);
    // Called before each print job; the printer as the dialog left it.
    virtual void preparerTravail(QPrinter&) {}
    // Ends the program once the running handler has returned; only the first
    // call counts.
    virtual void terminer();

    // The application's error box: the error's message with a full stop added
    // when it does not end in one, under the program's title, critical icon.
    void erreur(QWidget* parent, const QString& messageErreur);

private:
    bool finDemandee = false;
};

// The message of the error box for an error's message.
QString messageAvecPoint(const QString& message);
