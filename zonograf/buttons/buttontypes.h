// Value types shared by the coloured button and its glyph renderer.
#pragma once

#include <QColor>
#include <QRect>

namespace buttons {

// A colour given as one integer with red in the low byte, then green, then
// blue (16767668 is red 180, green 218, blue 255), as form designs give them.
constexpr QRgb RgbFromBgr(int bgr) {
    return 0xff000000u | (QRgb(bgr) & 0xffu) << 16 | (QRgb(bgr) & 0xff00u) |
           (QRgb(bgr) & 0xff0000u) >> 16;
}
inline QColor ColorFromBgr(int bgr) {
    return QColor::fromRgb(RgbFromBgr(bgr));
}

// State in which a glyph is drawn: normal, disabled, pressed, held down.
enum TGlyphState : int { gsUp, gsDisabled, gsDown, gsExclusive };

// Where the glyph sits relative to the caption.
enum TButtonLayout : int { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// Kept for the button's Style property; painting does not depend on it.
enum TButtonStyle : int { bsAutoDetect, bsWin31, bsNew };

// The standard buttons a TBitBtnWithColor can stand for.
enum TBitBtnWithColorKind : int {
    bkCustom,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll
};
constexpr int KindCount = bkAll + 1;

// Results a button hands to its dialog when clicked.
using TModalResult = int;
enum : TModalResult {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8
};

// A rectangle given by its edges; Right and Bottom lie just outside it.
struct TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;

    int Width() const { return Right - Left; }
    int Height() const { return Bottom - Top; }
    // Grows the rectangle by d on every side (shrinks it when d is negative).
    TRect Inflated(int d) const { return {Left - d, Top - d, Right + d, Bottom + d}; }
    TRect Offset(int dx, int dy) const { return {Left + dx, Top + dy, Right + dx, Bottom + dy}; }
    QRect ToQRect() const { return QRect(Left, Top, Width(), Height()); }
    static TRect FromQRect(const QRect& r) {
        return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
    }
    bool operator==(const TRect& o) const {
        return Left == o.Left && Top == o.Top && Right == o.Right && Bottom == o.Bottom;
    }
    bool operator!=(const TRect& o) const { return !(*this == o); }
};

} // namespace buttons
