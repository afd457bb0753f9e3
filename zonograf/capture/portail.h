// The grab through the desktop portal (org.freedesktop.portal.Screenshot on
// the session bus): the way a program reads the screen on a Wayland desktop,
// where it cannot read it itself. The portal answers later, by a signal of a
// request object; the event loop runs meanwhile.
#pragma once

#include "capteur.h"
#include "ecrans.h"

#include <QDBusConnection>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QVariantMap>

#include <functional>

class QDBusPendingCallWatcher;

class CapteurPortail : public CapteurEcran {
    Q_OBJECT
public:
    // delai: how long the portal may take to answer, in milliseconds (a
    // desktop may ask the user's leave first); ecrans: the screens whose
    // pictures are cut from the portal's image of the whole desktop.
    explicit CapteurPortail(QDBusConnection bus = QDBusConnection::sessionBus(), int delai = 60000,
                            std::function<EcransVises()> ecrans = ecransDeQt);
    ~CapteurPortail() override;

    // A grab asked while one is under way gets that one's answer.
    void capturer() override;

signals:
    // The portal has answered: its image is read and cut now, before
    // capture() (the time after it is the program's own).
    void reponseRecue();

private slots:
    void reponse(uint code, const QVariantMap& resultats);

private:
    void appelTermine(QDBusPendingCallWatcher* appel);
    void expire();
    void suivre(const QString& chemin);
    void oublier();
    void echouer(const QString& message);
    void lireImage(const QString& uri);

    QDBusConnection bus;
    QTimer attente;
    QString demande; // the request object whose answer is awaited
    QDBusPendingCallWatcher* appelEnCours = nullptr;
    bool enCours = false;
    std::function<EcransVises()> ecrans;
};

// The portal's answer 1, "cancelled", told truly: the user's cancel, except
// on KDE (`bureau`: XDG_CURRENT_DESKTOP), whose portal asks nothing of a
// program that does not ask for a dialog and answers 1 when it cannot write
// its picture into the user's pictures folder `dossierImages` (which may not
// exist). In French, with what to do.
QString messageAnnulation(const QString& bureau, const QString& dossierImages, bool dossierExiste);

// The object path of the request the portal makes for a call with this
// handle_token from the connection of this unique name (":1.42").
QString cheminDemande(const QString& nomUnique, const QString& jeton);

// The part of the portal's image that shows a screen, in the image's pixels.
// The image shows the whole desktop `bureau` (logical coordinates, all
// screens) at one scale; `ecran` is the screen's logical rectangle. Empty
// when the image cannot be such a picture.
QRect zoneDeLEcran(const QSize& image, const QRect& bureau, const QRect& ecran);

// How a screen's picture comes from its part of the portal's image.
enum class Decoupe {
    Exacte, // the part holds the screen's device pixels: cut as it is
    Bloc,   // a whole number (2 to 16) of the image's pixels for each of the
            // screen's (a screen of a lower scale than the desktop's
            // highest): each block of them averaged
    Lissee, // any other ratio: resampled smoothly
};
Decoupe decoupe(const QSize& partie, const QSize& pixels);

// The portal's image file read (null when it cannot be read), in the format
// the file gives, its alpha channel kept when it has one.
QImage lireImageDuPortail(const QString& fichier);

// Each screen's picture from the portal's image of the whole desktop, at that
// screen's device pixels, in RGB32, opaque (an alpha channel is made opaque,
// the colours kept): the screens whose part the image holds at their own
// scale share its pixels (no copy), the others are resampled. A screen
// outside the image has no picture.
ImagesEcrans decouperBureau(QImage image, const EcransVises& ecrans);
