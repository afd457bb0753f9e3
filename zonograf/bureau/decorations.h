// The frames of the program's windows on a Wayland desktop. Qt 6.4 asks its
// OpenGL integration whether it may draw frames itself before it shows the
// first window, which loads Mesa (some 50 MB resident) even for a program
// that never draws with OpenGL; on a compositor that draws the frames itself
// Qt's would never be drawn anyway.
#pragma once

#include <QString>

// Whether the compositor `affichage` (WAYLAND_DISPLAY's when empty) offers to
// draw the windows' frames (xdg-decoration); false when it cannot be reached.
bool compositeurDessineLesCadres(const QString& affichage = QString());

// On a Wayland desktop whose compositor draws the frames, tells Qt to draw
// none (QT_WAYLAND_DISABLE_WINDOWDECORATION, unless the user set it): to be
// called before the first window is shown.
void cadresDuCompositeur();
