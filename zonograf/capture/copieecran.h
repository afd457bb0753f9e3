// The grab through the compositor's own copy of its outputs (the wlroots
// screen copy protocol, offered by sway, Hyprland, river, Wayfire...): every
// output showing a screen copied at once, each into a buffer shared with the
// compositor, the pointer left out. Much faster than the desktop portal,
// which goes through a PNG file, and without the pointer that the portal
// draws into its image.
//
// It keeps a connection of its own to the compositor: Qt 6.4 gives its own
// only through its private platform headers, reads it in a thread of its own
// and dispatches it where we would not be woken; a connection of our own is
// read by a socket notifier of the event loop, so that a grab answers later,
// as the portal's does, without blocking the program. The price is finding
// each screen's output again among the compositor's, by name or place.
#pragma once

#include "capteur.h"
#include "ecrans.h"

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// What the compositor told of one of its outputs.
struct SortieAnnoncee {
    QString nom;
    QPoint position;
    int transformation = 0; // wl_output's transform, 0 to 7
};

// The output showing each screen (its index in `sorties`, -1 for none): the
// one of its name, else the one at its place (the screen's logical top-left
// corner), else the first one left, in order; an output shows one screen.
std::vector<int> sortiesDesEcrans(const std::vector<SortieAnnoncee>& sorties,
                                  const EcransVises& ecrans);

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
    // none when it cannot be reached or offers no screen copy. `ecrans` tells
    // which screens to grab and at what size; `delai` bounds a grab, in
    // milliseconds.
    static std::unique_ptr<CapteurCopieEcran>
    creer(const QString& affichage = QString(), std::function<EcransVises()> ecrans = ecransDeQt,
          int delai = 5000);
    ~CapteurCopieEcran() override;

    // Every output showing a screen copied in the same moment; the answer
    // comes once all are, a failure of one fails the grab. A grab asked
    // while one is under way gets that one's answer.
    void capturer() override;
    // Makes the buffers of the next grab, one for each output, their pages
    // touched: the first touch of fresh memory is the dearest part of a grab
    // (some 30 ms for 8 MB on the test machines), paid here during
    // "Capture"'s pause. Unused, they go after as long as a grab may take.
    void preparer() override;

    struct Connexion;
    struct Trame;
    struct Reserve;

private:
    CapteurCopieEcran(std::unique_ptr<Connexion> connexion, std::function<EcransVises()> ecrans,
                      int delai);
    void lire();
    void faireReserves();
    void copierTrame(Trame* t);
    void prete(Trame* t);
    // The grab ends with this failure, answered from the event loop.
    void differer(const QString& message);
    void abandonner();
    void rompue();
    void expire();
    // The buffer for `taille` bytes: the smallest one made ready that is
    // large enough, else a new one.
    std::unique_ptr<Reserve> reservePour(std::size_t taille);

    std::unique_ptr<Connexion> c;
    std::vector<std::unique_ptr<Trame>> trames;     // the grab under way, an output each
    std::vector<std::unique_ptr<Reserve>> reserves; // the next grab's buffers, made ready
    std::function<EcransVises()> ecrans;
    class QSocketNotifier* lecture = nullptr;
    class QTimer* attente = nullptr;
    class QTimer* oubli = nullptr; // lets an unused buffer go
};
