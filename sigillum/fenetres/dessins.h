// The program's pictures, drawn in code: its icon, its logo and the five
// pictures of the editing commands.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRectF>

class QPainter;

namespace dessins {

enum class Edition { Copier = 0, Couper = 1, Supprimer = 2, Coller = 3, Defaire = 4 };

QIcon iconeProgramme();        // a wax seal, 16, 32 and 48 pixels
QPixmap imageProgramme();      // the 32 × 32 picture of the icon
QPixmap logo();                // 252 × 54
QPixmap imageEdition(Edition); // 16 × 16, transparent background

// The icon's wax seal, drawn to fill a square: any size, any paint device.
void dessinerSceau(QPainter& g, QRectF carre);

} // namespace dessins
