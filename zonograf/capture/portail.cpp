#include "portail.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QUrl>

#include <cmath>

namespace {

const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Chemin = QStringLiteral("/org/freedesktop/portal/desktop");
const QString InterfaceCapture = QStringLiteral("org.freedesktop.portal.Screenshot");
const QString InterfaceDemande = QStringLiteral("org.freedesktop.portal.Request");

// The errors that say there is no screenshot portal on the bus.
bool pasDePortail(const QString& erreur) {
    static const QStringList noms = {QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                     QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownObject"),
                                     QStringLiteral("org.freedesktop.DBus.Error.Disconnected")};
    return noms.contains(erreur);
}

} // namespace

QString cheminDemande(const QString& nomUnique, const QString& jeton) {
    QString emetteur = nomUnique.startsWith(QLatin1Char(':')) ? nomUnique.mid(1) : nomUnique;
    emetteur.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(emetteur, jeton);
}

QRect zoneEcranPrincipal(const QSize& image, const QRect& bureau, const QRect& ecran) {
    if (image.isEmpty() || bureau.isEmpty() || ecran.isEmpty())
        return {};
    // Each axis at its own scale: the image's pixels over the desktop's.
    const double sx = double(image.width()) / bureau.width();
    const double sy = double(image.height()) / bureau.height();
    const int gauche = int(std::lround((ecran.left() - bureau.left()) * sx));
    const int haut = int(std::lround((ecran.top() - bureau.top()) * sy));
    const int droite = int(std::lround((ecran.left() + ecran.width() - bureau.left()) * sx));
    const int bas = int(std::lround((ecran.top() + ecran.height() - bureau.top()) * sy));
    return QRect(gauche, haut, droite - gauche, bas - haut) & QRect(QPoint(0, 0), image);
}

CapteurPortail::CapteurPortail(QDBusConnection bus, int delai) : bus(std::move(bus)) {
    attente.setSingleShot(true);
    attente.setInterval(delai);
    connect(&attente, &QTimer::timeout, this, &CapteurPortail::expire);
}

CapteurPortail::~CapteurPortail() {
    if (!demande.isEmpty())
        bus.disconnect(Service, demande, InterfaceDemande, QStringLiteral("Response"), this,
                       SLOT(reponse(uint, QVariantMap)));
}

void CapteurPortail::capturer() {
    if (enCours)
        return;
    enCours = true;
    if (!bus.isConnected()) {
        // Answered from the event loop, as the portal would.
        QTimer::singleShot(0, this, [this] {
            echouer(QStringLiteral("Aucun bus de session D-Bus : le portail de capture "
                                   "d'écran est hors d'atteinte"));
        });
        return;
    }
    // A token never used before by this process: a backend may keep the
    // objects of requests it answered, and refuses a name taken.
    static int numero = 0;
    // The answer comes as a signal of the request object: subscribed to
    // before the call, so that a quick answer is not missed.
    const QString jeton =
        QStringLiteral("zonograf%1_%2").arg(QCoreApplication::applicationPid()).arg(++numero);
    suivre(cheminDemande(bus.baseService(), jeton));
    QDBusMessage appel = QDBusMessage::createMethodCall(Service, Chemin, InterfaceCapture,
                                                        QStringLiteral("Screenshot"));
    const QVariantMap options{{QStringLiteral("handle_token"), jeton},
                              {QStringLiteral("interactive"), false},
                              {QStringLiteral("modal"), false}};
    appel << QString() << options;
    appelEnCours = new QDBusPendingCallWatcher(bus.asyncCall(appel, attente.interval()), this);
    connect(appelEnCours, &QDBusPendingCallWatcher::finished, this, &CapteurPortail::appelTermine);
    attente.start();
}

void CapteurPortail::suivre(const QString& chemin) {
    if (!demande.isEmpty())
        bus.disconnect(Service, demande, InterfaceDemande, QStringLiteral("Response"), this,
                       SLOT(reponse(uint, QVariantMap)));
    demande = chemin;
    if (!demande.isEmpty())
        bus.connect(Service, demande, InterfaceDemande, QStringLiteral("Response"), this,
                    SLOT(reponse(uint, QVariantMap)));
}

void CapteurPortail::oublier() {
    suivre(QString());
    appelEnCours = nullptr;
    attente.stop();
    enCours = false;
}

void CapteurPortail::echouer(const QString& message) {
    oublier();
    emit echec(message);
}

void CapteurPortail::appelTermine(QDBusPendingCallWatcher* appel) {
    appel->deleteLater();
    if (appel != appelEnCours)
        return; // a withdrawn grab's call, or one the answer came before
    appelEnCours = nullptr;
    const QDBusPendingReply<QDBusObjectPath> reponseAppel = *appel;
    if (reponseAppel.isError()) {
        const QDBusError e = reponseAppel.error();
        if (pasDePortail(e.name()))
            echouer(QStringLiteral("Aucun portail du bureau ne permet de capturer l'écran"));
        else
            echouer(QStringLiteral("Le portail du bureau n'a pas pu capturer l'écran (%1)")
                        .arg(e.message().isEmpty() ? e.name() : e.message()));
        return;
    }
    // Older portals name the request otherwise: follow the one they name.
    const QString chemin = reponseAppel.value().path();
    if (chemin != demande)
        suivre(chemin);
}

void CapteurPortail::expire() {
    if (!enCours)
        return;
    // The request is withdrawn, so that no dialog stays open for nothing.
    if (!demande.isEmpty())
        bus.asyncCall(QDBusMessage::createMethodCall(Service, demande, InterfaceDemande,
                                                     QStringLiteral("Close")));
    echouer(QStringLiteral("Le portail du bureau n'a pas répondu à la demande de capture de "
                           "l'écran"));
}

void CapteurPortail::reponse(uint code, const QVariantMap& resultats) {
    if (!enCours)
        return;
    oublier();
    switch (code) {
    case 0:
        lireImage(resultats.value(QStringLiteral("uri")).toString());
        return;
    case 1:
        emit echec(QStringLiteral("La capture de l'écran a été annulée"));
        return;
    default:
        emit echec(QStringLiteral("Le portail du bureau a refusé la capture de l'écran"));
        return;
    }
}

// The portal names a file it wrote for this grab: read, then removed.
void CapteurPortail::lireImage(const QString& uri) {
    const QUrl adresse(uri);
    const QString fichier = adresse.isLocalFile() ? adresse.toLocalFile() : QString();
    if (fichier.isEmpty()) {
        emit echec(QStringLiteral("Le portail du bureau n'a pas donné d'image de l'écran"));
        return;
    }
    QImage image(fichier);
    QFile::remove(fichier);
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const QRect zone =
        ecran ? zoneEcranPrincipal(image.size(), ecran->virtualGeometry(), ecran->geometry())
              : image.rect();
    if (image.isNull() || zone.isEmpty()) {
        emit echec(QStringLiteral("L'image de l'écran donnée par le portail du bureau n'a pas "
                                  "pu être lue"));
        return;
    }
    if (zone != image.rect())
        image = image.copy(zone);
    // At a fractional scale Qt draws at the next whole ratio and the
    // compositor scales that down: the image goes to Qt's device pixels, so
    // that it fills the overlay and the pointer's pixels match its own.
    const QSize pixels = ecranPrincipalPixels().size();
    if (!pixels.isEmpty() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
    image.setDevicePixelRatio(1);
    emit capture(imageDuPrincipal(image));
}
