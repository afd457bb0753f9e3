// The screen grabber: takes a picture of every screen of the desktop, each in
// its own device pixels, and answers by signal, at once or later (a desktop
// portal answers asynchronously). One request at a time; every request gets
// one answer.
#pragma once

#include <QImage>
#include <QObject>
#include <QString>
#include <QVector>

#include <memory>

// One screen's frozen picture: the screen, by its name (QScreen::name()), and
// its picture in that screen's device pixels, at a device-pixel ratio of 1.
struct ImageEcran {
    QString ecran;
    QImage image;
};
using ImagesEcrans = QVector<ImageEcran>;

// The picture of the screen of that name; a null image when there is none.
QImage imageDe(const ImagesEcrans& images, const QString& ecran);

class CapteurEcran : public QObject {
    Q_OBJECT
public:
    // Starts a grab; capture() or echec() follows, possibly before it returns.
    virtual void capturer() = 0;
    // A grab is coming soon (after "Capture"'s pause): what can be made
    // ready before it may be.
    virtual void preparer() {}

signals:
    // A picture for each screen the grabber could read.
    void capture(const ImagesEcrans& images);
    // message: what failed, in French, for the error box.
    void echec(const QString& message);
};

// The grabber for this platform: the X server's own on X11; on Wayland the
// compositor's screen copy where it offers one, else KWin's screenshots where
// KWin offers them, else the desktop portal's; Qt's screen grab elsewhere.
// ZONOGRAF_CAPTEUR forces one for tests: "x11", "screencopy" (every grab
// fails where the compositor offers none), "kwin" (likewise where KWin
// refuses), "portail", "qt",
// "fixe" (a fixed test pattern for every screen), "fixe:<image file>" (the
// desktop in device pixels, each screen cut from it), or "panne" (every grab
// fails).
std::unique_ptr<CapteurEcran> creerCapteur();

// The primary screen's rectangle in device pixels.
QRect ecranPrincipalPixels();
