#include "capteurx11.h"

#include "capteur.h"

#include <QGuiApplication>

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
            emit capture(imageDuPrincipal(image));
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
