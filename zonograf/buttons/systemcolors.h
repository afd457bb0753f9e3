// The system colours a button is drawn with, taken from a Qt palette.
//
// The original platform draws buttons with fixed system colours; here they come
// from palette roles, so that the buttons follow the application's palette:
//   button face          QPalette::Button      (default face colour)
//   3-D light            QPalette::Midlight    (outer light line of a raised edge)
//   button highlight     QPalette::Light       (inner light line; disabled glyph's light)
//   button shadow        QPalette::Dark        (inner dark line; pressed frame;
//                                               disabled glyph's dark)
//   3-D dark shadow      QPalette::Shadow      (outer dark line of a raised edge)
//   window frame         QPalette::WindowText  (outer frame of an active button)
//   button text          QPalette::ButtonText  (the caption's font colour)
#pragma once

#include <QColor>
#include <QPalette>

namespace buttons {

struct TSystemColors {
    QColor BtnFace;
    QColor Light3D;
    QColor BtnHighlight;
    QColor BtnShadow;
    QColor DkShadow3D;
    QColor WindowFrame;
    QColor BtnText;

    static TSystemColors From(const QPalette& p) {
        const auto c = [&p](QPalette::ColorRole role) { return p.color(QPalette::Active, role); };
        return {c(QPalette::Button),    c(QPalette::Midlight), c(QPalette::Light),
                c(QPalette::Dark),      c(QPalette::Shadow),   c(QPalette::WindowText),
                c(QPalette::ButtonText)};
    }
    // The colours of the application's palette.
    static TSystemColors Application();
};

} // namespace buttons
