// The grab through the desktop portal against a fake portal on a private
// session bus (a dbus-daemon started for the test): the request followed
// before the call, the answers and failures, the file read and removed, the
// wait bounded; the notification-area host's right-click place; the pure
// helpers (request path, each screen's part of the portal's image and how it
// is cut, mixed-scale desktops, quit panel).
#include "portail.h"
#include "wayland.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusVirtualObject>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <optional>

// These types are declared so they can be stored in QVariant, used as QTest data columns and read
// back with QFETCH and value<>().
Q_DECLARE_METATYPE(std::optional<QPoint>)
Q_DECLARE_METATYPE(EcransVises)
Q_DECLARE_METATYPE(Decoupe)

namespace {

// The fake portal registers under this service name and object path, so the grabber reaches it on
// the private bus as it would reach a real portal.
const QString Service = QStringLiteral("org.freedesktop.portal.Desktop");
const QString Racine = QStringLiteral("/org/freedesktop/portal/desktop");

// How the fake portal answers a Screenshot call.
enum class Conduite {
    repondre,     // the method's reply, then Response
    signalDabord, // Response before the method's reply
    // With autreChemin, the Response is sent 200 ms later on a path the grabber can only learn
    // from the reply.
    autreChemin,  // a request path other than the one built from the token
    erreur,       // an error reply
    muet,         // the reply, and never a Response
};

// A portal that answers Screenshot as told and notes what it was asked. It
// answers from QtDBus's own thread: what it notes is read under its lock.
class FauxPortail : public QDBusVirtualObject {
public:
    // Set by the test before the grab: code and resultats are what the Response signal carries;
    // code 0 with a "uri" entry gives an image, and the tests use 1 for a cancel and 2 for a
    // refusal.
    Conduite conduite = Conduite::repondre;
    uint code = 0;
    QVariantMap resultats;

    // Replies and signals are sent through this connection, which is the one the object is
    // registered on.
    explicit FauxPortail(QDBusConnection bus) : bus(std::move(bus)) {}

    // Each accessor takes the lock because handleMessage writes these values from QtDBus's thread
    // while the test reads them from the main thread.
    int appels() const {
        QMutexLocker l(&verrou);
        return nAppels;
    }
    QVariantMap options() const {
        QMutexLocker l(&verrou);
        return dernieresOptions;
    }
    QString expediteur() const {
        QMutexLocker l(&verrou);
        return dernierExpediteur;
    }
    QStringList fermetures() const { // request paths Closed
        QMutexLocker l(&verrou);
        return fermees;
    }

    // No introspection data is given; the grabber calls the methods without looking them up.
    QString introspect(const QString&) const override { return {}; }

    // Called for messages sent to Racine and, because it is registered with SubPath, to paths
    // below it, which is how Close on a request path reaches it; any other method is left
    // unhandled.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection&) override {
        QMutexLocker l(&verrou);
        if (m.member() == QLatin1String("Close")) {
            fermees << m.path();
            bus.send(m.createReply());
            return true;
        }
        if (m.member() != QLatin1String("Screenshot"))
            return false;
        // Notes the call count, the caller's unique name and the options dictionary, which is the
        // call's second argument.
        ++nAppels;
        dernierExpediteur = m.service();
        dernieresOptions = qdbus_cast<QVariantMap>(m.arguments().value(1));
        // The path is built by the same cheminDemande the grabber uses, from the caller's unique
        // name and its token, so a Response on it reaches a grabber that subscribed to the
        // expected path.
        QString chemin =
            cheminDemande(m.service(), dernieresOptions.value("handle_token").toString());
        if (conduite == Conduite::autreChemin)
            chemin = Racine + QStringLiteral("/request/autre/r1");
        switch (conduite) {
        case Conduite::erreur:
            // The error's message text reappears in brackets in the failure message that
            // answers_data expects.
            bus.send(m.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotAllowed"),
                                        QStringLiteral("refus de test")));
            return true;
        // The Response goes out before the reply, so it only reaches a grabber that subscribed to
        // the request path before calling.
        case Conduite::signalDabord:
            repondre(chemin);
            bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(chemin))));
            return true;
        case Conduite::autreChemin:
            // The caller learns the path from the reply: the answer comes later.
            bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(chemin))));
            // The timer is started from the application's thread through a queued call, because
            // this handler runs in QtDBus's thread.
            QMetaObject::invokeMethod(qApp, [this, chemin] {
                QTimer::singleShot(200, qApp, [this, chemin] { repondre(chemin); });
            });
            return true;
        default:
            bus.send(m.createReply(QVariant::fromValue(QDBusObjectPath(chemin))));
            // With muet the call is answered but the request never ends, which silentPortal relies
            // on.
            if (conduite != Conduite::muet)
                repondre(chemin);
            return true;
        }
    }

private:
    // Emits Response on the request path with the Request interface, carrying code then resultats,
    // which is the pair the grabber reads.
    void repondre(const QString& chemin) {
        QDBusMessage s = QDBusMessage::createSignal(
            chemin, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        s << code << resultats;
        bus.send(s);
    }
    QDBusConnection bus;
    // mutable so the const accessors can lock it.
    mutable QMutex verrou;
    int nAppels = 0;
    QVariantMap dernieresOptions;
    QString dernierExpediteur;
    QStringList fermees;
};

// An object standing for the program's notification-area item.
class FauxIcone : public QDBusVirtualObject {
public:
    std::optional<QPoint> vuALaLivraison; // what the hook had noted by then
    // Counts every message received, so a hook that delivered a call twice would show here.
    int livraisons = 0;

