// The glyph renderer's images and the shared lists that hold them.
#include "buttonglyph.h"
#include "glyphlist.h"
#include "systemcolors.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

#include <memory>

using namespace buttons;

namespace {

// Olive is the background of every test picture, and since it also fills the bottom-left pixel it
// becomes the strip's transparent colour, the one the renderer replaces by the face.
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Black = qRgb(0, 0, 0);
// Face is the face colour most tests hand to MakeStateImage, so background pixels of non-exclusive
// images are expected to come out in it.
const QRgb Face = qRgb(180, 218, 255);

// A strip of `count` pictures of h x h on olive; picture i has a square of
// colours[i] in its middle.
QImage Strip(int h, std::vector<QRgb> colors) {
    // Each picture takes h pixels of width: two colours at h = 18 give 36 x 18, which AssignGlyph
    // reads as two pictures.
    QImage img(h * int(colors.size()), h, QImage::Format_RGB32);
    img.fill(Olive);
    // The square runs from 4 to h - 5 in both directions, so for h = 18 the probe point (9, 9)
    // lies inside it while the corners (0, 0) and (0, h - 1) stay olive.
    for (std::size_t i = 0; i < colors.size(); ++i)
        for (int y = 4; y < h - 4; ++y)
            for (int x = 4; x < h - 4; ++x)
                img.setPixel(int(i) * h + x, y, colors[i]);
    return img;
}

QImage Blank(int w, int h, QRgb color = Olive) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return img;
}

QRgb Rgb(const QImage& img, int x, int y) {
    // Forcing full alpha lets a pixel be compared with the opaque qRgb constants by colour alone,
    // whatever the alpha of the image read.
    return img.pixel(x, y) | 0xff000000;
}

// Image of a state as stored in the renderer's list.
const QImage& StateImage(TButtonGlyph& g, TGlyphState s, QRgb face = Face) {
    // MakeStateImage answers with a slot index, and the picture is read back from the renderer's
    // list by that index.
    const int i = g.MakeStateImage(s, QColor(face));
    return g.List()->Image(i);
}

} // namespace

class TestButtonGlyph : public QObject {
    Q_OBJECT
private slots:
    // init runs before every test, so a test that left a renderer or list alive makes the next
    // test fail here.
    void init() { QCOMPARE(SharedGlyphCache(), nullptr); }
    // disabledFromSecondPicture changes the application palette; putting the default back keeps
    // later tests on the same system colours.
    void cleanup() { QApplication::setPalette(QPalette()); }

