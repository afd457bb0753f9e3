/*
 * Turns a glyph strip into one ready-to-draw image per state and paints it beside the caption.
 * AssignGlyph or EditStrip set the strip, its transparent colour and picture count, and drop any
 * images already made. PaintContent lays out glyph and caption; MakeStateImage then composes the
 * state's picture on the face colour once and stores it in the shared list for the picture size,
 * keeping the slot index in fIndexes. DropImages frees those slots and gives up the renderer's
 * hold on the list, so the cache can free lists nobody uses.
 */
#include "buttonglyph.h"

#include "glyphlist.h"
#include "systemcolors.h"

#include <QGuiApplication>
#include <QPainter>

namespace buttons {

// Read again on every disabled composition, so each new disabled image follows the current
// application palette.
TSystemColors TSystemColors::Application() {
    return From(QGuiApplication::palette());
}

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb Grey = qRgb(128, 128, 128);
const QRgb Black = qRgb(0, 0, 0);

// Only red, green and blue are compared, so pixels that differ in alpha alone still match.
bool SameColor(QRgb a, QRgb b) {
    return (a & RGB_MASK) == (b & RGB_MASK);
}

// Rows are read as QRgb, so the images handled here must be 32-bit; Picture and ComposeDisabled
// produce Format_RGB32.
QRgb* Line(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}
const QRgb* Line(const QImage& image, int y) {
    return reinterpret_cast<const QRgb*>(image.constScanLine(y));
}

// Every pixel of `source` in colour `from` becomes `to` in `target`.
void ReplaceWhere(const QImage& source, QRgb from, QImage& target, QRgb to) {
    // Source and target may be the same image, as in ComposeState; the target must be at least as
    // large as the source.
    for (int y = 0; y < source.height(); ++y) {
        const QRgb* s = Line(source, y);
        QRgb* t = Line(target, y);
        for (int x = 0; x < source.width(); ++x)
            if (SameColor(s[x], from))
                t[x] = to;
    }
}

// Paints `color` into `target` wherever `source` is black, moved by (dx, dy).
void PaintBlackPixels(const QImage& source, QImage& target, int dx, int dy, QRgb color) {
    for (int y = 0; y < source.height(); ++y) {
        const int ty = y + dy;
        // Pixels moved outside the target are dropped: with dx = 1 the source's rightmost column
        // lands past the edge and is skipped.
        if (ty < 0 || ty >= target.height())
            continue;
        const QRgb* s = Line(source, y);
        QRgb* t = Line(target, ty);
        for (int x = 0; x < source.width(); ++x) {
            const int tx = x + dx;
            if (tx >= 0 && tx < target.width() && SameColor(s[x], Black))
                t[tx] = color;
        }
    }
}

} // namespace

QRgb TransparentColorOf(const QImage& bitmap) {
    if (bitmap.isNull())
        return TButtonGlyph::Olive;
    if (bitmap.depth() == 1)
        return White;
    // Alpha is forced opaque, so the colour matches the opaque pixels of the RGB32 pictures it is
    // compared with.
    return bitmap.pixel(0, bitmap.height() - 1) | 0xff000000;
}

TButtonGlyph::TButtonGlyph() {
    EnsureSharedGlyphCache();
}

// Releases this renderer's slots and its hold on the list, then frees the shared cache if no list
// is left.
TButtonGlyph::~TButtonGlyph() {
    fStrip = QImage();
    DropImages();
    FreeSharedGlyphCacheIfEmpty();
}

void TButtonGlyph::AssignGlyph(const QImage* bitmap) {
    DropImages();
    // Passing Strip() itself keeps the strip and only re-derives colour and count.
    if (bitmap != &fStrip)
        fStrip = bitmap ? *bitmap : QImage();
    if (bitmap && bitmap->height() > 0) {
        fTransparentColor = TransparentColorOf(*bitmap);
        // The picture count comes only from a whole ratio: 64×16 gives 4, 80×16 gives 5 and falls
        // back to 1, 70×16 leaves the count unchanged.
        if (bitmap->width() % bitmap->height() == 0) {
            int n = bitmap->width() / bitmap->height();
            if (n > 4)
                n = 1;
            SetGlyphCount(n);
        }
    }
}

