// What the capture program does otherwise on a Wayland desktop, where it knows
// nothing outside its own windows: the screen comes from the desktop portal
// (portail.h), and the pointer's place when the icon is right-clicked from
// the notification-area host.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

// Whether the application runs on a Wayland display.
bool surWayland();

// Starts noting where the notification-area host says the icon was
// right-clicked (the coordinates of the StatusNotifierItem's ContextMenu
// call, which Qt's tray icon does not pass on). To be called once, before
// the icon is shown; later calls do nothing.
void suivreClicsDeLIcone();

// The place of the last right click on the icon, in logical desktop
// coordinates, once: none when the host gave none (or gave 0, 0).
std::optional<QPoint> prendreClicDroitDeLIcone();

// The quit panel's top-left corner on the overlay of the screen `ecran`
// (logical coordinates): its bottom-right corner at the pointer, kept on the
// screen; centred on the screen when the pointer's place is unknown.
QPoint placePanneau(const std::optional<QPoint>& pointeur, const QRect& ecran,
                    const QSize& panneau);
