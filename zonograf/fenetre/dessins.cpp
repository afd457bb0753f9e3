/*
 * Draws the program's two pictures in code: the 32×32 icon pixel by pixel, and the banner as a
 * text path filled and outlined with QPainter, centred on its picture.
 */
#include "dessins.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace {
const QColor BleuClair(193, 231, 255);
}

QImage iconeZonograf() {
    QImage i(32, 32, QImage::Format_RGB32);
    i.fill(BleuClair);
    // The selection: alternate black and white dashes of two pixels.
    const QRect cadre(3, 3, 21, 21);
    // k runs to width() inclusive, 22 pixels from x 3 to x 24, because the lines are drawn at left
    // + width and top + height rather than at right() and bottom().
    for (int k = 0; k <= cadre.width(); ++k) {
        // (k / 2) % 2 switches colour every two pixels: k 0 and 1 black, 2 and 3 white, 4 and 5
        // black.
        const QRgb c = (k / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
        i.setPixel(cadre.left() + k, cadre.top(), c);
        i.setPixel(cadre.left() + k, cadre.top() + cadre.height(), c);
        i.setPixel(cadre.left(), cadre.top() + k, c);
        i.setPixel(cadre.left() + cadre.width(), cadre.top() + k, c);
    }
    // The cross-hair at the lower-right corner.
    const QPoint coin(cadre.left() + cadre.width(), cadre.top() + cadre.height());
    for (int d = -5; d <= 5; ++d) {
        // The corner and its neighbours (|d| < 2) stay unset, leaving a three-pixel gap; the arms
        // reach 5 pixels out, from 19 to 29 on each axis.
        if (qAbs(d) < 2)
            continue;
        i.setPixel(coin.x() + d, coin.y(), qRgb(0, 0, 0));
        i.setPixel(coin.x(), coin.y() + d, qRgb(0, 0, 0));
    }
    return i;
}

QImage banniereZonograf() {
    QImage i(259, 42, QImage::Format_RGB32);
    i.fill(BleuClair);
    QPainter p(&i);
    p.setRenderHint(QPainter::Antialiasing);
    QFont police;
    police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    police.setPixelSize(34);
    police.setBold(true);
    police.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    QPainterPath texte;
    texte.addText(0, 0, police, QStringLiteral("ZONOGRAF"));
    const QRectF r = texte.boundingRect();
    // addText puts the baseline at y 0, so the box starts above it (negative top); subtracting
    // r.left() and r.top() moves the box's corner onto the centring offset.
    texte.translate((i.width() - r.width()) / 2 - r.left(),
                    (i.height() - r.height()) / 2 - r.top());
    p.setPen(QPen(QColor(90, 70, 0), 2));
    p.setBrush(QColor(255, 221, 0));
    p.drawPath(texte);
    return i;
}
