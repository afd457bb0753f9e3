// The capture program's geometry as pure arithmetic: the scaling of the main
// window to the screen, its layout steps, the screen of a point, the pointer
// in device pixels, the zone between a press and a release, the rubber band's
// outline and the quit panel's place.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QVector>

#include <optional>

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
// once it is scaled by m / 800 (m: the screen's width unless given).
QPoint centredWindow(const QSize& screen, const QSize& designed, int m = 0);

// The main window on a screen: its scale m / 800 and the top-left corner of
// its frame, in the desktop's coordinates.
struct PlaceFenetre {
    int m = 800;
    QPoint coin;
};
// m is the screen's width, the window centred on the screen as designed,
// unless the window with its frame (`cadre`) would not fit the screen's
// available area (`disponible`, without panels): m is then the largest that
// fits, and the window is centred in that area. A window of the designed size
// whose place overlaps a panel is moved onto the available area.
PlaceFenetre placeFenetre(const QRect& ecran, const QRect& disponible, const QSize& concue,
                          const QMargins& cadre);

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

// The band's colour over a pixel of the frozen picture: in each channel 255
// over a value below 128, else 0. It keeps an inverting pen's look and shows
// over every colour, mid-grey included (which an inverted pixel hardly
// changes).
QRgb couleurDeBande(QRgb pixel);

// The quit panel's top-left corner: its bottom-right corner at the pointer.
QPoint quitPanelPlace(const QPoint& pointer, const QSize& panel);

// A point kept inside [0, size.width()] × [0, size.height()].
QPoint clampToScreen(const QPoint& p, const QSize& size);

// The screen that holds a point, as its index among the screens'
// rectangles; the nearest one when the point lies between screens (the part
// of the desktop that no monitor shows); -1 when there is no screen.
int ecranDuPoint(const QVector<QRect>& ecrans, const QPoint& p);

// A pointer position in device pixels of its screen. `logique` is the
// position Qt gives (logical pixels from the screen's top-left corner),
// `natif` the event's own position in device pixels when the platform's
// event is known. Qt rounds a device position divided by the scale to whole
// logical pixels, which loses the device pixel at any scale but 1: the
// native position is taken when it agrees with Qt's, else Qt's is scaled.
QPoint pixelDuPointeur(const QPointF& logique, double echelle, const std::optional<QPoint>& natif);
// Whether a native position agrees with Qt's logical one at that scale.
bool pointeursDAccord(const QPointF& logique, double echelle, const QPoint& natif);
