/*
 * Keeps Qt's messages while a display is being opened, and turns a fatal one into a French
 * explanation on stderr and exit status 1. The constructor saves the previous message handler and
 * clears the kept list. While the guard lives, recevoir keeps every non-fatal message. On a fatal
 * one, recevoir checks the messages kept so far to pick its wording. If no fatal message comes,
 * the destructor restores the old handler and then replays the kept messages in their order.
 */
#include "affichage.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>

#include <cstdio>
#include <unistd.h>

namespace {

// Owns its own copies of the context's file, function and category strings, so the destructor can
// build a QMessageLogContext pointing at them after the original context is gone.
struct Message {
    QtMsgType type;
    QByteArray fichier, fonction, categorie;
    int ligne;
    QString texte;
};

// Shared by every guard, since recevoir is static and has no instance; each constructor empties
// the list.
QList<Message> gardes;
QtMessageHandler precedent = nullptr;

// Whether Qt said that a display did not answer (X11 or Wayland).
bool connexionRefusee() {
    for (const Message& m : gardes)
        if (m.texte.contains(QLatin1String("connect to display"), Qt::CaseInsensitive) ||
            m.texte.contains(QLatin1String("wl_display")))
            return true;
    return false;
}

} // namespace

GardeAffichage::GardeAffichage() {
    gardes.clear();
    precedent = qInstallMessageHandler(&GardeAffichage::recevoir);
}

GardeAffichage::~GardeAffichage() {
    // Restored before the replay so that qt_message_output hands the kept messages to the earlier
    // handler, not back to recevoir.
    qInstallMessageHandler(precedent);
    for (const Message& m : std::as_const(gardes)) {
        const QMessageLogContext contexte(m.fichier.constData(), m.ligne, m.fonction.constData(),
                                          m.categorie.constData());
        qt_message_output(m.type, contexte, m.texte);
    }
    gardes.clear();
}

void GardeAffichage::recevoir(QtMsgType type, const QMessageLogContext& contexte,
                              const QString& message) {
    // A non-fatal message is only stored here; it is printed when the guard is destroyed.
    if (type != QtFatalMsg) {
        gardes.append(
            {type, contexte.file, contexte.function, contexte.category, contexte.line, message});
        return;
    }
    const QString programme = QCoreApplication::applicationName();
    // Only the messages kept before the fatal one are searched, not the fatal text itself.
    const QString texte =
        connexionRefusee()
            ? QStringLiteral("%1 : Aucun affichage : impossible de joindre un serveur graphique "
                             "(X11 ou Wayland). Lancez le programme dans une session graphique, "
                             "ou vérifiez les variables DISPLAY et WAYLAND_DISPLAY.\n")
            : QStringLiteral("%1 : Aucun affichage : Qt n'a pu démarrer aucun de ses modules "
                             "d'affichage (voyez la variable QT_QPA_PLATFORM).\n");
    const QByteArray octets = texte.arg(programme).toUtf8();
    std::fwrite(octets.constData(), 1, std::size_t(octets.size()), stderr);
    std::fflush(stderr);
    // Nothing of the half-made application is run down: the process ends here.
    ::_exit(1);
}
