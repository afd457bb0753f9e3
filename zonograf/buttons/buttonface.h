// Drawing steps of a button face. Rectangles are TRect: right and bottom edges
// lie just outside, as the layout arithmetic uses them.
#pragma once

#include "buttontypes.h"

#include <QColor>

class QPainter;

namespace buttons {
struct TSystemColors;

void FillRect(QPainter& canvas, const TRect& r, QColor color);
// A 1-pixel frame along the inside of r.
void FrameRect(QPainter& canvas, const TRect& r, QColor color);
// Two lines on each side, light at the top and left, dark at the bottom and
// right (the dark lines own the corners they share); returns r shrunk by 2.
TRect DrawRaisedEdge(QPainter& canvas, const TRect& r, const TSystemColors& colors);
// The dotted focus frame: every other pixel along the inside of r is inverted,
// so drawing it twice removes it.
void DrawFocusRect(QPainter& canvas, const TRect& r);

} // namespace buttons
