// The grab through KWin's screenshots against a fake KWin on a private
// session bus: each screen asked for by its logical rectangle at its own
// resolution and without the pointer, its pixels read from the pipe whether
// they come before or after the answer, KWin's refusal handing the grabs over
// to the fallback for good, its failures for once; and the pure reading of a
// picture from KWin's answer.
#include "busprive.h"
#include "capteurkwin.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <unistd.h>

Q_DECLARE_METATYPE(QImage::Format)

namespace {

const QString Service = QStringLiteral("org.kde.KWin.ScreenShot2");
const QString Chemin = QStringLiteral("/org/kde/KWin/ScreenShot2");

// A desktop pixel as the fake KWin draws it: its place in the desktop's
// device pixels at that scale, and the scale.
QRgb pixelDuBureau(int x, int y, int echelle, uint alpha = 0xff) {
    return qRgba(x & 255, y & 255, echelle * 40, int(alpha));
}

// A screen's picture as the grabber should give it.
QImage attendue(const QRect& logique, int echelle) {
    QImage i(logique.size() * echelle, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            i.setPixel(
                x, y, pixelDuBureau(logique.x() * echelle + x, logique.y() * echelle + y, echelle));
    return i;
}

// How the fake KWin answers CaptureArea.
enum class Conduite {
    reponseDabord, // the answer, then the pixels
    pixelsDabord,  // the pixels, then the answer
    refus,         // KWin's refusal of this program
    echec,         // another error
    muet,          // no answer, no pixels
    tronque,       // the answer, then half the pixels and the pipe closed
};

// KWin's screenshot interface as the grabber sees it: a screen's scale by its
// logical left edge (2 from x = 32, 1 before), ARGB32 pixels whose alpha is
// not opaque. It answers from QtDBus's thread: what it notes is read under
// its lock.
class FauxKWin : public QDBusVirtualObject {
public:
    Conduite conduite = Conduite::reponseDabord;

    explicit FauxKWin(QDBusConnection bus) : bus(std::move(bus)) {}

    int appels() const {
        QMutexLocker l(&verrou);
        return zones.size();
    }
    QList<QRect> zonesDemandees() const {
        QMutexLocker l(&verrou);
        return zones;
    }
    QVariantMap options() const {
        QMutexLocker l(&verrou);
        return dernieresOptions;
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection&) override {
        if (m.member() != QLatin1String("CaptureArea") || m.arguments().size() != 6)
            return false;
        const QList<QVariant> a = m.arguments();
        const QRect zone(a[0].toInt(), a[1].toInt(), int(a[2].toUInt()), int(a[3].toUInt()));
        const QDBusUnixFileDescriptor tube = qvariant_cast<QDBusUnixFileDescriptor>(a[5]);
        {
            QMutexLocker l(&verrou);
            zones << zone;
            dernieresOptions = qdbus_cast<QVariantMap>(a[4]);
        }
        switch (conduite) {
        case Conduite::refus:
            bus.send(m.createErrorReply(
                QStringLiteral("org.kde.KWin.ScreenShot2.Error.NoAuthorized"),
                QStringLiteral("The process is not authorized to take a screenshot")));
            return true;
        case Conduite::echec:
            bus.send(m.createErrorReply(QStringLiteral("org.kde.KWin.ScreenShot2.Error.Cancelled"),
                                        QStringLiteral("Screenshot got cancelled")));
            return true;
        case Conduite::muet:
            return true;
        default:
            break;
        }
        const int echelle = zone.x() >= 32 ? 2 : 1;
        const int l = zone.width() * echelle, h = zone.height() * echelle;
        const int pas = l * 4 + 8; // rows padded
        QByteArray pixels(qsizetype(pas) * h, '\0');
        for (int y = 0; y < h; ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(pixels.data() + qsizetype(y) * pas);
            for (int x = 0; x < l; ++x)
                ligne[x] =
                    pixelDuBureau(zone.x() * echelle + x, zone.y() * echelle + y, echelle, 0x80);
        }
        const QVariantMap reponse{{QStringLiteral("type"), QStringLiteral("raw")},
                                  {QStringLiteral("width"), uint(l)},
                                  {QStringLiteral("height"), uint(h)},
                                  {QStringLiteral("stride"), uint(pas)},
                                  {QStringLiteral("format"), uint(QImage::Format_ARGB32)},
                                  {QStringLiteral("scale"), double(echelle)}};
        if (conduite == Conduite::tronque)
            pixels.truncate(pixels.size() / 2);
        if (conduite != Conduite::pixelsDabord)
            bus.send(m.createReply(reponse));
        ecrire(tube.fileDescriptor(), pixels);
        if (conduite == Conduite::pixelsDabord)
            bus.send(m.createReply(reponse));
        return true;
    }

private:
    static void ecrire(int fd, const QByteArray& octets) {
        qsizetype ecrits = 0;
        while (ecrits < octets.size()) {
            const ssize_t n =
                ::write(fd, octets.constData() + ecrits, size_t(octets.size() - ecrits));
            if (n <= 0)
                return;
            ecrits += n;
        }
    }
    QDBusConnection bus;
    mutable QMutex verrou;
    QList<QRect> zones;
    QVariantMap dernieresOptions;
};

// The fallback: a grab of one fixed screen, answered from the event loop.
class CapteurDeRepli : public CapteurEcran {
public:
    int appels = 0;
    void capturer() override {
        ++appels;
        QTimer::singleShot(0, this, [this] {
            QImage i(4, 4, QImage::Format_RGB32);
            i.fill(Qt::red);
            emit capture({{QStringLiteral("repli"), i}});
        });
    }
};

// Two screens side by side, of scales 1 and 2.
EcransVises deuxEcrans() {
    return {{QStringLiteral("Virtual-0"), {0, 0, 32, 18}, {32, 18}},
            {QStringLiteral("Virtual-1"), {32, 0, 80, 45}, {160, 90}}};
}

} // namespace

class TestCapteurKWin : public QObject {
    Q_OBJECT

