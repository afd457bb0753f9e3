#include "wayland.h"

#include "geometrie.h"

#include <QDBusMessage>
#include <QGuiApplication>

#include <algorithm>
#include <utility>

// QtDBus shows every incoming method call to these hooks, in the main thread,
// before the call is delivered (exported by QtDBus, not declared in its
// public headers).
void qDBusAddSpyHook(void (*hook)(const QDBusMessage&));

namespace {

std::optional<QPoint>& clicDroit() {
    static std::optional<QPoint> position;
    return position;
}

void noterClic(const QDBusMessage& message) {
    if (message.member() != QLatin1String("ContextMenu") ||
        message.interface() != QLatin1String("org.kde.StatusNotifierItem") ||
        message.signature() != QLatin1String("ii"))
        return;
    const QPoint p(message.arguments().value(0).toInt(), message.arguments().value(1).toInt());
    // Hosts that do not know the place send 0, 0.
    clicDroit() = p.isNull() ? std::nullopt : std::optional<QPoint>(p);
}

} // namespace

bool surWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void suivreClicsDeLIcone() {
    static bool suivi = false;
    if (suivi)
        return;
    suivi = true;
    qDBusAddSpyHook(noterClic);
}

std::optional<QPoint> prendreClicDroitDeLIcone() {
    return std::exchange(clicDroit(), std::nullopt);
}

QPoint placePanneau(const std::optional<QPoint>& pointeur, const QRect& ecran,
                    const QSize& panneau) {
    if (!pointeur)
        return QPoint((ecran.width() - panneau.width()) / 2,
                      (ecran.height() - panneau.height()) / 2);
    const QPoint p = quitPanelPlace(*pointeur - ecran.topLeft(), panneau);
    return QPoint(std::clamp(p.x(), 0, std::max(0, ecran.width() - panneau.width())),
                  std::clamp(p.y(), 0, std::max(0, ecran.height() - panneau.height())));
}
