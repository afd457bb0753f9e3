#include "capteurx11.h"

#include "capteur.h"
#include "x11.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <sys/ipc.h>
#include <sys/shm.h>
#include <xcb/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace {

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
        liberer();
    }
    Segment(const Segment&) = delete;
    Segment& operator=(const Segment&) = delete;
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

QString nomAtome(xcb_connection_t* c, xcb_atom_t atome) {
    auto* r = xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atome), nullptr);
    if (!r)
        return {};
    const QString nom =
        QString::fromUtf8(xcb_get_atom_name_name(r), xcb_get_atom_name_name_length(r));
    std::free(r);
    return nom;
}

std::vector<MoniteurX11> moniteurs(xcb_connection_t* c) {
    const xcb_screen_t* ecran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const QRect racine(0, 0, ecran->width_in_pixels, ecran->height_in_pixels);
    std::vector<MoniteurX11> liste;
    const xcb_query_extension_reply_t* randr = xcb_get_extension_data(c, &xcb_randr_id);
    if (randr && randr->present) {
        auto* r =
            xcb_randr_get_monitors_reply(c, xcb_randr_get_monitors(c, ecran->root, 1), nullptr);
        for (auto it = r ? xcb_randr_get_monitors_monitors_iterator(r)
                         : xcb_randr_monitor_info_iterator_t{};
             r && it.rem; xcb_randr_monitor_info_next(&it)) {
            const QRect pixels =
                QRect(it.data->x, it.data->y, it.data->width, it.data->height) & racine;
            if (!pixels.isEmpty())
                liste.push_back({nomAtome(c, it.data->name), pixels});
        }
        std::free(r);
    }
    if (liste.empty() && !racine.isEmpty()) {
        const QScreen* principal = QGuiApplication::primaryScreen();
        liste.push_back({principal ? principal->name() : QString(), racine});
    }
    return liste;
}

// Segments made ready before a grab, their pages touched: the first touch
// of fresh memory is the dearest part of a grab (the image of a 1920 × 1080
// screen is 8 MB). Unused, they go after a while: idle, the program keeps
// no screen's worth of memory.
struct Reserve {
    std::vector<std::pair<QRect, std::unique_ptr<Segment>>> segments;

    // The segment made for that rectangle, taken out of the reserve.
    std::unique_ptr<Segment> prendre(const QRect& zone) {
        for (auto& [r, s] : segments)
            if (r == zone && s)
                return std::move(s);
        return nullptr;
    }
};

class CapteurX11 : public CapteurEcran {
public:
    CapteurX11(xcb_connection_t* c, VoieX11 voie) : c(c), voie(voie) {
        const xcb_query_extension_reply_t* shm = xcb_get_extension_data(c, &xcb_shm_id);
        partage = shm && shm->present;
        oubli.setSingleShot(true);
        oubli.setInterval(2000);
        QObject::connect(&oubli, &QTimer::timeout, this, [this] { reserve.reset(); });
    }

    void preparer() override {
        if (!partage || voie == VoieX11::Connexion)
            return;
        reserve = std::make_unique<Reserve>();
        for (const MoniteurX11& m : moniteurs(c)) {
            auto s = std::make_unique<Segment>(c, taille(m.pixels));
            if (!s->adresse)
                break;
            std::memset(s->adresse, 0, taille(m.pixels));
            reserve->segments.emplace_back(m.pixels, std::move(s));
        }
        oubli.start();
    }

    void capturer() override {
        const std::vector<MoniteurX11> ecrans = moniteurs(c);
        std::unique_ptr<Reserve> prete = std::move(reserve);
        oubli.stop();
        if (ecrans.empty()) {
            emit echec(QStringLiteral("Aucun écran n'est connecté"));
            return;
        }
        ImagesEcrans images;
        for (const MoniteurX11& m : ecrans) {
            QString erreur;
            QImage image =
                saisirEcran(m.pixels, prete ? prete->prendre(m.pixels) : nullptr, erreur);
            if (image.isNull()) {
                emit echec(erreur);
                return;
            }
            images.append({m.nom, std::move(image)});
        }
        emit capture(images);
    }

private:
    static std::size_t taille(const QRect& zone) {
        return std::size_t(zone.width()) * std::size_t(zone.height()) * 4;
    }

    QImage saisirEcran(const QRect& zone, std::unique_ptr<Segment> segment, QString& erreur) {
        // Measured under Xvfb: through the connection 3.5 ms at 1920 × 1080 and
        // 14 ms at 3840 × 2160, against 55 and 120 ms through a fresh segment
        // of shared memory (its pages touched twice); at 7680 × 4320 the
        // connection takes 1 s and shared memory 0.6 s. A segment made ready
        // is filled by the server alone.
        const bool grand = qint64(zone.width()) * zone.height() > qint64(3840) * 2160;
        const bool parPartage =
            partage && voie != VoieX11::Connexion && (voie == VoieX11::Partage || segment || grand);
        QImage image;
        if (parPartage) {
            if (!segment)
                segment = std::make_unique<Segment>(c, taille(zone));
            image = parMemoirePartagee(zone, *segment, erreur);
        }
        if (image.isNull())
            image = saisir(zone, erreur);
        return image;
    }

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

    QImage parMemoirePartagee(const QRect& zone, Segment& segment, QString& erreur) {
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
    std::unique_ptr<Reserve> reserve;
    QTimer oubli;
};

} // namespace

std::vector<MoniteurX11> moniteursX11() {
    xcb_connection_t* c = connexionX11();
    return c ? moniteurs(c) : std::vector<MoniteurX11>{};
}

std::unique_ptr<CapteurEcran> creerCapteurX11(VoieX11 voie) {
    xcb_connection_t* c = connexionX11();
    if (!c)
        return nullptr;
    return std::make_unique<CapteurX11>(c, voie);
}
