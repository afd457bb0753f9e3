#include "copieecran.h"

#include "wlr-screencopy-unstable-v1-client-protocol.h"

#include <QSocketNotifier>
#include <QTimer>
#include <QTransform>

#include <wayland-client.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <list>

std::vector<int> sortiesDesEcrans(const std::vector<SortieAnnoncee>& sorties,
                                  const EcransVises& ecrans) {
    std::vector<int> choix(ecrans.size(), -1);
    std::vector<bool> prise(sorties.size(), false);
    // Each rule in turn over the screens left, over the outputs left.
    const auto apparier = [&](auto convient) {
        for (std::size_t e = 0; e < ecrans.size(); ++e)
            for (std::size_t s = 0; s < sorties.size() && choix[e] < 0; ++s)
                if (!prise[s] && convient(sorties[s], ecrans[e])) {
                    choix[e] = int(s);
                    prise[s] = true;
                }
    };
    apparier([](const SortieAnnoncee& s, const EcranVise& e) {
        return !e.nom.isEmpty() && s.nom == e.nom;
    });
    apparier([](const SortieAnnoncee& s, const EcranVise& e) {
        return s.position == e.geometrie.topLeft();
    });
    apparier([](const SortieAnnoncee&, const EcranVise&) { return true; });
    return choix;
}

FormatPixels formatDePixels(uint32_t formatShm) {
    switch (formatShm) {
    case WL_SHM_FORMAT_XRGB8888:
    case WL_SHM_FORMAT_ARGB8888:
        return {QImage::Format_RGB32, 0xff000000u};
    // Bytes red, green, blue, then alpha or nothing.
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
        return {QImage::Format_RGBX8888, 0xff000000u};
    // Ten bits a colour, two of alpha or nothing at the top.
    case WL_SHM_FORMAT_XRGB2101010:
    case WL_SHM_FORMAT_ARGB2101010:
        return {QImage::Format_RGB30, 0xc0000000u};
    case WL_SHM_FORMAT_XBGR2101010:
    case WL_SHM_FORMAT_ABGR2101010:
        return {QImage::Format_BGR30, 0xc0000000u};
    default:
        return {};
    }
}

QImage redresser(QImage copie, bool inversee, int transformation, const QSize& pixels) {
    QImage image = std::move(copie);
    if (inversee)
        image = std::move(image).mirrored(false, true);
    // The compositor turned (then, for the flipped ones, mirrored) the
    // picture by a quarter turn counter-clockwise for each step of the
    // transform: the quarter turns go back clockwise, the mirror after them.
    if (const int quarts = transformation & 3)
        image = image.transformed(QTransform().rotate(90 * quarts));
    if (transformation & 4)
        image = std::move(image).mirrored(true, false);
    if (image.format() != QImage::Format_RGB32)
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
    // At a fractional scale Qt draws at the next whole ratio and the
    // compositor scales that down: the image goes to Qt's device pixels, so
    // that it fills the overlay and the pointer's pixels match its own.
    if (!pixels.isEmpty() && image.size() != pixels)
        image = image.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.setDevicePixelRatio(1);
    return image;
}

namespace {

// The versions this program knows: the screen copy's buffer_done came with
// version 3, an output's name with version 4.
constexpr uint32_t VersionCopie = 3;
constexpr uint32_t VersionSortie = 4;

struct Sortie {
    wl_output* proxy = nullptr;
    uint32_t global = 0;
    uint32_t version = 0;
    SortieAnnoncee annonce;
    QSize mode;                     // its current mode, in pixels
    std::size_t derniereTaille = 0; // of the last frame's buffer
};

void geometrieSortie(void* donnees, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                     const char*, const char*, int32_t transformation) {
    auto* s = static_cast<Sortie*>(donnees);
    s->annonce.position = QPoint(x, y);
    s->annonce.transformation = transformation & 7;
}
void nomSortie(void* donnees, wl_output*, const char* nom) {
    static_cast<Sortie*>(donnees)->annonce.nom = QString::fromUtf8(nom);
}
void modeSortie(void* donnees, wl_output*, uint32_t drapeaux, int32_t largeur, int32_t hauteur,
                int32_t) {
    if (drapeaux & WL_OUTPUT_MODE_CURRENT)
        static_cast<Sortie*>(donnees)->mode = QSize(largeur, hauteur);
}
// The scale is not needed: the frame tells its size in pixels, and the image
// is brought to Qt's own device pixels of the screen.
void finSortie(void*, wl_output*) {}
void echelleSortie(void*, wl_output*, int32_t) {}
void descriptionSortie(void*, wl_output*, const char*) {}

const wl_output_listener EcouteSortie = {geometrieSortie, modeSortie, finSortie,
                                         echelleSortie,   nomSortie,  descriptionSortie};

void detruireSortie(Sortie& s) {
    if (s.version >= WL_OUTPUT_RELEASE_SINCE_VERSION)
        wl_output_release(s.proxy);
    else
        wl_output_destroy(s.proxy);
}

// The mapping of shared memory that an image keeps until it goes.
struct Projection {
    void* adresse;
    std::size_t taille;
    static void liberer(void* p) {
        auto* m = static_cast<Projection*>(p);
        munmap(m->adresse, m->taille);
        delete m;
    }
};

} // namespace

