#include "glyphlayout.h"

namespace buttons {

namespace {

bool Horizontal(TButtonLayout layout) {
    return layout == blGlyphLeft || layout == blGlyphRight;
}

// Chooses margin and spacing along the layout axis. `room` is the client's
// extent on that axis, `g` and `t` those of glyph and caption. Integer
// division truncates toward zero, also for negative values.
void ResolveGaps(int room, int g, int t, int& margin, int& spacing) {
    if (margin == -1 && spacing == -1) {
        // Three equal gaps: before the glyph, between, after the caption.
        margin = (room - (g + t)) / 3;
        spacing = margin;
    } else if (margin == -1) {
        // The group of glyph, spacing and caption is centred.
        margin = (room - (g + spacing + t) + 1) / 2;
    } else if (spacing == -1) {
        // The caption is centred in the room left after the glyph.
        const int rest = room - (margin + g);
        spacing = (rest - t) / 2;
    }
}

} // namespace

TGlyphPlacement LayoutGlyphAndCaption(const TRect& client, QSize glyph, QSize text,
                                      TButtonLayout layout, int margin, int spacing) {
    const int cx = client.Width();
    const int cy = client.Height();
    const int gx = glyph.width(), gy = glyph.height();
    const int tx = text.width(), ty = text.height();
    QPoint g(0, 0), t(0, 0);

    // Centre both across the layout axis.
    if (Horizontal(layout)) {
        g.setY((cy - gy + 1) / 2);
        t.setY((cy - ty + 1) / 2);
    } else {
        g.setX((cx - gx + 1) / 2);
        t.setX((cx - tx + 1) / 2);
    }
    if (tx == 0 || gx == 0)
        spacing = 0;

    if (Horizontal(layout))
        ResolveGaps(cx, gx, tx, margin, spacing);
    else
        ResolveGaps(cy, gy, ty, margin, spacing);

    switch (layout) {
    case blGlyphLeft:
        g.setX(margin);
        t.setX(g.x() + gx + spacing);
        break;
    case blGlyphRight:
        g.setX(cx - margin - gx);
        t.setX(g.x() - spacing - tx);
        break;
    case blGlyphTop:
        g.setY(margin);
        t.setY(g.y() + gy + spacing);
        break;
    case blGlyphBottom:
        g.setY(cy - margin - gy);
        t.setY(g.y() - spacing - ty);
        break;
    }

    TGlyphPlacement p;
    p.GlyphPos = g + QPoint(client.Left, client.Top);
    p.TextBounds = TRect{0, 0, tx, ty}.Offset(t.x() + client.Left, t.y() + client.Top);
    return p;
}

} // namespace buttons
