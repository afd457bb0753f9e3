// The place of the printed zone on the page, in printer pixels counted from
// the printable area's top-left corner: pure arithmetic.
#pragma once

#include <QRect>
#include <QSize>

// A margin in millimetres at a resolution in dots per inch, in printer pixels
// (the product taken as a 32-bit integer, divided by 25.4, rounded).
int margePixels(int dpi, int millimetres);

// The rectangle the image is stretched into: left and top from the margins;
// width = image width × (printable width × enlargement) / screen width and
// height = image height × (printable width × enlargement × 600 / 800) /
// screen height, truncated (negative sizes mirror the image).
struct RectangleImpression {
    int left, top, width, height;
};
RectangleImpression rectangleImpression(int xdpi, int ydpi, int largeurImprimable, int margegauche,
                                        int margehaute, double agrandissement, const QSize& image,
                                        const QSize& ecran);
