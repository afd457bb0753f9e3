#include "instance.h"

#include <QDBusAbstractAdaptor>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QEventLoop>
#include <QVariantMap>

const char* const Instance::Nom = "fr.ostralune.Zonograf";
const char* const Instance::Chemin = "/fr/ostralune/Zonograf";

namespace {

const char* const Interface = "org.freedesktop.Application";
// The action of the desktop entry that starts a capture.
const char* const ActionCapture = "capturer";
// A program that does not answer within this time is taken as hung.
constexpr int DelaiMs = 5000;

} // namespace

// The interface seen on the bus. The requests are passed on once the call is
// answered, so that a dialog opened by one never keeps the caller waiting.
class AdaptateurApplication : public QDBusAbstractAdaptor {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    explicit AdaptateurApplication(Instance* instance)
        : QDBusAbstractAdaptor(instance), fInstance(instance) {}

public slots:
    void Activate(const QVariantMap&) { passer(Instance::Demande::Ouvrir); }
    void ActivateAction(const QString& action, const QVariantList&, const QVariantMap&) {
        passer(action == QLatin1String(ActionCapture) ? Instance::Demande::Capturer
                                                      : Instance::Demande::Ouvrir);
    }

private:
    void passer(Instance::Demande demande) {
        QMetaObject::invokeMethod(
            fInstance, [i = fInstance, demande] { emit i->demandee(demande); },
            Qt::QueuedConnection);
    }
    Instance* fInstance;
};

Instance::Instance(const QDBusConnection& bus, QObject* parent) : QObject(parent), fBus(bus) {}

Instance::~Instance() {
    if (fEnregistre)
        fBus.unregisterObject(QLatin1String(Chemin));
}

Instance::Role Instance::demarrer() {
    if (!fBus.isConnected() || !fBus.interface())
        return Role::Seule;
    if (!fEnregistre) {
        new AdaptateurApplication(this);
        fEnregistre =
            fBus.registerObject(QLatin1String(Chemin), this, QDBusConnection::ExportAdaptors);
        if (!fEnregistre)
            return Role::Seule;
    }
    // The object is there before the name: a request that comes with the name
    // finds it.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> r =
        fBus.interface()->registerService(QLatin1String(Nom),
                                          QDBusConnectionInterface::DontQueueService,
                                          QDBusConnectionInterface::DontAllowReplacement);
    if (!r.isValid())
        return Role::Seule;
    return r.value() == QDBusConnectionInterface::ServiceRegistered ? Role::Premiere
                                                                    : Role::Suivante;
}

bool Instance::transmettre(Demande demande, QString& erreur) {
    QDBusMessage m = QDBusMessage::createMethodCall(
        QLatin1String(Nom), QLatin1String(Chemin), QLatin1String(Interface),
        demande == Demande::Capturer ? QStringLiteral("ActivateAction")
                                     : QStringLiteral("Activate"));
    if (demande == Demande::Capturer)
        m << QString::fromLatin1(ActionCapture) << QVariantList();
    m << QVariantMap();
    QDBusPendingCall appel = fBus.asyncCall(m, DelaiMs);
    if (!appel.isFinished()) {
        QDBusPendingCallWatcher attente(appel);
        QEventLoop boucle;
        connect(&attente, &QDBusPendingCallWatcher::finished, &boucle, &QEventLoop::quit);
        boucle.exec();
    }
    if (!appel.isError())
        return true;
    erreur = appel.error().message();
    return false;
}

#include "instance.moc"
