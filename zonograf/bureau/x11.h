// What the desktop side asks of the X server directly: the pointer, the
// windows' states, the notification area. The X headers stay in x11.cpp.
#pragma once

#include <functional>

class QObject;
class QWidget;
struct xcb_connection_t;

// Qt's connection to the X server; null outside X11.
xcb_connection_t* connexionX11();

// The pointer's position on the X screen in device pixels; false outside X11.
bool pointeurX11(int& x, int& y);

// Puts a window in the taskbar and the pager, or keeps it out of them, before
// it is mapped (from its show event) or while it is shown. On Wayland, in
// Plasma's taskbar (plasma.h); nothing elsewhere.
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

// Calls `rappel` from the event loop whenever the owner of that selection
// changes (a notification area comes or goes), as the X server tells it
// (XFixes): nothing is asked meanwhile. For as long as `contexte` lives;
// nothing outside X11 or without XFixes.
void suivreZoneDeNotificationX11(QObject* contexte, std::function<void()> rappel);
