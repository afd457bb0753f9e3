// The coloured button: painting in every state, kinds, clicks and keys.
#include "bitbtnwithcolor.h"
#include "glyphlist.h"
#include "kindglyphs.h"
#include "systemcolors.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <set>

using namespace buttons;

// Tests TBitBtnWithColor with Qt Test. Most slots paint a button straight into an offscreen image
// through PaintButton and compare single pixels, colour counts or colour extents against palette
// roles and fixed colours. The others check property limits, kind presets and which changes turn
// Kind back to bkCustom, the shared glyph cache, and clicks and keys in real dialogs and forms.
// Data-driven slots pair a *_data function that fills named columns with a slot that reads them
// back through QFETCH. The macro on this line lets TBitBtnWithColorKind be a column type.
Q_DECLARE_METATYPE(buttons::TBitBtnWithColorKind)

namespace {

// Background colour of RedGlyph and, as kindGlyphResources asserts, the bottom-left pixel of every
// kind bitmap; the painting tests expect it to be replaced by the face colour.
const QRgb Olive = qRgb(128, 128, 0);
const QRgb Red = qRgb(255, 0, 0);
const QRgb LightBlue = qRgb(180, 218, 255);

// Sets the alpha byte to 0xff so every comparison with a qRgb constant, which always carries alpha
// 0xff, depends only on the red, green and blue bytes.
QRgb Rgb(const QImage& img, int x, int y) {
    return img.pixel(x, y) | 0xff000000;
}
// Flips the colour bits and keeps alpha opaque: LightBlue (180, 218, 255) becomes (75, 37, 0), the
// colour the dotted active rectangle is expected to use.
QRgb Inverted(QRgb c) {
    return (~c & RGB_MASK) | 0xff000000;
}

// h x h on olive with a red square in the middle (4 pixels in).
QImage RedGlyph(int h) {
    // For h = 16 the loops cover x and y from 4 to 11, an 8 x 8 red square; glyphPlacement expects
    // exactly that square at the glyph position plus (4, 4).
    QImage img(h, h, QImage::Format_RGB32);
    img.fill(Olive);
    for (int y = 4; y < h - 4; ++y)
        for (int x = 4; x < h - 4; ++x)
            img.setPixel(x, y, Red);
    return img;
}

// Magenta is filled first so any pixel PaintButton leaves untouched stands out. The pressed and
// focused states are passed in directly, with no mouse or focus events.
QImage Paint(TBitBtnWithColor& b, bool pressed = false, bool focused = false) {
    QImage img(b.size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    QPainter p(&img);
    b.PaintButton(p, pressed, focused);
    return img;
}

// Smallest rectangle holding every pixel of colour c.
QRect Extent(const QImage& img, QRgb c) {
    // r starts as a null rectangle and QRect's |= with a null operand gives the other one, so the
    // result stays null when the colour never occurs; pressedContentMovesOnePixel depends on that.
    QRect r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (Rgb(img, x, y) == (c | 0xff000000))
                r |= QRect(x, y, 1, 1);
    return r;
}

int CountOf(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += Rgb(img, x, y) == (c | 0xff000000);
    return n;
}

// A fixed pixel size with antialiasing off makes caption pixels exactly the pen colour. Blended
// edge pixels would be missed by the exact-colour Extent and CountOf.
QFont CrispFont() {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(12);
    f.setStyleStrategy(QFont::NoAntialias);
    return f;
}

// Names the colour a checked pixel must have. Face and InvFace are fixed to LightBlue because
// facePixels always paints with that face colour; the others are read from the button's palette.
enum Role { Face, Light3D, Highlight, Shadow, DkShadow, Frame, InvFace };

QRgb ColorOf(Role role, const TSystemColors& s) {
    switch (role) {
    case Face:
        return LightBlue;
    case Light3D:
        return s.Light3D.rgb();
    case Highlight:
        return s.BtnHighlight.rgb();
    case Shadow:
        return s.BtnShadow.rgb();
    case DkShadow:
        return s.DkShadow3D.rgb();
    case Frame:
        return s.WindowFrame.rgb();
    case InvFace:
        return Inverted(LightBlue);
    }
    // Reached only for a value outside Role.
    return 0;
}

QRgb FrameColor(const TBitBtnWithColor* b) {
    // Same palette lookup the painting is compared against, with full alpha so it matches Rgb's
    // results.
    return TSystemColors::From(b->palette()).WindowFrame.rgb() | 0xff000000;
}

// A form with a line edit and two coloured buttons, the first one default.
struct Form {
    // Declared first, so the window exists before the member initialisers below give it children;
    // it owns and deletes them.
    QWidget window;
    QLineEdit* edit = new QLineEdit(&window);
    TBitBtnWithColor* ok = new TBitBtnWithColor(&window);
    TBitBtnWithColor* other = new TBitBtnWithColor(&window);
    int okClicks = 0, otherClicks = 0;
    Form() {
        auto* box = new QVBoxLayout(&window);
        box->addWidget(edit);
        box->addWidget(ok);
        box->addWidget(other);
        ok->SetCaption(QStringLiteral("OK"));
        ok->SetDefault(true);
        other->SetCaption(QStringLiteral("Autre"));
        // The lambdas capture this, so each count belongs to the Form whose buttons fire OnClick.
        QObject::connect(ok, &TBitBtnWithColor::OnClick, [this] { ++okClicks; });
        QObject::connect(other, &TBitBtnWithColor::OnClick, [this] { ++otherClicks; });
    }
    bool show() {
        window.show();
        window.activateWindow();
        // Key and focus tests need an active window; a false return fails them at
        // QVERIFY(f.show()).
        return QTest::qWaitForWindowActive(&window);
    }
};

} // namespace

class TestBitBtnWithColor : public QObject {
    Q_OBJECT
private slots:
    void defaults() {
        TBitBtnWithColor b;
        // The 75 x 25 default size is the size that every hard-coded coordinate in facePixels and
        // dottedFocusRectangle assumes.
        QCOMPARE(b.size(), QSize(75, 25));
        QCOMPARE(b.Color(), QApplication::palette().color(QPalette::Button));
        QCOMPARE(b.Kind(), bkCustom);
        QCOMPARE(b.Layout(), blGlyphLeft);
        QCOMPARE(b.Margin(), -1);
        QCOMPARE(b.Spacing(), 4);
        QCOMPARE(b.NumGlyphs(), 1);
        QCOMPARE(b.Style(), bsAutoDetect);
        QCOMPARE(b.ModalResult(), mrNone);
        QVERIFY(!b.Default() && !b.Cancel() && !b.Active());
        QVERIFY(b.Glyph().isNull());
    }

