// A form's scaling to the screen: rectangles and fonts as designed, scaled by
// m / d (the screen's width against 800 pixels).
#pragma once

#include "geometrie.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QWidget;

struct Echelle {
    int m = 800;
    int d = 800;

    QRect rect(const QRect& r) const { return scaleRect(r, m, d); }
    QRect rect(int x, int y, int w, int h) const { return rect(QRect(x, y, w, h)); }
    // A font of the design: "Arial" or "MS Sans Serif" (both shown in
    // Liberation Sans) with a character height in pixels, scaled, and raised
    // to 7 points when `plancher` is set.
    QFont police(int hauteur, bool gras = false, bool plancher = false) const;
};

// Sets a control's text colour (its palette's WindowText, Text and ButtonText).
void couleurTexte(QWidget* w, const QColor& c);
// Sets a control's background colour and has it filled.
void couleurFond(QWidget* w, const QColor& c);
