// Zonograf's capture road on a Wayland desktop, through the compositor's
// screen copy and through the screenshot portal, against what each of them
// costs outside the program in the same run:
//   flock /tmp/wayland.lock bash scripts/with-wayland.sh build/bench/zonograf_wayland_bench
// On Plasma, KWin's own screenshots (<grabber> kwin, against the portal),
// the bench granted them as the program is by its desktop entry:
//   bash scripts/with-bureau.sh plasma bash -c 'source tests/bureaux/plasma.sh &&
//     plasma_accorder_captures build/bench/zonograf_wayland_bench &&
//     build/bench/zonograf_wayland_bench --benchmark_filter="/(portail|kwin)(_pause)?/"'
// BM_Capteur/<grabber>: the program's grab alone (for the portal: its call,
// the image file read and removed; for the screen copy: the frame asked for,
// copied into shared memory and made an image). BM_CaptureJusquALOverlay/
// <grabber>[_pause]: "Capture" until the overlay has painted the frozen
// screen, the 200 ms pause set to 0 (or kept, and taken off the figure:
// apres_pause_ms, what the user waits for after it), against a reference
// taken just before each time: the portal's own screenshot (its call until
// its Response, the file not read), or grim as a whole process writing a PPM
// file; medians and their ratio as counters; for the portal also
// apres_reponse_ms, from the portal's answer reaching the grabber to the
// overlay painted (reading the portal's image and cutting each screen's
// picture from it). The same again on a desktop of two outputs
// (<grabber>_2ecrans: a second output of 1280 × 720 at scale 2, right of the
// first, added through swaymsg before them; sway's headless outputs cannot
// be removed, so they come last). Real time.
// ZONOGRAF_BENCH_FOND=<image file> puts that picture on every output's
// background (noise, for one, makes the portal's PNG file large and slow to
// read):
//   convert -size 5120x2160 xc:gray +noise Random /tmp/bruit.png
//   ... env ZONOGRAF_BENCH_FOND=/tmp/bruit.png build/bench/zonograf_wayland_bench
#include "bitbtnwithcolor.h"
#include "capteur.h"
#include "capteurkwin.h"
#include "copieecran.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "interactions.h"
#include "portail.h"
#include "programme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "qtbenchmain.h"
#include "zonografbench.h"

#include <algorithm>
#include <vector>

namespace {

// Receives a portal request's Response.
class Reponse : public QObject {
    Q_OBJECT
public:
    QEventLoop boucle;
    bool vue = false;
    QString uri;
public slots:
    void recue(uint code, const QVariantMap& resultats) {
        vue = code == 0;
        uri = resultats.value(QStringLiteral("uri")).toString();
        boucle.quit();
    }
};

// One screenshot of the portal, from the call to its Response, in
// milliseconds; negative when it gave none.
double portailSeul() {
    static int n = 0; // tokens are never reused
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString jeton = QStringLiteral("bench%1").arg(++n);
    const QString chemin = cheminDemande(bus.baseService(), jeton);
    const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    const QString requete = QStringLiteral("org.freedesktop.portal.Request");
    Reponse r;
    bus.connect(service, chemin, requete, QStringLiteral("Response"), &r,
                SLOT(recue(uint, QVariantMap)));
    QDBusMessage appel = QDBusMessage::createMethodCall(
        service, QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("Screenshot"));
    appel << QString()
          << QVariantMap{{QStringLiteral("handle_token"), jeton},
                         {QStringLiteral("interactive"), false}};
    QElapsedTimer t;
    t.start();
    bus.asyncCall(appel);
    QTimer::singleShot(10000, &r.boucle, &QEventLoop::quit);
    r.boucle.exec();
    const double ms = t.nsecsElapsed() / 1e6;
    bus.disconnect(service, chemin, requete, QStringLiteral("Response"), &r,
                   SLOT(recue(uint, QVariantMap)));
    QFile::remove(QUrl(r.uri).toLocalFile());
    return r.vue ? ms : -1;
}

// grim as a whole process (start, grab, a PPM file written), in
// milliseconds; negative when it failed.
double grimSeul() {
    static QTemporaryDir dossier;
    QProcess grim;
    QElapsedTimer t;
    t.start();
    grim.start(QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("ppm"),
                                        dossier.filePath(QStringLiteral("e.ppm"))});
    const bool fait = grim.waitForFinished(10000) && grim.exitStatus() == QProcess::NormalExit &&
                      grim.exitCode() == 0;
    return fait ? t.nsecsElapsed() / 1e6 : -1;
}

