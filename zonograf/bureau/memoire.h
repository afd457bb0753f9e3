// How the capture program's memory goes back to the system between captures.
// A grab makes images of the whole screen (8 MB at 1920 × 1080, 33 MB at
// 3840 × 2160), in whichever thread reads them (the X server's replies are
// read by Qt's own thread); the C library's allocator would keep what they
// took for later needs, each thread's arena apart, and a hidden window keeps
// its copy of what it showed (its backing store: on Wayland several buffers
// of its size), so that a long day of captures would stay resident.
#pragma once

#include <functional>

class QWidget;

// Large blocks (1 MB and more) are taken from the system and given back as
// soon as they are freed, whatever was freed before: to be called once at
// start.
void grandsBlocsHorsDuTas();

// Gives back to the system the free memory the allocator keeps in its
// arenas.
void rendreMemoireLibre();

// Once the window is hidden (and the event that hid it is over), its
// platform window and backing store go, and the free memory is given back;
// Qt makes them again when the window is shown. With `quand`, only when it
// says so at that time.
void libererAuMasquage(QWidget* fenetre, std::function<bool()> quand = {});
