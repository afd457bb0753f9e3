// The glyph renderer of a button: keeps the glyph strip, makes one ready-to-draw
// image per state on first need (composed on the face colour, stored in the
// shared list for its size), lays out glyph and caption and draws them.
#pragma once

#include "buttontypes.h"
#include "glyphlayout.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QPainter;

namespace buttons {
class TGlyphList;

class TButtonGlyph {
public:
    static constexpr QRgb Olive = 0xff808000; // default transparent colour

    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    // The glyph strip: GlyphCount() pictures of equal width side by side, in
    // state order (normal, disabled, pressed, held down).
    const QImage& Strip() const { return fStrip; }
    int GlyphCount() const { return fGlyphCount; }
    QRgb TransparentColor() const { return fTransparentColor; }
    // Index of a state's image in List(), -1 when not made.
    int ImageIndex(TGlyphState state) const { return fIndexes[std::size_t(state)]; }
    const TGlyphList* List() const { return fList; }

    // Raised after the strip has been changed in place (EditStrip).
    std::function<void()> OnChange;

    // Takes a copy of `bitmap` as the new strip (none: an empty strip).
    void AssignGlyph(const QImage* bitmap);
    void SetGlyphCount(int count);
    void DropImages();
    // Changes the strip in place, then reacts as to a change of the strip.
    void EditStrip(const std::function<void(QImage&)>& change);
    void StripChanged();

    int MakeStateImage(TGlyphState state, QColor face);
    void PaintGlyph(QPainter& canvas, int x, int y, TGlyphState state, QColor face);
    void PaintCaption(QPainter& canvas, const QString& caption, const TRect& bounds,
                      TGlyphState state) const;
    TGlyphPlacement PlaceGlyphAndCaption(QPainter& canvas, const TRect& client,
                                         const QString& caption, TButtonLayout layout, int margin,
                                         int spacing) const;
    TRect PaintContent(QPainter& canvas, const TRect& client, const QString& caption,
                       TButtonLayout layout, int margin, int spacing, TGlyphState state,
                       QColor face);

private:
    QSize PictureSize() const;
    QImage Picture(int number) const;
    QImage ComposeState(TGlyphState state, QRgb face) const;
    QImage ComposeDisabled(QRgb face) const;
    int StoreImage(TGlyphState state, const QImage& work);
    QSize CaptionSize(QPainter& canvas, const QString& caption) const;

    QImage fStrip;
    TGlyphList* fList = nullptr; // shared, owned by the cache
    std::array<int, 4> fIndexes{{-1, -1, -1, -1}};
    QRgb fTransparentColor = Olive;
    int fGlyphCount = 1;

    // The last caption measured, with the font and resolution it was measured
    // in: measuring shapes the text, which costs as much as drawing it.
    struct Measure {
        QString caption;
        QFont font;
        int dpi = 0;
        QSize size;
    };
    mutable Measure fMeasure;
};

// The colour of a bitmap that counts as its background: its bottom-left pixel,
// white for a monochrome bitmap.
QRgb TransparentColorOf(const QImage& bitmap);

} // namespace buttons