    void propertyLimits() {
        TBitBtnWithColor b;
        // A margin below -1 is ignored: -2 leaves the default -1, and -5 leaves 3 in place.
        b.SetMargin(-2);
        QCOMPARE(b.Margin(), -1);
        b.SetMargin(3);
        b.SetMargin(-5);
        QCOMPARE(b.Margin(), 3);
        // Spacing, in contrast, accepts -1.
        b.SetSpacing(-1);
        QCOMPARE(b.Spacing(), -1);
        // 9 is cut to 4, while 0 leaves the count at 4 rather than lowering it, so zero is
        // rejected and not clamped.
        b.SetNumGlyphs(9);
        QCOMPARE(b.NumGlyphs(), 4);
        b.SetNumGlyphs(0);
        QCOMPARE(b.NumGlyphs(), 4);
    }

    // Key pixels of a 75 x 25 light blue button without content.
    void facePixels_data() {
        QTest::addColumn<bool>("pressed");
        QTest::addColumn<bool>("focused");
        QTest::addColumn<bool>("active");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<int>("role");
        struct Row {
            const char* name;
            bool pressed, focused, active;
            QPoint at;
            Role role;
        };
        // Geometry at rest: the outer ring is light on top and left and dark on bottom and right,
        // with the dark line taking both off-corners (74, 0) and (0, 24); the inner ring repeats
        // this one pixel in, and the face runs from (2, 2) to (72, 22). Pressed gives one shadow
        // frame and face from (1, 1). Focused adds an outer frame and moves the raised edge in by
        // one. Active adds the frame plus dots on the rectangle 4..70 by 4..20.
        const Row rows[] = {
            {"rest: outer light", false, false, false, {0, 0}, Light3D},
            {"rest: outer light left", false, false, false, {0, 23}, Light3D},
            {"rest: outer dark corner top right", false, false, false, {74, 0}, DkShadow},
            {"rest: outer dark corner bottom left", false, false, false, {0, 24}, DkShadow},
            {"rest: outer dark", false, false, false, {74, 24}, DkShadow},
            {"rest: inner light", false, false, false, {1, 1}, Highlight},
            {"rest: inner light right end", false, false, false, {72, 1}, Highlight},
            {"rest: inner dark", false, false, false, {73, 23}, Shadow},
            {"rest: inner dark corner", false, false, false, {1, 23}, Shadow},
            {"rest: face corner", false, false, false, {2, 2}, Face},
            {"rest: face far corner", false, false, false, {72, 22}, Face},
            {"rest: face middle", false, false, false, {37, 12}, Face},
            {"rest: no dots", false, false, false, {4, 4}, Face},
            {"pressed: shadow frame", true, false, false, {0, 0}, Shadow},
            {"pressed: shadow frame end", true, false, false, {74, 24}, Shadow},
            {"pressed: face at once", true, false, false, {1, 1}, Face},
            {"pressed: face far", true, false, false, {73, 23}, Face},
            {"focused: outer frame", false, true, false, {0, 0}, Frame},
            {"focused: outer frame end", false, true, false, {74, 24}, Frame},
            {"focused: edge inside", false, true, false, {1, 1}, Light3D},
            {"focused: edge inner", false, true, false, {2, 2}, Highlight},
            {"focused: edge dark", false, true, false, {73, 23}, DkShadow},
            {"focused: face", false, true, false, {3, 3}, Face},
            {"focused, not active: no dots", false, true, false, {4, 4}, Face},
            {"active: frame", false, false, true, {0, 0}, Frame},
            {"active: dot", false, false, true, {4, 4}, InvFace},
            {"active: gap", false, false, true, {5, 4}, Face},
            {"active: dot far", false, false, true, {70, 20}, InvFace},
            {"active: inside the dots", false, false, true, {5, 5}, Face},
            {"active pressed: frame", true, false, true, {0, 0}, Frame},
            {"active pressed: shadow", true, false, true, {1, 1}, Shadow},
            {"active pressed: face", true, false, true, {2, 2}, Face},
            {"active pressed: dot", true, false, true, {4, 4}, InvFace},
        };
        // Role goes in as int because the column is declared int; facePixels casts it back.
        for (const Row& r : rows)
            QTest::newRow(r.name) << r.pressed << r.focused << r.active << r.at << int(r.role);
    }
    void facePixels() {
        QFETCH(bool, pressed);
        QFETCH(bool, focused);
        QFETCH(bool, active);
        QFETCH(QPoint, at);
        QFETCH(int, role);
        TBitBtnWithColor b;
        b.SetColor(QColor(LightBlue));
        // Sets the active look directly, independent of the focused flag passed to Paint.
        b.SetButtonStyle(active);
        const QImage img = Paint(b, pressed, focused);
        const TSystemColors sys = TSystemColors::From(b.palette());
        // Compared as QColor so a failure prints readable colours instead of raw integers.
        QCOMPARE(QColor(Rgb(img, at.x(), at.y())), QColor(ColorOf(Role(role), sys)));
    }

