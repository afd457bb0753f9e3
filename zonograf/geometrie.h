// The capture program's geometry as pure arithmetic: the scaling of the main
// window to the screen, its layout steps, the zone between a press and a
// release, the rubber band's outline and the quit panel's place.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// a × b / c rounded to the nearest integer, halves away from zero, computed
// without overflow; -1 when c is 0 (as the platform's MulDiv).
int MulDiv(int a, int b, int c);

// A control's rectangle scaled by m / d: left and top scaled, width and height
// taken from the scaled right and bottom edges.
QRect scaleRect(const QRect& r, int m, int d);
// A size scaled by m / d (a window's client area).
QSize scaleSize(const QSize& s, int m, int d);

// Font sizes: a designed height in pixels (negative: character height, as the
// form descriptions give it) to points at 96 dots per inch, points scaled by
// m / d with an optional floor, and points back to pixels.
int pointsFromHeight(int height);
int scaleFontPoints(int points, int m, int d, int floor = 0);
int pixelsFromPoints(int points);
constexpr int MinimumFontPoints = 7;

// Top-left corner that centres a window of the designed size on the screen
// once it is scaled by screen width / 800.
QPoint centredWindow(const QSize& screen, const QSize& designed);

// Layout steps computed once after the scaling.
struct WindowLayout {
    QRect image3;         // the banner, centred in the image area
    QRect image2;         // the icon picture, above the button panel
    QPoint pconfig;       // print settings panel, centred in the image area
    QRect panelCopyright; // half the image area, centred
};
// sb: the image area's size; windowWidth: the window's width; panel2Top: the
// button panel's top; image3: the banner's scaled rectangle; pconfig: the
// print panel's scaled size.
WindowLayout layoutWindow(const QSize& sb, int windowWidth, int panel2Top, const QRect& image3,
                          const QSize& pconfig);

// Places of the copyright panel's three labels from their sizes.
struct CopyrightLabels {
    QPoint label1, label2, label7;
};
CopyrightLabels layoutCopyright(const QSize& panel, const QSize& label1, const QSize& label2,
                                const QSize& label7);

// The zone between a press and a release point: left and top are the smaller
// coordinates, width and height the absolute differences.
QRect zoneBetween(int xdebut, int ydebut, int xfin, int yfin);

// The band drawn from corner a to corner b: the outline of the bounding box
// of the two corners less its rightmost column and bottom row, as disjoint
// rectangles (every pixel once), none when the box is empty.
QVector<QRect> bandOutline(const QPoint& a, const QPoint& b);

// The quit panel's top-left corner: its bottom-right corner at the pointer.
QPoint quitPanelPlace(const QPoint& pointer, const QSize& panel);

// A point kept inside [0, size.width()] × [0, size.height()].
QPoint clampToScreen(const QPoint& p, const QSize& size);
