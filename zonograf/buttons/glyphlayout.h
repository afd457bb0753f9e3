// Placement of a glyph and a caption inside a button face: pure arithmetic.
#pragma once

#include "buttontypes.h"

#include <QPoint>
#include <QSize>

namespace buttons {

struct TGlyphPlacement {
    QPoint GlyphPos;  // top-left corner of the glyph
    TRect TextBounds; // rectangle the caption is drawn into
};

// Places a glyph of size `glyph` and a caption of size `text` inside `client`.
// margin is the gap between the face's edge and the glyph, spacing the gap between
// glyph and caption; -1 for either lets the layout choose (see the .cpp).
// Results are negative or outside the client when the content does not fit.
TGlyphPlacement LayoutGlyphAndCaption(const TRect& client, QSize glyph, QSize text,
                                      TButtonLayout layout, int margin, int spacing);

} // namespace buttons
