// What the capture program asks of the X server directly. The X headers stay
// in x11.cpp.
#pragma once

#include <memory>

class CapteurEcran;
class QWidget;

// How the X server hands the pixels over: through the connection, or through
// a shared memory segment (faster only for very large screens); Auto chooses
// by the screen's size.
enum class VoieX11 { Auto, Connexion, Partage };
// The X server's grab of the primary screen; none when the application does
// not run on X11.
std::unique_ptr<CapteurEcran> creerCapteurX11(VoieX11 voie = VoieX11::Auto);

// The pointer's position on the X screen in device pixels; false outside X11.
bool pointeurX11(int& x, int& y);

// Puts a window in the taskbar and the pager, or keeps it out of them, before
// it is mapped (from its show event) or while it is shown. Nothing outside X11.
void barreDesTaches(QWidget* fenetre, bool presente);

// Maps a window as a normal one, not minimised. Once Qt has minimised a
// window itself, its initial state stays "iconic" even after the window
// manager restored it: hidden, then shown again, it would come back
// minimised. To be called before the window is mapped; nothing outside X11.
void etatInitialNormal(QWidget* fenetre);

// Whether an X notification area (XEmbed system tray) runs: the owner of
// the selection _NET_SYSTEM_TRAY_S0 (the first screen, as desktops have
// one). False outside X11.
bool zoneDeNotificationX11();
