// The values the capture program's windows share: the capture state with the
// zone, and the print settings. They live as long as the program.
#pragma once

// No position: the band's corner before one is drawn, the pointer before it
// has moved since the press.
constexpr int Sentinelle = 10000;

struct EtatCapture {
    int etat = 0; // 0 idle, 1 armed, 2 dragging, 3 selection ended
    int xdebut = 0, ydebut = 0;
    int xfin = 0, yfin = 0;
    int xprec = 0, yprec = 0;
    int xcour = 0, ycour = 0;
    int gauche = 0, haut = 0;
    // The screen of the press (its window's index in the frozen screen): the
    // coordinates above are device pixels of that screen.
    int ecran = 0;

    // "Capture": a new selection waits for its press.
    void armer() {
        etat = 1;
        xdebut = ydebut = xfin = yfin = 0;
        xprec = yprec = xcour = ycour = Sentinelle;
        ecran = 0;
    }
    bool bandeTracee() const { return xprec != Sentinelle && yprec != Sentinelle; }
    bool pointeurVu() const { return xcour != Sentinelle && ycour != Sentinelle; }
    // The zone is taken only when the pointer moved after the press and its
    // last seen position differs from the press point in x and in y.
    bool zoneAPrendre() const { return pointeurVu() && xcour != xdebut && ycour != ydebut; }
};

struct ReglagesImpression {
    int margegauche = 0;       // millimetres
    int margehaute = 0;        // millimetres
    double agrandissement = 0; // factor: the percent divided by 100
};
