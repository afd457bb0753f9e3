// A form's scaling to the screen: rectangles and fonts as designed, scaled by
// m / d (the screen's width against 800 pixels, or less where the form would
// not fit the screen).
#pragma once

#include "geometrie.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <vector>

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

// The controls of a form as designed (their rectangles, or only their
// places for those that size themselves, and their fonts), to be scaled
// again whenever the form goes onto another screen.
class Conception {
public:
    void rect(QWidget* w, const QRect& concu) { rects.push_back({w, concu, false}); }
    void place(QWidget* w, const QPoint& concue) { rects.push_back({w, {concue, QSize()}, true}); }
    // `plancher`: raised to 7 points at least.
    void police(QWidget* w, int hauteur, bool gras = false, bool plancher = false) {
        polices.push_back({w, hauteur, gras, plancher});
    }
    // Fonts first: a label takes the size of its text in its new font.
    void appliquer(const Echelle& e) const;

private:
    struct Rect {
        QPointer<QWidget> w;
        QRect r;
        bool placeSeule;
    };
    struct Police {
        QPointer<QWidget> w;
        int hauteur;
        bool gras, plancher;
    };
    std::vector<Rect> rects;
    std::vector<Police> polices;
};

// Sets a control's text colour (its palette's WindowText, Text and ButtonText).
void couleurTexte(QWidget* w, const QColor& c);
// Sets a control's background colour and has it filled.
void couleurFond(QWidget* w, const QColor& c);