    void faceColourFillsTheFace_data() {
        QTest::addColumn<QColor>("color");
        QTest::newRow("light blue") << QColor(LightBlue);
        QTest::newRow("red") << QColor(Qt::red);
        // An invalid colour means SetColor is never called, so the expected face is whatever
        // Color() reports by default.
        QTest::newRow("default") << QColor();
    }
    void faceColourFillsTheFace() {
        QFETCH(QColor, color);
        TBitBtnWithColor b;
        if (color.isValid())
            b.SetColor(color);
        const QImage img = Paint(b);
        // For 75 x 25 the face is everything inside the two-pixel raised edge: 71 x 21 pixels from
        // (2, 2). QImage equality compares every pixel, so any stray mark on the face fails.
        QCOMPARE(img.copy(2, 2, 71, 21), [&] {
            QImage face(71, 21, QImage::Format_RGB32);
            face.fill(b.Color());
            return face;
        }());
    }

    void dottedFocusRectangle() {
        TBitBtnWithColor b;
        b.SetColor(QColor(LightBlue));
        b.SetButtonStyle(true);
        const QImage img = Paint(b);
        // Dots sit on the rectangle's border where x + y is even, for example (4, 4) dotted and
        // (5, 4) plain; every other pixel in the rectangle, the border gaps included, must be pure
        // face.
        for (int y = 4; y <= 20; ++y)
            for (int x = 4; x <= 70; ++x) {
                const bool onFrame = x == 4 || x == 70 || y == 4 || y == 20;
                const QRgb want = onFrame && (x + y) % 2 == 0 ? Inverted(LightBlue) : LightBlue;
                QVERIFY2(Rgb(img, x, y) == want, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    // The worked example: a 16 x 16 glyph without caption sits at (30, 5).
    void glyphPlacement_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::newRow("no caption") << QString() << -1 << 4;
        QTest::newRow("caption") << QStringLiteral("Valider") << -1 << 4;
        QTest::newRow("three gaps") << QStringLiteral("Valider") << -1 << -1;
        QTest::newRow("margin") << QStringLiteral("&Tout") << 2 << -1;
    }
    void glyphPlacement() {
        QFETCH(QString, caption);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        TBitBtnWithColor b;
        b.setFont(CrispFont());
        b.SetColor(QColor(LightBlue));
        b.SetGlyph(RedGlyph(16));
        b.SetCaption(caption);
        b.SetMargin(margin);
        b.SetSpacing(spacing);
        const QImage img = Paint(b);
        // Metrics measured against a 1 x 1 image use the image's resolution, the same device the
        // caption is later painted on, not the screen's.
        QImage probe(1, 1, QImage::Format_RGB32);
        // An empty caption counts as 0 x 0, so the layout places the glyph alone.
        const QSize text =
            caption.isEmpty()
                ? QSize(0, 0)
                : QFontMetrics(CrispFont(), &probe).size(Qt::TextShowMnemonic, caption);
        // The expected position comes from LayoutGlyphAndCaption over the rectangle given here, so
        // the pixel checks pass only if painting puts the glyph where that call says. The
        // no-caption row is also pinned to (30, 5).
        const QPoint at =
            LayoutGlyphAndCaption({3, 3, 72, 22}, {16, 16}, text, blGlyphLeft, margin, spacing)
                .GlyphPos;
        if (caption.isEmpty())
            QCOMPARE(at, QPoint(30, 5));
        // The red square starts 4 pixels into the glyph, so its extent must be the glyph position
        // plus (4, 4), 8 x 8.
        QCOMPARE(Extent(img, Red), QRect(at + QPoint(4, 4), QSize(8, 8)));
        // The glyph's olive corner must come out in the face colour, not in olive.
        QCOMPARE(Rgb(img, at.x(), at.y()), LightBlue); // glyph background on the face
    }

    void pressedContentMovesOnePixel_data() {
        QTest::addColumn<bool>("glyph");
        QTest::addColumn<QString>("caption");
        QTest::newRow("glyph") << true << QString();
        QTest::newRow("caption") << false << QStringLiteral("Capture");
        QTest::newRow("both") << true << QStringLiteral("OK");
    }
    void pressedContentMovesOnePixel() {
        QFETCH(bool, glyph);
        QFETCH(QString, caption);
        TBitBtnWithColor b;
        b.setFont(CrispFont());
        QPalette pal = b.palette();
        // Navy caption ink can be told apart from the red glyph and the light blue face.
        pal.setColor(QPalette::ButtonText, QColor(0, 0, 128));
        b.setPalette(pal);
        b.SetColor(QColor(LightBlue));
        if (glyph)
            b.SetGlyph(RedGlyph(16));
        b.SetCaption(caption);
        const QImage up = Paint(b, false), down = Paint(b, true);
        // Each ink's extent must move by exactly (1, 1) when pressed; an ink absent in both images
        // gives two null rectangles, which compare equal.
        for (QRgb ink : {Red, qRgb(0, 0, 128)}) {
            const QRect a = Extent(up, ink), c = Extent(down, ink);
            QCOMPARE(c, a.isNull() ? a : a.translated(1, 1));
        }
        // Guards against a vacuous pass: the ink that is supposed to be there must actually be
        // drawn.
        QVERIFY(!Extent(up, glyph ? Red : qRgb(0, 0, 128)).isNull());
    }

    // Disabled caption: white one pixel right and down, then grey in place.
    void disabledCaptionDrawnTwice() {
        const QString caption = QStringLiteral("Enregistrer");
        QImage ref(120, 30, QImage::Format_RGB32), img(120, 30, QImage::Format_RGB32);
        ref.fill(LightBlue);
        img.fill(LightBlue);
        // Same bounds for the plain black reference and for the disabled caption, so their pixels
        // can be matched one for one.
        const TRect bounds{10, 8, 100, 24};
        {
            QPainter p(&ref);
            p.setFont(CrispFont());
            p.setPen(Qt::black);
            p.drawText(bounds.ToQRect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic,
                       caption);
        }
        {
            QPainter p(&img);
            p.setFont(CrispFont());
            TButtonGlyph g;
            g.PaintCaption(p, caption, bounds, gsDisabled);
        }
        // Makes sure the font drew some ink, otherwise the pixel loop would only check the
        // background.
        QVERIFY(CountOf(ref, qRgb(0, 0, 0)) > 20);
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 120; ++x) {
                const auto ink = [&](int u, int v) {
                    return u >= 0 && v >= 0 && Rgb(ref, u, v) == qRgb(0, 0, 0);
                };
                // White goes where the reference has ink one pixel up and left; grey is checked
                // second so it wins where both apply.
                QRgb want = LightBlue;
                if (ink(x - 1, y - 1))
                    want = qRgb(255, 255, 255);
                if (ink(x, y))
                    want = qRgb(128, 128, 128);
                QVERIFY2(Rgb(img, x, y) == want, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            }
    }

    void disabledButton() {
        TBitBtnWithColor b;
        b.setFont(CrispFont());
        b.SetColor(QColor(LightBlue));
        b.SetCaption(QStringLiteral("Imprimer"));
        b.SetGlyph(RedGlyph(16));
        b.setEnabled(false);
        const QImage img = Paint(b);
        // A disabled button shows grey and white and never the enabled caption colour.
        QVERIFY(CountOf(img, qRgb(128, 128, 128)) > 10);
        QVERIFY(CountOf(img, qRgb(255, 255, 255)) > 5);
        QCOMPARE(CountOf(img, b.palette().color(QPalette::Active, QPalette::ButtonText).rgb()), 0);
        // A single picture: only its black pixels show, and the red square has none.
        QCOMPARE(CountOf(img, Red), 0);
    }

    void kindTable_data() {
        QTest::addColumn<TBitBtnWithColorKind>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("isDefault");
        QTest::addColumn<bool>("isCancel");
        QTest::addColumn<QSize>("glyph");
        // Each kind's glyph is two 18 x 18 pictures side by side; bkAll's bitmap is one row taller
        // at 36 x 19.
        const QSize g(36, 18);
        // The result column is the modal result each kind sets; Help and Close set 0.
        QTest::newRow("OK") << bkOK << "OK" << 1 << true << false << g;
        QTest::newRow("Cancel") << bkCancel << "Annuler" << 2 << false << true << g;
        QTest::newRow("Help") << bkHelp << "&Aide" << 0 << false << false << g;
        QTest::newRow("Yes") << bkYes << "&Oui" << 6 << true << false << g;
        QTest::newRow("No") << bkNo << "&Non" << 7 << false << true << g;
        QTest::newRow("Close") << bkClose << "&Fermer" << 0 << false << false << g;
        QTest::newRow("Abort") << bkAbort << "Abandon" << 3 << false << false << g;
        QTest::newRow("Retry") << bkRetry << "&Retenter" << 4 << false << false << g;
        QTest::newRow("Ignore") << bkIgnore << "&Ignorer" << 5 << false << false << g;
        QTest::newRow("All") << bkAll << "&Tout" << 8 << false << false << QSize(36, 19);
    }
    void kindTable() {
        QFETCH(TBitBtnWithColorKind, kind);
        QFETCH(QString, caption);
        QFETCH(int, result);
        QFETCH(bool, isDefault);
        QFETCH(bool, isCancel);
        QFETCH(QSize, glyph);
        TBitBtnWithColor b;
        b.SetKind(kind);
        QCOMPARE(b.Caption(), caption);
        QCOMPARE(b.ModalResult(), result);
        QCOMPARE(b.Default(), isDefault);
        QCOMPARE(b.Cancel(), isCancel);
        QCOMPARE(b.Glyph().size(), glyph);
        // Every kind preset sets two glyphs, the normal and the disabled picture.
        QCOMPARE(b.NumGlyphs(), 2);
        QCOMPARE(b.Kind(), kind);
    }

    void kindGlyphResources_data() {
        QTest::addColumn<TBitBtnWithColorKind>("kind");
        // One row per kind from bkOK to bkAll, named by its resource name.
        for (int k = bkOK; k <= bkAll; ++k)
            QTest::newRow(qPrintable(KindGlyphName(TBitBtnWithColorKind(k))))
                << TBitBtnWithColorKind(k);
    }
    void kindGlyphResources() {
        QFETCH(TBitBtnWithColorKind, kind);
        const QImage& img = KindGlyph(kind);
        // The same address on a second call shows KindGlyph hands back its table slot and does not
        // load again.
        QCOMPARE(&KindGlyph(kind), &img); // one table, loaded once
        QCOMPARE(img.size(), QSize(36, kind == bkAll ? 19 : 18));
        // Depth 8 with at most 16 palette colours means the bitmap is read as an indexed image.
        QCOMPARE(img.depth(), 8); // a 16-colour bitmap, read with its palette
        QVERIFY(img.colorCount() <= 16);
        QCOMPARE(Rgb(img, 0, img.height() - 1), Olive);
        std::set<QRgb> normal, disabled;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < 36; ++x)
                (x < 18 ? normal : disabled).insert(Rgb(img, x, y));
        QVERIFY(normal.size() >= 3); // a picture, not a blank
        for (QRgb c : disabled)
            QVERIFY(c == Olive || c == qRgb(255, 255, 255) || c == qRgb(128, 128, 128));
        QVERIFY(disabled.count(qRgb(128, 128, 128)));
        // bkCustom has no glyph and gets the shared null image.
        QVERIFY(KindGlyph(bkCustom).isNull());
    }

    void kindReadBack_data() {
        QTest::addColumn<TBitBtnWithColorKind>("kind");
        QTest::addColumn<QString>("change");
        QTest::addColumn<TBitBtnWithColorKind>("readBack");
        // readBack is the Kind expected after the change: modal result, default, cancel, a
        // different colour and a new glyph revert to bkCustom; caption, the same colour, glyph
        // count, style and layout keep the kind.
        QTest::newRow("modal result") << bkOK << "ModalResult=0" << bkCustom;
        QTest::newRow("caption does not count") << bkOK << "Caption" << bkOK;
        QTest::newRow("default") << bkOK << "Default=false" << bkCustom;
        QTest::newRow("cancel") << bkCancel << "Cancel=false" << bkCustom;
        QTest::newRow("colour") << bkYes << "Color" << bkCustom;
        QTest::newRow("same colour") << bkYes << "SameColor" << bkYes;
        QTest::newRow("glyph") << bkNo << "Glyph" << bkCustom;
        QTest::newRow("glyph count") << bkHelp << "NumGlyphs=1" << bkHelp;
        QTest::newRow("style") << bkClose << "Style" << bkClose;
        QTest::newRow("layout") << bkRetry << "Layout" << bkRetry;
    }
    void kindReadBack() {
        QFETCH(TBitBtnWithColorKind, kind);
        QFETCH(QString, change);
        QFETCH(TBitBtnWithColorKind, readBack);
        TBitBtnWithColor b;
        b.SetKind(kind);
        const QString caption = b.Caption();
        const QImage glyph = b.Glyph();
        // The change column is a tag that picks which setter runs.
        if (change == "ModalResult=0")
            b.SetModalResult(0);
        else if (change == "Caption")
            b.SetCaption(QStringLiteral("Valider"));
        else if (change == "Default=false")
            b.SetDefault(false);
        else if (change == "Cancel=false")
            b.SetCancel(false);
        else if (change == "Color")
            b.SetColor(QColor(LightBlue));
        else if (change == "SameColor")
            b.SetColor(b.Color());
        else if (change == "Glyph")
            b.SetGlyph(RedGlyph(18));
        else if (change == "NumGlyphs=1")
            b.SetNumGlyphs(1);
        else if (change == "Style")
            b.SetStyle(bsNew);
        else if (change == "Layout")
            b.SetLayout(blGlyphTop);
        QCOMPARE(b.Kind(), readBack);
        // No change but Caption may alter the caption, so reverting to bkCustom never clears it.
        if (change != "Caption")
            QCOMPARE(b.Caption(), caption);
        // A colour change reverts the kind but keeps the preset glyph image unchanged.
        if (change == "Color")
            QCOMPARE(b.Glyph(), glyph); // the glyph stays
    }

    void colourChangeRedrawsTheGlyphBackground() {
        TBitBtnWithColor b;
        b.SetKind(bkYes);
        b.setFont(CrispFont());
        // bkYes is painted once with the default face and once with LightBlue.
        const QImage before = Paint(b);
        b.SetColor(QColor(LightBlue));
        const QImage after = Paint(b);
        // The check mark's picture keeps its pixels; its olive background is gone.
        QCOMPARE(CountOf(after, Olive), 0);
        // Olive is already absent with the default face, so the glyph background is never drawn as
        // olive.
        QCOMPARE(CountOf(before, Olive), 0);
        // The green pixels of the check mark keep their count across the colour change; only the
        // background pixels turn light blue.
        QCOMPARE(CountOf(after, qRgb(0, 255, 0)), CountOf(before, qRgb(0, 255, 0)));
        QVERIFY(CountOf(after, qRgb(0, 255, 0)) > 10);
        QVERIFY(CountOf(after, LightBlue) > CountOf(before, LightBlue));
    }

    void customKindKeepsEverything() {
        TBitBtnWithColor b;
        b.SetKind(bkOK);
        // Setting bkCustom leaves every value the OK preset set, caption, result, default and
        // glyph, in place.
        b.SetKind(bkCustom);
        QCOMPARE(b.Kind(), bkCustom);
        QCOMPARE(b.Caption(), QStringLiteral("OK"));
        QCOMPARE(b.ModalResult(), mrOk);
        QVERIFY(b.Default());
        QCOMPARE(b.Glyph().size(), QSize(36, 18));
    }

    // Two buttons with 18 x 18 glyphs share one list, which goes with the last.
    void twoButtonsShareAList() {
        // No cache may exist at entry, so every button created by earlier slots must already have
        // been destroyed.
        QCOMPARE(SharedGlyphCache(), nullptr);
        auto a = std::make_unique<TBitBtnWithColor>();
        auto b = std::make_unique<TBitBtnWithColor>();
        a->SetKind(bkOK);
        b->SetKind(bkCancel);
        Paint(*a);
        Paint(*b);
        // Both 18 x 18 glyphs go into one list, in slots 0 and 1 in painting order.
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
        QCOMPARE(SharedGlyphCache()->ImageCount(), 2);
        QCOMPARE(a->GlyphRenderer().ImageIndex(gsUp), 0);
        QCOMPARE(b->GlyphRenderer().ImageIndex(gsUp), 1);
        // Destroying a releases its image while the list stays for b.
        a.reset();
        QCOMPARE(SharedGlyphCache()->ListCount(), 1);
        QCOMPARE(SharedGlyphCache()->ImageCount(), 1);
        // A third button takes the slot the first one freed.
        auto c = std::make_unique<TBitBtnWithColor>();
        c->SetKind(bkNo);
        Paint(*c);
        // c takes slot 0 again, and the list keeps two slots instead of growing to three.
        QCOMPARE(c->GlyphRenderer().ImageIndex(gsUp), 0);
        QCOMPARE(c->GlyphRenderer().List(), b->GlyphRenderer().List());
        QCOMPARE(c->GlyphRenderer().List()->SlotCount(), 2);
        b.reset();
        c.reset();
        // With the last button gone the shared cache is removed.
        QCOMPARE(SharedGlyphCache(), nullptr);
    }

    void showingMakesTheStateImageInAdvance_data() {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void showingMakesTheStateImageInAdvance() {
        QFETCH(bool, enabled);
        QWidget form;
        auto* button = new TBitBtnWithColor(&form);
        button->SetKind(bkRetry);
        button->setEnabled(enabled);
        // No state image exists before the form is shown.
        QCOMPARE(button->GlyphRenderer().ImageIndex(gsUp), -1);
        form.show();
        // Showing alone creates the image for the current state, gsUp when enabled and gsDisabled
        // when not, in slot 0.
        QCOMPARE(button->GlyphRenderer().ImageIndex(enabled ? gsUp : gsDisabled), 0);
    }

    void cancelClosesModalDialog_data() {
        QTest::addColumn<TBitBtnWithColorKind>("kind");
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::newRow("cancel, click") << bkCancel << "click" << 2;
        QTest::newRow("cancel, Esc") << bkCancel << "esc" << 2;
        QTest::newRow("no, Esc") << bkNo << "esc" << 7;
        QTest::newRow("ok, Enter in the edit") << bkOK << "enter" << 1;
        QTest::newRow("abort, click") << bkAbort << "click" << 3;
    }
    void cancelClosesModalDialog() {
        QFETCH(TBitBtnWithColorKind, kind);
        QFETCH(QString, how);
        QFETCH(int, result);
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* button = new TBitBtnWithColor(&dialog);
        button->move(0, 40);
        button->SetKind(kind);
        int clicks = 0;
        connect(button, &TBitBtnWithColor::OnClick, [&] { ++clicks; });
        // A zero-delay timer runs only once dialog.exec() has started its event loop. It either
        // clicks the button or sends Esc or Return to the edit, which should reach the cancel or
        // default button.
        QTimer::singleShot(0, [&] {
            if (how == "click") {
                QTest::mouseClick(button, Qt::LeftButton);
                return;
            }
            edit->setFocus();
            QTest::keyClick(edit, how == "esc" ? Qt::Key_Escape : Qt::Key_Return);
        });
        // If nothing ends the dialog, after 5 seconds it ends with -1, so the test fails at the
        // comparison instead of hanging.
        QTimer::singleShot(5000, &dialog, [&] { dialog.done(-1); });
        QCOMPARE(dialog.exec(), result);
        // The key paths must fire OnClick exactly once, like a real click.
        QCOMPARE(clicks, 1);
    }

    // Esc ends a dialog only through a usable cancel button.
    void escWithoutUsableCancelKeepsTheDialog_data() {
        QTest::addColumn<TBitBtnWithColorKind>("kind");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("no cancel button") << bkOK << true;
        QTest::newRow("cancel button disabled") << bkCancel << false;
    }
    void escWithoutUsableCancelKeepsTheDialog() {
        QFETCH(TBitBtnWithColorKind, kind);
        QFETCH(bool, enabled);
        QDialog dialog;
        auto* edit = new QLineEdit(&dialog);
        auto* button = new TBitBtnWithColor(&dialog);
        button->move(0, 40);
        button->SetKind(kind);
        button->setEnabled(enabled);
        QTimer::singleShot(0, [&] {
            edit->setFocus();
            QTest::keyClick(edit, Qt::Key_Escape);
            // Queued behind the Esc key, so an exec result of -1 shows the dialog was still open
            // when this ran.
            QTimer::singleShot(0, &dialog, [&] { dialog.done(-1); });
        });
        QCOMPARE(dialog.exec(), -1);
    }

    void coloursFromBlueGreenRedIntegers_data() {
        QTest::addColumn<int>("bgr");
        QTest::addColumn<QColor>("colour");
        // The low byte is red and the high byte blue: 16767668 is 0xFFDAB4, giving red 0xB4 = 180,
        // green 0xDA = 218, blue 0xFF = 255.
        QTest::newRow("button blue") << 16767668 << QColor(180, 218, 255);
        QTest::newRow("window blue") << 16771009 << QColor(193, 231, 255);
        QTest::newRow("red") << 0x0000ff << QColor(255, 0, 0);
        QTest::newRow("blue") << 0xff0000 << QColor(0, 0, 255);
        QTest::newRow("black") << 0 << QColor(0, 0, 0);
    }
    void coloursFromBlueGreenRedIntegers() {
        QFETCH(int, bgr);
        QFETCH(QColor, colour);
        QCOMPARE(ColorFromBgr(bgr), colour);
    }

    void captionColourOfItsOwn() {
        TBitBtnWithColor b;
        b.SetCaption(QStringLiteral("XXXX"));
        b.setFont(CrispFont());
        const QColor blue(0, 0, 255);
        // Without a caption colour the text uses the palette's button text colour, so no pure blue
        // appears.
        QCOMPARE(CountOf(Paint(b), blue.rgb()), 0);
        b.SetCaptionColor(blue);
        QVERIFY(CountOf(Paint(b), blue.rgb()) > 10);
        // An invalid colour brings back the palette colour.
        b.SetCaptionColor(QColor());
        QCOMPARE(CountOf(Paint(b), blue.rgb()), 0);
    }

    void modelessDialogOnlyTakesTheResult() {
        QDialog dialog;
        auto* button = new TBitBtnWithColor(&dialog);
        button->SetKind(bkOK);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // Clicking OK in a modeless dialog sets its result to 1 but leaves it visible.
        button->click();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), 1);
    }

