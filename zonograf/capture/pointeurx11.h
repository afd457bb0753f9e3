// The pointer's position as the X server's own events give it. At a scale
// other than 1 Qt divides an event's position by the scale and rounds it to
// whole logical pixels, which loses the device pixel; the events are noted
// here as Qt reads them, and a mouse event of Qt is matched with the X event
// it was made from. The X headers stay in pointeurx11.cpp.
#pragma once

#include <QPoint>

#include <functional>
#include <optional>

class QMouseEvent;

// Starts (or stops) noting the X server's pointer events; nothing outside
// X11. Noting costs a few comparisons an event; it runs while the frozen
// screen is shown.
void suivrePointeurX11(bool suivre);

// The position on the X screen, in device pixels, of the X event Qt made
// `event` from: the first one noted of the same kind and time that
// `convient` accepts (several events can share a millisecond); none when
// there is none (not on X11, or an event made by a program).
std::optional<QPoint> positionX11(const QMouseEvent& event,
                                  const std::function<bool(const QPoint&)>& convient);
