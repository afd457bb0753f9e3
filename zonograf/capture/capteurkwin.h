// The grab through KWin's own screenshot interface (org.kde.KWin.ScreenShot2
// on the session bus: Plasma's compositor): each screen at its own
// resolution, the pointer left out, its pixels handed over raw through a
// pipe. KWin lends it only to a program whose installed desktop entry asks
// for it (X-KDE-DBUS-Restricted-Interfaces) and names it by its full path.
// A grab that KWin refuses or fails goes through the grabber given as a
// fallback (the desktop portal), for good once KWin has refused the program.
#pragma once

#include "capteur.h"
#include "ecrans.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QImage>
#include <QSize>
#include <QTimer>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <vector>

class QDBusPendingCallWatcher;

class CapteurKWin : public CapteurEcran {
    Q_OBJECT
public:
    // Whether KWin offers its screenshot interface on that bus.
    static bool offert(const QDBusConnection& bus = QDBusConnection::sessionBus());

    // repli: the grabber of a grab that KWin refuses or fails; delai: how
    // long KWin may take, in milliseconds; ecrans: the screens to grab, each
    // asked for by its logical rectangle and read at its device pixels.
    explicit CapteurKWin(std::unique_ptr<CapteurEcran> repli,
                         QDBusConnection bus = QDBusConnection::sessionBus(), int delai = 10000,
                         std::function<EcransVises()> ecrans = ecransDeQt);
    ~CapteurKWin() override;

    // Every screen asked for at once; the answer comes once all are read. A
    // grab asked while one is under way gets that one's answer.
    void capturer() override;
    void preparer() override;

    struct Lecture;

private:
    void appelTermine(QDBusPendingCallWatcher* appel, Lecture* lecture);
    void lire(Lecture* lecture);
    void finir();
    void expire();
    // The grab under way goes through the fallback; for good when `toujours`.
    void passerAuRepli(bool toujours);
    void abandonner();

    std::unique_ptr<CapteurEcran> repli;
    QDBusConnection bus;
    std::function<EcransVises()> ecrans;
    QTimer attente;
    std::vector<std::unique_ptr<Lecture>> lectures; // the grab under way, a screen each
    bool enCours = false;
    bool refuse = false; // KWin lends its interface to other programs only
};

// A screen's picture from KWin's answer to a grab (its "type", "width",
// "height", "stride" and "format", a QImage::Format value) and the bytes read
// from the pipe: opaque RGB32 at a device-pixel ratio of 1, at `pixels`
// device pixels (resampled only where KWin's size differs: a fractional
// scale), over the bytes themselves when nothing needs changing. Null when the
// answer and the bytes do not make a picture.
QImage imageDeKWin(QByteArray donnees, const QVariantMap& reponse, const QSize& pixels);
