// Zonograf's capture road on a Wayland desktop, against the screenshot
// portal's own time in the same run:
//   bash scripts/with-wayland.sh build/bench/zonograf_wayland_bench
// BM_CapteurPortail: the program's grab (the portal's call, the image file
// read and removed). BM_CaptureJusquALOverlay: "Capture" until the overlay has
// painted the frozen screen, the 200 ms pause set to 0, against the portal's
// own screenshot (its call until its Response, the file not read) taken just
// before each time: medians and their ratio as counters. Real time.
#include "bitbtnwithcolor.h"
#include "capteur.h"
#include "interactions.h"
#include "mainwindow.h"
#include "overlay.h"
#include "portail.h"
#include "programme.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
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

double mediane(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The program's grab through the portal, until it has the image (the file
// read and removed).
void BM_CapteurPortail(benchmark::State& state) {
    CapteurPortail capteur;
    QEventLoop boucle;
    QImage image;
    QObject::connect(&capteur, &CapteurEcran::capture, [&](const QImage& i) {
        image = i;
        boucle.quit();
    });
    QObject::connect(&capteur, &CapteurEcran::echec, &boucle, &QEventLoop::quit);
    for (auto _ : state) {
        capteur.capturer();
        boucle.exec();
        if (image.isNull()) {
            state.SkipWithError("grab failed");
            break;
        }
        image = QImage();
    }
}
BENCHMARK(BM_CapteurPortail)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

struct Zonograf {
    Silencieux interactions;
    Programme programme{interactions, std::make_unique<CapteurPortail>()};
    TForm1* f1 = programme.Form1;
    TForm2* f2 = programme.Form2;
    Zonograf() { programme.pause = 0; }
};

// "Capture" until the overlay has painted the frozen screen (the timed part),
// each time after one screenshot of the portal alone, so that both see the
// same load: counters portail_ms and overlay_ms (medians) and their ratio.
void BM_CaptureJusquALOverlay(benchmark::State& state) {
    Zonograf z;
    std::vector<double> portail, overlay;
    for (auto _ : state) {
        state.PauseTiming();
        portail.push_back(portailSeul());
        z.f1->messageicone(WM_LBUTTONDOWN);
        (void)QTest::qWaitForWindowExposed(z.f1, 5000);
        QTest::qWait(50);
        QElapsedTimer t;
        t.start();
        state.ResumeTiming();
        z.f1->BBCapture->click();
        if (!attendre(z.f2->Image1, QEvent::Paint, 10000) || portail.back() < 0) {
            state.SkipWithError("no screenshot or overlay not shown");
            break;
        }
        state.PauseTiming();
        overlay.push_back(t.nsecsElapsed() / 1e6);
        z.f2->Image1MouseDown(10, 10);
        z.f2->Image1MouseUp(10, 10);
        (void)QTest::qWaitForWindowExposed(z.f1, 5000);
        QTest::qWait(50);
        state.ResumeTiming();
    }
    const double p = mediane(portail), o = mediane(overlay);
    state.counters["portail_ms"] = p;
    state.counters["overlay_ms"] = o;
    state.counters["rapport"] = p > 0 ? o / p : 0;
}
BENCHMARK(BM_CaptureJusquALOverlay)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(15);

void preparer() {
    preparerApplication();
}

} // namespace

int main(int argc, char** argv) {
    return executerBenchmarks<QApplication>(argc, argv, preparer);
}

#include "zonograf_wayland_bench.moc"