    void closeKindClosesItsForm() {
        QWidget form;
        auto* button = new TBitBtnWithColor(&form);
        button->SetKind(bkClose);
        int clicks = 0;
        connect(button, &TBitBtnWithColor::OnClick, [&] { ++clicks; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // bkClose closes its top-level form and fires no OnClick.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!form.isVisible());
        QCOMPARE(clicks, 0);

        // Without a form the click is an ordinary one.
        TBitBtnWithColor alone;
        alone.SetKind(bkClose);
        connect(&alone, &TBitBtnWithColor::OnClick, [&] { ++clicks; });
        alone.click();
        QCOMPARE(clicks, 1);
    }

    void helpKindLooksUpTheParents_data() {
        QTest::addColumn<int>("formContext");
        QTest::addColumn<int>("panelContext");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("clicks");
        // The first nonzero help context up the parent chain is shown: the panel's 42 over the
        // form's 7, the form's 7 when the panel has 0. With none, topic stays 0 and OnClick fires
        // instead.
        QTest::newRow("panel's") << 7 << 42 << 42 << 0;
        QTest::newRow("form's") << 7 << 0 << 7 << 0;
        QTest::newRow("none") << 0 << 0 << 0 << 1;
    }
    void helpKindLooksUpTheParents() {
        QFETCH(int, formContext);
        QFETCH(int, panelContext);
        QFETCH(int, shown);
        QFETCH(int, clicks);
        QWidget form;
        QWidget* panel = new QWidget(&form);
        auto* button = new TBitBtnWithColor(panel);
        button->SetKind(bkHelp);
        SetHelpContext(&form, formContext);
        SetHelpContext(panel, panelContext);
        int topic = 0, clicked = 0;
        SetHelpHandler([&](int context) { topic = context; });
        connect(button, &TBitBtnWithColor::OnClick, [&] { ++clicked; });
        button->click();
        // The handler captures locals by reference, so it is cleared while they are still alive.
        SetHelpHandler({});
        QCOMPARE(topic, shown);
        QCOMPARE(clicked, clicks);
    }

    void doubleClickGivesTwoClicks() {
        QWidget form;
        auto* button = new TBitBtnWithColor(&form);
        int clicks = 0;
        connect(button, &TBitBtnWithColor::OnClick, [&] { ++clicks; });
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QPointF at(10, 10);
        // sendEvent delivers each event at once, so the exact press, release, double-click,
        // release order reaches the button.
        const auto send = [&](QEvent::Type type) {
            QMouseEvent e(type, at, button->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(button, &e);
        };
        send(QEvent::MouseButtonPress);
        send(QEvent::MouseButtonRelease);
        send(QEvent::MouseButtonDblClick);
        send(QEvent::MouseButtonRelease);
        // The double-click press counts as a second press, so its release makes a second click.
        QCOMPARE(clicks, 2);
    }

    // The focused button looks active; with the focus on a control that is not
    // a push button, the default one does.
    void activeMarkFollowsTheFocus() {
        Form f;
        QVERIFY(f.show());
        f.edit->setFocus();
        QTRY_VERIFY(f.edit->hasFocus());
        // With the focus on the edit, the default OK button is the active one.
        QVERIFY(f.ok->Active());
        QVERIFY(!f.other->Active());
        f.other->setFocus();
        QTRY_VERIFY(f.other->Active());
        QVERIFY(!f.ok->Active());
        f.ok->setFocus();
        QTRY_VERIFY(f.ok->Active());
        QVERIFY(!f.other->Active());
        // Becoming default while the edit has the focus makes it active.
        f.edit->setFocus();
        QTRY_VERIFY(f.ok->Active());
        // Losing default while the edit has the focus clears the active mark at once, and gaining
        // default sets it, with no focus change.
        f.ok->SetDefault(false);
        QVERIFY(!f.ok->Active());
        f.other->SetDefault(true);
        QVERIFY(f.other->Active());
    }

    void enterClicksTheActiveButton() {
        Form f;
        QVERIFY(f.show());
        f.edit->setFocus();
        // Return in the edit clicks the default button.
        QTest::keyClick(f.edit, Qt::Key_Return);
        QCOMPARE(f.okClicks, 1);
        f.other->setFocus();
        QTRY_VERIFY(f.other->Active());
        // Keypad Enter clicks the focused button only, not the default one.
        QTest::keyClick(f.other, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(f.otherClicks, 1);
        QCOMPARE(f.okClicks, 1);
        // Esc without a cancel button does nothing here.
        QTest::keyClick(f.other, Qt::Key_Escape);
        QCOMPARE(f.otherClicks + f.okClicks, 2);
        // A disabled active button is not clicked.
        f.edit->setFocus();
        f.ok->setEnabled(false);
        // With OK disabled, Return clicks nothing.
        QTest::keyClick(f.edit, Qt::Key_Return);
        QCOMPARE(f.okClicks, 1);
    }

    void paintsInItsWidget() {
        Form f;
        f.ok->SetColor(QColor(LightBlue));
        QVERIFY(f.show());
        f.edit->setFocus();
        QTRY_VERIFY(f.ok->Active());
        // grab() renders through the widget's own paint path, and the frame, dot and gap pixels
        // must match the active rows of facePixels.
        const QImage shot = f.ok->grab().toImage();
        QCOMPARE(shot.size(), f.ok->size());
        QCOMPARE(Rgb(shot, 0, 0), FrameColor(f.ok));
        QCOMPARE(Rgb(shot, 4, 4), Inverted(LightBlue));
        QCOMPARE(Rgb(shot, 5, 4), LightBlue);
    }
};

// Creates the application and runs the private slots in declaration order; the .moc include
// supplies the meta-object code for the Q_OBJECT class defined in this file.
QTEST_MAIN(TestBitBtnWithColor)
#include "test_bitbtnwithcolor.moc"
