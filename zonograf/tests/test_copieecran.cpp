// The grab through the compositor's screen copy, against a small compositor
// of the test's own (libwayland-server, in a thread): shared memory, outputs,
// and the screen copy manager answering as told. The pixels of each buffer
// layout, the pointer left out, every output in one grab (each screen's by
// name or place, of its own size, transform and scale), the failures, one
// grab at a time, the mappings given back; and the pure helpers (the outputs
// chosen, the pixel formats, the image put upright).
#include "copieecran.h"

#include "wlr-screencopy-unstable-v1-server-protocol.h"

#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <wayland-server.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

// Lets these three types serve as QTest data columns, so that the data-driven tests below can add
// them with addColumn and read them back with QFETCH.
Q_DECLARE_METATYPE(std::vector<SortieAnnoncee>)
Q_DECLARE_METATYPE(EcransVises)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

// Pixels named by letters, rows by slashes: "abc/def" is 3 × 2.
QRgb couleur(QChar lettre) {
    // Only the letters a to g have colours. Any other character, a space or one outside Latin-1
    // (which toLatin1 turns into 0), gives black.
    switch (lettre.toLatin1()) {
    case 'a':
        return qRgb(255, 0, 0);
    case 'b':
        return qRgb(0, 255, 0);
    case 'c':
        return qRgb(0, 0, 255);
    case 'd':
        return qRgb(255, 255, 0);
    case 'e':
        return qRgb(0, 255, 255);
    case 'f':
        return qRgb(255, 0, 255);
    case 'g':
        return qRgb(255, 255, 255);
    default:
        return qRgb(0, 0, 0);
    }
}

