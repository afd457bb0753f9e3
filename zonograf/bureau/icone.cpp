#include "icone.h"

#include "wayland.h"
#include "x11.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <algorithm>

namespace {

const QString Veilleur = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString CheminVeilleur = QStringLiteral("/StatusNotifierWatcher");

// Relays the tray watcher's signals that its hosts came or went.
class RelaisHotes : public QObject {
    Q_OBJECT
public:
    RelaisHotes(QObject* contexte, std::function<void()> rappel)
        : QObject(contexte), rappel(std::move(rappel)) {}
public slots:
    void hote() { rappel(); }

private:
    std::function<void()> rappel;
};

// A StatusNotifierWatcher on the session bus that has a host to draw its
// items: what Qt's D-Bus icon needs on Wayland.
bool hoteSurLeBus() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDBusMessage m = QDBusMessage::createMethodCall(
        Veilleur, CheminVeilleur, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    m << Veilleur << QStringLiteral("IsStatusNotifierHostRegistered");
    m.setAutoStartService(false);
    const QDBusMessage r = bus.call(m, QDBus::Block, 1000);
    return r.type() == QDBusMessage::ReplyMessage && !r.arguments().isEmpty() &&
           r.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

// Calls `rappel` whenever the desktop says that its notification area may
// have come or gone, for as long as `contexte` lives.
void suivreZonesDeNotification(QObject* contexte, std::function<void()> rappel) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // The watcher comes or goes (its name changes owner), or a host
        // registers with it or leaves.
        auto* nom = new QDBusServiceWatcher(Veilleur, bus, QDBusServiceWatcher::WatchForOwnerChange,
                                            contexte);
        QObject::connect(nom, &QDBusServiceWatcher::serviceOwnerChanged, contexte,
                         [rappel] { rappel(); });
        auto* relais = new RelaisHotes(contexte, rappel);
        for (const char* signal :
             {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
            bus.connect(Veilleur, CheminVeilleur, Veilleur, QString::fromLatin1(signal), relais,
                        SLOT(hote()));
    }
    suivreZoneDeNotificationX11(contexte, std::move(rappel));
}

// On X11 Qt takes the D-Bus notification area if there is one when it is
// first asked, for the whole run; otherwise the X one, which it follows.
// Asking Qt again would make and drop an icon each time.
bool busChoisiSurX11() {
    static const bool parLeBus = QSystemTrayIcon::isSystemTrayAvailable() && hoteSurLeBus();
    return parLeBus;
}

// The icon is a StatusNotifierItem on the session bus (rather than an X one).
bool iconeSurLeBus() {
    return surWayland() || busChoisiSurX11();
}

} // namespace

bool zoneDeNotification() {
    // Qt's own answer on Wayland would be kept for the whole run.
    if (surWayland())
        return hoteSurLeBus();
    return busChoisiSurX11() || zoneDeNotificationX11();
}

bool hoteMontreLesMenus(bool parLeBus, const QString& bureaux) {
    if (!parLeBus)
        return false;
    const QStringList passentLeClic{QStringLiteral("KDE"), QStringLiteral("sway")};
    const QStringList noms = bureaux.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return std::none_of(noms.begin(), noms.end(), [&](const QString& nom) {
        return passentLeClic.contains(nom.trimmed(), Qt::CaseInsensitive);
    });
}

IconeNotification::IconeNotification(const QIcon& image, const QString& bulle, QObject* parent,
                                     std::function<bool()> sonde)
    : QObject(parent), fImage(image), fBulle(bulle), fSonde(std::move(sonde)) {
    fZone = fSonde();
    suivreZonesDeNotification(this, [this] { verifier(); });
}

void IconeNotification::show() {
    fVoulue = true;
    if (fZone)
        installer();
}

void IconeNotification::hide() {
    fVoulue = false;
    if (fIcone)
        fIcone->hide();
}

void IconeNotification::verifier() {
    const bool zone = fSonde();
    if (zone == fZone)
        return;
    fZone = zone;
    if (fZone && fVoulue)
        installer();
    if (fVoulue)
        emit zoneChangee(fZone);
}

void IconeNotification::remplacerSonde(std::function<bool()> sonde) {
    fSonde = std::move(sonde);
    verifier();
}

void IconeNotification::installer() {
    if (!fIcone) {
        fIcone = new QSystemTrayIcon(fImage, this);
        fIcone->setToolTip(fBulle);
        if (fMenu &&
            hoteMontreLesMenus(iconeSurLeBus(), qEnvironmentVariable("XDG_CURRENT_DESKTOP")))
            fIcone->setContextMenu(fMenu);
        connect(fIcone, &QSystemTrayIcon::activated, this, &IconeNotification::activated);
    }
    // Qt docks an icon when it is shown, if there is a notification area then:
    // shown again, it docks in the one that has just come.
    if (fIcone->isVisible())
        fIcone->hide();
    fIcone->show();
}

#include "icone.moc"
