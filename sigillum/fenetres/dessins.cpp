#include "dessins.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace dessins {
namespace {

QPixmap transparent(int w, int h) {
    QPixmap pm(w, h);
    pm.fill(Qt::transparent);
    return pm;
}

// A red wax seal with an engraved "S", filling a square of side c.
void sceau(QPainter& g, QRectF c) {
    g.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = c.center();
    const qreal r = c.width() / 2;
    QPainterPath bord;
    for (int i = 0; i <= 24; ++i) {
        const qreal a = i * M_PI / 12;
        const qreal rr = (i % 2) ? r * 0.92 : r;
        const QPointF pt = centre + QPointF(std::cos(a) * rr, std::sin(a) * rr);
        i == 0 ? bord.moveTo(pt) : bord.lineTo(pt);
    }
    QRadialGradient cire(centre - QPointF(r / 3, r / 3), r * 1.4);
    cire.setColorAt(0, QColor(230, 60, 50));
    cire.setColorAt(1, QColor(120, 10, 15));
    g.setPen(QPen(QColor(90, 0, 0), std::max<qreal>(1, r / 16)));
    g.setBrush(cire);
    g.drawPath(bord);
    g.setPen(QPen(QColor(250, 150, 140, 160), std::max<qreal>(1, r / 14)));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(centre, r * 0.66, r * 0.66);
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setPixelSize(int(r * 1.1));
    g.setFont(f);
    g.setPen(QColor(255, 215, 200));
    g.drawText(c, Qt::AlignCenter, QStringLiteral("S"));
}

void page(QPainter& g, QRectF r) {
    g.setPen(QColor(60, 60, 60));
    g.setBrush(Qt::white);
    g.drawRect(r);
    g.setPen(QColor(120, 120, 160));
    for (qreal y = r.top() + 3; y < r.bottom() - 1; y += 2)
        g.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
}

void copier(QPainter& g) {
    page(g, QRectF(1.5, 1.5, 8, 10));
    page(g, QRectF(6.5, 4.5, 8, 10));
}

void couper(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(90, 90, 100), 1.4));
    g.drawLine(QPointF(5, 1), QPointF(10.5, 10));
    g.drawLine(QPointF(11, 1), QPointF(5.5, 10));
    g.setPen(QPen(QColor(30, 30, 160), 1.4));
    g.setBrush(Qt::NoBrush);
    g.drawEllipse(QPointF(4.5, 12.5), 2.5, 2.5);
    g.drawEllipse(QPointF(11.5, 12.5), 2.5, 2.5);
}

void supprimer(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(200, 20, 20), 2.6, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
    g.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
}

void coller(QPainter& g) {
    g.setPen(QColor(80, 50, 20));
    g.setBrush(QColor(190, 140, 80));
    g.drawRect(QRectF(1.5, 2.5, 10, 12));
    g.setBrush(QColor(150, 150, 150));
    g.drawRect(QRectF(4.5, 1.5, 4, 2));
    page(g, QRectF(6.5, 6.5, 8, 8));
}

void defaire(QPainter& g) {
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(20, 90, 170), 2, Qt::SolidLine, Qt::RoundCap));
    g.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(4, 7);
    arc.cubicTo(7, 3, 14, 4, 13, 10);
    arc.cubicTo(12.5, 12.5, 10, 13.5, 8, 13.5);
    g.drawPath(arc);
    g.setPen(Qt::NoPen);
    g.setBrush(QColor(20, 90, 170));
    g.drawPolygon(QPolygonF({QPointF(1, 8.5), QPointF(5.5, 2.5), QPointF(7.5, 9)}));
}

} // namespace

void dessinerSceau(QPainter& g, QRectF carre) {
    sceau(g, carre);
}

QPixmap imageProgramme() {
    QPixmap pm = transparent(32, 32);
    QPainter g(&pm);
    sceau(g, QRectF(1, 1, 30, 30));
    return pm;
}

QIcon iconeProgramme() {
    QIcon icone;
    for (int c : {16, 32, 48}) {
        QPixmap pm = transparent(c, c);
        QPainter g(&pm);
        sceau(g, QRectF(0.5, 0.5, c - 1, c - 1));
        g.end();
        icone.addPixmap(pm);
    }
    return icone;
}

QPixmap logo() {
    QPixmap pm(252, 54);
    QPainter g(&pm);
    QLinearGradient fond(0, 0, 0, 54);
    fond.setColorAt(0, QColor(250, 244, 225));
    fond.setColorAt(1, QColor(222, 205, 165));
    g.fillRect(pm.rect(), fond);
    g.setPen(QColor(140, 110, 60));
    g.drawRect(0, 0, 251, 53);
    sceau(g, QRectF(6, 4, 46, 46));
    QFont f(QStringLiteral("DejaVu Serif"));
    f.setBold(true);
    f.setPixelSize(30);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 2);
    g.setFont(f);
    g.setPen(QColor(110, 20, 20));
    g.drawText(QRect(60, 2, 188, 36), Qt::AlignCenter, QStringLiteral("SIGILLUM"));
    QFont s(QStringLiteral("DejaVu Sans"));
    s.setPixelSize(11);
    s.setItalic(true);
    g.setFont(s);
    g.setPen(QColor(80, 60, 30));
    g.drawText(QRect(60, 36, 188, 15), Qt::AlignCenter, QStringLiteral("cryptage de textes"));
    return pm;
}

QPixmap imageEdition(Edition e) {
    QPixmap pm = transparent(16, 16);
    QPainter g(&pm);
    switch (e) {
    case Edition::Copier:
        copier(g);
        break;
    case Edition::Couper:
        couper(g);
        break;
    case Edition::Supprimer:
        supprimer(g);
        break;
    case Edition::Coller:
        coller(g);
        break;
    case Edition::Defaire:
        defaire(g);
        break;
    }
    return pm;
}

} // namespace dessins
