// Zonograf's capture road, timed on the X server of the test desktop:
//   SCREEN_SIZE=1920x1080 bash scripts/with-desktop.sh env QT_QPA_PLATFORM=xcb
//       build/bench/zonograf_bench      (one line)
// and on two monitors of one X screen (1920 × 1080 and 1280 × 1024):
//   SCREEN_SIZE=3200x1080 bash scripts/with-desktop.sh bash -c 'xrandr --setmonitor A
//       1920/508x1080/286+0+0 screen; xrandr --setmonitor B 1280/338x1024/271+1920+0 none;
//       QT_QPA_PLATFORM=xcb build/bench/zonograf_bench'
// The two 200 ms pauses are set to 0 (they are not part of the figures),
// except where the pause is what a benchmark is about.
#include "bitbtnwithcolor.h"
#include "capteur.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "interactions.h"
#include "programme.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "qtbenchmain.h"

#include "zonografbench.h"
#include <algorithm>
#include <vector>

namespace {

struct Zonograf {
    Silencieux interactions;
    Programme programme{interactions, creerCapteur()};
    TForm1* f1 = programme.Form1;
    TForm2* f2 = programme.Form2;
    Zonograf() { programme.pause = 0; }
    void ouvrir() {
        f1->messageicone(WM_LBUTTONDOWN);
        (void)QTest::qWaitForWindowExposed(f1);
    }
    bool capturer() {
        // Until the still image has been painted.
        f1->BBCapture->click();
        return QTest::qWaitFor([this] { return f2->volet(0) != nullptr; }, 5000) &&
               attendre(f2->volet(0)->Image1, QEvent::Paint, 5000);
    }
    void finir(int x, int y) {
        f2->Image1MouseUp(x, y);
        (void)QTest::qWaitForWindowExposed(f1, 5000);
        QTest::qWait(20);
    }
};

// "Capture" to the overlay shown with the still image.
void BM_CaptureJusquALOverlay(benchmark::State& state) {
    Zonograf z;
    for (auto _ : state) {
        state.PauseTiming();
        z.ouvrir();
        QTest::qWait(50);
        state.ResumeTiming();
        if (!z.capturer()) {
            state.SkipWithError("overlay not shown");
            break;
        }
        QCoreApplication::processEvents();
        state.PauseTiming();
        z.f2->Image1MouseDown(10, 10);
        z.finir(10, 10);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CaptureJusquALOverlay)->Unit(benchmark::kMillisecond)->Iterations(10);

// "Capture" with its 200 ms pause, timed from the pause's end (the grab) to
// the frozen screen painted on every screen: what the windows and buffers
// made during the pause leave to wait for. Memory is given back after each
// capture, as in use.
void BM_CaptureApresLaPause(benchmark::State& state) {
    Zonograf z;
    std::vector<double> temps;
    for (auto _ : state) {
        state.PauseTiming();
        z.programme.pause = 200;
        z.ouvrir();
        QTest::qWait(300);
        QElapsedTimer t;
        z.f1->BBCapture->click();
        t.start();
        // The windows are made at once, before the pause.
        std::vector<QObject*> images;
        for (int i = 0; i < z.f2->nombreDeVolets(); ++i)
            images.push_back(z.f2->volet(i)->Image1);
        if (images.empty() || !attendreTous(images, QEvent::Paint, 5000)) {
            state.SkipWithError("frozen screen not painted");
            break;
        }
        temps.push_back(t.nsecsElapsed() / 1e6 - z.programme.pause);
        state.SetIterationTime(temps.back() / 1e3);
        state.counters["screens"] = double(images.size());
        z.programme.pause = 0;
        z.f2->Image1MouseDown(10, 10);
        z.finir(10, 10);
        z.f1->BBquitter->click();
        QTest::qWait(100);
        state.ResumeTiming();
    }
    // The machine's other work shows as a few slow captures: the median too.
    std::sort(temps.begin(), temps.end());
    if (!temps.empty())
        state.counters["median_ms"] = temps[temps.size() / 2];
}
BENCHMARK(BM_CaptureApresLaPause)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

// One pointer move while dragging: the band's old and new outlines repainted.
void BM_DeplacementDeLaBande(benchmark::State& state) {
    Zonograf z;
    z.ouvrir();
    z.capturer();
    QTest::qWait(100);
    const QSize ecran = z.f2->volet(0)->Image1->Picture().size();
    const int x0 = ecran.width() / 4, y0 = ecran.height() / 4;
    z.f2->Image1MouseDown(x0, y0);
    int i = 0;
    for (auto _ : state) {
        const int d = 200 + (i++ % 50);
        z.f2->Image1MouseMove(x0 + 2 * d, y0 + d);
    }
    z.finir(x0, y0);
    state.counters["screen_width"] = ecran.width();
}
BENCHMARK(BM_DeplacementDeLaBande)->Unit(benchmark::kMicrosecond);

// The release to the main window shown with the zone.
void BM_RelachementJusquALaFenetre(benchmark::State& state) {
    Zonograf z;
    for (auto _ : state) {
        state.PauseTiming();
        z.ouvrir();
        z.capturer();
        QTest::qWait(50);
        z.f2->Image1MouseDown(100, 100);
        z.f2->Image1MouseMove(500, 400);
        state.ResumeTiming();
        z.f2->Image1MouseUp(500, 400);
        // Until the zone has been painted in the main window.
        attendre(z.f1->Image1, QEvent::Paint, 5000);
    }
}
BENCHMARK(BM_RelachementJusquALaFenetre)->Unit(benchmark::kMillisecond)->Iterations(10);

// The grab alone: the X server's (shared memory) against Qt's own.
void BM_SaisieX11(benchmark::State& state) {
    auto capteur = creerCapteur();
    QImage image;
    QObject::connect(capteur.get(), &CapteurEcran::capture,
                     [&](const ImagesEcrans& i) { image = i.value(0).image; });
    for (auto _ : state) {
        capteur->capturer();
        if (image.isNull()) {
            state.SkipWithError("grab failed");
            break;
        }
        image = QImage();
    }
}
BENCHMARK(BM_SaisieX11)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_SaisieQScreen(benchmark::State& state) {
    for (auto _ : state) {
        QPixmap p = QGuiApplication::primaryScreen()->grabWindow(0);
        benchmark::DoNotOptimize(p.toImage());
    }
}
BENCHMARK(BM_SaisieQScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

void preparer() {
    preparerApplication();
}

} // namespace

int main(int argc, char** argv) {
    return executerBenchmarks<QApplication>(argc, argv, preparer);
}
