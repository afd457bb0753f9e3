// The capture program's forms and the values they share. The forms are
// created once at start, main window first, and live until the program ends.
#pragma once

#include "capteur.h"
#include "etatcapture.h"

#include <QImage>
#include <QObject>

#include <functional>
#include <memory>

class Interactions;
class TForm1;
class TForm2;

class Programme : public QObject {
    Q_OBJECT
public:
    // With `capture`, a capture starts at once (the window is not shown first).
    Programme(Interactions& interactions, std::unique_ptr<CapteurEcran> capteur,
              bool capture = false);
    ~Programme() override;

    Interactions& interactions;
    EtatCapture capture;
    ReglagesImpression reglages;
    // The pause before a grab and before the zone is shown, in milliseconds.
    int pause = 200;
    // True from a command that grabs the screen until its window is shown:
    // the icon's clicks are ignored meanwhile.
    bool occupe = false;

    TForm1* Form1 = nullptr;
    TForm2* Form2 = nullptr;

    // Grabs every screen, puts the picture of the screen under the pointer
    // onto the clipboard, then calls `suite` with the pictures (that one the
    // clipboard's); on failure shows the error box and calls `echec`.
    void captureecran(std::function<void(const ImagesEcrans&)> suite, std::function<void()> echec);
    // Lets the grabber and the frozen screen get ready for a grab that comes
    // after a pause.
    void preparerCapture();
    // Puts an image on the clipboard; false (error box shown) when the
    // clipboard does not hold it afterwards.
    bool versPressePapiers(const QImage& image);

private:
    void captureRecue(const ImagesEcrans& images);
    void captureRatee(const QString& message);

    std::unique_ptr<CapteurEcran> capteur;
    std::function<void(const ImagesEcrans&)> suiteCapture;
    std::function<void()> echecCapture;
    std::unique_ptr<TForm1> form1;
    std::unique_ptr<TForm2> form2;
};

// Whether the clipboard holds an image ("holds a bitmap").
bool pressePapiersAUneImage();

// Application-wide settings made once before any window exists: names,
// French translation of Qt's own texts, Qt's own dialogs, no quit when the
// last window is hidden.
void preparerApplication();