    explicit FauxIcone(QDBusConnection bus) : bus(std::move(bus)) {}
    QString introspect(const QString&) const override { return {}; }
    // Only ContextMenu reads the hook's noted place, recording what it held at the moment the call
    // arrived; every message gets an empty reply.
    bool handleMessage(const QDBusMessage& m, const QDBusConnection&) override {
        ++livraisons;
        if (m.member() == QLatin1String("ContextMenu"))
            vuALaLivraison = prendreClicDroitDeLIcone();
        bus.send(m.createReply());
        return true;
    }

private:
    QDBusConnection bus;
};

// Each pixel's colour comes from its coordinates: red is x mod 256, green is y mod 256 and blue is
// their xor, so (3, 5) gives (3, 5, 6) and a crop taken from the wrong place shows up in a
// comparison.
QImage motif(QSize taille) {
    QImage i(taille, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            i.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    return i;
}

// A desktop's picture at a scale k: every pixel of the motif shown as a
// block of k × k, as a screen of scale 1 shows in a picture at scale k.
QImage enBlocs(const QImage& image, int k) {
    // FastTransformation repeats pixels without blending, so each pixel becomes an exact k × k
    // block: a 64 × 27 motif at k = 2 becomes 128 × 54.
    return image.scaled(image.size() * k, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

// The fixture is a dbus-daemon child process, the address it prints and a temporary folder holding
// its config and the portal's images; each test opens its own connections to that bus.
class TestPortail : public QObject {
    Q_OBJECT
    QProcess demon;
    QString adresse;
    // Shared by connection names and image file names; it only grows, so no name repeats during a
    // run.
    int numero = 0;
    QTemporaryDir dossier;

    // Names of the connections opened by the current test, closed in cleanup().
    QStringList connexions;

    // A fresh connection to the private bus, closed after the test.
    QDBusConnection connexion(const QString& role) {
        // Each name is new because connectToBus given a name that is already in use returns that
        // existing connection rather than opening another.
        connexions << role + QString::number(++numero);
        return QDBusConnection::connectToBus(adresse, connexions.last());
    }
    // The portal's image of the primary screen, in a file it names.
    QString fichierImage(const QImage& image) {
        // A new file name for each call, so images from different rows never overwrite each other.
        const QString f = dossier.filePath(QStringLiteral("capture%1.png").arg(++numero));
        image.save(f);
        return f;
    }

private slots:
    void initTestCase() {
        // The portal's answers read as on a desktop that is not KDE's.
        qunsetenv("XDG_CURRENT_DESKTOP");
        const QString dbus = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        // QSKIP in initTestCase skips the whole test case, not just one function.
        if (dbus.isEmpty())
            QSKIP("dbus-daemon is not installed");
        // A bus that starts no service by itself (the installed portal would
        // answer otherwise).
        QFile config(dossier.filePath(QStringLiteral("bus.conf")));
        QVERIFY(config.open(QIODevice::WriteOnly));
        // The config lists no service folder, listens on a socket under /tmp with EXTERNAL auth,
        // and lets any connection send to any name and own any name, so the fake portal can take
        // the portal's name.
        config.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                     "<auth>EXTERNAL</auth><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/>"
                     "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        config.close();
        // --nofork keeps the daemon a child that terminate() can stop, and --print-address=1
        // writes its address to standard output, read as the first line below.
        demon.start(dbus, {QStringLiteral("--config-file=") + config.fileName(),
                           QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        QVERIFY(demon.waitForReadyRead(5000));
        adresse = QString::fromUtf8(demon.readLine()).trimmed();
        QVERIFY(!adresse.isEmpty());
    }
    // Runs after each test function; dropping the connections also drops the objects and names
    // registered on them, so the next row starts on a clean bus.
    void cleanup() {
        for (const QString& nom : std::as_const(connexions))
            QDBusConnection::disconnectFromBus(nom);
        connexions.clear();
    }
    // Stops the daemon, waiting up to 2 s for it to exit.
    void cleanupTestCase() {
        demon.terminate();
        demon.waitForFinished(2000);
    }

    void answers_data() {
        // The behaviour is stored as an int because Conduite has no declared metatype.
        QTest::addColumn<int>("conduite");
        QTest::addColumn<uint>("code");
        QTest::addColumn<bool>("avecImage");
        QTest::addColumn<QString>("message"); // empty: the image comes
        QTest::newRow("image") << int(Conduite::repondre) << 0u << true << QString();
        QTest::newRow("answer before the call's reply")
            << int(Conduite::signalDabord) << 0u << true << QString();
        QTest::newRow("request path named by the portal")
            << int(Conduite::autreChemin) << 0u << true << QString();
        // Code 1 gives the cancel message, 2 a refusal, and code 0 without "uri" a missing-image
        // failure, as the next rows show.
        QTest::newRow("cancelled") << int(Conduite::repondre) << 1u << false
                                   << QStringLiteral("La capture de l'écran a été annulée");
        QTest::newRow("refused") << int(Conduite::repondre) << 2u << false
                                 << QStringLiteral("Le portail du bureau a refusé la capture "
                                                   "de l'écran");
        QTest::newRow("no image named")
            << int(Conduite::repondre) << 0u << false
            << QStringLiteral("Le portail du bureau n'a pas donné d'image de l'écran");
        // An error reply's message text appears in brackets after the generic failure message.
        QTest::newRow("error reply")
            << int(Conduite::erreur) << 0u << false
            << QStringLiteral("Le portail du bureau n'a pas pu capturer l'écran (refus de test)");
    }
    void answers() {
        QFETCH(int, conduite);
        QFETCH(uint, code);
        QFETCH(bool, avecImage);
        QFETCH(QString, message);
        // The portal and the grabber use separate connections, so the call goes through the daemon
        // and the portal sees the grabber's own unique name.
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        portail.conduite = Conduite(conduite);
        portail.code = code;
        // The object is registered before the name is taken, so no call can arrive at the name
        // with nothing registered to answer it.
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        // Without a list of screens, the grabber's image is expected to equal the motif at the
        // primary screen's size, so the image is made at that size.
        const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
        const QImage attendue = motif(ecran);
        QString fichier;
        if (avecImage) {
            fichier = fichierImage(attendue);
            portail.resultats.insert(QStringLiteral("uri"),
                                     QUrl::fromLocalFile(fichier).toString());
        }

        // 5000 ms bounds the wait for an answer.
        CapteurPortail capteur(connexion(QStringLiteral("programme")), 5000);
        QSignalSpy images(&capteur, &CapteurEcran::capture);
        QSignalSpy echecs(&capteur, &CapteurEcran::echec);
        // capturer() returns at once; both spies must still be empty here, since any answer or
        // failure comes from the event loop.
        capteur.capturer();
        // Nothing is answered before the event loop runs.
        QCOMPARE(images.count() + echecs.count(), 0);
        QVERIFY(QTest::qWaitFor([&] { return images.count() + echecs.count() > 0; }, 5000));
        // Waits a little longer so that a second emission would be counted.
        QTest::qWait(50); // no second answer
        QCOMPARE(images.count() + echecs.count(), 1);
        QCOMPARE(portail.appels(), 1);
        if (message.isEmpty()) {
            QCOMPARE(images.count(), 1);
            // The signal's first argument holds an ImagesEcrans; the first entry is the only
            // screen here.
            const QImage recue = images.at(0).at(0).value<ImagesEcrans>().value(0).image;
            QCOMPARE(recue.format(), QImage::Format_RGB32);
            QCOMPARE(recue.devicePixelRatio(), 1.0);
            QCOMPARE(recue, attendue);
            // The grabber deletes the portal's file once it has read it.
            QVERIFY2(!QFile::exists(fichier), "the portal's file is left behind");
        } else {
            QCOMPARE(echecs.count(), 1);
            QCOMPARE(echecs.at(0).at(0).toString(), message);
        }
        // Frees the portal's name; the connection itself is closed in cleanup().
        bus.unregisterService(Service);
    }

    // An image of another scale than Qt's (a fractional one) is brought to
    // Qt's device pixels of the screen.
    void imageOfAnotherScale() {
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        const QSize ecran = QGuiApplication::primaryScreen()->geometry().size();
        // The picture is 1.5 times the screen, and one flat colour, so whatever resampling is used
        // the centre keeps that colour while the size must come back to the screen's.
        QImage grande = motif(ecran * 3 / 2);
        grande.fill(QColor(10, 200, 30));
        portail.resultats.insert(QStringLiteral("uri"),
                                 QUrl::fromLocalFile(fichierImage(grande)).toString());
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        CapteurPortail capteur(connexion(QStringLiteral("programme")), 5000);
        QSignalSpy images(&capteur, &CapteurEcran::capture);
        capteur.capturer();
        QVERIFY(images.wait(5000));
        const QImage recue = images.at(0).at(0).value<ImagesEcrans>().value(0).image;
        QCOMPARE(recue.size(), ecran);
        QCOMPARE(recue.pixelColor(ecran.width() / 2, ecran.height() / 2), QColor(10, 200, 30));
        bus.unregisterService(Service);
    }

    // A desktop of scales 1 and 2 through the portal, whose picture keeps an
    // alpha channel (clear where no screen is, as sway's portal gives it):
    // each screen's picture, opaque, its colours as they were.
    void mixedScalesThroughThePortal() {
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        // A 128 × 54 picture made fully clear, then a is drawn at 96 × 54 at (0, 0) and b, 32 ×
        // 18, at x = 96; b is mirrored so it differs from the motif's own pixels there, and the
        // area under b stays clear.
        QImage bureau = enBlocs(motif({64, 27}), 2).convertToFormat(QImage::Format_ARGB32);
        bureau.fill(Qt::transparent);
        const QImage a = enBlocs(motif({48, 27}), 2), b = motif({32, 18}).mirrored(true, false);
        {
            QPainter p(&bureau);
            p.drawImage(0, 0, a);
            p.drawImage(96, 0, b);
        }
        // Half-clear pixels at an edge, whose colour is kept.
        bureau.setPixel(127, 17, qRgba(200, 100, 50, 128));
        portail.resultats.insert(QStringLiteral("uri"),
                                 QUrl::fromLocalFile(fichierImage(bureau)).toString());
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        // The third argument replaces Qt's screens: each has a name, a rectangle on the desktop
        // and a size in device pixels; HEADLESS-1 is 48 × 27 at scale 1 but fills 96 × 54 of the
        // picture, and HEADLESS-2 is 16 × 9 shown in 32 × 18 pixels.
        CapteurPortail capteur(connexion(QStringLiteral("programme")), 5000, [] {
            return EcransVises{{"HEADLESS-1", {0, 0, 48, 27}, {48, 27}},
                               {"HEADLESS-2", {48, 0, 16, 9}, {32, 18}}};
        });
        QSignalSpy images(&capteur, &CapteurEcran::capture);
        capteur.capturer();
        QVERIFY(images.wait(5000));
        const ImagesEcrans recues = images.at(0).at(0).value<ImagesEcrans>();
        QCOMPARE(recues.size(), 2);
        // Averaging each 2 × 2 block of the first screen's part gives back the original 48 × 27
        // motif.
        QCOMPARE(imageDe(recues, QStringLiteral("HEADLESS-1")), motif({48, 27}));
        QImage attendue = b;
        attendue.setPixel(31, 17, qRgb(200, 100, 50));
        QCOMPARE(imageDe(recues, QStringLiteral("HEADLESS-2")), attendue);
        bus.unregisterService(Service);
    }

    // The call asks for no dialog, with a token that names the request.
    void asksWithoutDialog() {
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        // Code 1 ends each grab quickly with a failure, which is enough to inspect the options
        // sent.
        portail.code = 1;
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        QDBusConnection programme = connexion(QStringLiteral("programme"));
        CapteurPortail capteur(programme, 5000);
        QSignalSpy echecs(&capteur, &CapteurEcran::echec);
        capteur.capturer();
        QVERIFY(echecs.wait(5000));
        // The portal sees the grabber's connection's unique name as the sender.
        QCOMPARE(portail.expediteur(), programme.baseService());
        QCOMPARE(portail.options().value(QStringLiteral("interactive")).toBool(), false);
        const QString jeton = portail.options().value(QStringLiteral("handle_token")).toString();
        // The token is limited to letters, digits and underscores, since it becomes one element of
        // the request's object path.
        QVERIFY(QRegularExpression(QStringLiteral("^[A-Za-z0-9_]+$")).match(jeton).hasMatch());
        // A second grab uses another token, and so does another grabber of
        // the same connection (a backend refuses a request name it still has).
        capteur.capturer();
        QVERIFY(echecs.wait(5000));
        const QString jeton2 = portail.options().value(QStringLiteral("handle_token")).toString();
        QVERIFY(jeton2 != jeton);
        // A second grabber on the same connection must not start from the first one's tokens.
        CapteurPortail autre(programme, 5000);
        QSignalSpy echecs2(&autre, &CapteurEcran::echec);
        autre.capturer();
        QVERIFY(echecs2.wait(5000));
        const QString jeton3 = portail.options().value(QStringLiteral("handle_token")).toString();
        QVERIFY(jeton3 != jeton && jeton3 != jeton2);
        bus.unregisterService(Service);
    }

    // A grab asked while one is under way gets that one's answer.
    void oneRequestAtATime() {
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        portail.resultats.insert(QStringLiteral("uri"),
                                 QUrl::fromLocalFile(fichierImage(motif({800, 600}))).toString());
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        CapteurPortail capteur(connexion(QStringLiteral("programme")), 5000);
        QSignalSpy images(&capteur, &CapteurEcran::capture);
        // The second call comes while the first request is still waiting for its answer.
        capteur.capturer();
        capteur.capturer();
        QVERIFY(images.wait(5000));
        // Waits longer so a second image or a second call would be seen.
        QTest::qWait(100);
        QCOMPARE(images.count(), 1);
        QCOMPARE(portail.appels(), 1);
        bus.unregisterService(Service);
    }

    // The answer 1: the user's cancel, except on KDE, whose portal says so
    // when it cannot write its picture into the pictures folder.
    void cancelledToldTruly_data() {
        // bureau is the desktop's name, and existe says whether the pictures folder exists.
        QTest::addColumn<QString>("bureau");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<QString>("message");
        const QString annulee = QStringLiteral("La capture de l'écran a été annulée");
        const QString absent = QStringLiteral(
            "Le portail de KDE n'a pas pu faire la capture de l'écran : il l'enregistre dans "
            "votre dossier d'images, /home/u/Images, qui n'existe pas. Créez ce dossier, puis "
            "recommencez");
        const QString illisible = QStringLiteral(
            "Le portail de KDE n'a pas pu faire la capture de l'écran. Recommencez ; si "
            "cela se répète, vérifiez que vous pouvez écrire dans votre dossier "
            "d'images, /home/u/Images, et qu'il reste de la place sur le disque");
        QTest::newRow("GNOME") << "GNOME" << false << annulee;
        QTest::newRow("sway") << "sway" << true << annulee;
        QTest::newRow("no desktop named") << "" << false << annulee;
        QTest::newRow("KDE, no folder") << "KDE" << false << absent;
        QTest::newRow("KDE, the folder there") << "KDE" << true << illisible;
        // The name is a colon-separated list matched element by element without regard to case, so
        // "foo:kde" counts as KDE while "NOTKDE", which only contains the letters, does not.
        QTest::newRow("KDE among others") << "foo:kde" << false << absent;
        QTest::newRow("a name holding KDE") << "NOTKDE" << false << annulee;
    }
    void cancelledToldTruly() {
        QFETCH(QString, bureau);
        QFETCH(bool, existe);
        QFETCH(QString, message);
        // messageAnnulation is pure: the folder path and whether it exists are passed in, so no
        // real folder is needed.
        QCOMPARE(messageAnnulation(bureau, QStringLiteral("/home/u/Images"), existe), message);
    }

    void noPortal() {
        // No fake portal is registered on the bus in this test, so no one owns the portal's name.
        CapteurPortail capteur(connexion(QStringLiteral("programme")), 5000);
        QSignalSpy echecs(&capteur, &CapteurEcran::echec);
        capteur.capturer();
        QVERIFY(echecs.wait(5000));
        QCOMPARE(echecs.at(0).at(0).toString(),
                 QStringLiteral("Aucun portail du bureau ne permet de capturer l'écran"));
    }

    // The address points to no socket, so the connection is never made.
    void noBus() {
        CapteurPortail capteur(
            QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                          QStringLiteral("sansbus")),
            5000);
        QSignalSpy echecs(&capteur, &CapteurEcran::echec);
        capteur.capturer();
        // Even this failure is not emitted inside capturer(): it only comes once the event loop
        // runs.
        QCOMPARE(echecs.count(), 0);
        QVERIFY(echecs.wait(2000));
        QVERIFY(echecs.at(0).at(0).toString().startsWith(QStringLiteral("Aucun bus de session")));
    }

    // A portal that never answers: the grab fails after the wait, the request
    // is withdrawn, and a late answer is ignored.
    void silentPortal() {
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        portail.conduite = Conduite::muet;
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        QDBusConnection programme = connexion(QStringLiteral("programme"));
        // A 300 ms bound on the wait, so the failure is expected well before the 3 s spy wait
        // ends.
        CapteurPortail capteur(programme, 300);
        QSignalSpy images(&capteur, &CapteurEcran::capture);
        QSignalSpy echecs(&capteur, &CapteurEcran::echec);
        capteur.capturer();
        QVERIFY(echecs.wait(3000));
        QCOMPARE(echecs.at(0).at(0).toString(),
                 QStringLiteral("Le portail du bureau n'a pas répondu à la demande de capture de "
                                "l'écran"));
        // The same path the grabber built, from its unique name and the token it sent.
        const QString chemin =
            cheminDemande(programme.baseService(),
                          portail.options().value(QStringLiteral("handle_token")).toString());
        // The grabber is expected to send Close on that request path once it gives up.
        QVERIFY(QTest::qWaitFor([&] { return portail.fermetures().contains(chemin); }, 2000));
        // A Response sent by hand after the grabber gave up must not lead to an image or a second
        // failure.
        QDBusMessage tard = QDBusMessage::createSignal(
            chemin, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
        tard << 0u << QVariantMap();
        bus.send(tard);
        QTest::qWait(100);
        // Exactly one outcome over the whole exchange: the failure already seen.
        QCOMPARE(images.count() + echecs.count(), 1);
        bus.unregisterService(Service);
    }

    void unreadableImage() {
        QDBusConnection bus = connexion(QStringLiteral("portail"));
        FauxPortail portail(bus);
        const QString fichier = dossier.filePath(QStringLiteral("pas-une-image.png"));
        QFile f(fichier);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Bytes that no image reader can decode, under a .png name.
        f.write("pas une image");
        f.close();
        portail.resultats.insert(QStringLiteral("uri"), QUrl::fromLocalFile(fichier).toString());
        QVERIFY(bus.registerVirtualObject(Racine, &portail, QDBusConnection::SubPath));
        QVERIFY(bus.registerService(Service));
        CapteurPortail capteur(connexion(QStringLiteral("programme")), 5000);
        QSignalSpy echecs(&capteur, &CapteurEcran::echec);
        capteur.capturer();
        QVERIFY(echecs.wait(5000));
        QCOMPARE(echecs.at(0).at(0).toString(),
                 QStringLiteral("L'image de l'écran donnée par le portail du bureau n'a pas pu "
                                "être lue"));
        // The file is removed even when it cannot be read.
        QVERIFY(!QFile::exists(fichier));
        bus.unregisterService(Service);
    }

    // The host's right click is noted before the icon gets the call.
    void trayRightClickPlace_data() {
        QTest::addColumn<QString>("methode");
        QTest::addColumn<QPoint>("place");
        QTest::addColumn<bool>("note");
        QTest::newRow("right click") << "ContextMenu" << QPoint(1900, 12) << true;
        // A host that sends (0, 0) gives no place, so nothing is expected to be noted.
        QTest::newRow("host without a place") << "ContextMenu" << QPoint(0, 0) << false;
        QTest::newRow("left click") << "Activate" << QPoint(30, 40) << false;
        QTest::newRow("middle click") << "SecondaryActivate" << QPoint(30, 40) << false;
    }
    void trayRightClickPlace() {
        QFETCH(QString, methode);
        QFETCH(QPoint, place);
        QFETCH(bool, note);
        // Installing the hook twice must still deliver each call once, as livraisons checks below.
        suivreClicsDeLIcone();
        suivreClicsDeLIcone(); // once is enough
        // Takes whatever an earlier row may have left, so this row starts with nothing noted.
        prendreClicDroitDeLIcone();
        QDBusConnection programme = connexion(QStringLiteral("programme"));
        FauxIcone icone(programme);
        // The item lives on the program's connection, and the host calls it from a connection of
        // its own.
        QVERIFY(programme.registerVirtualObject(QStringLiteral("/StatusNotifierItem"), &icone));
        QDBusMessage appel = QDBusMessage::createMethodCall(
            programme.baseService(), QStringLiteral("/StatusNotifierItem"),
            QStringLiteral("org.kde.StatusNotifierItem"), methode);
        // The two ints follow the method's name as its arguments.
        appel << place.x() << place.y();
        // The event loop runs meanwhile: the hook runs in the main thread.
        QDBusPendingCall r = connexion(QStringLiteral("hote")).asyncCall(appel, 5000);
        QVERIFY(QTest::qWaitFor([&] { return r.isFinished(); }, 5000));
        QVERIFY(!r.isError());
        // Delivered exactly once, whatever the method.
        QCOMPARE(icone.livraisons, 1);
        if (methode == QLatin1String("ContextMenu"))
            QCOMPARE(icone.vuALaLivraison, note ? std::optional<QPoint>(place) : std::nullopt);
        // Taken once.
        QCOMPARE(prendreClicDroitDeLIcone(), std::nullopt);
        programme.unregisterObject(QStringLiteral("/StatusNotifierItem"));
    }

    // The portal is chosen on Wayland, or when asked for.
    void chosenGrabber() {
        // The environment variable forces the portal grabber, and is unset right after so later
        // code sees the default choice.
        qputenv("ZONOGRAF_CAPTEUR", "portail");
        auto force = creerCapteur();
        QVERIFY(dynamic_cast<CapteurPortail*>(force.get()));
        qunsetenv("ZONOGRAF_CAPTEUR");
        // The tests run on the offscreen platform, which is not Wayland, so the default grabber is
        // not the portal.
        QVERIFY(!surWayland()); // offscreen
        auto ici = creerCapteur();
        QVERIFY(ici && !dynamic_cast<CapteurPortail*>(ici.get()));
    }

    void requestPath_data() {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("jeton");
        QTest::addColumn<QString>("chemin");
        // The leading ":" of the unique name is dropped and each "." becomes "_": ":1.42" gives
        // "1_42", followed by "/" and the token, under the portal's request path.
        QTest::newRow("unique name") << ":1.42"
                                     << "zonograf7_1"
                                     << "/org/freedesktop/portal/desktop/request/1_42/zonograf7_1";
        QTest::newRow("longer name") << ":1.1087"
                                     << "t"
                                     << "/org/freedesktop/portal/desktop/request/1_1087/t";
    }
    void requestPath() {
        QFETCH(QString, nom);
        QFETCH(QString, jeton);
        QFETCH(QString, chemin);
        QCOMPARE(cheminDemande(nom, jeton), chemin);
    }

    // zone is the screen's rectangle in the portal's picture: the scale is the picture's width
    // over the desktop's width, and positions are counted from the desktop's left edge.
    void screenInImage_data() {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<QRect>("bureau");
        QTest::addColumn<QRect>("ecran");
        QTest::addColumn<QRect>("zone");
        QTest::newRow("one screen") << QSize(1920, 1080) << QRect(0, 0, 1920, 1080)
                                    << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080);
        QTest::newRow("one screen at scale 2") << QSize(1920, 1080) << QRect(0, 0, 960, 540)
                                               << QRect(0, 0, 960, 540) << QRect(0, 0, 1920, 1080);
        QTest::newRow("screen on the left") << QSize(3840, 1080) << QRect(0, 0, 3840, 1080)
                                            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080);
        QTest::newRow("screen on the right, smaller")
            << QSize(3200, 1080) << QRect(0, 0, 3200, 1080) << QRect(1920, 0, 1280, 1024)
            << QRect(1920, 0, 1280, 1024);
        // 3840 / 1920 gives scale 2, so the screen at x = 960, 960 wide, covers x from 1920 to
        // 3840 of the picture.
        QTest::newRow("two screens at scale 2")
            << QSize(3840, 1080) << QRect(0, 0, 1920, 540) << QRect(960, 0, 960, 540)
            << QRect(1920, 0, 1920, 1080);
        // The desktop starts at x = -1280 at scale 1, so the screen at x = 0 starts 1280 pixels
        // into the picture.
        QTest::newRow("desktop left of the origin")
            << QSize(3200, 1080) << QRect(-1280, 0, 3200, 1080) << QRect(0, 0, 1920, 1080)
            << QRect(1280, 0, 1920, 1080);
        // 2880 / 1920 gives 1.5, so the screen fills the whole 2880 × 1620 picture.
        QTest::newRow("fractional scale 1.5") << QSize(2880, 1620) << QRect(0, 0, 1920, 1080)
                                              << QRect(0, 0, 1920, 1080) << QRect(0, 0, 2880, 1620);
        // An empty image gives an empty rectangle.
        QTest::newRow("no image") << QSize() << QRect(0, 0, 1920, 1080) << QRect(0, 0, 1920, 1080)
                                  << QRect();
    }
    void screenInImage() {
        QFETCH(QSize, image);
        QFETCH(QRect, bureau);
        QFETCH(QRect, ecran);
        QFETCH(QRect, zone);
        QCOMPARE(zoneDeLEcran(image, bureau, ecran), zone);
    }

    // partie is the screen's part of the picture and pixels its size in device pixels; the rows
    // expect Exacte when both sizes match, Bloc when the part is the same whole multiple k ≥ 2 in
    // both directions, and Lissee otherwise.
    void howCut_data() {
        QTest::addColumn<QSize>("partie");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<Decoupe>("attendue");
        QTest::newRow("same size") << QSize(1280, 720) << QSize(1280, 720) << Decoupe::Exacte;
        QTest::newRow("scale 1 in a picture at 2")
            << QSize(3840, 2160) << QSize(1920, 1080) << Decoupe::Bloc;
        QTest::newRow("scale 1 in a picture at 3")
            << QSize(5760, 3240) << QSize(1920, 1080) << Decoupe::Bloc;
        QTest::newRow("fractional scale: another ratio")
            << QSize(1920, 1080) << QSize(2560, 1440) << Decoupe::Lissee;
        QTest::newRow("twice as wide, not as high")
            << QSize(3840, 1080) << QSize(1920, 1080) << Decoupe::Lissee;
        QTest::newRow("1.5 times") << QSize(2880, 1620) << QSize(1920, 1080) << Decoupe::Lissee;
    }
    void howCut() {
        QFETCH(QSize, partie);
        QFETCH(QSize, pixels);
        QFETCH(Decoupe, attendue);
        QCOMPARE(decoupe(partie, pixels), attendue);
    }

    // Desktops of several screens, at their scales, in the portal's one
    // picture at the highest (as sway's portal gives it): each screen's
    // picture at its device pixels, cut as it is where the picture holds
    // them, each block averaged where a screen of a lower scale shows as
    // blocks of the picture's pixels, resampled otherwise.
    void mixedScales_data() {
        QTest::addColumn<QSize>("motif"); // the picture is this motif at scale `echelle`
        QTest::addColumn<int>("echelle");
        QTest::addColumn<EcransVises>("ecrans");
        QTest::addColumn<QList<QRect>>("parties"); // each screen's, in the picture
        QTest::addColumn<QList<Decoupe>>("decoupes");
        QTest::addColumn<bool>("alpha"); // the picture has an alpha channel
        QTest::newRow("one screen at scale 1")
            << QSize(48, 27) << 1 << EcransVises{{"A", {0, 0, 48, 27}, {48, 27}}}
            << QList<QRect>{{0, 0, 48, 27}} << QList<Decoupe>{Decoupe::Exacte} << false;
        QTest::newRow("one screen, a picture with an alpha channel")
            << QSize(48, 27) << 1 << EcransVises{{"A", {0, 0, 48, 27}, {48, 27}}}
            << QList<QRect>{{0, 0, 48, 27}} << QList<Decoupe>{Decoupe::Exacte} << true;
        QTest::newRow("scales 1 and 2, a picture with an alpha channel")
            << QSize(64, 27) << 2
            << EcransVises{{"A", {0, 0, 48, 27}, {48, 27}}, {"B", {48, 0, 16, 9}, {32, 18}}}
            << QList<QRect>{{0, 0, 96, 54}, {96, 0, 32, 18}}
            << QList<Decoupe>{Decoupe::Bloc, Decoupe::Exacte} << true;
        QTest::newRow("two screens of different sizes at scale 1")
            << QSize(80, 30) << 1
            << EcransVises{{"A", {0, 0, 48, 27}, {48, 27}}, {"B", {48, 0, 32, 30}, {32, 30}}}
            << QList<QRect>{{0, 0, 48, 27}, {48, 0, 32, 30}}
            << QList<Decoupe>{Decoupe::Exacte, Decoupe::Exacte} << false;
        QTest::newRow("scales 1 and 2")
            << QSize(64, 27) << 2
            << EcransVises{{"A", {0, 0, 48, 27}, {48, 27}}, {"B", {48, 0, 16, 9}, {32, 18}}}
            << QList<QRect>{{0, 0, 96, 54}, {96, 0, 32, 18}}
            << QList<Decoupe>{Decoupe::Bloc, Decoupe::Exacte} << false;
        // The screens come as B then A; the result follows this order. The picture is 144 × 54, so
        // B, at x = 24 and scale 1, is a 96 × 54 part at x = 48 taken by blocks, and A, 24 × 14 at
        // scale 2, is cut as it is at 48 × 28.
        QTest::newRow("scale 2 on the left of scale 1, in Qt's other order")
            << QSize(72, 27) << 2
            << EcransVises{{"B", {24, 0, 48, 27}, {48, 27}}, {"A", {0, 0, 24, 14}, {48, 28}}}
            << QList<QRect>{{48, 0, 96, 54}, {0, 0, 48, 28}}
            << QList<Decoupe>{Decoupe::Bloc, Decoupe::Exacte} << false;
        // A's 32 × 18 on the desktop are given as 64 × 36 device pixels, the same as its part of
        // the scale-2 picture, so it is cut as it is.
        QTest::newRow("scales 1.5 and 2: Qt draws both at 2")
            << QSize(64, 18) << 2
            << EcransVises{{"A", {0, 0, 32, 18}, {64, 36}}, {"B", {48, 0, 16, 9}, {32, 18}}}
            << QList<QRect>{{0, 0, 64, 36}, {96, 0, 32, 18}}
            << QList<Decoupe>{Decoupe::Exacte, Decoupe::Exacte} << false;
        QTest::newRow("a screen turned a quarter beside another")
            << QSize(75, 48) << 1
            << EcransVises{{"A", {0, 0, 48, 27}, {48, 27}}, {"B", {48, 0, 27, 48}, {27, 48}}}
            << QList<QRect>{{0, 0, 48, 27}, {48, 0, 27, 48}}
            << QList<Decoupe>{Decoupe::Exacte, Decoupe::Exacte} << false;
        // A's 64 × 36 device pixels must come from a 48 × 27 part, a ratio of 4/3, so it is
        // resampled.
        QTest::newRow("one screen at 1.5, pictured at 1")
            << QSize(48, 27) << 1 << EcransVises{{"A", {0, 0, 32, 18}, {64, 36}}}
            << QList<QRect>{{0, 0, 48, 27}} << QList<Decoupe>{Decoupe::Lissee} << false;
    }
    void mixedScales() {
        QFETCH(QSize, motif);
        QFETCH(int, echelle);
        QFETCH(EcransVises, ecrans);
        QFETCH(QList<QRect>, parties);
        QFETCH(QList<Decoupe>, decoupes);
        QFETCH(bool, alpha);
        // ::motif names the function, since the data column named motif hides it in this scope.
        const QImage bureau = enBlocs(::motif(motif), echelle);
        // Given away, as the grabber does: its pixels are not copied.
        QImage donnee = alpha ? bureau.convertToFormat(QImage::Format_ARGB32) : bureau;
        // The buffer's start and length are noted before the move, so partage can tell whether a
        // part still points into it.
        const uchar* pixels = donnee.constBits();
        const qsizetype octets = donnee.sizeInBytes();
        const ImagesEcrans images = decouperBureau(std::move(donnee), ecrans);
        // True when a part's pixels lie inside the buffer given away, that is, the part was cut
        // without copying.
        const auto partage = [&](const QImage& partie) {
            return partie.constBits() >= pixels && partie.constBits() < pixels + octets;
        };
        QCOMPARE(images.size(), qsizetype(ecrans.size()));
        for (int i = 0; i < images.size(); ++i) {
            const QString quoi = ecrans[std::size_t(i)].nom;
            const QImage& recue = images[i].image;
            QCOMPARE(images[i].ecran, quoi);
            QCOMPARE(recue.size(), ecrans[std::size_t(i)].pixels);
            QCOMPARE(recue.format(), QImage::Format_RGB32);
            QCOMPARE(recue.devicePixelRatio(), 1.0);
            // The expected part comes from the picture without alpha, so an alpha picture's part
            // must come out opaque with the same colours.
            const QImage partie = bureau.copy(parties[i]);
            switch (decoupes[i]) {
            case Decoupe::Exacte:
                QVERIFY2(recue == partie, qPrintable(quoi));
                QVERIFY2(partage(recue), qPrintable(quoi));
                break;
            case Decoupe::Bloc:
                // Every block holds one pixel: the average is that pixel.
                QVERIFY2(recue == partie.scaled(recue.size(), Qt::IgnoreAspectRatio,
                                                Qt::FastTransformation),
                         qPrintable(quoi));
                break;
            case Decoupe::Lissee:
                // A resampled part only has to be in a buffer of its own; its pixels are not
                // compared.
                QVERIFY2(!partage(recue), qPrintable(quoi));
                break;
            }
        }
    }

    // The part of a screen shares the whole picture's pixels, which live as
    // long as any part does.
    void partOutlivesTheWhole() {
        QImage bureau = motif({80, 30});
        ImagesEcrans images = decouperBureau(
            bureau, {{"A", {0, 0, 48, 27}, {48, 27}}, {"B", {48, 0, 32, 30}, {32, 30}}});
        const QImage attendue = bureau.copy(48, 0, 32, 30);
        // Both the picture and the list of parts are released before the part is read, so the part
        // alone must keep the pixels alive.
        bureau = QImage();
        QImage b = images.value(1).image;
        images.clear();
        QCOMPARE(b, attendue);
        b.setPixel(0, 0, qRgb(1, 2, 3)); // a part written to is a copy of its own
        QCOMPARE(b.pixel(0, 0), qRgb(1, 2, 3));
    }

    // The panel is 121 × 27 and place is in the screen's own coordinates: a click at (1000, 500)
    // gives (1000 - 121, 500 - 27) = (879, 473).
    void quitPanelPlace_data() {
        QTest::addColumn<std::optional<QPoint>>("pointeur");
        QTest::addColumn<QRect>("ecran");
        QTest::addColumn<QPoint>("place");
        const QRect e(0, 0, 1920, 1080);
        QTest::newRow("bottom-right corner at the click")
            << std::optional<QPoint>(QPoint(1000, 500)) << e << QPoint(879, 473);
        // 12 - 27 would be above the screen, so y is brought to 0.
        QTest::newRow("tray at the top right: kept on the screen")
            << std::optional<QPoint>(QPoint(1900, 12)) << e << QPoint(1779, 0);
        // x and y are brought back so the panel stays inside: 1920 - 121 = 1799 and 1080 - 27 =
        // 1053.
        QTest::newRow("beyond the right edge")
            << std::optional<QPoint>(QPoint(2500, 1200)) << e << QPoint(1799, 1053);
        QTest::newRow("at the top left")
            << std::optional<QPoint>(QPoint(5, 5)) << e << QPoint(0, 0);
        // The click's 2920 is 1000 inside a screen starting at x = 1920, so the place is the same
        // as on the first screen.
        QTest::newRow("second screen's coordinates")
            << std::optional<QPoint>(QPoint(2920, 500)) << QRect(1920, 0, 1280, 1024)
            << QPoint(879, 473);
        // With no click place, the panel is centred with whole-pixel halves: (1920 - 121) / 2 =
        // 899 and (1080 - 27) / 2 = 526.
        QTest::newRow("no place: centred") << std::optional<QPoint>() << e << QPoint(899, 526);
    }
    void quitPanelPlace() {
        QFETCH(std::optional<QPoint>, pointeur);
        QFETCH(QRect, ecran);
        QFETCH(QPoint, place);
        QCOMPARE(placePanneau(pointeur, ecran, QSize(121, 27)), place);
    }
};

// Provides main(), which builds the application object and runs every slot, and the moc file is
// included because the Q_OBJECT class is declared in this source.
QTEST_MAIN(TestPortail)
#include "test_portail.moc"
