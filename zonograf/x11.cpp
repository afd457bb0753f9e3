#include "x11.h"

#include "capteur.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

xcb_connection_t* connexion() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atome(xcb_connection_t* c, const char* nom) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(nom)), nom), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Bits a pixel for a depth, from the server's pixmap formats.
int bitsParPixel(xcb_connection_t* c, uint8_t profondeur) {
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto it = xcb_setup_pixmap_formats_iterator(setup);
    for (; it.rem; xcb_format_next(&it))
        if (it.data->depth == profondeur)
            return it.data->bits_per_pixel;
    return 0;
}

class CapteurX11 : public CapteurEcran {
public:
    explicit CapteurX11(xcb_connection_t* c) : c(c) {}

    void capturer() override {
        // Qt's sizes are rounded at a fractional scale: keep to the root.
        const xcb_screen_t* racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const QRect zone =
            ecranPrincipalPixels() & QRect(0, 0, racine->width_in_pixels, racine->height_in_pixels);
        if (zone.isEmpty()) {
            emit echec(QStringLiteral("Aucun écran n'est connecté"));
            return;
        }
        QString erreur;
        const QImage image = saisir(zone, erreur);
        if (image.isNull())
            emit echec(erreur);
        else
            emit capture(image);
    }

private:
    xcb_window_t racine() const { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

    // The pixels come in the server's 32-bit layout, which is Qt's RGB32 on
    // a little-endian server of depth 24.
    bool formatConnu(uint8_t profondeur) const {
        return profondeur == 24 && bitsParPixel(c, profondeur) == 32 &&
               xcb_get_setup(c)->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    }

    QString refus(xcb_generic_error_t* e) const {
        const QString m = QStringLiteral("Le serveur X a refusé la capture de l'écran (erreur %1)")
                              .arg(e ? e->error_code : 0);
        std::free(e);
        return m;
    }

    // The pixels come through the connection straight into the reply, which
    // the image then owns: no copy. (Measured under Xvfb at 1920 × 1080:
    // 3.5 ms, against 14 ms for QScreen::grabWindow and 40 ms through a fresh
    // shared memory segment each time.)
    QImage saisir(const QRect& zone, QString& erreur) {
        xcb_generic_error_t* e = nullptr;
        auto* r = xcb_get_image_reply(
            c,
            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, racine(), int16_t(zone.x()),
                          int16_t(zone.y()), uint16_t(zone.width()), uint16_t(zone.height()), ~0u),
            &e);
        if (!r || !formatConnu(r->depth) ||
            xcb_get_image_data_length(r) < zone.width() * zone.height() * 4) {
            std::free(r);
            erreur = refus(e);
            return {};
        }
        // The image keeps the reply's pixels and frees the reply with them.
        return QImage(
            xcb_get_image_data(r), zone.width(), zone.height(), zone.width() * 4,
            QImage::Format_RGB32, [](void* reponse) { std::free(reponse); }, r);
    }

    xcb_connection_t* c;
};

} // namespace

std::unique_ptr<CapteurEcran> creerCapteurX11() {
    xcb_connection_t* c = connexion();
    if (!c)
        return nullptr;
    return std::make_unique<CapteurX11>(c);
}

bool pointeurX11(int& x, int& y) {
    xcb_connection_t* c = connexion();
    if (!c)
        return false;
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    auto* r = xcb_query_pointer_reply(c, xcb_query_pointer(c, racine), nullptr);
    if (!r)
        return false;
    x = r->root_x;
    y = r->root_y;
    std::free(r);
    return true;
}

void horsBarreDesTaches(QWidget* fenetre) {
    xcb_connection_t* c = connexion();
    if (!c)
        return;
    const auto id = xcb_window_t(fenetre->winId());
    const xcb_atom_t etat = atome(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atomes;
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, id, etat, XCB_ATOM_ATOM, 0, 1024),
                                     nullptr);
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        atomes.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    for (const char* nom : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
        const xcb_atom_t a = atome(c, nom);
        if (a != XCB_ATOM_NONE && std::find(atomes.begin(), atomes.end(), a) == atomes.end())
            atomes.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, etat, XCB_ATOM_ATOM, 32,
                        uint32_t(atomes.size()), atomes.data());
    xcb_flush(c);
}
