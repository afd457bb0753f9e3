// The grab through the compositor's own copy of an output (the wlroots screen
// copy protocol, offered by sway, Hyprland, river, Wayfire...): the output of
// the primary screen copied into a buffer shared with the compositor, the
// pointer left out. Much faster than the desktop portal, which goes through a
// PNG file, and without the pointer that the portal draws into its image.
//
// It keeps a connection of its own to the compositor: Qt 6.4 gives its own
// only through its private platform headers, reads it in a thread of its own
// and dispatches it where we would not be woken; a connection of our own is
// read by a socket notifier of the event loop, so that a grab answers later,
// as the portal's does, without blocking the program. The price is finding
// the primary screen's output again among the compositor's, by name or place.
#pragma once

#include "capteur.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What Qt knows of the primary screen: its output is found by name, else by
// place, and the image is brought to its device pixels.
struct EcranVise {
    QString nom;
    QPoint position;
    QSize pixels;
};
EcranVise ecranViseDeQt();

// What the compositor told of one of its outputs.
struct SortieAnnoncee {
    QString nom;
    QPoint position;
    int transformation = 0; // wl_output's transform, 0 to 7
};

// The output showing the screen: the one of its name, else the one at its
// place, else the first; -1 when there is none.
int sortieDeLEcran(const std::vector<SortieAnnoncee>& sorties, const EcranVise& ecran);

// Qt's format for a shared-memory pixel format of the compositor (wl_shm's
// codes), and the bits of a pixel that hold alpha or nothing: a screen is
// opaque, and Qt's RGB formats expect those bits set. Format_Invalid for a
// format this program does not read.
struct FormatPixels {
    QImage::Format format = QImage::Format_Invalid;
    quint32 opaque = 0;
};
FormatPixels formatDePixels(uint32_t formatShm);

// The output as the user sees it, from the compositor's copy: the rows put
// back in order when they came bottom first (`inversee`), the output's
// transform (wl_output's, 0 to 7) undone, in RGB32, at `pixels` device pixels
// when that differs (a fractional scale), at a device-pixel ratio of 1. The
// copy's own pixels are kept when nothing needs changing.
QImage redresser(QImage copie, bool inversee, int transformation, const QSize& pixels);

class CapteurCopieEcran : public CapteurEcran {
    Q_OBJECT
public:
    // Connects to the compositor `affichage` (WAYLAND_DISPLAY's when empty);
    // none when it cannot be reached or offers no screen copy. `ecran` tells
    // which screen to grab and at what size; `delai` bounds a grab, in
    // milliseconds.
    static std::unique_ptr<CapteurCopieEcran>
    creer(const QString& affichage = QString(), std::function<EcranVise()> ecran = ecranViseDeQt,
          int delai = 5000);
    ~CapteurCopieEcran() override;

    // A grab asked while one is under way gets that one's answer.
    void capturer() override;
    // Makes the buffer of the next grab, its pages touched: the first touch
    // of fresh memory is the dearest part of a grab (some 30 ms for 8 MB on
    // the test machines), paid here during "Capture"'s pause. Unused, it goes
    // after as long as a grab may take.
    void preparer() override;

    struct Connexion;
    struct Trame;
    struct Reserve;

private:
    CapteurCopieEcran(std::unique_ptr<Connexion> connexion, std::function<EcranVise()> ecran,
                      int delai);
    void lire();
    void faireReserve();
    void copierTrame();
    void prete();
    // The grab ends with this failure, answered from the event loop.
    void differer(const QString& message);
    void abandonner();
    void rompue();
    void expire();

    std::unique_ptr<Connexion> c;
    std::unique_ptr<Trame> trame;     // the grab under way
    std::unique_ptr<Reserve> reserve; // the next grab's buffer, made ready
    std::size_t derniereTaille = 0;   // of the last frame's buffer
    std::function<EcranVise()> ecran;
    class QSocketNotifier* lecture = nullptr;
    class QTimer* attente = nullptr;
    class QTimer* oubli = nullptr; // lets an unused buffer go
};
