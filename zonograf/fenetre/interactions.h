// What the capture program asks of the desktop outside its own windows: message
// boxes, the web browser, the beep. Tests replace it to answer without blocking.
#pragma once

#include <QMessageBox>
#include <QString>

#include <memory>

class QPrintDialog;
class QPrinter;
class QUrl;
class QWidget;

// The save dialog's state, kept from one use to the next: the proposed name
// and the filter entry (1: JPEG, 2: BMP).
struct DialogueEnregistrement {
    QString nom;
    int filtre = 1;
};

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
    // The save dialog with the two image filters; true when a name was chosen
    // (then in dialogue.nom, with the entry chosen in dialogue.filtre).
    virtual bool enregistrerSous(QWidget* parent, DialogueEnregistrement& dialogue);
    // The system's default printer; none when there is no printer.
    virtual std::unique_ptr<QPrinter> imprimanteParDefaut();
    // Whether the printer is still there (it may be removed meanwhile).
    virtual bool imprimanteDisponible(const QPrinter& imprimante);
    // The platform's printer set-up dialog on the current printer; what it
    // returns is not examined (a cancelled dialog changes nothing).
    virtual void reglageImprimante(QWidget* parent, QPrinter& imprimante);
    // Called before each print job with the printer as set up.
    virtual void preparerTravail(QPrinter&) {}
    // Opens an address in the user's browser; the result is not examined.
    virtual void ouvrirUrl(const QUrl& adresse);
    virtual void bip();
    // Ends the program once the running handler has returned.
    virtual void terminer();

    // The application's error box: the error's message with a full stop added
    // when it does not end in one, under the program's title, critical icon.
    void erreur(QWidget* parent, const QString& messageErreur);
};

// Qt's print dialog made the printer's set-up dialog: its title and its
// button say what it does.
void preparerReglageImprimante(QPrintDialog& dialogue);

// The error box's text for an error's message.
QString messageAvecPoint(const QString& message);
