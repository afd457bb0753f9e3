#include "portail.h"

#include <QCoreApplication>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <cmath>
#include <vector>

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

QString messageAnnulation(const QString& bureau, const QString& dossierImages, bool dossierExiste) {
    if (!bureau.split(QLatin1Char(':')).contains(QLatin1String("KDE"), Qt::CaseInsensitive))
        return QStringLiteral("La capture de l'écran a été annulée");
    const QString dossier = QDir::toNativeSeparators(dossierImages);
    if (!dossierExiste)
        return QStringLiteral("Le portail de KDE n'a pas pu faire la capture de l'écran : il "
                              "l'enregistre dans votre dossier d'images, %1, qui n'existe pas. "
                              "Créez ce dossier, puis recommencez")
            .arg(dossier);
    return QStringLiteral(
               "Le portail de KDE n'a pas pu faire la capture de l'écran. Recommencez ; si "
               "cela se répète, vérifiez que vous pouvez écrire dans votre dossier "
               "d'images, %1, et qu'il reste de la place sur le disque")
        .arg(dossier);
}

QString cheminDemande(const QString& nomUnique, const QString& jeton) {
    QString emetteur = nomUnique.startsWith(QLatin1Char(':')) ? nomUnique.mid(1) : nomUnique;
    emetteur.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(emetteur, jeton);
}

