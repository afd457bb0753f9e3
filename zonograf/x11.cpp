#include "x11.h"

#include "capteur.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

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

// A segment of shared memory seen by the X server; the server lets it go as
// soon as the image is in it, and the image frees the mapping.
struct Segment {
    xcb_connection_t* c;
    xcb_shm_seg_t seg = 0;
    void* adresse = nullptr;

    Segment(xcb_connection_t* c, std::size_t taille) : c(c) {
        const int id = shmget(IPC_PRIVATE, taille, IPC_CREAT | 0600);
        if (id < 0)
            return;
        adresse = shmat(id, nullptr, 0);
        if (adresse == reinterpret_cast<void*>(-1))
            adresse = nullptr;
        seg = xcb_generate_id(c);
        xcb_generic_error_t* e =
            adresse ? xcb_request_check(c, xcb_shm_attach_checked(c, seg, uint32_t(id), 0))
                    : nullptr;
        // Marked for removal now: it goes when the last mapping does.
        shmctl(id, IPC_RMID, nullptr);
        if (e || !adresse) {
            std::free(e);
            if (adresse)
                shmdt(adresse);
            adresse = nullptr;
            seg = 0;
        }
    }
    ~Segment() {
        if (seg)
            xcb_shm_detach(c, seg);
    }
    // Hands the mapping over to the image.
    void* prendre() {
        void* a = adresse;
        adresse = nullptr;
        return a;
    }
    void liberer() {
        if (adresse)
            shmdt(adresse);
        adresse = nullptr;
    }
};

class CapteurX11 : public CapteurEcran {
public:
    CapteurX11(xcb_connection_t* c, VoieX11 voie) : c(c), voie(voie) {
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
        partage = shm && shm->present;
    }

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
        // Measured under Xvfb: through the connection 3.5 ms at 1920 × 1080 and
        // 14 ms at 3840 × 2160, against 55 and 120 ms through shared memory; at
        // 7680 × 4320 the connection takes 1 s and shared memory 0.6 s.
        const bool grand = qint64(zone.width()) * zone.height() > qint64(3840) * 2160;
        const bool parPartage =
            partage && (voie == VoieX11::Partage || (voie == VoieX11::Auto && grand));
        QImage image = parPartage ? parMemoirePartagee(zone, erreur) : QImage();
        if (image.isNull())
            image = saisir(zone, erreur);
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

    QImage parMemoirePartagee(const QRect& zone, QString& erreur) {
        const std::size_t taille = std::size_t(zone.width()) * std::size_t(zone.height()) * 4;
        Segment segment(c, taille);
        if (!segment.adresse)
            return {};
        xcb_generic_error_t* e = nullptr;
        auto* r = xcb_shm_get_image_reply(
            c,
            xcb_shm_get_image(c, racine(), int16_t(zone.x()), int16_t(zone.y()),
                              uint16_t(zone.width()), uint16_t(zone.height()), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, segment.seg, 0),
            &e);
        const bool bon = r && formatConnu(r->depth);
        std::free(r);
        if (!bon) {
            erreur = refus(e);
            segment.liberer();
            return {};
        }
        void* pixels = segment.prendre();
        return QImage(
            static_cast<uchar*>(pixels), zone.width(), zone.height(), zone.width() * 4,
            QImage::Format_RGB32, [](void* adresse) { shmdt(adresse); }, pixels);
    }

    // The pixels come through the connection straight into the reply, which
    // the image then owns: no copy.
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
    VoieX11 voie;
    bool partage = false;
};

} // namespace

std::unique_ptr<CapteurEcran> creerCapteurX11(VoieX11 voie) {
    xcb_connection_t* c = connexion();
    if (!c)
        return nullptr;
    return std::make_unique<CapteurX11>(c, voie);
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

namespace {

// The window's own _NET_WM_STATE, with or without the two atoms.
void etatAvantAffichage(xcb_connection_t* c, xcb_window_t id, const xcb_atom_t (&hors)[2],
                        bool presente) {
    const xcb_atom_t etat = atome(c, "_NET_WM_STATE");
    std::vector<xcb_atom_t> atomes;
    auto* r = xcb_get_property_reply(c, xcb_get_property(c, 0, id, etat, XCB_ATOM_ATOM, 0, 1024),
                                     nullptr);
    if (r && r->format == 32 && r->type == XCB_ATOM_ATOM) {
        const auto* v = static_cast<const xcb_atom_t*>(xcb_get_property_value(r));
        atomes.assign(v, v + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    for (const xcb_atom_t a : hors) {
        const auto place = std::find(atomes.begin(), atomes.end(), a);
        if (a == XCB_ATOM_NONE)
            continue;
        if (presente && place != atomes.end())
            atomes.erase(place);
        else if (!presente && place == atomes.end())
            atomes.push_back(a);
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, etat, XCB_ATOM_ATOM, 32,
                        uint32_t(atomes.size()), atomes.data());
}

// A shown window's state is the window manager's: it is asked by a message
// to the root window (1: add, 0: remove; source 1: an application).
void etatDemande(xcb_connection_t* c, xcb_window_t id, const xcb_atom_t (&hors)[2], bool presente) {
    xcb_client_message_event_t m{};
    m.response_type = XCB_CLIENT_MESSAGE;
    m.format = 32;
    m.window = id;
    m.type = atome(c, "_NET_WM_STATE");
    m.data.data32[0] = presente ? 0 : 1;
    m.data.data32[1] = hors[0];
    m.data.data32[2] = hors[1];
    m.data.data32[3] = 1;
    const xcb_window_t racine = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_send_event(c, 0, racine,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&m));
}

} // namespace

void barreDesTaches(QWidget* fenetre, bool presente) {
    xcb_connection_t* c = connexion();
    if (!c)
        return;
    const auto id = xcb_window_t(fenetre->winId());
    const xcb_atom_t hors[2] = {atome(c, "_NET_WM_STATE_SKIP_TASKBAR"),
                                atome(c, "_NET_WM_STATE_SKIP_PAGER")};
    // A window not yet mapped says it itself; the window manager reads the
    // property when it maps it and ignores messages about it until then. Once
    // it manages the window, the property is its own and follows the message.
    etatAvantAffichage(c, id, hors, presente);
    etatDemande(c, id, hors, presente);
    xcb_flush(c);
}

void etatInitialNormal(QWidget* fenetre) {
    xcb_connection_t* c = connexion();
    if (!c)
        return;
    const auto id = xcb_window_t(fenetre->winId());
    // WM_HINTS: nine 32-bit fields, the flags first, the initial state third.
    constexpr uint32_t EtatIndique = 2, EtatNormal = 1;
    uint32_t indications[9] = {};
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 0, 9), nullptr);
    if (r && r->format == 32)
        std::memcpy(indications, xcb_get_property_value(r),
                    std::min<std::size_t>(sizeof indications,
                                          std::size_t(xcb_get_property_value_length(r))));
    std::free(r);
    if ((indications[0] & EtatIndique) && indications[2] == EtatNormal)
        return;
    indications[0] |= EtatIndique;
    indications[2] = EtatNormal;
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 32, 9,
                        indications);
    xcb_flush(c);
}

bool zoneDeNotificationX11() {
    xcb_connection_t* c = connexion();
    if (!c)
        return false;
    const xcb_atom_t selection = atome(c, "_NET_SYSTEM_TRAY_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    auto* r = xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr);
    const bool proprietaire = r && r->owner != XCB_WINDOW_NONE;
    std::free(r);
    return proprietaire;
}