struct CapteurCopieEcran::Connexion {
    wl_display* affichage;
    wl_registry* registre = nullptr;
    wl_shm* shm = nullptr;
    zwlr_screencopy_manager_v1* copie = nullptr;
    uint32_t versionCopie = 0;
    std::list<Sortie> sorties; // the listeners keep their addresses
    bool rompue = false;

    explicit Connexion(wl_display* affichage) : affichage(affichage) {}
    ~Connexion() {
        for (Sortie& s : sorties)
            detruireSortie(s);
        if (copie)
            zwlr_screencopy_manager_v1_destroy(copie);
        if (shm)
            wl_shm_destroy(shm);
        if (registre)
            wl_registry_destroy(registre);
        wl_display_disconnect(affichage);
    }

    std::vector<SortieAnnoncee> annonces() const {
        std::vector<SortieAnnoncee> a;
        for (const Sortie& s : sorties)
            a.push_back(s.annonce);
        return a;
    }

    Sortie& sortie(int i) { return *std::next(sorties.begin(), i); }

    static void global(void* donnees, wl_registry* r, uint32_t nom, const char* interface,
                       uint32_t version) {
        auto* c = static_cast<Connexion*>(donnees);
        if (std::strcmp(interface, wl_shm_interface.name) == 0 && !c->shm) {
            c->shm = static_cast<wl_shm*>(wl_registry_bind(r, nom, &wl_shm_interface, 1));
        } else if (std::strcmp(interface, zwlr_screencopy_manager_v1_interface.name) == 0 &&
                   !c->copie) {
            c->versionCopie = std::min(version, VersionCopie);
            c->copie = static_cast<zwlr_screencopy_manager_v1*>(
                wl_registry_bind(r, nom, &zwlr_screencopy_manager_v1_interface, c->versionCopie));
        } else if (std::strcmp(interface, wl_output_interface.name) == 0) {
            Sortie& s = c->sorties.emplace_back();
            s.global = nom;
            s.version = std::min(version, VersionSortie);
            s.proxy =
                static_cast<wl_output*>(wl_registry_bind(r, nom, &wl_output_interface, s.version));
            wl_output_add_listener(s.proxy, &EcouteSortie, &s);
        }
    }

    static void globalRetire(void* donnees, wl_registry*, uint32_t nom) {
        auto* c = static_cast<Connexion*>(donnees);
        c->sorties.remove_if([nom](Sortie& s) {
            if (s.global != nom)
                return false;
            detruireSortie(s);
            return true;
        });
    }
};

namespace {
const wl_registry_listener EcouteRegistre = {CapteurCopieEcran::Connexion::global,
                                             CapteurCopieEcran::Connexion::globalRetire};
} // namespace

// Memory shared with the compositor: a descriptor until the compositor has
// it, and the mapping here.
struct CapteurCopieEcran::Reserve {
    int fd = -1;
    void* adresse = MAP_FAILED;
    std::size_t taille = 0;