void TButtonGlyph::SetGlyphCount(int count) {
    // Counts outside 1..4, or equal to the current one, are ignored; a real change drops the
    // images because the picture width changes.
    if (count == fGlyphCount || count < 1 || count > 4)
        return;
    DropImages();
    fGlyphCount = count;
}

void TButtonGlyph::DropImages() {
    for (int& index : fIndexes) {
        if (index != -1 && fList)
            fList->FreeSlot(index);
        index = -1;
    }
    if (!fList)
        return;
    // The hold is given up before ReleaseList, which frees the list only when it has neither live
    // images nor holders.
    fList->RemoveHolder();
    if (TGlyphCache* cache = SharedGlyphCache())
        cache->ReleaseList(fList);
    // Cleared so the next MakeStateImage picks a list for the current picture size.
    fList = nullptr;
}

void TButtonGlyph::EditStrip(const std::function<void(QImage&)>& change) {
    change(fStrip);
    StripChanged();
}

void TButtonGlyph::StripChanged() {
    // Unlike AssignGlyph, the glyph count is not re-derived here.
    fTransparentColor = TransparentColorOf(fStrip);
    DropImages();
    if (OnChange)
        OnChange();
}

QSize TButtonGlyph::PictureSize() const {
    // Leftover columns are ignored: a 64×16 strip with 4 pictures gives 16×16 each.
    return QSize(fStrip.width() / fGlyphCount, fStrip.height());
}

QImage TButtonGlyph::Picture(int number) const {
    const QSize size = PictureSize();
    return fStrip.copy(number * size.width(), 0, size.width(), size.height())
        .convertToFormat(QImage::Format_RGB32);
}

int TButtonGlyph::MakeStateImage(TGlyphState state, QColor face) {
    // Without a pressed picture, the pressed state shares the normal state's image and slot.
    if (state == gsDown && fGlyphCount < 3)
        state = gsUp;
    if (fIndexes[std::size_t(state)] != -1)
        return fIndexes[std::size_t(state)];
    if (fStrip.width() == 0 && fStrip.height() == 0)
        return -1;
    // The list is chosen by picture size on the first image after a DropImages, and held once
    // until the next one.
    if (!fList) {
        const QSize size = PictureSize();
        fList = EnsureSharedGlyphCache().ListForSize(size.width(), size.height());
        fList->AddHolder();
    }
    return StoreImage(state, ComposeState(state, face.rgb()));
}

QImage TButtonGlyph::ComposeState(TGlyphState state, QRgb face) const {
    if (state == gsDisabled)
        return ComposeDisabled(face);
    // A state without its own picture uses picture 0; with 2 pictures, gsExclusive draws picture
    // 0.
    QImage work = Picture(int(state) < fGlyphCount ? int(state) : 0);
    // The held-down image keeps its background colour so that AddMaskedImage can turn it
    // transparent; every other state gets the face colour there.
    if (state != gsExclusive)
        ReplaceWhere(work, fTransparentColor, work, face);
    return work;
}

// The disabled look. A strip with a disabled picture has it recoloured: white
// to the highlight, grey to the shadow, background to the face (each from the
// picture as drawn, so the replacements do not chain). A single picture becomes
// the engraved silhouette of its black pixels.
QImage TButtonGlyph::ComposeDisabled(QRgb face) const {
    const TSystemColors sys = TSystemColors::Application();
    const QRgb light = sys.BtnHighlight.rgb();
    const QRgb dark = sys.BtnShadow.rgb();
    if (fGlyphCount > 1) {
        const QImage source = Picture(1);
        QImage work = source;
        ReplaceWhere(source, White, work, light);
        ReplaceWhere(source, Grey, work, dark);
        ReplaceWhere(source, fTransparentColor, work, face);
        return work;
    }
    const QImage source = Picture(0);
    QImage work(source.size(), QImage::Format_RGB32);
    work.fill(face);
    // The highlight goes one pixel down and right first, then the shadow is painted over it in
    // place, leaving a light edge below and to the right of the silhouette.
    PaintBlackPixels(source, work, 1, 1, light);
    PaintBlackPixels(source, work, 0, 0, dark);
    return work;
}

