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

// Keeps a window just shown full screen and "above" (Qt's
// WindowStaysOnTopHint) above the others under xfwm4, which keeps a
// full-screen window in its full-screen layer only while it has the
// keyboard, and otherwise in the layer the window had when it went full
// screen: mapped both full screen and above, it went full screen from the
// normal layer, and a window that opens and takes the keyboard covers it.
// The window is asked out of both states, then above, then full screen
// again (on the monitor it covers). Nothing elsewhere.
void garderAuDessusX11(QWidget* fenetre);

// Asks the window manager to make a shown window the active one (raised,
// with the keyboard) at once, on the user's behalf: the user has just
// closed one of the program's dialogs, or asked for the window. Qt's own
// request carries the time of the program's last event, which a window
// manager that has given the keyboard to another window since refuses
// (xfwm4, when a dialog closes, gives it to the topmost window that shows in
// the taskbar: never to the program's, which stay out of it); sent as well,
// it would be taken first and spoil this one (xfwm4 then takes the window
// for one being given the keyboard already). False outside X11: nothing
// asked, Qt's request is the way there.
bool premierPlanX11(QWidget* fenetre);

// Whether the X server gives the keyboard to the window now; false outside
// X11.
bool aLeClavierX11(QWidget* fenetre);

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