    std::unique_ptr<BusPrive> bus;
    std::unique_ptr<FauxKWin> kwin;
    QDBusConnection connexionKWin{QString()};
    CapteurDeRepli* repli = nullptr; // owned by the grabber
    int numero = 0;

    // A grabber on a connection of its own, with a fallback that the test
    // can watch.
    std::unique_ptr<CapteurKWin> capteur(int delai = 5000) {
        auto r = std::make_unique<CapteurDeRepli>();
        repli = r.get();
        return std::make_unique<CapteurKWin>(
            std::move(r), bus->connexion(QStringLiteral("programme%1").arg(++numero)), delai,
            deuxEcrans);
    }

    // One grab, answered once: the screens' pictures (none after a failure).
    static ImagesEcrans saisir(CapteurKWin& c) {
        QSignalSpy images(&c, &CapteurEcran::capture);
        QSignalSpy echecs(&c, &CapteurEcran::echec);
        c.capturer();
        if (!QTest::qWaitFor([&] { return images.count() + echecs.count() > 0; }, 5000))
            return {};
        QTest::qWait(20); // no second answer
        if (images.count() + echecs.count() != 1 || images.isEmpty())
            return {};
        return images.at(0).at(0).value<ImagesEcrans>();
    }

private slots:
    void init() {
        bus = std::make_unique<BusPrive>();
        if (bus->adresse.isEmpty())
            QSKIP("dbus-daemon missing");
        connexionKWin = bus->connexion(QStringLiteral("kwin"));
        kwin = std::make_unique<FauxKWin>(connexionKWin);
        QVERIFY(connexionKWin.registerVirtualObject(Chemin, kwin.get()));
        QVERIFY(connexionKWin.registerService(Service));
    }
    void cleanup() {
        connexionKWin.unregisterObject(Chemin);
        bus.reset();
        kwin.reset();
    }