// A grab that fails: KWin's road measured alone, never through the portal.
class Refus : public CapteurEcran {
public:
    void capturer() override {
        QTimer::singleShot(0, this, [this] { emit echec(QStringLiteral("KWin refuses")); });
    }
};

std::unique_ptr<CapteurEcran> capteurNomme(const std::string& nom) {
    if (nom == "screencopy")
        return CapteurCopieEcran::creer();
    if (nom == "kwin")
        return CapteurKWin::offert() ? std::make_unique<CapteurKWin>(std::make_unique<Refus>())
                                     : nullptr;
    return std::make_unique<CapteurPortail>();
}

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The program's grab until it has the image.
void BM_Capteur(benchmark::State& state, const std::string& nom) {
    const std::unique_ptr<CapteurEcran> capteur = capteurNomme(nom);
    if (!capteur) {
        state.SkipWithError("no such grabber on this compositor");
        return;
    }
    QEventLoop boucle;
    QImage image;
    QObject::connect(capteur.get(), &CapteurEcran::capture, [&](const ImagesEcrans& i) {
        image = i.value(0).image;
        boucle.quit();
    });
    QObject::connect(capteur.get(), &CapteurEcran::echec, &boucle, &QEventLoop::quit);
    for (auto _ : state) {
        capteur->capturer();
        boucle.exec();
        if (image.isNull()) {
            state.SkipWithError("grab failed");
            break;
        }
        image = QImage();
    }
}
BENCHMARK_CAPTURE(BM_Capteur, portail, std::string("portail"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_Capteur, screencopy, std::string("screencopy"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_Capteur, kwin, std::string("kwin"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

struct Zonograf {
    Silencieux interactions;
    Programme programme;
    TForm1* f1 = programme.Form1;
    TForm2* f2 = programme.Form2;
    Zonograf(std::unique_ptr<CapteurEcran> capteur, int pause)
        : programme(interactions, std::move(capteur)) {
        programme.pause = pause;
    }
};

// Runs the event loop until every window of the frozen screen (one a
// screen, made when "Capture" is clicked, at the start of the pause) has
// painted its picture, or `ms` milliseconds have passed; whether they all did.
bool voletsPeints(TForm2& f2, int ms) {
    QCoreApplication::processEvents();
    std::vector<QObject*> images;
    for (int i = 0; i < f2.nombreDeVolets(); ++i)
        images.push_back(f2.volet(i)->Image1);
    return !images.empty() && attendreTous(images, QEvent::Paint, ms);
}

// "Capture" until the overlay has painted the frozen screen (the timed part),
// each time after the reference alone (the portal's screenshot, or grim as a
// process for the screen copy), so that both see the same load: counters
// reference_ms, overlay_ms and apres_pause_ms (medians) and the ratio of the
// last to the first.
void BM_CaptureJusquALOverlay(benchmark::State& state, const std::string& nom, int pause) {
    std::unique_ptr<CapteurEcran> capteur = capteurNomme(nom);
    if (!capteur) {
        state.SkipWithError("no such grabber on this compositor");
        return;
    }
    QElapsedTimer depuisReponse;
    if (auto* portail = dynamic_cast<CapteurPortail*>(capteur.get()))
        QObject::connect(portail, &CapteurPortail::reponseRecue,
                         [&depuisReponse] { depuisReponse.start(); });
    Zonograf z(std::move(capteur), pause);
    std::vector<double> reference, overlay, apresReponse;
    for (auto _ : state) {
        state.PauseTiming();
        // KWin's road against the portal's, which KWin also serves on Plasma.
        reference.push_back(nom == "screencopy" ? grimSeul() : portailSeul());
        z.f1->messageicone(WM_LBUTTONDOWN);
        (void)QTest::qWaitForWindowExposed(z.f1, 5000);
        QTest::qWait(50);
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        z.f1->BBCapture->click();
        if (!voletsPeints(*z.f2, 10000) || reference.back() < 0) {
            state.SkipWithError("no reference screenshot or overlay not shown");
            break;
        }
        state.PauseTiming();
        overlay.push_back(t.nsecsElapsed() / 1e6);
        if (depuisReponse.isValid())
            apresReponse.push_back(depuisReponse.nsecsElapsed() / 1e6);
        depuisReponse.invalidate();
        z.f2->Image1MouseDown(10, 10);
        z.f2->Image1MouseUp(10, 10);
        (void)QTest::qWaitForWindowExposed(z.f1, 5000);
        QTest::qWait(50);
        state.ResumeTiming();
    }
    const double r = mediane(reference), o = mediane(overlay);
    state.counters["reference_ms"] = r;
    state.counters["overlay_ms"] = o;
    state.counters["apres_pause_ms"] = o - pause;
    state.counters["rapport"] = r > 0 ? (o - pause) / r : 0;
    if (!apresReponse.empty())
        state.counters["apres_reponse_ms"] = mediane(apresReponse);
    state.counters["ecrans"] = QGuiApplication::screens().size();
}
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlay, portail, std::string("portail"), 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlay, screencopy, std::string("screencopy"), 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlay, kwin, std::string("kwin"), 0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlay, portail_pause, std::string("portail"), 200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlay, screencopy_pause, std::string("screencopy"), 200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlay, kwin_pause, std::string("kwin"), 200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

// The background asked for by ZONOGRAF_BENCH_FOND on every output.
void fond() {
    const QString image = qEnvironmentVariable("ZONOGRAF_BENCH_FOND");
    if (image.isEmpty())
        return;
    QProcess::execute(QStringLiteral("swaymsg"),
                      {QStringLiteral("output"), QStringLiteral("*"), QStringLiteral("bg"), image,
                       QStringLiteral("stretch")});
    QTest::qWait(500);
}

// A second output, 1280 × 720 at scale 2, right of the first, once.
void deuxiemeSortie() {
    static const bool faite = [] {
        if (QGuiApplication::screens().size() >= 2)
            return true;
        const int droite = QGuiApplication::primaryScreen()->geometry().right() + 1;
        QProcess::execute(QStringLiteral("swaymsg"), {QStringLiteral("create_output")});
        QProcess::execute(QStringLiteral("swaymsg"),
                          {QStringLiteral("output"), QStringLiteral("HEADLESS-2"),
                           QStringLiteral("resolution"), QStringLiteral("1280x720"),
                           QStringLiteral("position"), QString::number(droite), QStringLiteral("0"),
                           QStringLiteral("scale"), QStringLiteral("2")});
        const bool deux =
            QTest::qWaitFor([] { return QGuiApplication::screens().size() >= 2; }, 5000);
        fond();
        return deux;
    }();
    (void)faite;
}

void BM_CaptureJusquALOverlayDeuxEcrans(benchmark::State& state, const std::string& nom,
                                        int pause) {
    deuxiemeSortie();
    BM_CaptureJusquALOverlay(state, nom, pause);
}
void BM_CapteurDeuxEcrans(benchmark::State& state, const std::string& nom) {
    deuxiemeSortie();
    BM_Capteur(state, nom);
}
BENCHMARK_CAPTURE(BM_CapteurDeuxEcrans, screencopy_2ecrans, std::string("screencopy"))
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlayDeuxEcrans, screencopy_2ecrans_pause,
                  std::string("screencopy"), 200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);
BENCHMARK_CAPTURE(BM_CaptureJusquALOverlayDeuxEcrans, portail_2ecrans_pause, std::string("portail"),
                  200)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15);

void preparer() {
    preparerApplication();
    fond();
}

} // namespace

int main(int argc, char** argv) {
    return executerBenchmarks<QApplication>(argc, argv, preparer);
}

#include "zonograf_wayland_bench.moc"
