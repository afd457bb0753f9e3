// What the capture program asks of Plasma on Wayland, through Plasma's shell
// protocol, which KWin offers every program: whether the taskbar lists a
// window (Qt has no word for it on Wayland). Nothing elsewhere.
#pragma once

class QWidget;

// Lists the window in Plasma's taskbar, or keeps it out, once Qt has made its
// surface: from the window's show event, the surface being made just after,
// before anything is drawn on it. Nothing where the compositor offers no
// Plasma shell, or outside Wayland.
void barreDesTachesPlasma(QWidget* fenetre, bool presente);
