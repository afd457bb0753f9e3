// Windows-1252: the single-byte code page of passwords and of old plain-text
// and RTF files.
#pragma once

#include <cstdint>

namespace cp1252 {

// The character of a byte. The five bytes that Windows-1252 leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 controls of the same value, as
// Windows does, so that no byte is ever lost.
char32_t versUnicode(unsigned char code);

// The byte of a character, or -1 when the character has none.
int versCode(char32_t c);

} // namespace cp1252