    // `taille` bytes; fd < 0 when they could not be had.
    explicit Reserve(std::size_t taille) : taille(taille) {
        fd = memfd_create("zonograf-ecran", MFD_CLOEXEC);
        if (fd >= 0 && (ftruncate(fd, off_t(taille)) < 0 ||
                        (adresse = mmap(nullptr, taille, PROT_READ | PROT_WRITE, MAP_SHARED, fd,
                                        0)) == MAP_FAILED))
            fermer();
    }
    ~Reserve() {
        fermer();
        if (adresse != MAP_FAILED)
            munmap(adresse, taille);
    }
    void fermer() {
        if (fd >= 0)
            close(fd);
        fd = -1;
    }
};

// One output's frame of a grab: asked for, its buffer, its picture once copied.
struct CapteurCopieEcran::Trame {
    CapteurCopieEcran* capteur;
    QString ecran;   // the screen it shows (QScreen::name())
    uint32_t sortie; // the output's global
    zwlr_screencopy_frame_v1* proxy = nullptr;
    // The shared-memory buffer the compositor asks for.
    uint32_t format = 0;
    int largeur = 0, hauteur = 0, pas = 0;
    bool formatConnu = false;
    bool inversee = false;
    int transformation = 0;
    QSize pixels; // Qt's device pixels of the screen
    wl_buffer* tampon = nullptr;
    std::unique_ptr<Reserve> memoire;
    QImage image; // once the copy is ready, upright

    Trame(CapteurCopieEcran* capteur, QString ecran, uint32_t sortie)
        : capteur(capteur), ecran(std::move(ecran)), sortie(sortie) {}
    ~Trame() { liberer(); }

    // The protocol's objects go; the picture stays.
    void liberer() {
        if (tampon)
            wl_buffer_destroy(tampon);
        if (proxy)
            zwlr_screencopy_frame_v1_destroy(proxy);
        tampon = nullptr;
        proxy = nullptr;
    }

    // The buffer of the size and format told, in memory shared with the
    // compositor (one made ready when one is large enough), then the copy
    // asked for.
    bool copier() {
        if (!formatConnu)
            return false;
        const std::size_t taille = std::size_t(pas) * std::size_t(hauteur);
        if (taille > std::size_t(std::numeric_limits<int32_t>::max()))
            return false;
        memoire = capteur->reservePour(taille);
        if (memoire->fd < 0)
            return false;
        for (Sortie& s : capteur->c->sorties)
            if (s.global == sortie)
                s.derniereTaille = taille;
        wl_shm_pool* reserve = wl_shm_create_pool(capteur->c->shm, memoire->fd, int32_t(taille));
        tampon = wl_shm_pool_create_buffer(reserve, 0, largeur, hauteur, pas, format);
        wl_shm_pool_destroy(reserve);
        // The request has a copy of the descriptor; the mapping keeps the memory.
        memoire->fermer();
        zwlr_screencopy_frame_v1_copy(proxy, tampon);
        return true;
    }

    // The copy as an image that owns the mapping from now on.
    QImage copie() {
        const FormatPixels f = formatDePixels(format);
        auto* octets = static_cast<uchar*>(memoire->adresse);
        for (int y = 0; y < hauteur; ++y) {
            auto* ligne = reinterpret_cast<quint32*>(octets + std::size_t(y) * pas);
            for (int x = 0; x < largeur; ++x)
                ligne[x] |= f.opaque;
        }
        auto* projection =
            new Projection{std::exchange(memoire->adresse, MAP_FAILED), memoire->taille};
        memoire.reset();
        return QImage(octets, largeur, hauteur, pas, f.format, Projection::liberer, projection);
    }

    static Trame* de(void* donnees) { return static_cast<Trame*>(donnees); }

