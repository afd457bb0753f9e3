// Cases that only a user without privileges can see: the superuser writes
// into a folder without write permission and reads a file without read
// permission. Run as root (as CI runs the tests), such a case runs again in a
// child process of the test program as the user nobody, from a copy of the
// program that nobody can run, in a folder of its own; the case passes when
// the child passes.
#pragma once

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace sansprivileges {

// Whether a case that needs a user without privileges must go to a child.
inline bool enRoot() {
    return ::geteuid() == 0;
}

// Runs the current test function and data row as nobody; true when it
// passed. What the child wrote goes to sortie.
inline bool executer(QString& sortie) {
    QTemporaryDir dossier;
    const QString copie = dossier.filePath(QStringLiteral("test"));
    constexpr auto lisible = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                             QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                             QFile::ExeOther;
    if (!dossier.isValid() || !QFile::copy(QCoreApplication::applicationFilePath(), copie) ||
        !QFile::setPermissions(dossier.path(), lisible) || !QFile::setPermissions(copie, lisible)) {
        sortie = QStringLiteral("cannot copy the test program for nobody");
        return false;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR")); // root's, closed to nobody
    env.insert(QStringLiteral("HOME"), dossier.path());
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) // as -platform said
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QGuiApplication::platformName());
    // A sanitizer's suppressions file, where nobody can read it.
    QString lsan = env.value(QStringLiteral("LSAN_OPTIONS"));
    const qsizetype i = lsan.indexOf(QLatin1String("suppressions="));
    if (i >= 0) {
        const qsizetype debut = i + 13, fin = lsan.indexOf(u':', debut);
        const QString fichier = lsan.mid(debut, fin < 0 ? -1 : fin - debut);
        const QString suppressions = dossier.filePath(QStringLiteral("lsan.supp"));
        QFile::copy(fichier, suppressions);
        QFile::setPermissions(suppressions, lisible);
        env.insert(QStringLiteral("LSAN_OPTIONS"), lsan.replace(fichier, suppressions));
    }
    const QString cas =
        QStringLiteral("%1:%2").arg(QString::fromLatin1(QTest::currentTestFunction()),
                                    QString::fromUtf8(QTest::currentDataTag()));
    QProcess enfant;
    enfant.setProcessEnvironment(env);
    enfant.setWorkingDirectory(dossier.path());
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    enfant.start(QStringLiteral("setpriv"),
                 {QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"),
                  QStringLiteral("--clear-groups"), QStringLiteral("--"), copie, cas});
    const bool fini = enfant.waitForFinished(120000);
    sortie = QString::fromUtf8(enfant.readAll());
    // Passed, and not skipped there either.
    return fini && enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0 &&
           sortie.contains(QLatin1String("Totals: ")) && !sortie.contains(QLatin1String("SKIP"));
}

} // namespace sansprivileges

// In a case that needs a user without privileges: as root, the case runs in
// the child as nobody, and the current run ends with its verdict.
#define SANS_PRIVILEGES()                                                                          \
    do {                                                                                           \
        if (sansprivileges::enRoot()) {                                                            \
            QString sortie_;                                                                       \
            QVERIFY2(sansprivileges::executer(sortie_), qPrintable(sortie_));                      \
            return;                                                                                \
        }                                                                                          \
    } while (false)
