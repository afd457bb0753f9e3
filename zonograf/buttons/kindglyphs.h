// The glyphs of the standard button kinds, read from the program's resources.
#pragma once

#include "buttontypes.h"

#include <QImage>
#include <QString>

namespace buttons {

// Resource name of a kind's glyph ("BBCOK" …), empty for bkCustom.
QString KindGlyphName(TBitBtnWithColorKind kind);
// The kind's glyph strip (normal and disabled pictures side by side), loaded
// into the program-wide table on first use; empty for bkCustom or when the
// resource cannot be read.
const QImage& KindGlyph(TBitBtnWithColorKind kind);

} // namespace buttons
