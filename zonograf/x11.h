// What the capture program asks of the X server directly. The X headers stay
// in x11.cpp.
#pragma once

#include <memory>

class CapteurEcran;
class QWidget;

// The X server's grab of the primary screen; none when the application does
// not run on X11.
std::unique_ptr<CapteurEcran> creerCapteurX11();

// The pointer's position on the X screen in device pixels; false outside X11.
bool pointeurX11(int& x, int& y);

// Keeps a window out of the taskbar and the pager: to be called before the
// window is mapped (from its show event); nothing outside X11.
void horsBarreDesTaches(QWidget* fenetre);
