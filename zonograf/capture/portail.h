// The grab through the desktop portal (org.freedesktop.portal.Screenshot on
// the session bus): the way a program reads the screen on a Wayland desktop,
// where it cannot read it itself. The portal answers later, by a signal of a
// request object; the event loop runs meanwhile.
#pragma once

#include "capteur.h"

#include <QDBusConnection>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <QVariantMap>

class QDBusPendingCallWatcher;

class CapteurPortail : public CapteurEcran {
    Q_OBJECT
public:
    // delai: how long the portal may take to answer, in milliseconds (a
    // desktop may ask the user's leave first).
    explicit CapteurPortail(QDBusConnection bus = QDBusConnection::sessionBus(), int delai = 60000);
    ~CapteurPortail() override;

    // A grab asked while one is under way gets that one's answer.
    void capturer() override;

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
};

// The object path of the request the portal makes for a call with this
// handle_token from the connection of this unique name (":1.42").
QString cheminDemande(const QString& nomUnique, const QString& jeton);

// The part of the portal's image that shows the primary screen, in the
// image's pixels. The image shows the whole desktop `bureau` (logical
// coordinates, all screens) at one scale; `ecran` is the primary screen's
// logical rectangle. Empty when the image cannot be such a picture.
QRect zoneEcranPrincipal(const QSize& image, const QRect& bureau, const QRect& ecran);
