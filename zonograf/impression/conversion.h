// Whole numbers typed by the user.
#pragma once

#include <QString>

#include <optional>

// The text as a 32-bit integer: leading blanks, an optional sign, then
// decimal digits only; none for any other text or a number out of range.
std::optional<int> StrToInt(const QString& texte);
// The error box's message for a text that is not a whole number.
QString pasUnEntier(const QString& texte);
