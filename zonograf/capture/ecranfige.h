// The overlay TForm2: a borderless window over the whole primary screen that
// shows a still image of it, at 1 : 1 device pixels. It serves the zone
// selection (press, drag, release) and the quit overlay with its panel Ppop.
#pragma once

#include "controles.h"

#include <QRegion>
#include <QVector>

class Programme;

// The still image, with the rubber bands drawn on it. A band is drawn by
// inverting its outline; drawing the same band again restores the pixels, as
// an inverting pen does. Coordinates are device pixels.
class TImageFigee : public QWidget {
    Q_OBJECT
public:
    explicit TImageFigee(QWidget* parent);
    void SetPicture(const QImage& image);
    const QImage& Picture() const { return fImage; }
    // Draws (or, drawn a second time, erases) the band from a to b; the
    // screen follows at the next Repeindre().
    void DessinerBande(const QPoint& a, const QPoint& b);
    // Repaints what the bands changed, and nothing else.
    void Repeindre();
    int BandesTracees() const { return int(fBandes.size()); }
    // A pointer position in device pixels.
    QPoint pixel(const QPointF& position) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRegion regionLogique(const QVector<QRect>& pixels) const;

    QImage fImage;
    QVector<QVector<QRect>> fBandes; // outlines currently inverted
    QRegion fARepeindre;             // logical coordinates
};

class TForm2 : public QWidget {
    Q_OBJECT
public:
    explicit TForm2(Programme& programme);

    TImageFigee* Image1;
    TPanel* Ppop;

    // "Capture", once the screen is grabbed: the overlay waits for a press.
    void montrerSelection(const QImage& ecran);
    // The quit overlay: the screen grabbed, the panel at the pointer.
    void ouvrirQuitter();
    // Coordinates in device pixels of the overlay (the primary screen's).
    void Image1MouseDown(int x, int y);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);
    void PpopClick();
    // Closes the quit overlay over an ended selection (the main window keeps
    // the zone); nothing otherwise.
    void masquerQuitter();
    // The quit overlay is shown (rather than a selection).
    bool modeQuitter() const { return fQuitter; }

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void montrer(const QImage& ecran);
    void masquer();
    void finSelection();
    QImage aLEcran(QImage zone) const;
    QPoint borne(const QPoint& p) const;

    Programme& programme;
    bool fQuitter = false;
};
