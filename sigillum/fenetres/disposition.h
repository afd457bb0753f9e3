// Where the two frames and panes of the main window go for a window size.
#pragma once

#include <QRect>

struct DispositionPanes {
    QRect GroupBox1;
    QRect GroupBox3;
    QRect Saisie;
    QRect Resultat;
};

// w, h: the window's outer size (frame, title bar and menu bar included).
// disposition: true for stacked panes, false for side by side.
DispositionPanes disposerPanes(int w, int h, bool disposition);
