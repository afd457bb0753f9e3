/*
 * Turns the design sizes recorded by Conception into real ones for an Echelle: fonts from a design
 * height, rectangles and places through scaleRect. appliquer skips controls already deleted, since
 * their QPointer is null.
 */
#include "echelle.h"

#include <QLabel>
#include <QWidget>

QFont Echelle::police(int hauteur, bool gras, bool plancher) const {
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                   QStringLiteral("DejaVu Sans")});
    // The design height becomes points, scaled by m / d, with a floor only when plancher is set;
    // qMax keeps at least one pixel.
    const int points =
        scaleFontPoints(pointsFromHeight(hauteur), m, d, plancher ? MinimumFontPoints : 0);
    f.setPixelSize(qMax(1, pixelsFromPoints(points)));
    f.setBold(gras);
    return f;
}

void couleurTexte(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    // All three text roles, so labels, edits and buttons alike take the colour.
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(role, c);
    w->setPalette(p);
}

void couleurFond(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    p.setColor(QPalette::Window, c);
    p.setColor(QPalette::Base, c);
    w->setPalette(p);
    // Without autoFillBackground the Window colour would not be painted behind the widget.
    w->setAutoFillBackground(true);
}

void Conception::appliquer(const Echelle& e) const {
    for (const Police& p : polices)
        if (p.w) {
            p.w->setFont(e.police(p.hauteur, p.gras, p.plancher));
            // Only labels are resized here; other controls take their size from the rectangles
            // below.
            if (auto* etiquette = qobject_cast<QLabel*>(p.w.data()))
                etiquette->adjustSize();
        }
    for (const Rect& r : rects)
        if (r.w) {
            // A place-only entry scales just its corner, the 1×1 rectangle's top-left, keeping the
            // size its font gave it.
            if (r.placeSeule)
                r.w->move(e.rect(QRect(r.r.topLeft(), QSize(1, 1))).topLeft());
            else
                r.w->setGeometry(e.rect(r.r));
        }
}
