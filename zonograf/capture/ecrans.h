// The desktop's screens as the capture sees them: where they lie, in logical
// and in device pixels, and which one the pointer is on.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <vector>

class QScreen;

// The screens' rectangles in the desktop's logical coordinates, in the order
// of QGuiApplication::screens().
QVector<QRect> rectanglesDesEcrans();

// The screen that holds a point of the desktop (logical coordinates); the
// nearest one when none does; the primary one when there is no screen at all.
QScreen* ecranAuPoint(const QPoint& p);

// The screen the pointer is on, asked of the platform (on Wayland Qt knows
// only where it last saw the pointer over one of the program's windows); the
// primary screen when it cannot tell.
QScreen* ecranDuPointeur();

// A screen's rectangle in device pixels: on X11 its monitor's on the X screen
// (exact at every scale); elsewhere its origin and its size times its scale.
QRect pixelsDeLEcran(const QScreen* ecran);

// A screen's rectangle in device pixels as Qt tells it: its origin and its
// size times its scale; empty without a screen.
QRect pixelsSelonQt(const QScreen* ecran);

// A screen as the grabbers that read it from elsewhere (the compositor, the
// desktop portal) look for it: its name, its place and size in logical
// pixels, and its size in Qt's device pixels, the size of its frozen picture.
struct EcranVise {
    QString nom;     // QScreen::name()
    QRect geometrie; // logical pixels of the desktop
    QSize pixels;    // Qt's device pixels; empty: the source's own
};
using EcransVises = std::vector<EcranVise>;

// Every screen of QGuiApplication::screens(), in Qt's order.
EcransVises ecransDeQt();