    static void tamponPartage(void* donnees, zwlr_screencopy_frame_v1*, uint32_t format,
                              uint32_t largeur, uint32_t hauteur, uint32_t pas) {
        Trame* t = de(donnees);
        const bool lisible = formatDePixels(format).format != QImage::Format_Invalid &&
                             largeur > 0 && hauteur > 0 && largeur <= 1u << 15 &&
                             hauteur <= 1u << 15 && pas >= largeur * 4 && pas <= 1u << 20;
        if (t->formatConnu || !lisible)
            return;
        t->formatConnu = true;
        t->format = format;
        t->largeur = int(largeur);
        t->hauteur = int(hauteur);
        t->pas = int(pas);
        // Before version 3 the shared-memory buffer is the only one told.
        if (t->capteur->c->versionCopie < 3)
            t->capteur->copierTrame(t);
    }
    static void drapeaux(void* donnees, zwlr_screencopy_frame_v1*, uint32_t drapeaux) {
        de(donnees)->inversee = drapeaux & ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT;
    }
    static void prete(void* donnees, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {
        Trame* t = de(donnees);
        t->capteur->prete(t);
    }
    static void ratee(void* donnees, zwlr_screencopy_frame_v1*) {
        de(donnees)->capteur->differer(QStringLiteral("Le compositeur a refusé de copier l'écran"));
    }
    static void dommage(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void tamponGraphique(void*, zwlr_screencopy_frame_v1*, uint32_t, uint32_t, uint32_t) {}
    static void tamponsDits(void* donnees, zwlr_screencopy_frame_v1*) {
        Trame* t = de(donnees);
        t->capteur->copierTrame(t);
    }
};

namespace {
const zwlr_screencopy_frame_v1_listener EcouteTrame = {
    CapteurCopieEcran::Trame::tamponPartage, CapteurCopieEcran::Trame::drapeaux,
    CapteurCopieEcran::Trame::prete,         CapteurCopieEcran::Trame::ratee,
    CapteurCopieEcran::Trame::dommage,       CapteurCopieEcran::Trame::tamponGraphique,
    CapteurCopieEcran::Trame::tamponsDits};
} // namespace

std::unique_ptr<CapteurCopieEcran>
CapteurCopieEcran::creer(const QString& affichage, std::function<EcransVises()> ecrans, int delai) {
    const QByteArray nom = affichage.toLocal8Bit();
    wl_display* d = wl_display_connect(nom.isEmpty() ? nullptr : nom.constData());
    if (!d)
        return nullptr;
    auto c = std::make_unique<Connexion>(d);
    c->registre = wl_display_get_registry(d);
    wl_registry_add_listener(c->registre, &EcouteRegistre, c.get());
    // The globals, then what the outputs tell of themselves.
    if (wl_display_roundtrip(d) < 0 || !c->shm || !c->copie || wl_display_roundtrip(d) < 0)
        return nullptr;
    return std::unique_ptr<CapteurCopieEcran>(
        new CapteurCopieEcran(std::move(c), std::move(ecrans), delai));
}

CapteurCopieEcran::CapteurCopieEcran(std::unique_ptr<Connexion> connexion,
                                     std::function<EcransVises()> ecrans, int delai)
    : c(std::move(connexion)), ecrans(std::move(ecrans)) {
    lecture = new QSocketNotifier(wl_display_get_fd(c->affichage), QSocketNotifier::Read, this);
    connect(lecture, &QSocketNotifier::activated, this, &CapteurCopieEcran::lire);
    attente = new QTimer(this);
    attente->setSingleShot(true);
    attente->setInterval(delai);
    connect(attente, &QTimer::timeout, this, &CapteurCopieEcran::expire);
    oubli = new QTimer(this);
    oubli->setSingleShot(true);
    oubli->setInterval(delai);
    connect(oubli, &QTimer::timeout, this, [this] { reserves.clear(); });
}

CapteurCopieEcran::~CapteurCopieEcran() {
    // The notifier goes before the descriptor it watches.
    delete lecture;
    trames.clear();
    reserves.clear();
}

void CapteurCopieEcran::preparer() {
    // Once the running event is over (the main window's hiding sent).
    QTimer::singleShot(0, this, &CapteurCopieEcran::faireReserves);
}

void CapteurCopieEcran::faireReserves() {
    if (!trames.empty() || !reserves.empty() || c->rompue)
        return;
    const std::vector<int> choix = sortiesDesEcrans(c->annonces(), ecrans());
    for (const int i : choix) {
        if (i < 0)
            continue;
        const Sortie& s = c->sortie(i);
        // The size of the output's last frame, else 4 bytes a pixel of its mode.
        const std::size_t taille = s.derniereTaille
                                       ? s.derniereTaille
                                       : std::size_t(std::max(0, s.mode.width())) *
                                             std::size_t(std::max(0, s.mode.height())) * 4;
        if (taille == 0)
            continue;
        auto reserve = std::make_unique<Reserve>(taille);
        if (reserve->fd < 0)
            break;
        std::memset(reserve->adresse, 0, taille);
        reserves.push_back(std::move(reserve));
    }
    if (!reserves.empty())
        oubli->start();
}

std::unique_ptr<CapteurCopieEcran::Reserve> CapteurCopieEcran::reservePour(std::size_t taille) {
    auto meilleure = reserves.end();
    for (auto r = reserves.begin(); r != reserves.end(); ++r)
        if ((*r)->taille >= taille &&
            (meilleure == reserves.end() || (*r)->taille < (*meilleure)->taille))
            meilleure = r;
    if (meilleure == reserves.end())
        return std::make_unique<Reserve>(taille);
    std::unique_ptr<Reserve> r = std::move(*meilleure);
    reserves.erase(meilleure);
    return r;
}

void CapteurCopieEcran::capturer() {
    if (!trames.empty())
        return;
    if (c->rompue || !c->copie) {
        emit echec(QStringLiteral("La connexion au compositeur Wayland est rompue"));
        return;
    }
    const std::vector<SortieAnnoncee> sorties = c->annonces();
    const EcransVises vises = ecrans();
    const std::vector<int> choix = sortiesDesEcrans(sorties, vises);
    for (std::size_t e = 0; e < vises.size(); ++e) {
        if (choix[e] < 0)
            continue;
        Sortie& s = c->sortie(choix[e]);
        auto t = std::make_unique<Trame>(this, vises[e].nom, s.global);
        t->transformation = s.annonce.transformation;
        t->pixels = vises[e].pixels;
        // The pointer is left out (overlay_cursor 0).
        t->proxy = zwlr_screencopy_manager_v1_capture_output(c->copie, 0, s.proxy);
        zwlr_screencopy_frame_v1_add_listener(t->proxy, &EcouteTrame, t.get());
        trames.push_back(std::move(t));
    }
    if (trames.empty()) {
        emit echec(QStringLiteral("Aucun écran n'est connecté"));
        return;
    }
    wl_display_flush(c->affichage);
    attente->start();
}

void CapteurCopieEcran::copierTrame(Trame* t) {
    if (t->tampon || t->proxy == nullptr)
        return;
    if (!t->formatConnu) {
        differer(QStringLiteral("Le compositeur ne propose aucun format d'image que Zonograf "
                                "sache lire"));
        return;
    }
    if (!t->copier()) {
        differer(QStringLiteral("Pas assez de mémoire pour l'image de l'écran"));
        return;
    }
    wl_display_flush(c->affichage);
}

void CapteurCopieEcran::prete(Trame* t) {
    // Each picture is put upright as it comes, while the others are copied.
    t->image = redresser(t->copie(), t->inversee, t->transformation, t->pixels);
    t->liberer();
    wl_display_flush(c->affichage);
    for (const auto& autre : trames)
        if (autre->image.isNull())
            return;
    attente->stop();
    // Buffers made ready that no frame took are of no more use.
    reserves.clear();
    oubli->stop();
    ImagesEcrans images;
    for (const auto& trame : trames)
        images.push_back({trame->ecran, trame->image});
    trames.clear();
    // Answered from the event loop, out of the connection's dispatch.
    QMetaObject::invokeMethod(
        this, [this, images] { emit capture(images); }, Qt::QueuedConnection);
}

void CapteurCopieEcran::differer(const QString& message) {
    if (trames.empty())
        return;
    abandonner();
    QMetaObject::invokeMethod(
        this, [this, message] { emit echec(message); }, Qt::QueuedConnection);
}

void CapteurCopieEcran::abandonner() {
    attente->stop();
    trames.clear();
    if (!c->rompue)
        wl_display_flush(c->affichage);
}

// Reads what the compositor sent, without waiting.
void CapteurCopieEcran::lire() {
    wl_display* d = c->affichage;
    if (wl_display_prepare_read(d) == 0 && wl_display_read_events(d) < 0) {
        rompue();
        return;
    }
    if (wl_display_dispatch_pending(d) < 0) {
        rompue();
        return;
    }
    wl_display_flush(d);
}

void CapteurCopieEcran::rompue() {
    c->rompue = true;
    lecture->setEnabled(false);
    differer(QStringLiteral("La connexion au compositeur Wayland est rompue"));
}

void CapteurCopieEcran::expire() {
    differer(QStringLiteral("Le compositeur n'a pas donné l'image de l'écran à temps"));
}
