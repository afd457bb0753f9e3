// One of the program's windows brought to the front with the keyboard.
#pragma once

class QWidget;

// Raises a shown window and gives it the keyboard. On X11 it is asked once
// the running handler is over (a dialog that it closed is gone by then),
// and asked again should the keyboard be elsewhere in the second after (the
// window manager finishing with a window the program has just closed:
// xfwm4 at times hands the keyboard on only then), unless a dialog of the
// program has opened meanwhile.
void ramenerAuPremierPlan(QWidget* fenetre);
