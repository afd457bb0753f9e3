// Zonograf's image commands and printing, offscreen unless QT_QPA_PLATFORM says
// otherwise. Printing goes to the system's default printer: run it on the
// test desktop (its CUPS has a PDF queue):
//   bash scripts/with-desktop.sh build/bench/zonograf_images_bench
#include "bitbtnwithcolor.h"
#include "capteur.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "imagefichiers.h"
#include "interactions.h"
#include "portail.h"
#include "programme.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>
#include <QRandomGenerator>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <jpeglib.h>

#include "qtbenchmain.h"

namespace {

// A screen-like picture: flat areas, gradients and text.
QImage ecran(QSize taille) {
    QImage i(taille, QImage::Format_RGB32);
    QPainter p(&i);
    QLinearGradient g(0, 0, taille.width(), taille.height());
    g.setColorAt(0, QColor(30, 60, 120));
    g.setColorAt(1, QColor(230, 240, 255));
    p.fillRect(i.rect(), g);
    p.setPen(Qt::black);
    for (int y = 20; y < taille.height(); y += 18)
        p.drawText(10, y, QStringLiteral("Zonograf fige l'écran et prend une zone. %1").arg(y));
    return i;
}

const QString Dossier = QDir::tempPath() + QStringLiteral("/zonograf_bench");

// libjpeg-turbo's own encoder on the same pixels, into memory.
void BM_LibjpegSeul(benchmark::State& state) {
    const QImage image = ecran({1920, 1080});
    for (auto _ : state) {
        jpeg_compress_struct c;
        jpeg_error_mgr e;
        c.err = jpeg_std_error(&e);
        jpeg_create_compress(&c);
        unsigned char* sortie = nullptr;
        unsigned long taille = 0;
        jpeg_mem_dest(&c, &sortie, &taille);
        c.image_width = 1920;
        c.image_height = 1080;
        c.input_components = 4;
        c.in_color_space = JCS_EXT_BGRX;
        jpeg_set_defaults(&c);
        jpeg_set_quality(&c, 75, TRUE);
        jpeg_start_compress(&c, TRUE);
        while (c.next_scanline < c.image_height) {
            JSAMPROW ligne = const_cast<JSAMPROW>(image.constScanLine(int(c.next_scanline)));
            jpeg_write_scanlines(&c, &ligne, 1);
        }
        jpeg_finish_compress(&c);
        jpeg_destroy_compress(&c);
        benchmark::DoNotOptimize(taille);
        free(sortie);
    }
}
BENCHMARK(BM_LibjpegSeul)->Unit(benchmark::kMillisecond);

// Zonograf's JPEG encoding of the same pixels.
void BM_EncoderJpeg(benchmark::State& state) {
    const QImage image = ecran({1920, 1080});
    QString erreur;
    for (auto _ : state)
        benchmark::DoNotOptimize(encoderJpeg(image, erreur));
}
BENCHMARK(BM_EncoderJpeg)->Unit(benchmark::kMillisecond);

// The whole save: encoding and the file written through QSaveFile.
void BM_EnregistrerJpeg(benchmark::State& state) {
    QDir().mkpath(Dossier);
    const QImage image = ecran({1920, 1080});
    QString erreur;
    for (auto _ : state)
        ecrireFichier(Dossier + QStringLiteral("/zone.jpg"), encoderJpeg(image, erreur), erreur);
}
BENCHMARK(BM_EnregistrerJpeg)->Unit(benchmark::kMillisecond);

void BM_EnregistrerBmp(benchmark::State& state) {
    QDir().mkpath(Dossier);
    const QImage image = ecran({1920, 1080});
    QString erreur;
    for (auto _ : state)
        ecrireFichier(Dossier + QStringLiteral("/zone.bmp"), encoderBmp(image), erreur);
}
BENCHMARK(BM_EnregistrerBmp)->Unit(benchmark::kMillisecond);

// For scale: the image's bytes copied and written to a file of the BMP's size.
void BM_MemcpyVersFichier(benchmark::State& state) {
    QDir().mkpath(Dossier);
    const QImage image = ecran({1920, 1080});
    const qsizetype taille = 54 + qsizetype(1920) * 3 * 1080;
    for (auto _ : state) {
        QByteArray copie(taille, Qt::Uninitialized);
        std::memcpy(copie.data(), image.constBits(), size_t(taille));
        QFile f(Dossier + QStringLiteral("/brut.bin"));
        if (f.open(QIODevice::WriteOnly))
            f.write(copie);
    }
}
BENCHMARK(BM_MemcpyVersFichier)->Unit(benchmark::kMillisecond);

class Silencieux : public Interactions {
public:
    void message(QWidget*, QMessageBox::Icon, const QString&, const QString& texte) override {
        qWarning("%s", qPrintable(texte));
    }
    void terminer() override {}
};

// The primary screen's picture alone, as a grabber of that screen answers.
ImagesEcrans imageDuPrincipal(const QImage& image) {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    return {{ecran ? ecran->name() : QString(), image}};
}

class CapteurFixe : public CapteurEcran {
public:
    QImage image;
    void capturer() override { emit capture(imageDuPrincipal(image)); }
};

// The program with a zone of `taille` taken and shown.
struct AvecZone {
    Silencieux interactions;
    std::unique_ptr<Programme> programme;
    explicit AvecZone(QSize taille) {
        auto c = std::make_unique<CapteurFixe>();
        c->image = ecran(taille);
        programme = std::make_unique<Programme>(interactions, std::move(c));
        programme->pause = 0;
        TForm1* f1 = programme->Form1;
        TForm2* f2 = programme->Form2;
        f1->messageicone(WM_LBUTTONDOWN);
        f1->BBCapture->click();
        (void)QTest::qWaitFor([f2] { return f2->isVisible(); }, 5000);
        f2->Image1MouseDown(0, 0);
        f2->Image1MouseMove(taille.width(), taille.height());
        f2->Image1MouseUp(taille.width(), taille.height());
        (void)QTest::qWaitFor([f1] { return f1->isVisible(); }, 5000);
    }
};

// "Inverser" on a 3840 × 2160 zone: the command, then with the repaint of
// the window that follows it.
void BM_Inverser4K(benchmark::State& state) {
    AvecZone z({3840, 2160});
    TForm1* f1 = z.programme->Form1;
    for (auto _ : state)
        f1->BBinverse->click();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_Inverser4K)->Unit(benchmark::kMillisecond);

void BM_Inverser4KRepeint(benchmark::State& state) {
    AvecZone z({3840, 2160});
    TForm1* f1 = z.programme->Form1;
    for (auto _ : state) {
        f1->BBinverse->click();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Inverser4KRepeint)->Unit(benchmark::kMillisecond);

// "Imprimer" of a 1920 × 1080 zone, from the click to the job handed over.
// The portal's picture of a desktop of two screens, 1920 × 1080 at scale 1
// and 1280 × 720 at scale 2 to its right, as sway's gives it: 5120 × 2160
// (the whole desktop at scale 2), the first screen in blocks of 2 × 2, an
// alpha channel. Its content: screen-like (`ecran`) or noise (`bruit`, what
// the end-to-end tests show: it hardly compresses).
QImage bureauDuPortail(bool bruit) {
    QImage premier = bruit ? QImage(1920, 1080, QImage::Format_RGB32) : ecran({1920, 1080});
    QImage second = bruit ? QImage(1280, 720, QImage::Format_RGB32) : ecran({1280, 720});
    if (bruit)
        for (QImage* i : {&premier, &second})
            for (int y = 0; y < i->height(); ++y)
                QRandomGenerator(y).fillRange(reinterpret_cast<quint32*>(i->scanLine(y)),
                                              i->width());
    QImage bureau(5120, 2160, QImage::Format_ARGB32);
    bureau.fill(Qt::transparent);
    QPainter p(&bureau);
    p.drawImage(QRect(0, 0, 3840, 2160), premier);
    p.drawImage(3840, 0, second);
    return bureau;
}
const EcransVises DeuxEcrans = {{"HEADLESS-1", {0, 0, 1920, 1080}, {1920, 1080}},
                                {"HEADLESS-2", {1920, 0, 640, 360}, {1280, 720}}};

// The portal's PNG file read (the file written once, outside the timing).
void BM_LireImageDuPortail(benchmark::State& state) {
    QTemporaryDir dossier;
    const QString fichier = dossier.filePath(QStringLiteral("bureau.png"));
    bureauDuPortail(state.range(0)).save(fichier);
    state.counters["fichier_Mo"] = QFileInfo(fichier).size() / 1e6;
    for (auto _ : state)
        benchmark::DoNotOptimize(lireImageDuPortail(fichier));
}
BENCHMARK(BM_LireImageDuPortail)->ArgName("bruit")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Each screen's picture cut from the desktop's: the screen of scale 2 as it
// is (made opaque), the other's blocks averaged.
void BM_DecouperBureau(benchmark::State& state) {
    const QImage bureau = bureauDuPortail(true);
    for (auto _ : state) {
        state.PauseTiming();
        QImage image = bureau.copy();
        state.ResumeTiming();
        benchmark::DoNotOptimize(decouperBureau(std::move(image), DeuxEcrans));
    }
}
BENCHMARK(BM_DecouperBureau)->Unit(benchmark::kMillisecond);

// The same by a copy of each part and Qt's smooth scaling, for comparison.
void BM_DecouperBureauLisse(benchmark::State& state) {
    const QImage bureau = bureauDuPortail(true).convertToFormat(QImage::Format_RGB32);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            bureau.copy(0, 0, 3840, 2160)
                .scaled(1920, 1080, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        benchmark::DoNotOptimize(bureau.copy(3840, 0, 1280, 720));
    }
}
BENCHMARK(BM_DecouperBureauLisse)->Unit(benchmark::kMillisecond);

void BM_Imprimer(benchmark::State& state) {
    if (QPrinterInfo::defaultPrinterName().isEmpty()) {
        state.SkipWithError("no default printer");
        return;
    }
    AvecZone z({1920, 1080});
    TForm1* f1 = z.programme->Form1;
    for (auto _ : state)
        f1->BBimpr->click();
}
BENCHMARK(BM_Imprimer)->Unit(benchmark::kMillisecond)->Iterations(3);

void preparer() {
    preparerApplication();
}

} // namespace

int main(int argc, char** argv) {
    return executerBenchmarks<QApplication>(argc, argv, preparer);
}
