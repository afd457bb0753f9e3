#include "capteurkwin.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <unistd.h>

namespace {

const QString Service = QStringLiteral("org.kde.KWin.ScreenShot2");
const QString Chemin = QStringLiteral("/org/kde/KWin/ScreenShot2");
const QString Interface = QStringLiteral("org.kde.KWin.ScreenShot2");

// The errors after which KWin will never grab for this program: it refuses
// it, or offers no such interface (any more).
bool refusPourDeBon(const QString& erreur) {
    static const QStringList noms = {QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized"),
                                     QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"),
                                     QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface"),
                                     QStringLiteral("org.freedesktop.DBus.Error.UnknownObject")};
    return noms.contains(erreur);
}

// The picture's pixels made opaque in place (a screen is opaque; KWin's
// ARGB32 pictures may leave alpha at anything), then seen as RGB32.
void rendreOpaque(QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        auto* p = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            p[x] |= 0xff000000u;
    }
    image.reinterpretAsFormat(QImage::Format_RGB32);
}

} // namespace

QImage imageDeKWin(QByteArray donnees, const QVariantMap& reponse, const QSize& pixels) {
    const QString type = reponse.value(QStringLiteral("type"), QStringLiteral("raw")).toString();
    const int largeur = reponse.value(QStringLiteral("width")).toInt();
    const int hauteur = reponse.value(QStringLiteral("height")).toInt();
    const qsizetype pas = reponse.value(QStringLiteral("stride")).toLongLong();
    const int format = reponse.value(QStringLiteral("format")).toInt();
    if (type != QLatin1String("raw") || largeur <= 0 || hauteur <= 0 || format <= 0 ||
        format >= QImage::NImageFormats)
        return {};
    const QImage::Format f = QImage::Format(format);
    const int octets = QImage::toPixelFormat(f).bitsPerPixel() / 8;
    if (octets <= 0 || pas < qsizetype(largeur) * octets || donnees.size() < pas * hauteur)
        return {};
    // Over the bytes read, which it keeps as long as it lives (not copied
    // when they are the caller's only copy).
    auto* source = new QByteArray(std::move(donnees));
    QImage image(
        reinterpret_cast<uchar*>(source->data()), largeur, hauteur, pas, f,
        [](void* d) { delete static_cast<QByteArray*>(d); }, source);
    if (f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied)
        rendreOpaque(image);
    else if (f != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    // At a fractional scale Qt draws at the next whole ratio: the picture
    // goes to Qt's device pixels, so that it fills the overlay.
    if (!pixels.isEmpty() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

// One screen's grab: its call, the pipe its pixels come through, what came.
struct CapteurKWin::Lecture {
    QString ecran;
    QSize pixels;
    int fd = -1; // the pipe's reading end, non-blocking
    QSocketNotifier* notifications = nullptr;
    QDBusPendingCallWatcher* appel = nullptr;
    QByteArray donnees;
    qsizetype lus = 0;
    bool fin = false; // the writing end closed
    std::optional<QVariantMap> reponse;

    // Either may be the sender of the signal being handled: it goes later,
    // without a word more.
    ~Lecture() {
        for (QObject* o : {static_cast<QObject*>(notifications), static_cast<QObject*>(appel)})
            if (o) {
                o->disconnect();
                o->deleteLater();
            }
        if (notifications)
            notifications->setEnabled(false);
        if (fd >= 0)
            ::close(fd);
    }
    // All the picture's bytes are in: KWin has closed the pipe, or has sent
    // as many as its answer announced.
    bool lue() const {
        if (!reponse)
            return false;
        const qsizetype attendus = reponse->value(QStringLiteral("stride")).toLongLong() *
                                   reponse->value(QStringLiteral("height")).toLongLong();
        return fin || (attendus > 0 && lus >= attendus);
    }
};

bool CapteurKWin::offert(const QDBusConnection& bus) {
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(Service);
}

CapteurKWin::CapteurKWin(std::unique_ptr<CapteurEcran> repli, QDBusConnection bus, int delai,
                         std::function<EcransVises()> ecrans)
    : repli(std::move(repli)), bus(std::move(bus)), ecrans(std::move(ecrans)) {
    attente.setSingleShot(true);
    attente.setInterval(delai);
    connect(&attente, &QTimer::timeout, this, &CapteurKWin::expire);
    connect(this->repli.get(), &CapteurEcran::capture, this, [this](const ImagesEcrans& images) {
        enCours = false;
        emit capture(images);
    });
    connect(this->repli.get(), &CapteurEcran::echec, this, [this](const QString& message) {
        enCours = false;
        emit echec(message);
    });
}

CapteurKWin::~CapteurKWin() = default;

void CapteurKWin::preparer() {
    if (refuse)
        repli->preparer();
}

void CapteurKWin::capturer() {
    if (enCours)
        return;
    enCours = true;
    if (refuse) {
        repli->capturer();
        return;
    }
    const EcransVises vises = ecrans();
    if (vises.empty()) {
        QTimer::singleShot(0, this, [this] { passerAuRepli(false); });
        return;
    }
    const QVariantMap options{{QStringLiteral("include-cursor"), false},
                              {QStringLiteral("native-resolution"), true}};
    for (const EcranVise& e : vises) {
        auto l = std::make_unique<Lecture>();
        l->ecran = e.nom;
        l->pixels = e.pixels.isEmpty() ? e.geometrie.size() : e.pixels;
        int tube[2];
        if (::pipe2(tube, O_CLOEXEC) != 0) {
            abandonner();
            QTimer::singleShot(0, this, [this] { passerAuRepli(false); });
            return;
        }
        // Only this end is non-blocking: KWin writes to its own as it can.
        ::fcntl(tube[0], F_SETFL, ::fcntl(tube[0], F_GETFL) | O_NONBLOCK);
        l->fd = tube[0];
        l->donnees.resize(qsizetype(l->pixels.width()) * l->pixels.height() * 4);
        QDBusMessage m = QDBusMessage::createMethodCall(Service, Chemin, Interface,
                                                        QStringLiteral("CaptureArea"));
        m << e.geometrie.x() << e.geometrie.y() << uint(e.geometrie.width())
          << uint(e.geometrie.height()) << options
          << QVariant::fromValue(QDBusUnixFileDescriptor(tube[1]));
        // The message holds a copy of the writing end: KWin's, once sent.
        ::close(tube[1]);
        Lecture* lecture = l.get();
        l->notifications = new QSocketNotifier(l->fd, QSocketNotifier::Read);
        connect(l->notifications, &QSocketNotifier::activated, this,
                [this, lecture] { lire(lecture); });
        l->appel = new QDBusPendingCallWatcher(bus.asyncCall(m, attente.interval()));
        connect(l->appel, &QDBusPendingCallWatcher::finished, this,
                [this, lecture](QDBusPendingCallWatcher* w) { appelTermine(w, lecture); });
        lectures.push_back(std::move(l));
    }
    attente.start();
}

void CapteurKWin::appelTermine(QDBusPendingCallWatcher* appel, Lecture* lecture) {
    const QDBusPendingReply<QVariantMap> reponse = *appel;
    // The call keeps the message it sent, and with it a copy of the pipe's
    // writing end: let go, the pipe ends when KWin closes its own.
    lecture->appel = nullptr;
    appel->disconnect();
    appel->deleteLater();
    if (reponse.isError()) {
        passerAuRepli(refusPourDeBon(reponse.error().name()));
        return;
    }
    lecture->reponse = reponse.value();
    finir();
}

void CapteurKWin::lire(Lecture* l) {
    for (;;) {
        if (l->lus == l->donnees.size())
            l->donnees.resize(std::max<qsizetype>(l->donnees.size() * 2, 1 << 16));
        const ssize_t n =
            ::read(l->fd, l->donnees.data() + l->lus, size_t(l->donnees.size() - l->lus));
        if (n > 0) {
            l->lus += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
            break;
        // End of the data, or a pipe that cannot be read: what came is all.
        l->fin = true;
        l->notifications->setEnabled(false);
        break;
    }
    finir();
}

void CapteurKWin::finir() {
    for (const auto& l : lectures)
        if (!l->lue())
            return;
    ImagesEcrans images;
    for (const auto& l : lectures) {
        l->donnees.truncate(l->lus);
        QImage image = imageDeKWin(std::move(l->donnees), *l->reponse, l->pixels);
        if (image.isNull()) {
            passerAuRepli(false);
            return;
        }
        images.append({l->ecran, std::move(image)});
    }
    abandonner();
    enCours = false;
    emit capture(images);
}

void CapteurKWin::expire() {
    if (enCours && !lectures.empty())
        passerAuRepli(false);
}

void CapteurKWin::passerAuRepli(bool toujours) {
    abandonner();
    refuse = refuse || toujours;
    // enCours stays set: the fallback's answer ends the grab.
    repli->capturer();
}

void CapteurKWin::abandonner() {
    attente.stop();
    lectures.clear();
}