int TButtonGlyph::StoreImage(TGlyphState state, const QImage& work) {
    int& index = fIndexes[std::size_t(state)];
    // Needs fList, which MakeStateImage sets before calling this.
    index = state == gsExclusive ? fList->AddMaskedImage(work, fTransparentColor)
                                 : fList->AddImage(work);
    return index;
}

void TButtonGlyph::PaintGlyph(QPainter& canvas, int x, int y, TGlyphState state, QColor face) {
    if (fStrip.isNull() || fStrip.width() == 0 || fStrip.height() == 0)
        return;
    const int index = MakeStateImage(state, face);
    // An index of -1 means no image was made, so nothing is drawn.
    if (index >= 0)
        fList->Draw(canvas, x, y, index);
}

void TButtonGlyph::PaintCaption(QPainter& canvas, const QString& caption, const TRect& bounds,
                                TGlyphState state) const {
    canvas.setBrush(Qt::NoBrush);
    // Disabled text is drawn white one pixel down-right, then grey on top, giving an engraved
    // look; it is aligned top-left and may span several lines.
    if (state == gsDisabled) {
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic;
        canvas.setPen(QColor(White));
        canvas.drawText(bounds.Offset(1, 1).ToQRect(), flags, caption);
        canvas.setPen(QColor(Grey));
        canvas.drawText(bounds.ToQRect(), flags, caption);
        return;
    }
    canvas.drawText(bounds.ToQRect(), Qt::AlignCenter | Qt::TextSingleLine | Qt::TextShowMnemonic,
                    caption);
}

TGlyphPlacement TButtonGlyph::PlaceGlyphAndCaption(QPainter& canvas, const TRect& client,
                                                   const QString& caption, TButtonLayout layout,
                                                   int margin, int spacing) const {
    // Zero sizes make the layout set spacing to 0, so a missing glyph or caption leaves no gap.
    const QSize glyph = fStrip.isNull() ? QSize(0, 0) : PictureSize();
    const QSize text = caption.isEmpty() ? QSize(0, 0) : CaptionSize(canvas, caption);
    return LayoutGlyphAndCaption(client, glyph, text, layout, margin, spacing);
}

// Size of the caption in the canvas's font, line breaks making more lines and
// "&" marking the accelerator.
QSize TButtonGlyph::CaptionSize(QPainter& canvas, const QString& caption) const {
    // A painter without a device measures with dpi 0.
    const int dpi = canvas.device() ? canvas.device()->logicalDpiY() : 0;
    const QFont& font = canvas.font();
    // The cached size is reused only when caption, font and resolution all match.
    if (fMeasure.dpi != dpi || fMeasure.caption != caption || fMeasure.font != font) {
        fMeasure = {caption, font, dpi, canvas.fontMetrics().size(Qt::TextShowMnemonic, caption)};
    }
    return fMeasure.size;
}

TRect TButtonGlyph::PaintContent(QPainter& canvas, const TRect& client, const QString& caption,
                                 TButtonLayout layout, int margin, int spacing, TGlyphState state,
                                 QColor face) {
    const TGlyphPlacement place =
        PlaceGlyphAndCaption(canvas, client, caption, layout, margin, spacing);
    PaintGlyph(canvas, place.GlyphPos.x(), place.GlyphPos.y(), state, face);
    PaintCaption(canvas, caption, place.TextBounds, state);
    return place.TextBounds;
}

} // namespace buttons
