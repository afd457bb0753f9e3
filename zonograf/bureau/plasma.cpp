#include "plasma.h"

#include "plasma-shell-client-protocol.h"
#include "wayland.h"

#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cstring>

namespace {

// Plasma's shell on Qt's own connection to the compositor (a window's surface
// is Qt's), its objects on an event queue of their own: Qt reads and
// dispatches its own queue, which is left alone.
struct ShellPlasma {
    wl_display* affichage = nullptr;
    wl_event_queue* file = nullptr;
    org_kde_plasma_shell* shell = nullptr;
};

void annonce(void* donnees, wl_registry* registre, uint32_t nom, const char* interface,
             uint32_t version) {
    auto* s = static_cast<ShellPlasma*>(donnees);
    // Version 2 says whether the taskbar lists a window.
    if (std::strcmp(interface, org_kde_plasma_shell_interface.name) == 0 && version >= 2 &&
        !s->shell)
        s->shell = static_cast<org_kde_plasma_shell*>(
            wl_registry_bind(registre, nom, &org_kde_plasma_shell_interface, 2));
}

void retrait(void*, wl_registry*, uint32_t) {}

const wl_registry_listener ecouteRegistre = {annonce, retrait};

void* ressourceNative(const char* nom, QWindow* fenetre = nullptr) {
    QPlatformNativeInterface* natif = QGuiApplication::platformNativeInterface();
    if (!natif)
        return nullptr;
    return fenetre ? natif->nativeResourceForWindow(nom, fenetre)
                   : natif->nativeResourceForIntegration(nom);
}

// The shell, looked for once; none where the compositor offers none.
const ShellPlasma* shellPlasma() {
    static const ShellPlasma shell = [] {
        ShellPlasma s;
        s.affichage = static_cast<wl_display*>(ressourceNative("wl_display"));
        if (!s.affichage)
            return s;
        s.file = wl_display_create_queue(s.affichage);
        auto* enveloppe = static_cast<wl_display*>(wl_proxy_create_wrapper(s.affichage));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(enveloppe), s.file);
        wl_registry* registre = wl_display_get_registry(enveloppe);
        wl_proxy_wrapper_destroy(enveloppe);
        wl_registry_add_listener(registre, &ecouteRegistre, &s);
        wl_display_roundtrip_queue(s.affichage, s.file);
        wl_registry_destroy(registre);
        return s;
    }();
    return shell.shell ? &shell : nullptr;
}

void marquer(QWidget* fenetre, bool presente) {
    const ShellPlasma* s = shellPlasma();
    QWindow* w = fenetre->windowHandle();
    if (!s || !w || !fenetre->isVisible())
        return;
    auto* surface = static_cast<wl_surface*>(ressourceNative("surface", w));
    if (!surface)
        return;
    org_kde_plasma_surface* p = org_kde_plasma_shell_get_surface(s->shell, surface);
    org_kde_plasma_surface_set_skip_taskbar(p, presente ? 0 : 1);
    org_kde_plasma_surface_destroy(p);
    wl_display_flush(s->affichage);
}

} // namespace

void barreDesTachesPlasma(QWidget* fenetre, bool presente) {
    if (!surWayland())
        return;
    // From the show event the surface is not made yet: it is once show()
    // returns, and first drawn on later, once the compositor has answered.
    QTimer::singleShot(0, fenetre, [f = QPointer<QWidget>(fenetre), presente] {
        if (f)
            marquer(f, presente);
    });
}
