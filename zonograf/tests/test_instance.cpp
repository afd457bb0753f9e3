// One Zonograf a session: the name on a private session bus, the requests of
// a later process handed to the first, a bus-less run, a holder gone.
#include "busprive.h"
#include "instance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

class TestInstance : public QObject {
    Q_OBJECT
private slots:
    void init() {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            QSKIP("dbus-daemon missing");
    }

    void withoutABusEachRunsAlone() {
        Instance seule(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent"),
                                                     QStringLiteral("aucun")));
        QCOMPARE(seule.demarrer(), Instance::Role::Seule);
        QDBusConnection::disconnectFromBus(QStringLiteral("aucun"));
    }

    // The first process takes the name; a later one finds it taken and hands
    // its request over, which the first receives once it is answered.
    void laterProcessHandsItsRequestOver_data() {
        QTest::addColumn<bool>("capture");
        QTest::newRow("start") << false;
        QTest::newRow("--capture") << true;
    }
    void laterProcessHandsItsRequestOver() {
        QFETCH(bool, capture);
        BusPrive bus;
        QVERIFY(!bus.adresse.isEmpty());
        Instance premiere(bus.connexion(QStringLiteral("premiere")));
        Instance suivante(bus.connexion(QStringLiteral("suivante")));
        QCOMPARE(premiere.demarrer(), Instance::Role::Premiere);
        QCOMPARE(suivante.demarrer(), Instance::Role::Suivante);
        QSignalSpy demandes(&premiere, &Instance::demandee);
        QSignalSpy autres(&suivante, &Instance::demandee);
        QString erreur;
        QVERIFY2(suivante.transmettre(demandeDeLaLigne(capture), erreur), qPrintable(erreur));
        QTRY_COMPARE(demandes.size(), 1);
        QCOMPARE(demandes.first().first().value<Instance::Demande>(),
                 capture ? Instance::Demande::Capturer : Instance::Demande::Ouvrir);
        QCOMPARE(autres.size(), 0);
    }

    // The first process gone, the next start takes the name.
    void nameFreedWhenTheFirstEnds() {
        BusPrive bus;
        QVERIFY(!bus.adresse.isEmpty());
        {
            Instance premiere(bus.connexion(QStringLiteral("partie")));
            QCOMPARE(premiere.demarrer(), Instance::Role::Premiere);
        }
        QDBusConnection::disconnectFromBus(QStringLiteral("partie"));
        Instance suivante(bus.connexion(QStringLiteral("nouvelle")));
        QTRY_COMPARE(suivante.demarrer(), Instance::Role::Premiere);
    }

    // A holder of the name that serves nothing: the request fails with a
    // reason, it does not hang.
    void holderThatDoesNotServe() {
        BusPrive bus;
        QVERIFY(!bus.adresse.isEmpty());
        QDBusConnection muet = bus.connexion(QStringLiteral("muet"));
        QVERIFY(muet.registerService(QLatin1String(Instance::Nom)));
        Instance suivante(bus.connexion(QStringLiteral("suivante")));
        QCOMPARE(suivante.demarrer(), Instance::Role::Suivante);
        QString erreur;
        QVERIFY(!suivante.transmettre(Instance::Demande::Ouvrir, erreur));
        QVERIFY(!erreur.isEmpty());
    }
};

QTEST_MAIN(TestInstance)
#include "test_instance.moc"
