// Painting a coloured button with a glyph, and the glyph lists and images kept
// alive by a window's worth of buttons.
#include "bitbtnwithcolor.h"
#include "glyphlist.h"

#include <QApplication>
#include <QPainter>

#include "qtbenchmain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace buttons;

namespace {

const int PaintsPerIteration = 10000;

// A strip of two pictures of h x h on olive, the first with a coloured square.
QImage TwoPictureStrip(int h, QRgb color) {
    QImage img(2 * h, h, QImage::Format_RGB32);
    img.fill(qRgb(128, 128, 0));
    for (int y = 3; y < h - 3; ++y)
        for (int x = 3; x < h - 3; ++x) {
            img.setPixel(x, y, color);
            img.setPixel(h + x, y, qRgb(128, 128, 128));
        }
    return img;
}

int TotalSlots() {
    const TGlyphCache* cache = SharedGlyphCache();
    return cache ? cache->ImageCount() : 0;
}

// 10,000 paints of a 62 x 25 button with an 18 x 18 glyph and a caption;
// state 0 normal, 1 active (outer frame and focus rectangle), 2 disabled,
// 3 normal without caption (the glyph alone).
void BM_PaintButton(benchmark::State& state) {
    TBitBtnWithColor button;
    button.resize(62, 25);
    button.SetKind(bkOK);
    button.SetColor(QColor(180, 218, 255));
    button.SetButtonStyle(state.range(0) == 1);
    button.setEnabled(state.range(0) != 2);
    if (state.range(0) == 3)
        button.SetCaption(QString());
    QImage target(62, 25, QImage::Format_RGB32);
    QPainter canvas(&target);
    button.PaintButton(canvas, false, false); // the state's image is made here, once
    const int imagesBefore = TotalSlots();
    for (auto _ : state) {
        for (int i = 0; i < PaintsPerIteration; ++i)
            button.PaintButton(canvas, false, false);
        benchmark::DoNotOptimize(target.constBits());
    }
    state.SetItemsProcessed(state.iterations() * PaintsPerIteration);
    state.counters["images_made_while_painting"] = TotalSlots() - imagesBefore;
}

// 20 buttons with glyphs of three sizes, each painted normal, pressed and
// disabled: one list per size, two images per button (pressed uses the normal
// image when the strip has two pictures).
void BM_TwentyButtons(benchmark::State& state) {
    const int sizes[] = {16, 18, 24};
    QImage target(80, 40, QImage::Format_RGB32);
    int lists = 0, images = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<TBitBtnWithColor>> buttons;
        QPainter canvas(&target);
        for (int i = 0; i < 20; ++i) {
            auto b = std::make_unique<TBitBtnWithColor>();
            b->resize(80, 40);
            b->SetGlyph(TwoPictureStrip(sizes[i % 3], qRgb(0, 128, 0)));
            b->SetCaption(QStringLiteral("Bouton"));
            b->PaintButton(canvas, false, false);
            b->PaintButton(canvas, true, false);
            b->setEnabled(false);
            b->PaintButton(canvas, false, false);
            buttons.push_back(std::move(b));
        }
        lists = SharedGlyphCache()->ListCount();
        images = SharedGlyphCache()->ImageCount();
        benchmark::DoNotOptimize(target.constBits());
    }
    state.counters["glyph_lists"] = lists;
    state.counters["images_alive"] = images;
    state.counters["lists_after_destruction"] =
        SharedGlyphCache() ? SharedGlyphCache()->ListCount() : 0;
}

} // namespace

BENCHMARK(BM_PaintButton)->ArgName("state")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TwentyButtons)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    return executerBenchmarks<QApplication>(argc, argv);
}