QRect zoneDeLEcran(const QSize& image, const QRect& bureau, const QRect& ecran) {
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

Decoupe decoupe(const QSize& partie, const QSize& pixels) {
    if (partie == pixels)
        return Decoupe::Exacte;
    const int k = pixels.width() > 0 ? partie.width() / pixels.width() : 0;
    if (k >= 2 && k <= 16 && partie == pixels * k)
        return Decoupe::Bloc;
    return Decoupe::Lissee;
}

namespace {

// The part of the image as an image of its own that shares its pixels: the
// whole image's data lives as long as the part does.
QImage vue(const QImage& image, const QRect& zone) {
    if (zone == image.rect())
        return image;
    auto* source = new QImage(image);
    return QImage(
        source->constScanLine(zone.y()) + std::size_t(zone.x()) * 4, zone.width(), zone.height(),
        source->bytesPerLine(), QImage::Format_RGB32,
        [](void* i) { delete static_cast<QImage*>(i); }, source);
}

// Each block of k × k pixels of the zone averaged into one pixel: the
// screen's pixels when the desktop's picture shows each as such a block.
// Each pixel's blue, green and red are added in 16-bit lanes of one 64-bit
// word (k ≤ 16: at most 256 values of 255 in a lane). K: k when it is known
// at compile time (the usual 2), 0 otherwise.
template <int K>
void moyenneBlocs(const QImage& image, const QRect& zone, int k, QImage& resultat) {
    if (K)
        k = K;
    const quint64 n = quint64(k) * quint64(k);
    std::vector<quint64> sommes(std::size_t(resultat.width()));
    for (int y = 0; y < resultat.height(); ++y) {
        std::fill(sommes.begin(), sommes.end(), 0);
        for (int dy = 0; dy < k; ++dy) {
            const auto* p =
                reinterpret_cast<const QRgb*>(image.constScanLine(zone.y() + y * k + dy)) +
                zone.x();
            for (quint64& somme : sommes)
                for (int dx = 0; dx < k; ++dx, ++p)
                    somme +=
                        (*p & 0xffu) | quint64(*p & 0xff00u) << 8 | quint64(*p & 0xff0000u) << 16;
        }
        auto* sortie = reinterpret_cast<QRgb*>(resultat.scanLine(y));
        for (const quint64 somme : sommes) {
            const auto canal = [&](int decalage) {
                return quint32(((somme >> decalage & 0xffff) + n / 2) / n);
            };
            *sortie++ = 0xff000000u | canal(32) << 16 | canal(16) << 8 | canal(0);
        }
    }
}

QImage moyenneBlocs(const QImage& image, const QRect& zone, int k) {
    QImage resultat(zone.width() / k, zone.height() / k, QImage::Format_RGB32);
    if (k == 2)
        moyenneBlocs<2>(image, zone, k, resultat);
    else
        moyenneBlocs<0>(image, zone, k, resultat);
    return resultat;
}

// The zone of the image made opaque in place: a screen is opaque, and a
// part shared as RGB32 must have its alpha set. The colours are kept as they
// are (straight alpha, as PNG files have it).
void rendreOpaque(QImage& image, const QRect& zone) {
    for (int y = zone.top(); y <= zone.bottom(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(image.scanLine(y)) + zone.x();
        for (int x = 0; x < zone.width(); ++x)
            p[x] |= 0xff000000u;
    }
}

} // namespace

QImage lireImageDuPortail(const QString& fichier) {
    // In the file's own format: the cutting takes it to RGB32.
    return QImage(fichier);
}

ImagesEcrans decouperBureau(QImage image, const EcransVises& ecrans) {
    // RGB32, or ARGB32 whose alpha is made opaque below where it is read.
    if (image.format() != QImage::Format_ARGB32 && image.format() != QImage::Format_RGB32)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    QRect bureau;
    for (const EcranVise& e : ecrans)
        bureau |= e.geometrie;
    struct Partie {
        const EcranVise* ecran;
        QRect zone;   // in the image
        QSize pixels; // the screen's
        Decoupe decoupe;
    };
    std::vector<Partie> parties;
    for (const EcranVise& e : ecrans) {
        const QRect zone = zoneDeLEcran(image.size(), bureau, e.geometrie);
        if (zone.isEmpty())
            continue;
        const QSize pixels = e.pixels.isEmpty() ? zone.size() : e.pixels;
        parties.push_back({&e, zone, pixels, decoupe(zone.size(), pixels)});
    }
    // The parts read as they are made opaque, and the image then seen as
    // RGB32 (the averaged blocks ignore alpha): before any part shares its
    // pixels, so that nothing is copied.
    if (image.format() == QImage::Format_ARGB32) {
        bool lues = false;
        for (const Partie& p : parties)
            if (p.decoupe != Decoupe::Bloc) {
                rendreOpaque(image, p.zone);
                lues = true;
            }
        if (lues)
            image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    ImagesEcrans images;
    for (const Partie& p : parties) {
        QImage partie;
        switch (p.decoupe) {
        case Decoupe::Exacte:
            partie = vue(image, p.zone);
            break;
        case Decoupe::Bloc:
            partie = moyenneBlocs(image, p.zone, p.zone.width() / p.pixels.width());
            break;
        case Decoupe::Lissee:
            // At a fractional scale Qt draws at the next whole ratio: the
            // picture goes to Qt's device pixels, so that it fills the
            // overlay and the pointer's pixels match its own.
            partie = vue(image, p.zone)
                         .scaled(p.pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            break;
        }
        partie.setDevicePixelRatio(1);
        images.push_back({p.ecran->nom, partie});
    }
    return images;
}

CapteurPortail::CapteurPortail(QDBusConnection bus, int delai, std::function<EcransVises()> ecrans)
    : bus(std::move(bus)), ecrans(std::move(ecrans)) {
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
        emit reponseRecue();
        lireImage(resultats.value(QStringLiteral("uri")).toString());
        return;
    case 1: {
        const QString images = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
        emit echec(messageAnnulation(qEnvironmentVariable("XDG_CURRENT_DESKTOP"), images,
                                     QFileInfo(images).isDir()));
        return;
    }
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
    QImage image = lireImageDuPortail(fichier);
    QFile::remove(fichier);
    const ImagesEcrans images =
        image.isNull() ? ImagesEcrans() : decouperBureau(std::move(image), ecrans());
    if (images.isEmpty()) {
        emit echec(QStringLiteral("L'image de l'écran donnée par le portail du bureau n'a pas "
                                  "pu être lue"));
        return;
    }
    emit capture(images);
}
