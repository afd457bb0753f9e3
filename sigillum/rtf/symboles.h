// The symbol fonts that RTF files use for bullets and signs, whose byte codes
// are not characters of any code page: Symbol (Greek letters, mathematical
// signs) and Wingdings (bullets, arrows, pictograms).
#pragma once

#include <QStringView>

#include <cstdint>

namespace rtf::detail {

enum class Symboles : std::uint8_t { Aucune, Symbol, Wingdings };

// The symbol set of a font with \fcharset2, by its name; Aucune for the
// others (decoded as Windows-1252).
Symboles symbolesDeFonte(QStringView nom);

// The Unicode character of a byte of the set (codes 0x20-0xFF; a font's
// private-use \u codes U+F020-U+F0FF are the same bytes); 0 where the set has
// no character.
char32_t caractereSymbole(Symboles jeu, unsigned char octet);

} // namespace rtf::detail
