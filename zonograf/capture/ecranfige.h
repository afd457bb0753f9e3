// The overlay TForm2, the frozen screen: one borderless window over each
// screen (each titled "Form2") showing that screen's still picture at 1 : 1
// device pixels. It serves the zone selection (press on any screen, drag,
// release) and the quit overlay with its panel Ppop.
#pragma once

#include "capteur.h"
#include "controles.h"

#include <QPointer>
#include <QRegion>
#include <QScreen>
#include <QTimer>
#include <QVector>

#include <optional>

class Programme;
class TForm2;

// The still image, with the rubber bands drawn on it. A band is drawn in the
// colour that contrasts with each pixel under it; drawing the same band
// again gives the pixels back, as an inverting pen does. Coordinates are
// device pixels.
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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRegion regionLogique(const QVector<QRect>& pixels) const;

    QImage fImage;
    QVector<QVector<QRect>> fBandes; // outlines currently drawn
    QRegion fARepeindre;             // logical coordinates
};

// The overlay's window over one screen: its still picture in Image1.
class TVoletEcran : public QWidget {
    Q_OBJECT
public:
    TVoletEcran(TForm2& form, QScreen* ecran);

    TImageFigee* Image1;

    QScreen* ecran() const { return fEcran; }
    // The picture of the screen; the window over the whole screen, not yet
    // shown.
    void couvrir(const QImage& image);
    // What showing the window will need, made beforehand.
    void preparerSurface();
    // A pointer event's position in device pixels of this window's screen,
    // from the event's own position.
    QPoint pixel(const QMouseEvent& event) const;

protected:
    bool eventFilter(QObject* objet, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    TForm2& form;
    QPointer<QScreen> fEcran;
};

class TForm2 : public QObject {
    Q_OBJECT
public:
    explicit TForm2(Programme& programme);
    ~TForm2() override;

    // The quit panel: in the window of the pointer's screen while the quit
    // overlay is shown, hidden otherwise.
    TPanel* Ppop;

    // Makes the windows for the screens there are, not shown, before a grab
    // (during "Capture"'s pause): the frozen screen then only waits for its
    // pictures.
    void preparer();
    // "Capture", once the screens are grabbed: the overlay waits for a press.
    void montrerSelection(const ImagesEcrans& ecrans);
    // The grab failed: the windows made ready go.
    void renoncer();
    // The quit overlay: the screens grabbed, the panel at the pointer.
    void ouvrirQuitter();
    // A press at x, y in device pixels of the window `ecran` (its index
    // among the windows); moves and the release in device pixels of the
    // press's screen.
    void Image1MouseDown(int x, int y, int ecran = 0);
    void Image1MouseMove(int x, int y);
    void Image1MouseUp(int x, int y);
    void PpopClick();
    // A key on any of the windows (they all have it while shown).
    void FormKeyDown(QKeyEvent* event);
    // Closes the quit overlay over an ended selection (the main window keeps
    // the zone); nothing otherwise.
    void masquerQuitter();
    // The quit overlay is shown (rather than a selection).
    bool modeQuitter() const { return fQuitter; }

    // Whether the frozen screen is shown.
    bool isVisible() const;
    // The overlay's windows, one a screen, while it is shown (or made ready).
    int nombreDeVolets() const { return int(fVolets.size()); }
    TVoletEcran* volet(int i) const { return fVolets.value(i); }
    int indexDuVolet(const TVoletEcran* v) const;
    // The window of the press's screen while a selection is made.
    TVoletEcran* voletDeLAppui() const;
    Qt::CursorShape curseur() const { return fCurseur; }

private:
    void etablir(const ImagesEcrans& ecrans);
    void afficher(TVoletEcran* actif);
    void montrerVolet(TVoletEcran* v);
    void masquer();
    void effacerAnciens();
    void finSelection();
    void quitter();
    void prendreClavier(TVoletEcran* v);
    void changerCurseur(Qt::CursorShape forme);
    TVoletEcran* voletAuPoint(const QPoint& p) const;
    QPoint borne(const QPoint& p) const;

    Programme& programme;
    QVector<TVoletEcran*> fVolets;
    QVector<TVoletEcran*> fAnciens; // hidden, to be deleted
    bool fQuitter = false;
    Qt::CursorShape fCurseur = Qt::CrossCursor;
    QPointer<TVoletEcran> fClavier; // the window that has the keyboard
    QTimer fEssaisClavier;          // until the X server grants it
    int fEssais = 0;
};
