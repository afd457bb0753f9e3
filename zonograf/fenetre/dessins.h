// The program's pictures, drawn at start: the main icon and the banner.
#pragma once

#include <QImage>

// 32 × 32: a dashed black-and-white selection rectangle with a black
// cross-hair at its lower-right corner, on light blue.
QImage iconeZonograf();
// 259 × 42: the program's name in yellow outlined capitals on the window colour.
QImage banniereZonograf();
