// A session bus daemon of the test's own (dbus-daemon --session), ended with
// it, and connections to it closed with it.
#pragma once

#include <QDBusConnection>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

struct BusPrive {
    QProcess daemon;
    QString adresse; // empty when no daemon could start
    QStringList connexions;

    BusPrive() {
        const QString programme = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (programme.isEmpty())
            return;
        daemon.start(programme, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                 QStringLiteral("--print-address=1")});
        if (daemon.waitForReadyRead(5000))
            adresse = QString::fromUtf8(daemon.readLine()).trimmed();
    }
    ~BusPrive() {
        for (const QString& n : std::as_const(connexions))
            QDBusConnection::disconnectFromBus(n);
        daemon.terminate();
        daemon.waitForFinished(5000);
    }
    QDBusConnection connexion(const QString& nom) {
        connexions << nom;
        return QDBusConnection::connectToBus(adresse, nom);
    }
};