// The width comes from the first row alone and the height from the count of slash-separated parts,
// so "cf/be/ad" gives 2 × 3. Each later row is indexed up to that width, so it must be at least as
// long as the first. The result is RGB32, like the pictures the grabber is expected to give.
QImage grille(const QString& texte) {
    const QStringList lignes = texte.split(QLatin1Char('/'));
    QImage image(int(lignes.first().size()), int(lignes.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, couleur(lignes[y][x]));
    return image;
}

// The same pixels, whatever the format and ratio.
bool memesPixels(const QImage& a, const QImage& b) {
    // Both sides are converted to RGB32 before comparing. An RGBX8888 or BGR30 picture therefore
    // equals a grille of the same colours, while a picture of another size still never matches.
    return a.convertToFormat(QImage::Format_RGB32) == b.convertToFormat(QImage::Format_RGB32);
}

// What a compositor writes for a pixel of the buffer in a wl_shm format,
// with zeros where alpha or nothing is kept.
quint32 pixelShm(QRgb c, uint32_t format) {
    // The channels are widened to 32 bits before shifting, so red shifted by 20 in the 10-bit case
    // cannot overflow a narrower type.
    const quint32 r = qRed(c), g = qGreen(c), b = qBlue(c);
    switch (format) {
    case WL_SHM_FORMAT_XBGR8888:
    case WL_SHM_FORMAT_ABGR8888:
        // Red lands in the lowest byte. 'a' (255, 0, 0) becomes 0x000000ff, and the top byte,
        // where alpha or padding sits, stays zero.
        return r | g << 8 | b << 16;
    case WL_SHM_FORMAT_XRGB2101010:
        // Each 8-bit channel grows to 10 bits by repeating its top two bits at the bottom: 255
        // gives 1020 | 3 = 1023, and 0 stays 0. Red then fills bits 20 to 29 and the two top bits
        // stay zero.
        return (r << 2 | r >> 6) << 20 | (g << 2 | g >> 6) << 10 | (b << 2 | b >> 6);
    default:
        // XRGB8888, ARGB8888 and any other format get 0x00RRGGBB. The pixels test relies on this
        // zero alpha byte to show that the grabber makes every pixel opaque.
        return r << 16 | g << 8 | b;
    }
}

// The start of each mapping of the grabber's shared memory.
QList<quintptr> mappagesDeLEcran() {
    QList<quintptr> adresses;
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return adresses;
    // Each line of /proc/self/maps starts "start-end". The hexadecimal text before the first '-'
    // is the mapping's start, which mappingGivenBack compares with a picture's constBits. If the
    // file cannot be opened, the list comes back empty.
    for (const QByteArray& ligne : maps.readAll().split('\n'))
        if (ligne.contains("zonograf-ecran"))
            adresses << ligne.left(ligne.indexOf('-')).toULongLong(nullptr, 16);
    return adresses;
}

// A compositor with shared memory, outputs and the screen copy, run in a
// thread of its own. Everything is set before start(); what it saw is read
// under its lock.
class FauxCompositeur {
public:
    // Tells copier how to answer a copy. prete sends flags then ready, ratee sends failed, muette
    // sends nothing so the grabber must give up by itself, and coupee destroys the client's
    // connection.
    enum class Reponse { prete, ratee, muette, coupee };
    // Each Sortie is handed by address to its wl_output global and, through Trame, to its frames,
    // so sorties must not change once demarrer has run. The buffer's size is also the mode the
    // output announces.
    struct Sortie {
        FauxCompositeur* compositeur;
        std::string nom;
        // transformation is the wl_output transform sent in the geometry event; the upright test
        // covers the values 0 to 7.
        int x = 0, y = 0, transformation = 0;
        QString tampon = QStringLiteral("abc/def"); // the buffer's pixels
        bool ratee = false;                         // its copies fail
    };

    // The format named in every buffer event, and the layout pixelShm writes into the client's
    // buffer.
    uint32_t format = WL_SHM_FORMAT_XRGB8888;
    std::vector<uint32_t> formatsShm; // offered beyond ARGB8888 and XRGB8888
    int marge = 0;                    // bytes after each row
    // When set, a ready frame carries the y-invert flag, so the grabber must read the rows bottom
    // first.
    bool inversee = false;
    Reponse reponse = Reponse::prete;
    // The version of the screen copy manager global. Frames take the version of the manager they
    // came from, and below 3 no buffer_done is sent.
    uint32_t version = 3;
    bool copieOfferte = true;
    // By default there is one output, whose "abc/def" buffer matches the 3 × 2 screen given by
    // ecran().
    std::vector<Sortie> sorties = {Sortie{this, "HEADLESS-1"}};

    // Destroying the compositor stops the loop thread before the members that thread uses go away.
    ~FauxCompositeur() { arreter(); }

    // The socket is created under XDG_RUNTIME_DIR, and its name is returned for the grabber to
    // connect to. Every global is created before the loop thread starts, so the two threads never
    // set them up at the same time.
    QString demarrer() {
        d = wl_display_create();
        const char* nom = wl_display_add_socket_auto(d);
        for (uint32_t f : formatsShm)
            wl_display_add_shm_format(d, f);
        wl_display_init_shm(d);
        for (Sortie& s : sorties)
            wl_global_create(d, &wl_output_interface, 4, &s, lierSortie);
        if (copieOfferte)
            wl_global_create(d, &zwlr_screencopy_manager_v1_interface, int(version), this,
                             lierCopie);
        // From here on only this thread handles requests. The test reads what it saw through the
        // getters, which take the lock.
        fil = std::thread([this] { wl_display_run(d); });
        return QString::fromLatin1(nom);
    }

    void arreter() {
        if (!d)
            return;
        // Terminating makes wl_display_run return. Joining first means the loop no longer touches
        // the display when clients and display are freed. A second call does nothing, because d is
        // then null.
        wl_display_terminate(d);
        fil.join();
        wl_display_destroy_clients(d);
        wl_display_destroy(d);
        d = nullptr;
    }

    // Gives -1 until a capture_output request arrives, then the overlay_cursor value of the latest
    // one.
    int curseur() const {
        std::lock_guard<std::mutex> l(verrou);
        return vuCurseur;
    }
    // Output names in the order the capture requests came, one per frame.
    std::vector<std::string> sortiesCopiees() const {
        std::lock_guard<std::mutex> l(verrou);
        return vuesSorties;
    }
    int trames() const {
        std::lock_guard<std::mutex> l(verrou);
        return vuesTrames;
    }

private:
    // Per-frame user data naming the compositor and the output the frame was asked for. The frame
    // resource owns it and deletes it in its destroy callback.
    struct Trame {
        FauxCompositeur* compositeur;
        Sortie* sortie;
    };

    // Answers a client's bind of an output. The only request handled is release. The output's
    // state is then sent in one burst, which ends with done from version 2 on.
    static void lierSortie(wl_client* client, void* donnees, uint32_t version, uint32_t id) {
        static const struct wl_output_interface impl = {
            [](wl_client*, wl_resource* r) { wl_resource_destroy(r); }};
        auto* s = static_cast<Sortie*>(donnees);
        wl_resource* r = wl_resource_create(client, &wl_output_interface, int(version), id);
        wl_resource_set_implementation(r, &impl, s, nullptr);
        // The mode is the buffer's size, not the screen's. A turned output with buffer "bdfg/aceg"
        // announces 4 × 2, while Qt sees that screen as 2 × 4.
        const QSize t = grille(s->tampon).size();
        wl_output_send_geometry(r, s->x, s->y, 0, 0, 0, "faux", "faux", s->transformation);
        // The refresh rate is given in millihertz, so 60000 means 60 Hz.
        wl_output_send_mode(r, WL_OUTPUT_MODE_CURRENT, t.width(), t.height(), 60000);
        if (version >= 2)
            wl_output_send_scale(r, 1);
        if (version >= 4)
            wl_output_send_name(r, s->nom.c_str());
        if (version >= 2)
            wl_output_send_done(r);
    }

    static void lierCopie(wl_client* client, void* donnees, uint32_t version, uint32_t id) {
        // capture_output goes to capturer. capture_output_region is accepted but ignored, so a
        // region grab gets no frame events. destroy frees the manager.
        static const struct zwlr_screencopy_manager_v1_interface impl = {
            capturer,
            [](wl_client*, wl_resource*, uint32_t, int32_t, wl_resource*, int32_t, int32_t, int32_t,
               int32_t) {},
            [](wl_client*, wl_resource* r) { wl_resource_destroy(r); }};
        wl_resource* r =
            wl_resource_create(client, &zwlr_screencopy_manager_v1_interface, int(version), id);
        wl_resource_set_implementation(r, &impl, donnees, nullptr);
    }

    // Handles capture_output. It creates the frame at the manager's version and records what was
    // asked under the lock, because the test thread reads it. It then at once announces the single
    // buffer it accepts. For example, "abc/def" with marge 12 gives a 3 × 2 buffer whose rows are
    // 3·4 + 12 = 24 bytes.
    static void capturer(wl_client* client, wl_resource* gestionnaire, uint32_t id, int32_t curseur,
                         wl_resource* sortie) {
        static const struct zwlr_screencopy_frame_v1_interface impl = {
            copier, [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
            [](wl_client*, wl_resource*, wl_resource*) {}};
        auto* c = static_cast<FauxCompositeur*>(wl_resource_get_user_data(gestionnaire));
        auto* s = static_cast<Sortie*>(wl_resource_get_user_data(sortie));
        const int version = wl_resource_get_version(gestionnaire);
        wl_resource* r =
            wl_resource_create(client, &zwlr_screencopy_frame_v1_interface, version, id);
        // The Trame is freed when the frame resource goes, whether the client destroys the frame
        // or the whole connection is closed.
        wl_resource_set_implementation(r, &impl, new Trame{c, s}, [](wl_resource* t) {
            delete static_cast<Trame*>(wl_resource_get_user_data(t));
        });
        {
            std::lock_guard<std::mutex> l(c->verrou);
            c->vuCurseur = curseur;
            c->vuesSorties.push_back(s->nom);
            ++c->vuesTrames;
        }
        const QSize t = grille(s->tampon).size();
        zwlr_screencopy_frame_v1_send_buffer(r, c->format, uint32_t(t.width()),
                                             uint32_t(t.height()),
                                             uint32_t(t.width() * 4 + c->marge));
        // buffer_done only exists from version 3 on. Against a version-1 manager, the client has
        // to start the copy after the buffer event alone.
        if (version >= 3)
            zwlr_screencopy_frame_v1_send_buffer_done(r);
    }

    // Handles copy: it writes the output's pixels into the client's buffer in the announced
    // format, then answers according to Reponse. copy_with_damage is ignored.
    static void copier(wl_client* client, wl_resource* trame, wl_resource* tampon) {
        auto* t = static_cast<Trame*>(wl_resource_get_user_data(trame));
        FauxCompositeur* c = t->compositeur;
        wl_shm_buffer* shm = wl_shm_buffer_get(tampon);
        const QImage pixels = grille(t->sortie->tampon);
        // A buffer that is not shared memory, or whose width is not the output's, fails at once.
        // Height and stride are not checked. Rows are written at the buffer's own stride, so the
        // margin bytes at the end of each row stay untouched.
        if (!shm || wl_shm_buffer_get_width(shm) != pixels.width()) {
            zwlr_screencopy_frame_v1_send_failed(trame);
            return;
        }
        // The writes are placed between begin_access and end_access, which libwayland uses to
        // survive a SIGBUS if the client's file turns out to be shorter than announced.
        wl_shm_buffer_begin_access(shm);
        auto* octets = static_cast<uchar*>(wl_shm_buffer_get_data(shm));
        const int pas = wl_shm_buffer_get_stride(shm);
        for (int y = 0; y < pixels.height(); ++y) {
            auto* ligne = reinterpret_cast<quint32*>(octets + y * pas);
            for (int x = 0; x < pixels.width(); ++x)
                ligne[x] = pixelShm(pixels.pixel(x, y), c->format);
        }
        wl_shm_buffer_end_access(shm);
        // An output marked ratee fails its copies whatever the compositor-wide reponse says, which
        // lets one output among several fail on its own.
        switch (t->sortie->ratee ? Reponse::ratee : c->reponse) {
        case Reponse::prete:
            // flags has to come before ready. The timestamp sent with ready is seconds high 0,
            // seconds low 1, nanoseconds 0.
            zwlr_screencopy_frame_v1_send_flags(
                trame, c->inversee ? ZWLR_SCREENCOPY_FRAME_V1_FLAGS_Y_INVERT : 0);
            zwlr_screencopy_frame_v1_send_ready(trame, 0, 1, 0);
            break;
        case Reponse::ratee:
            zwlr_screencopy_frame_v1_send_failed(trame);
            break;
        case Reponse::muette:
            break;
        case Reponse::coupee:
            // Destroying the client closes its socket, so the grabber sees the connection break in
            // the middle of a grab.
            wl_client_destroy(client);
            break;
        }
    }

    // Null whenever the compositor is not running; arreter checks it.
    wl_display* d = nullptr;
    std::thread fil;
    // Mutable so that the const getters can lock it.
    mutable std::mutex verrou;
    int vuCurseur = -1;
    std::vector<std::string> vuesSorties;
    int vuesTrames = 0;
};

// What the grabber answered.
struct Reponses {
    // The spies connect when Reponses is built, so it must be built before capturer is called, or
    // an early signal would be missed.
    explicit Reponses(CapteurEcran& c)
        : images(&c, &CapteurEcran::capture), echecs(&c, &CapteurEcran::echec) {}
    bool attendre() {
        // Returns true as soon as either signal has fired, and false after 5000 ms without one.
        return QTest::qWaitFor([this] { return images.size() + echecs.size() > 0; }, 5000);
    }
    ImagesEcrans toutes() const {
        // Reads the first argument of the first capture signal, or gives an empty ImagesEcrans if
        // none came.
        return images.isEmpty() ? ImagesEcrans() : images.first().first().value<ImagesEcrans>();
    }
    // The first screen's picture, or a null QImage when there was no capture.
    QImage image() const { return toutes().value(0).image; }
    QString echec() const {
        return echecs.isEmpty() ? QString() : echecs.first().first().toString();
    }
    QSignalSpy images;
    QSignalSpy echecs;
};

// One screen at the origin, of that name and device size (empty: the copy's).
EcransVises ecran(const QString& nom = QString(), QSize pixels = QSize()) {
    // The 3 × 2 rectangle matches the default "abc/def" buffer, so the single-output tests grab
    // that buffer whole.
    return {{nom, QRect(0, 0, 3, 2), pixels}};
}

} // namespace

class TestCopieEcran : public QObject {
    Q_OBJECT
    QTemporaryDir execution;

private slots:
    void initTestCase() {
        // The compositor's socket and the client's lookup of it.
        QVERIFY(execution.isValid());
        // Set before any compositor starts in this process, so the compositor's socket and the
        // client's lookup use the same temporary directory.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(execution.path()));
    }

    void pixels_data() {
        QTest::addColumn<uint>("format");
        QTest::addColumn<QString>("tampon");
        QTest::addColumn<bool>("inversee");
        QTest::addColumn<int>("transformation");
        QTest::addColumn<int>("marge");
        QTest::addColumn<uint>("version");
        QTest::addColumn<QString>("attendu");
        const uint xrgb = WL_SHM_FORMAT_XRGB8888;
        QTest::newRow("XRGB8888, nothing in the top byte")
            << xrgb << "abc/def" << false << 0 << 0 << 3u << "abc/def";
        QTest::newRow("ARGB8888, alpha 0 in the buffer")
            << uint(WL_SHM_FORMAT_ARGB8888) << "abc/def" << false << 0 << 0 << 3u << "abc/def";
        QTest::newRow("XBGR8888: red in the first byte")
            << uint(WL_SHM_FORMAT_XBGR8888) << "abc/def" << false << 0 << 0 << 3u << "abc/def";
        QTest::newRow("XRGB2101010: ten bits a colour")
            << uint(WL_SHM_FORMAT_XRGB2101010) << "abc/def" << false << 0 << 0 << 3u << "abc/def";
        QTest::newRow("rows wider than the pixels")
            << xrgb << "abc/def" << false << 0 << 12 << 3u << "abc/def";
        // The buffer holds the rows in reverse, "def/abc", and the y-invert flag tells the grabber
        // to flip them back.
        QTest::newRow("rows bottom first")
            << xrgb << "def/abc" << true << 0 << 0 << 3u << "abc/def";
        // An output turned a quarter: the compositor's buffer holds the
        // picture turned counter-clockwise (as seen on sway).
        QTest::newRow("output turned 90")
            << xrgb << "cf/be/ad" << false << 1 << 0 << 3u << "abc/def";
        QTest::newRow("output flipped and turned 90, rows bottom first")
            << xrgb << "cf/be/ad" << true << 5 << 0 << 3u << "abc/def";
        // Against a version-1 manager the frame gets no buffer_done, so the grab must go on after
        // the buffer event alone.
        QTest::newRow("compositor of version 1: no buffer_done")
            << xrgb << "abc/def" << false << 0 << 0 << 1u << "abc/def";
    }
    void pixels() {
        QFETCH(uint, format);
        QFETCH(QString, tampon);
        QFETCH(bool, inversee);
        QFETCH(int, transformation);
        QFETCH(int, marge);
        QFETCH(uint, version);
        QFETCH(QString, attendu);
        FauxCompositeur f;
        f.format = format;
        // Offers the tested format on top of libwayland's ARGB8888 and XRGB8888, so the grabber
        // can accept the buffer announced in it.
        f.formatsShm = {format};
        f.inversee = inversee;
        f.marge = marge;
        f.version = version;
        f.sorties[0].transformation = transformation;
        f.sorties[0].tampon = tampon;
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] { return ecran(); });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        QCOMPARE(r.echec(), QString());
        const QImage image = r.image();
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.devicePixelRatio(), 1.0);
        // On a mismatch, the buffer text is printed to show which row failed.
        QVERIFY2(memesPixels(image, grille(attendu)), qPrintable(tampon));
        // A screen is opaque, whatever the buffer held in alpha's place.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
        // pixel() on an RGB32 image always reports alpha as 255, whatever byte is stored. So the
        // raw byte is checked as well: in RGB32's 0xffRRGGBB words on a little-endian machine,
        // byte 3 of the first pixel is that alpha byte.
        QCOMPARE(image.constScanLine(0)[3], uchar(255));
    }

    // overlay_cursor 0: the compositor is asked to leave the pointer out.
    void withoutThePointer() {
        FauxCompositeur f;
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] { return ecran(); });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        // The capture request carried overlay_cursor 0.
        QCOMPARE(f.curseur(), 0);
    }

    // Every screen's output in one grab, each picture under its screen's
    // name: "abc/def" on DP-1, and on DP-2, turned a quarter and of another
    // size, "ab/cd/ef/gg" (its buffer holds it turned counter-clockwise).
    void everyOutput_data() {
        QTest::addColumn<EcransVises>("ecrans");
        QTest::addColumn<QStringList>("attendues"); // "screen=picture"
        // The screens are listed DP-2 first, and the pictures must come back in that same order.
        QTest::newRow("by name, in Qt's order")
            << EcransVises{{"DP-2", {100, 100, 2, 4}, {}}, {"DP-1", {50, 50, 3, 2}, {}}}
            << QStringList{"DP-2=ab/cd/ef/gg", "DP-1=abc/def"};
        QTest::newRow("by place, no name known")
            << EcransVises{{"", {3, 0, 2, 4}, {}}, {"", {0, 0, 3, 2}, {}}}
            << QStringList{"=ab/cd/ef/gg", "=abc/def"};
        QTest::newRow("neither: the outputs left, in order")
            << EcransVises{{"X", {9, 9, 3, 2}, {}}, {"Y", {8, 8, 2, 4}, {}}}
            << QStringList{"X=abc/def", "Y=ab/cd/ef/gg"};
        QTest::newRow("one screen: its output alone")
            << EcransVises{{"DP-2", {3, 0, 2, 4}, {}}} << QStringList{"DP-2=ab/cd/ef/gg"};
        QTest::newRow("a screen without an output")
            << EcransVises{{"DP-1", {0, 0, 3, 2}, {}},
                           {"DP-2", {3, 0, 2, 4}, {}},
                           {"DP-3", {5, 0, 3, 2}, {}}}
            << QStringList{"DP-1=abc/def", "DP-2=ab/cd/ef/gg"};
    }
    void everyOutput() {
        QFETCH(EcransVises, ecrans);
        QFETCH(QStringList, attendues);
        FauxCompositeur f;
        f.sorties = {{&f, "DP-1", 0, 0, 0, QStringLiteral("abc/def")},
                     {&f, "DP-2", 3, 0, 1, QStringLiteral("bdfg/aceg")}};
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [=] { return ecrans; });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        QCOMPARE(r.echec(), QString());
        QStringList vues;
        // Each picture is checked against the expected entries with the same screen name. Matches
        // are collected in order, so comparing them with attendues catches wrong pixels, wrong
        // order, and pictures missing or extra.
        for (const ImageEcran& i : r.toutes()) {
            QCOMPARE(i.image.format(), QImage::Format_RGB32);
            for (const QString& a : attendues)
                if (a.section(QLatin1Char('='), 0, 0) == i.ecran &&
                    memesPixels(i.image, grille(a.section(QLatin1Char('='), 1))))
                    vues << a;
        }
        QCOMPARE(vues, attendues);
        // One frame per output copied. In the last row DP-3 has no output, so only two frames are
        // asked for.
        QCOMPARE(f.trames(), attendues.size());
        QCOMPARE(f.curseur(), 0);
    }

    // At a fractional scale a picture goes to Qt's device pixels of its
    // screen; a screen whose device pixels are the output's keeps them.
    void broughtToQtsPixels() {
        FauxCompositeur f;
        f.sorties = {{&f, "DP-1", 0, 0, 0, QStringLiteral("abc/def")},
                     {&f, "DP-2", 3, 0, 0, QStringLiteral("gab/cde")}};
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] {
            // DP-1's device size of 6 × 4 is twice its 3 × 2 copy. DP-2's device size of 3 × 2
            // equals its copy, so DP-2 is left as it is.
            return EcransVises{{"DP-1", {0, 0, 3, 2}, {6, 4}}, {"DP-2", {3, 0, 3, 2}, {3, 2}}};
        });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        const QImage agrandie = imageDe(r.toutes(), QStringLiteral("DP-1"));
        QCOMPARE(agrandie.size(), QSize(6, 4));
        QCOMPARE(agrandie.devicePixelRatio(), 1.0);
        // When doubled, the copy's corner pixels fill the corners: 'a' at (0, 0), and 'f', copy
        // pixel (2, 1), covers device pixels 4 to 5 by 2 to 3, including (5, 3).
        QCOMPARE(agrandie.pixel(0, 0), couleur(QLatin1Char('a')));
        QCOMPARE(agrandie.pixel(5, 3), couleur(QLatin1Char('f')));
        QVERIFY(memesPixels(imageDe(r.toutes(), QStringLiteral("DP-2")),
                            grille(QStringLiteral("gab/cde"))));
    }

    // One output's copy fails: the grab fails, once, and nothing of it stays
    // mapped, the other output's copy included.
    void oneOutputFails() {
        FauxCompositeur f;
        f.sorties = {{&f, "DP-1", 0, 0, 0, QStringLiteral("abc/def")},
                     {&f, "DP-2", 3, 0, 0, QStringLiteral("abc/def"), true}};
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] {
            return EcransVises{{"DP-1", {0, 0, 3, 2}, {}}, {"DP-2", {3, 0, 3, 2}, {}}};
        });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        QCOMPARE(r.echec(), QStringLiteral("Le compositeur a refusé de copier l'écran"));
        // QTRY_VERIFY polls until every mapping is released, including the buffer DP-1's
        // successful copy filled.
        QTRY_VERIFY(mappagesDeLEcran().isEmpty());
        // The pause lets a late second answer show up before the signals are counted.
        QTest::qWait(100);
        QCOMPARE(r.echecs.size() + r.images.size(), 1);
    }

    void failures_data() {
        QTest::addColumn<int>("reponse");
        QTest::addColumn<uint>("format");
        QTest::addColumn<QString>("message");
        const uint xrgb = WL_SHM_FORMAT_XRGB8888;
        QTest::newRow("the compositor fails the copy")
            << int(FauxCompositeur::Reponse::ratee) << xrgb
            << "Le compositeur a refusé de copier l'écran";
        QTest::newRow("no answer within the time")
            << int(FauxCompositeur::Reponse::muette) << xrgb
            << "Le compositeur n'a pas donné l'image de l'écran à temps";
        QTest::newRow("the compositor goes away")
            << int(FauxCompositeur::Reponse::coupee) << xrgb
            << "La connexion au compositeur Wayland est rompue";
        QTest::newRow("only a format the program cannot read")
            << int(FauxCompositeur::Reponse::prete) << uint(WL_SHM_FORMAT_RGB565)
            << "Le compositeur ne propose aucun format d'image que Zonograf sache lire";
    }
    void failures() {
        QFETCH(int, reponse);
        QFETCH(uint, format);
        QFETCH(QString, message);
        FauxCompositeur f;
        f.reponse = FauxCompositeur::Reponse(reponse);
        f.format = format;
        f.formatsShm = {format};
        auto capteur = CapteurCopieEcran::creer(
            f.demarrer(), [] { return ecran(); }, 300);
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        QCOMPARE(r.echec(), message);
        QVERIFY(r.images.isEmpty());
        // Nothing of the grab stays mapped, and one answer only.
        QTRY_VERIFY(mappagesDeLEcran().isEmpty());
        // This wait outlasts the 300 given above, so a time-out firing after another failure would
        // show up as a second answer.
        QTest::qWait(400);
        QCOMPARE(r.echecs.size() + r.images.size(), 1);
    }

    // A grab asked while one is under way gets that one's answer; the next
    // one is a grab of its own.
    void oneGrabAtATime() {
        FauxCompositeur f;
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] { return ecran(); });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        // Asked while the first grab is still under way, this call gets no answer and no frame of
        // its own.
        capteur->capturer();
        QVERIFY(r.attendre());
        QTest::qWait(100);
        QCOMPARE(r.images.size(), 1);
        QCOMPARE(f.trames(), 1);
        // Once the first grab has answered, a new call starts a second frame.
        capteur->capturer();
        QTRY_COMPARE(r.images.size(), 2);
        QCOMPARE(f.trames(), 2);
    }

    // The image keeps the memory shared with the compositor, and gives it
    // back to the system when it goes.
    void mappingGivenBack() {
        FauxCompositeur f;
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] { return ecran(); });
        QVERIFY(capteur);
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        QImage image = r.image();
        // The spy keeps its own copy of the signal's pictures, which holds the mapping open.
        // Clearing it leaves image as the only holder.
        r.images.clear();
        // There is exactly one mapping, and it starts at the picture's first pixel, so the picture
        // reads the shared memory in place.
        QCOMPARE(mappagesDeLEcran(), {quintptr(image.constBits())});
        image = QImage();
        QVERIFY(mappagesDeLEcran().isEmpty());
    }

    // A buffer made ready before the grab is the one the compositor fills,
    // when it is large enough; otherwise a buffer of the size asked for is.
    void preparedBuffer_data() {
        QTest::addColumn<int>("marge");
        QTest::addColumn<bool>("utilise");
        QTest::newRow("the output's mode, 4 bytes a pixel") << 0 << true;
        QTest::newRow("rows wider than the mode's") << 16 << false;
    }
    void preparedBuffer() {
        QFETCH(int, marge);
        QFETCH(bool, utilise);
        FauxCompositeur f;
        f.marge = marge;
        // Two outputs of different sizes: a buffer made ready for each.
        f.sorties = {{&f, "DP-1", 0, 0, 0, QStringLiteral("abc/def")},
                     {&f, "DP-2", 3, 0, 0, QStringLiteral("abcdefgabcdefg/gfedcbagfedcba")}};
        auto capteur = CapteurCopieEcran::creer(f.demarrer(), [] {
            return EcransVises{{"DP-1", {0, 0, 3, 2}, {}}, {"DP-2", {3, 0, 14, 2}, {}}};
        });
        QVERIFY(capteur);
        // preparer maps one buffer per output before any grab, hence the two mappings awaited
        // below.
        capteur->preparer();
        QTRY_COMPARE(mappagesDeLEcran().size(), 2);
        auto pretes = mappagesDeLEcran();
        std::sort(pretes.begin(), pretes.end());
        Reponses r(*capteur);
        capteur->capturer();
        QVERIFY(r.attendre());
        QCOMPARE(r.toutes().size(), 2);
        QVERIFY(memesPixels(imageDe(r.toutes(), QStringLiteral("DP-1")),
                            grille(QStringLiteral("abc/def"))));
        QList<quintptr> utilisees;
        for (const ImageEcran& i : r.toutes())
            utilisees << quintptr(i.image.constBits());
        std::sort(utilisees.begin(), utilisees.end());
        // With marge 0, the stride the compositor asks for equals the prepared one, so the
        // pictures lie on the prepared mappings. With 16 the rows are wider and new buffers are
        // used. Sorting lets the two lists compare regardless of order.
        QCOMPARE(utilisees == pretes, utilise);
        // In both rows only two mappings remain, so prepared buffers that went unused have been
        // released.
        QCOMPARE(mappagesDeLEcran().size(), 2); // the images' only
    }

    // Unused, a buffer made ready goes after as long as a grab may take.
    void preparedBufferForgotten() {
        FauxCompositeur f;
        auto capteur = CapteurCopieEcran::creer(
            f.demarrer(), [] { return ecran(); }, 200);
        QVERIFY(capteur);
        capteur->preparer();
        QTRY_COMPARE(mappagesDeLEcran().size(), 1);
        // Polled for up to QTRY's default 5 seconds, well past the 200 passed to creer.
        QTRY_VERIFY(mappagesDeLEcran().isEmpty());
    }

    // No screen copy on the compositor (GNOME, KDE Plasma): no such grabber,
    // and none without a compositor at all.
    void noScreenCopy() {
        FauxCompositeur f;
        f.copieOfferte = false;
        // Without the manager global there is no grabber. No socket is named "wayland-absent" in
        // the temporary directory, so there is none there either.
        QVERIFY(!CapteurCopieEcran::creer(f.demarrer()));
        QVERIFY(!CapteurCopieEcran::creer(QStringLiteral("wayland-absent")));
    }

    void chosenOutputs_data() {
        QTest::addColumn<std::vector<SortieAnnoncee>>("sorties");
        QTest::addColumn<EcransVises>("ecrans");
        QTest::addColumn<std::vector<int>>("choisies");
        // eDP-1 sits at x 0 and HDMI-A-1 at x 1920. Each index in choisies names the output for
        // that screen, and -1 means none.
        const std::vector<SortieAnnoncee> deux = {{"eDP-1", {0, 0}, 0}, {"HDMI-A-1", {1920, 0}, 0}};
        const auto vise = [](const char* nom, int x) {
            return EcranVise{QString::fromLatin1(nom), QRect(x, 0, 100, 100), QSize()};
        };
        QTest::newRow("by name") << deux << EcransVises{vise("HDMI-A-1", 0), vise("eDP-1", 1920)}
                                 << std::vector<int>{1, 0};
        // The eDP-1 screen sits where HDMI-A-1 is, but the name wins, giving 0.
        QTest::newRow("name before place")
            << deux << EcransVises{vise("eDP-1", 1920)} << std::vector<int>{0};
        QTest::newRow("by place") << deux << EcransVises{vise("", 1920), vise("", 0)}
                                  << std::vector<int>{1, 0};
        // The unnamed screen at x 0 would match eDP-1 by place, but the second screen takes eDP-1
        // by name, so the first gets the remaining HDMI-A-1.
        QTest::newRow("a place taken by name goes to no other")
            << deux << EcransVises{vise("", 0), vise("eDP-1", 1920)} << std::vector<int>{1, 0};
        QTest::newRow("neither: the first left")
            << deux << EcransVises{vise("DP-3", 5)} << std::vector<int>{0};
        // eDP-1 is taken by name first. DP-3 then gets the first output left, index 1, and DP-4
        // finds none, so it gets -1.
        QTest::newRow("more screens than outputs")
            << deux << EcransVises{vise("DP-3", 5), vise("eDP-1", 0), vise("DP-4", 7)}
            << std::vector<int>{1, 0, -1};
        QTest::newRow("unnamed outputs, by place")
            << std::vector<SortieAnnoncee>{{"", {0, 0}, 0}, {"", {-1280, 0}, 0}}
            << EcransVises{vise("", -1280)} << std::vector<int>{1};
        QTest::newRow("no output") << std::vector<SortieAnnoncee>{} << EcransVises{vise("eDP-1", 0)}
                                   << std::vector<int>{-1};
        QTest::newRow("no screen") << deux << EcransVises{} << std::vector<int>{};
    }
    void chosenOutputs() {
        QFETCH(std::vector<SortieAnnoncee>, sorties);
        QFETCH(EcransVises, ecrans);
        QFETCH(std::vector<int>, choisies);
        QCOMPARE(sortiesDesEcrans(sorties, ecrans), choisies);
    }

    void pixelFormats_data() {
        QTest::addColumn<uint>("shm");
        QTest::addColumn<int>("format");
        QTest::addColumn<uint>("opaque");
        // opaque holds the bits where the format keeps alpha: 0xff000000 for 8-bit alpha, and
        // 0xc0000000 for the top 2 bits of 2101010. An unread format gives Format_Invalid and 0.
        QTest::newRow("ARGB8888") << uint(WL_SHM_FORMAT_ARGB8888) << int(QImage::Format_RGB32)
                                  << 0xff000000u;
        // XBGR8888 lays out bytes R, G, B, X in memory on little-endian machines, which is what
        // RGBX8888 reads directly.
        QTest::newRow("XBGR8888") << uint(WL_SHM_FORMAT_XBGR8888) << int(QImage::Format_RGBX8888)
                                  << 0xff000000u;
        QTest::newRow("ABGR2101010")
            << uint(WL_SHM_FORMAT_ABGR2101010) << int(QImage::Format_BGR30) << 0xc0000000u;
        QTest::newRow("RGB565: not read")
            << uint(WL_SHM_FORMAT_RGB565) << int(QImage::Format_Invalid) << 0u;
        QTest::newRow("BGRA8888: not read")
            << uint(WL_SHM_FORMAT_BGRA8888) << int(QImage::Format_Invalid) << 0u;
    }
    void pixelFormats() {
        QFETCH(uint, shm);
        QFETCH(int, format);
        QFETCH(uint, opaque);
        const FormatPixels f = formatDePixels(shm);
        QCOMPARE(int(f.format), format);
        QCOMPARE(f.opaque, opaque);
    }

    // Each of the output's eight transforms undone, from a copy whose rows
    // may come bottom first; "abc/def" is the picture on the screen.
    void upright_data() {
        QTest::addColumn<QString>("copie");
        QTest::addColumn<bool>("inversee");
        QTest::addColumn<int>("transformation");
        // Each row's copy is what the compositor's buffer holds for the upright "abc/def" under
        // that transform.
        QTest::newRow("normal") << "abc/def" << false << 0;
        QTest::newRow("90") << "cf/be/ad" << false << 1;
        QTest::newRow("180") << "fed/cba" << false << 2;
        QTest::newRow("270") << "da/eb/fc" << false << 3;
        QTest::newRow("flipped") << "cba/fed" << false << 4;
        QTest::newRow("flipped 90") << "ad/be/cf" << false << 5;
        QTest::newRow("flipped 180") << "def/abc" << false << 6;
        QTest::newRow("flipped 270") << "fc/eb/da" << false << 7;
        QTest::newRow("rows bottom first") << "def/abc" << true << 0;
        // "fc/eb/da" read bottom first is "da/eb/fc", the 270 copy, so both steps must be undone.
        QTest::newRow("rows bottom first, 270") << "fc/eb/da" << true << 3;
    }
    void upright() {
        QFETCH(QString, copie);
        QFETCH(bool, inversee);
        QFETCH(int, transformation);
        // The empty size leaves the upright picture at its own size.
        const QImage image = redresser(grille(copie), inversee, transformation, QSize());
        QVERIFY(memesPixels(image, grille(QStringLiteral("abc/def"))));
        QCOMPARE(image.format(), QImage::Format_RGB32);
    }

    // Nothing to change: the copy's own pixels are kept, not copied.
    void uprightKeepsThePixels() {
        const QImage copie = grille(QStringLiteral("abc/def"));
        const QImage image = redresser(copie, false, 0, copie.size());
        // Equal pointers mean the result shares the copy's data, with no new buffer made.
        QCOMPARE(image.constBits(), copie.constBits());
    }
};

// Builds the application and runs each private slot in order, each data function before its test.
QTEST_MAIN(TestCopieEcran)
#include "test_copieecran.moc"
