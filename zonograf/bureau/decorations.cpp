#include "decorations.h"

#include "wayland.h"

#include <wayland-client.h>

#include <cstring>

namespace {

void global(void* donnees, wl_registry*, uint32_t, const char* interface, uint32_t) {
    if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
        *static_cast<bool*>(donnees) = true;
}
void globalRetire(void*, wl_registry*, uint32_t) {}
const wl_registry_listener EcouteRegistre = {global, globalRetire};

} // namespace

bool compositeurDessineLesCadres(const QString& affichage) {
    const QByteArray nom = affichage.toLocal8Bit();
    wl_display* d = wl_display_connect(nom.isEmpty() ? nullptr : nom.constData());
    if (!d)
        return false;
    bool offert = false;
    wl_registry* registre = wl_display_get_registry(d);
    wl_registry_add_listener(registre, &EcouteRegistre, &offert);
    const bool lu = wl_display_roundtrip(d) >= 0;
    wl_registry_destroy(registre);
    wl_display_disconnect(d);
    return lu && offert;
}

void cadresDuCompositeur() {
    static const char* const Variable = "QT_WAYLAND_DISABLE_WINDOWDECORATION";
    if (surWayland() && !qEnvironmentVariableIsSet(Variable) && compositeurDessineLesCadres())
        qputenv(Variable, "1");
}
