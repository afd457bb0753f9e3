// The desktop's screens as Qt knows them, for the grabbers that read them
// from elsewhere (the compositor, the desktop portal): each screen's name,
// its place and size in logical pixels, and its size in Qt's device pixels,
// the size of its frozen picture.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

struct EcranVise {
    QString nom;     // QScreen::name()
    QRect geometrie; // logical pixels of the desktop
    QSize pixels;    // Qt's device pixels; empty: the source's own
};
using EcransVises = std::vector<EcranVise>;

// Every screen of QGuiApplication::screens(), in Qt's order.
EcransVises ecransDeQt();