    void offeredWhenKWinIsOnTheBus() {
        QDBusConnection programme = bus->connexion(QStringLiteral("programme"));
        QVERIFY(CapteurKWin::offert(programme));
        connexionKWin.unregisterService(Service);
        QVERIFY(!CapteurKWin::offert(programme));
        QVERIFY(!CapteurKWin::offert(QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent"), QStringLiteral("aucun"))));
        QDBusConnection::disconnectFromBus(QStringLiteral("aucun"));
    }

    // Each screen by its logical rectangle, at its own scale, the pointer
    // left out; the pixels read whichever comes first, the answer or them,
    // and more than a pipe holds at once.
    void eachScreenAtItsOwnScale_data() {
        QTest::addColumn<int>("conduite");
        QTest::newRow("answer, then pixels") << int(Conduite::reponseDabord);
        QTest::newRow("pixels, then answer") << int(Conduite::pixelsDabord);
    }
    void eachScreenAtItsOwnScale() {
        QFETCH(int, conduite);
        kwin->conduite = Conduite(conduite);
        auto c = capteur();
        const ImagesEcrans images = saisir(*c);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images.at(0).ecran, QStringLiteral("Virtual-0"));
        QCOMPARE(images.at(0).image, attendue({0, 0, 32, 18}, 1));
        QCOMPARE(images.at(1).ecran, QStringLiteral("Virtual-1"));
        QCOMPARE(images.at(1).image, attendue({32, 0, 80, 45}, 2));
        for (const ImageEcran& i : images) {
            QCOMPARE(i.image.format(), QImage::Format_RGB32);
            QCOMPARE(i.image.devicePixelRatio(), 1.0);
        }
        QCOMPARE(kwin->zonesDemandees(), (QList<QRect>{{0, 0, 32, 18}, {32, 0, 80, 45}}));
        QCOMPARE(kwin->options().value(QStringLiteral("include-cursor")), QVariant(false));
        QCOMPARE(kwin->options().value(QStringLiteral("native-resolution")), QVariant(true));
        QCOMPARE(repli->appels, 0);
        // A second grab asks again.
        QCOMPARE(saisir(*c).size(), 2);
        QCOMPARE(kwin->appels(), 4);
    }

    // Refused, the grab goes through the fallback, and so do the next ones
    // without asking KWin again; failed otherwise, only that grab does.
    void refusedOnceForGood_data() {
        QTest::addColumn<int>("conduite");
        QTest::addColumn<bool>("pourDeBon");
        QTest::addColumn<int>("delai");
        QTest::newRow("refused") << int(Conduite::refus) << true << 5000;
        QTest::newRow("failed") << int(Conduite::echec) << false << 5000;
        QTest::newRow("no answer") << int(Conduite::muet) << false << 300;
        QTest::newRow("pixels cut short") << int(Conduite::tronque) << false << 5000;
    }
    void refusedOnceForGood() {
        QFETCH(int, conduite);
        QFETCH(bool, pourDeBon);
        QFETCH(int, delai);
        kwin->conduite = Conduite(conduite);
        auto c = capteur(delai);
        ImagesEcrans images = saisir(*c);
        QCOMPARE(images.size(), 1);
        QCOMPARE(images.at(0).ecran, QStringLiteral("repli"));
        QCOMPARE(repli->appels, 1);
        const int demandes = kwin->appels();
        QVERIFY(demandes >= 1);
        kwin->conduite = Conduite::reponseDabord;
        images = saisir(*c);
        if (pourDeBon) {
            QCOMPARE(images.value(0).ecran, QStringLiteral("repli"));
            QCOMPARE(repli->appels, 2);
            QCOMPARE(kwin->appels(), demandes);
        } else {
            QCOMPARE(images.size(), 2);
            QCOMPARE(images.at(1).image, attendue({32, 0, 80, 45}, 2));
            QCOMPARE(repli->appels, 1);
        }
    }

    // A grab asked while one is under way gets that one's answer.
    void oneGrabAtATime() {
        auto c = capteur();
        QSignalSpy images(c.get(), &CapteurEcran::capture);
        c->capturer();
        c->capturer();
        QVERIFY(images.wait(5000));
        QTest::qWait(100);
        QCOMPARE(images.count(), 1);
        QCOMPARE(kwin->appels(), 2);
    }

    // KWin's answer and bytes read as a screen's picture.
    void pictureFromTheAnswer_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<int>("pasEnPlus"); // bytes after each row
        QTest::addColumn<int>("manquants"); // bytes missing at the end
        QTest::addColumn<QSize>("pixels");  // the screen's device pixels
        QTest::addColumn<bool>("lisible");
        const QSize t(6, 4);
        QTest::newRow("RGB32") << "raw" << QImage::Format_RGB32 << 0 << 0 << t << true;
        QTest::newRow("ARGB32, half clear")
            << "raw" << QImage::Format_ARGB32 << 0 << 0 << t << true;
        QTest::newRow("ARGB32 premultiplied")
            << "raw" << QImage::Format_ARGB32_Premultiplied << 0 << 0 << t << true;
        QTest::newRow("RGB888") << "raw" << QImage::Format_RGB888 << 0 << 0 << t << true;
        QTest::newRow("padded rows") << "raw" << QImage::Format_RGB32 << 12 << 0 << t << true;
        QTest::newRow("last padding missing")
            << "raw" << QImage::Format_RGB32 << 12 << 12 << t << false;
        QTest::newRow("a byte short") << "raw" << QImage::Format_RGB32 << 0 << 1 << t << false;
        QTest::newRow("not raw") << "png" << QImage::Format_RGB32 << 0 << 0 << t << false;
        QTest::newRow("no format") << "raw" << QImage::Format_Invalid << 0 << 0 << t << false;
        QTest::newRow("another size (fractional scale)")
            << "raw" << QImage::Format_RGB32 << 0 << 0 << QSize(9, 6) << true;
    }
    void pictureFromTheAnswer() {
        QFETCH(QString, type);
        QFETCH(QImage::Format, format);
        QFETCH(int, pasEnPlus);
        QFETCH(int, manquants);
        QFETCH(QSize, pixels);
        QFETCH(bool, lisible);
        // Each pixel its own colour; half clear where the format has alpha.
        QImage source(6, 4, format == QImage::Format_Invalid ? QImage::Format_RGB32 : format);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                source.setPixelColor(x, y, QColor(40 * x, 60 * y, 100, 255));
        if (source.hasAlphaChannel())
            source.reinterpretAsFormat(QImage::Format_RGB32); // set alpha below
        const int octets = source.depth() / 8;
        const int pas = 6 * octets + pasEnPlus;
        QByteArray donnees;
        for (int y = 0; y < 4; ++y) {
            QByteArray ligne(reinterpret_cast<const char*>(source.constScanLine(y)), 6 * octets);
            if (octets == 4)
                for (int x = 0; x < 6; ++x)
                    ligne[x * 4 + 3] = char(0x80); // alpha, where there is any
            donnees += ligne + QByteArray(pasEnPlus, '\x7f');
        }
        donnees.chop(manquants);
        const QVariantMap reponse{{QStringLiteral("type"), type},
                                  {QStringLiteral("width"), 6u},
                                  {QStringLiteral("height"), 4u},
                                  {QStringLiteral("stride"), uint(pas)},
                                  {QStringLiteral("format"), uint(format)}};
        const QImage image = imageDeKWin(donnees, reponse, pixels);
        QCOMPARE(!image.isNull(), lisible);
        if (!lisible)
            return;
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.size(), pixels);
        QCOMPARE(image.devicePixelRatio(), 1.0);
        if (pixels != QSize(6, 4)) {
            QCOMPARE(qAlpha(image.pixel(4, 3)), 255);
            return;
        }
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(image.pixel(x, y), qRgb(40 * x, 60 * y, 100));
    }
};

QTEST_GUILESS_MAIN(TestCapteurKWin)
#include "test_capteurkwin.moc"
