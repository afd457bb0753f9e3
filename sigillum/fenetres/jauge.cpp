/*
 * Draws the main window's gauge and feeds it from a cipher run. BarreJauge paints its value as a
 * filled bar with its percentage, using largeurRemplie for the bar's pixel width.
 * JaugeProgression, passed to the cipher as its observer, turns each step into a percentage for
 * the window and hands the valid-header event to an optional callback.
 */
#include "jauge.h"

#include "fenetreprincipale.h"

#include <QPainter>

BarreJauge::BarreJauge(QWidget* parent) : QProgressBar(parent) {
    setRange(0, 100);
    setValue(0);
    setTextVisible(true);
    setFormat(QStringLiteral("%p%"));
    setAlignment(Qt::AlignCenter);
}

int largeurRemplie(int largeur, int valeur, int minimum, int maximum) {
    if (maximum <= minimum || largeur <= 0)
        return 0;
    // The value is clamped to the range and the product is taken in 64 bits, so fait × largeur
    // cannot overflow. For example, width 200 and value 30 in 0..100 give 30 × 200 / 100 = 60
    // pixels.
    const qint64 fait = qBound(minimum, valeur, maximum) - qint64(minimum);
    return int(fait * largeur / (qint64(maximum) - minimum));
}

void BarreJauge::paintEvent(QPaintEvent*) {
    QPainter peintre(this);
    peintre.setPen(Qt::black);
    peintre.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect interieur = rect().adjusted(1, 1, -1, -1);
    const QRect rempli(interieur.topLeft(),
                       QSize(largeurRemplie(interieur.width(), value(), minimum(), maximum()),
                             interieur.height()));
    peintre.fillRect(interieur, Qt::white);
    peintre.fillRect(rempli, QColor(0, 0, 128));
    // The text twice, each clipped to one part, in the colour that reads on it.
    const QString texte = text();
    peintre.setClipRegion(QRegion(interieur).subtracted(rempli));
    peintre.drawText(interieur, Qt::AlignCenter, texte);
    peintre.setClipRect(rempli);
    peintre.setPen(Qt::white);
    peintre.drawText(interieur, Qt::AlignCenter, texte);
}

JaugeProgression::JaugeProgression(TForm1& fenetre, Mode mode, std::function<void()> surEntete)
    : fenetre(fenetre), mode(mode), surEntete(std::move(surEntete)) {}

void JaugeProgression::progression(std::size_t i, std::size_t n) {
    // Encryption step 3 of 4 shows 75, while decryption triplet 1 of 4 shows 0.
    const std::size_t pas = mode == Mode::Cryptage ? i : i - 1;
    fenetre.progression(static_cast<int>(pas * 100 / n));
}

void JaugeProgression::entetevalide() {
    if (surEntete)
        surEntete();
}