    // The before column sets a count first, so the rows that keep the count can be told apart from
    // rows that set it.
    void glyphCountFromStripWidth_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("54x18: three pictures") << QSize(54, 18) << 1 << 3;
        QTest::newRow("36x18: two") << QSize(36, 18) << 1 << 2;
        QTest::newRow("72x18: four") << QSize(72, 18) << 1 << 4;
        QTest::newRow("18x18: one") << QSize(18, 18) << 3 << 1;
        // Five pictures is beyond what is read as a count, and the result is one picture rather
        // than the previous two.
        QTest::newRow("90x18: five counts as one") << QSize(90, 18) << 2 << 1;
        QTest::newRow("40x18 keeps the count") << QSize(40, 18) << 2 << 2;
        QTest::newRow("36x19 keeps the count") << QSize(36, 19) << 3 << 3;
        QTest::newRow("empty keeps the count") << QSize(0, 0) << 2 << 2;
    }
    void glyphCountFromStripWidth() {
        QFETCH(QSize, size);
        QFETCH(int, before);
        QFETCH(int, after);
        TButtonGlyph g;
        g.SetGlyphCount(before);
        // An empty size stands for a null image, not for a 0 x 0 filled one.
        const QImage strip = size.isEmpty() ? QImage() : Blank(size.width(), size.height());
        g.AssignGlyph(&strip);
        QCOMPARE(g.GlyphCount(), after);
        // The strip is kept as given whatever count results, the null image included.
        QCOMPARE(g.Strip().size(), strip.size());
    }

    void glyphCountRequests_data() {
        QTest::addColumn<int>("request");
        QTest::addColumn<int>("count");
        QTest::newRow("3") << 3 << 3;
        // The two-picture strip has already set the count to 2, and requests below 1 leave it
        // there.
        QTest::newRow("0 is ignored") << 0 << 2;
        QTest::newRow("negative is ignored") << -1 << 2;
    }
    void glyphCountRequests() {
        QFETCH(int, request);
        QFETCH(int, count);
        TButtonGlyph g;
        const QImage strip = Strip(18, {Red, Blue});
        g.AssignGlyph(&strip);
        // The up image is made before the request so the check below can see whether it survived:
        // only the accepted request 3 changes the count and drops it.
        g.MakeStateImage(gsUp, QColor(Face));
        g.SetGlyphCount(request);
        QCOMPARE(g.GlyphCount(), count);
        // A new count drops the images made for the old one.
        QCOMPARE(g.ImageIndex(gsUp) == -1, count != 2);
    }

    void transparentColorIsBottomLeftPixel() {
        QImage strip = Blank(18, 18, Red);
        // (0, 17) is the bottom-left pixel of an 18 x 18 strip.
        strip.setPixel(0, 17, Blue);
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        QCOMPARE(g.TransparentColor(), Blue);
        // A monochrome strip reports white as its transparent colour even though its pixels are
        // all set to index 0.
        QImage mono(18, 18, QImage::Format_Mono);
        mono.fill(0);
        QCOMPARE(TransparentColorOf(mono), White);
    }

    void normalAndPressedImages_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("state");
        QTest::addColumn<QRgb>("middle");
        // Pictures are taken in the order up, disabled, down, held down, which the strip below
        // fills with Red, Grey, Blue and Black.
        QTest::newRow("up") << 3 << int(gsUp) << Red;
        QTest::newRow("down, three pictures") << 3 << int(gsDown) << Blue;
        QTest::newRow("down, two pictures: the normal one") << 2 << int(gsDown) << Red;
        // Three pictures leave no held-down picture, so the state falls back to picture 0 rather
        // than to the down picture.
        QTest::newRow("held down, missing: picture 0") << 3 << int(gsExclusive) << Red;
        QTest::newRow("held down, four pictures") << 4 << int(gsExclusive) << Black;
    }
    void normalAndPressedImages() {
        QFETCH(int, count);
        QFETCH(int, state);
        QFETCH(QRgb, middle);
        const std::vector<QRgb> all{Red, Grey, Blue, Black};
        // The strip holds the first count colours only, so count also sets how many pictures
        // AssignGlyph finds.
        const QImage strip = Strip(18, {all.begin(), all.begin() + count});
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        QCOMPARE(g.GlyphCount(), count);
        const QImage& img = StateImage(g, TGlyphState(state));
        QCOMPARE(img.size(), QSize(18, 18));
        QCOMPARE(Rgb(img, 9, 9), middle);
        // Only the held-down image keeps a transparent background; the other states have the olive
        // corner replaced by the face.
        if (state == gsExclusive)
            QCOMPARE(qAlpha(img.pixel(0, 0)), 0); // transparent background
        else
            QCOMPARE(Rgb(img, 0, 0), Face); // background composed on the face
    }

    void pressedSharesTheNormalImageBelowThreePictures() {
        const QImage strip = Strip(18, {Red, Grey});
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        const int up = g.MakeStateImage(gsUp, QColor(Face));
        // Below three pictures the down state takes the up image's slot instead of a new one,
        // which is why the list ends with one image.
        QCOMPARE(g.MakeStateImage(gsDown, QColor(Face)), up);
        QCOMPARE(g.List()->Count(), 1);
    }

    // Disabled picture of a strip: white to highlight, grey to shadow,
    // background to face, other colours kept; the replacements do not chain,
    // even when the highlight is grey itself.
    void disabledFromSecondPicture_data() {
        QTest::addColumn<QColor>("light");
        QTest::addColumn<QColor>("dark");
        // An invalid colour marks the row that leaves the palette as it is.
        QTest::newRow("default palette") << QColor() << QColor();
        // With a grey highlight, white turns grey but must not then be taken for grey and turned
        // into the shadow.
        QTest::newRow("grey highlight") << QColor(Grey) << QColor(10, 20, 30);
        // With an olive shadow, grey turns olive but must not then be taken for background and
        // turned into the face.
        QTest::newRow("olive shadow") << QColor(250, 240, 230) << QColor(Olive);
    }
    void disabledFromSecondPicture() {
        QFETCH(QColor, light);
        QFETCH(QColor, dark);
        QPalette pal = QApplication::palette();
        if (light.isValid()) {
            pal.setColor(QPalette::Light, light);
            pal.setColor(QPalette::Dark, dark);
            QApplication::setPalette(pal);
        }
        // The system colours are read after the palette change, so the expectations follow each
        // row's colours.
        const TSystemColors sys = TSystemColors::Application();
        // The second picture starts at x = 18, so a pixel at (18 + 2, 2) shows up at (2, 2) in the
        // 18 x 18 disabled image.
        QImage strip = Blank(36, 18);
        strip.setPixel(18 + 2, 2, White);
        strip.setPixel(18 + 3, 2, Grey);
        strip.setPixel(18 + 4, 2, Red);
        strip.setPixel(2, 2, Black); // the normal picture plays no part
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        const QImage& img = StateImage(g, gsDisabled);
        QCOMPARE(Rgb(img, 2, 2), sys.BtnHighlight.rgb());
        QCOMPARE(Rgb(img, 3, 2), sys.BtnShadow.rgb());
        QCOMPARE(Rgb(img, 4, 2), Red);
        // (5, 2) and (0, 17) are olive background in the second picture and so become the face.
        QCOMPARE(Rgb(img, 5, 2), Face);
        QCOMPARE(Rgb(img, 0, 17), Face);
    }

    // Single picture: the black pixels engraved on the face colour, highlight
    // one pixel right and down, shadow in place.
    void disabledSinglePictureIsEngraved() {
        QImage strip = Blank(18, 18);
        strip.setPixel(5, 5, Black);
        strip.setPixel(9, 9, Black);
        strip.setPixel(10, 10, Black); // shadow covers the highlight of (9, 9)
        strip.setPixel(12, 5, Red);    // not black: not shown
        strip.setPixel(17, 17, Black); // highlight falls outside
        // Setting the bottom-left pixel pins the transparent colour to olive.
        strip.setPixel(0, 17, Olive);
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        QCOMPARE(g.GlyphCount(), 1);
        const TSystemColors sys = TSystemColors::Application();
        const QImage& img = StateImage(g, gsDisabled);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x) {
                QRgb want = Face;
                // The highlight of a black pixel lands one right and one down: (5, 5) gives (6, 6)
                // and (10, 10) gives (11, 11).
                if (x == 6 && y == 6)
                    want = sys.BtnHighlight.rgb();
                if (x == 11 && y == 11)
                    want = sys.BtnHighlight.rgb();
                // Shadow is checked last because it wins over a highlight, as at (10, 10); (17,
                // 17) gets only its shadow since (18, 18) is off the image, and red (12, 5) ends
                // as face.
                if ((x == 5 && y == 5) || (x == 9 && y == 9) || (x == 10 && y == 10) ||
                    (x == 17 && y == 17))
                    want = sys.BtnShadow.rgb();
                QVERIFY2(Rgb(img, x, y) == want, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    void imagesAreMadeOnceAndDrawnAsStored() {
        const QImage strip = Strip(18, {Red, Grey});
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        const int up = g.MakeStateImage(gsUp, QColor(Face));
        // Once an image is made for a state, a later call with another face colour returns the
        // same slot instead of remaking it.
        QCOMPARE(g.MakeStateImage(gsUp, QColor(Qt::green)), up); // made once
        QImage canvas = Blank(40, 30, Black);
        QPainter p(&canvas);
        g.PaintGlyph(p, 10, 7, gsUp, QColor(Face));
        p.end();
        // Painting copies the stored image pixel for pixel at (10, 7), and the pixel left of it
        // keeps the canvas black.
        QCOMPARE(canvas.copy(10, 7, 18, 18), g.List()->Image(up));
        QCOMPARE(Rgb(canvas, 9, 7), Black);
        // Painting reuses the made image and adds none to the list.
        QCOMPARE(g.List()->Count(), 1);
    }

    void exclusiveImageIsDrawnTransparently() {
        const QImage strip = Strip(18, {Red});
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        QImage canvas = Blank(18, 18, Blue);
        QPainter p(&canvas);
        g.PaintGlyph(p, 0, 0, gsExclusive, QColor(Face));
        p.end();
        // The single picture serves as held-down image; its transparent corner lets the blue
        // canvas show while the red square is drawn.
        QCOMPARE(Rgb(canvas, 0, 0), Blue);
        QCOMPARE(Rgb(canvas, 9, 9), Red);
    }

    void emptyStripGivesNoImage() {
        TButtonGlyph g;
        // With no strip assigned there is nothing to make: -1, nothing painted and no list taken
        // from the cache.
        QCOMPARE(g.MakeStateImage(gsUp, QColor(Face)), -1);
        QImage canvas = Blank(10, 10, Blue);
        QPainter p(&canvas);
        g.PaintGlyph(p, 0, 0, gsUp, QColor(Face));
        p.end();
        QCOMPARE(canvas, Blank(10, 10, Blue));
        QCOMPARE(g.List(), nullptr);
    }

    void newFaceColourAfterReassigning() {
        const QImage strip = Strip(18, {Red});
        TButtonGlyph g;
        g.AssignGlyph(&strip);
        QCOMPARE(Rgb(StateImage(g, gsUp, Face), 0, 0), Face);
        g.AssignGlyph(&g.Strip()); // what the button does when its colour changes
        // Reassigning dropped the up image so it can be made again on a new face, while the strip
        // itself survives being assigned to itself.
        QCOMPARE(g.ImageIndex(gsUp), -1);
        QCOMPARE(g.Strip(), strip);
        QCOMPARE(Rgb(StateImage(g, gsUp, Blue), 0, 0), Blue);
    }

    void editingTheStripDropsImagesAndTellsTheOwner() {
        const QImage strip = Strip(18, {Red});
        TButtonGlyph g;
        int changes = 0;
        // OnChange counts notifications: AssignGlyph sends none, EditStrip one.
        g.OnChange = [&] { ++changes; };
        g.AssignGlyph(&strip);
        QCOMPARE(changes, 0);
        g.MakeStateImage(gsUp, QColor(Face));
        g.EditStrip([](QImage& s) { s.fill(Blue); });
        QCOMPARE(changes, 1);
        QCOMPARE(g.ImageIndex(gsUp), -1);
        // The edit recomputes the transparent colour from the new bottom-left pixel, so the whole
        // blue picture is background and renders as the face.
        QCOMPARE(g.TransparentColor(), Blue);
        QCOMPARE(Rgb(StateImage(g, gsUp), 9, 9), Face); // all background now
    }

    // Two renderers of one glyph size share a list; freed slots are reused
    // lowest first; the list goes with its last image, the cache with its
    // last list and last renderer.
    void slotReuseAndListLifetime() {
        const QImage strip = Strip(18, {Red});
        auto a = std::make_unique<TButtonGlyph>();
        auto b = std::make_unique<TButtonGlyph>();
        a->AssignGlyph(&strip);
        b->AssignGlyph(&strip);
        // Both renderers draw 18 x 18 pictures, so their images go into one list, taking slots 0,
        // 1 and 2 in order.
        QCOMPARE(a->MakeStateImage(gsUp, QColor(Face)), 0);
        QCOMPARE(b->MakeStateImage(gsUp, QColor(Face)), 1);
        QCOMPARE(a->MakeStateImage(gsDisabled, QColor(Face)), 2);
        QCOMPARE(a->List(), b->List());
        const TGlyphList* list = a->List();
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
        QCOMPARE(list->Count(), 3);

        // Destroying a frees its slots 0 and 2; the list stays in the cache because slot 1, b's
        // image, is still used.
        a.reset();
        QCOMPARE(list->Count(), 1);
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
        QVERIFY(list->SlotUsed(1));
        QVERIFY(!list->SlotUsed(0));

        QCOMPARE(b->MakeStateImage(gsDisabled, QColor(Face)), 0); // lowest free slot
        QCOMPARE(list->SlotCount(), 3);                           // the list did not grow

        b->AssignGlyph(&strip); // drops its images: the list is empty and goes
        QCOMPARE(b->List(), nullptr);
        QVERIFY(SharedGlyphCache()->IsEmpty());
        b.reset();
        // The cache goes only once its last list and last renderer are gone.
        QCOMPARE(SharedGlyphCache(), nullptr);
    }

    void listsBySize() {
        TButtonGlyph a, b, c;
        const QImage s18 = Strip(18, {Red}), s16 = Strip(16, {Red}), s16x2 = Strip(16, {Red, Grey});
        a.AssignGlyph(&s18);
        b.AssignGlyph(&s16);
        c.AssignGlyph(&s16x2);
        a.MakeStateImage(gsUp, QColor(Face));
        b.MakeStateImage(gsUp, QColor(Face));
        c.MakeStateImage(gsUp, QColor(Face));
        QVERIFY(a.List() != b.List());
        // Lists are chosen by picture size, not strip size, so the two-picture 32 x 16 strip
        // shares the list of the 16 x 16 one.
        QCOMPARE(b.List(), c.List()); // pictures of 16 x 16 both
        QCOMPARE(SharedGlyphCache()->ListCount(), 2);
        // ImageCount totals all lists: one image in the 18 list plus two in the 16 list.
        QCOMPARE(SharedGlyphCache()->ImageCount(), 3);
    }

    // A renderer that holds a list without an image in it keeps the list alive
    // when another renderer frees the last image.
    void heldListIsNotFreed() {
        const QImage strip = Strip(18, {Red});
        TButtonGlyph a, b;
        a.AssignGlyph(&strip);
        b.AssignGlyph(&strip);
        b.MakeStateImage(gsUp, QColor(Face));
        // List() hands out a const pointer; FreeSlot needs a mutable list.
        TGlyphList* list = const_cast<TGlyphList*>(b.List());
        a.MakeStateImage(gsUp, QColor(Face));
        list->FreeSlot(a.ImageIndex(gsUp)); // as if a's image had failed
        b.DropImages();
        QCOMPARE(list->Count(), 0);
        // The list is empty now, yet it stays in the cache because a still holds it.
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
        QCOMPARE(a.List(), list);
        a.DropImages();
        QVERIFY(SharedGlyphCache()->IsEmpty());
    }

    void glyphListSlots() {
        TGlyphList list(4, 4);
        const QImage img = Blank(4, 4, Red);
        QCOMPARE(list.AddImage(img), 0);
        QCOMPARE(list.AddImage(img), 1);
        // Red passed as the mask colour makes red pixels transparent, which is why image 2 has
        // alpha 0 while image 0 stays opaque.
        QCOMPARE(list.AddMaskedImage(img, Red), 2);
        QCOMPARE(list.Count(), 3);
        list.FreeSlot(1);
        list.FreeSlot(1); // already free: nothing
        list.FreeSlot(7); // never made: nothing
        QCOMPARE(list.Count(), 2);
        QCOMPARE(list.TakeSlot(), 1);
        // TakeSlot reuses the lowest free slot, 1, and with none left appends slot 3, bringing
        // SlotCount to 4.
        QCOMPARE(list.TakeSlot(), 3);
        QCOMPARE(list.SlotCount(), 4);
        QCOMPARE(qAlpha(list.Image(2).pixel(0, 0)), 0);
        QCOMPARE(qAlpha(list.Image(0).pixel(0, 0)), 255);
    }

    void cacheListForSizeAndRelease() {
        TGlyphCache cache;
        // Asking again for the same size returns the same list; another size gets its own.
        TGlyphList* a = cache.ListForSize(18, 18);
        QCOMPARE(cache.ListForSize(18, 18), a);
        TGlyphList* b = cache.ListForSize(16, 16);
        QVERIFY(a != b);
        a->AddImage(Blank(18, 18));
        // ReleaseList leaves a list that still holds an image, and a null list is ignored; only an
        // empty list is removed.
        cache.ReleaseList(a); // still has an image
        cache.ReleaseList(nullptr);
        QCOMPARE(cache.ListCount(), 2);
        cache.ReleaseList(b);
        QCOMPARE(cache.ListCount(), 1);
        a->FreeSlot(0);
        cache.ReleaseList(a);
        QVERIFY(cache.IsEmpty());
    }
};

QTEST_MAIN(TestButtonGlyph)
#include "test_buttonglyph.moc"
