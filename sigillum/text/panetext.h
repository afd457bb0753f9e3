// How the text of a pane becomes the codes that the cipher works on, and back.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

class QTextDocument;

namespace panetext {

// The document's text as codes: UTF-8, every line or paragraph break as
// CR LF. Nothing is lost (non-breaking spaces and tabs stay as they are).
QByteArray versCodes(const QTextDocument& document);

// Codes back to text with '\n' at each line break: UTF-8 when the codes are
// valid UTF-8, Windows-1252 otherwise. CR LF, a lone CR and a lone LF each
// end a line. A leading UTF-8 byte-order mark is dropped.
QString depuisCodes(const QByteArray& codes);

// The number of characters of the document's text, each break counting as
// two (CR LF). Constant time.
qsizetype longueur(const QTextDocument& document);

// A password as Windows-1252 codes; none when a character has no code.
std::optional<QByteArray> motDePasse(const QString& texte);

// Whether a character can be typed into a password field.
bool admisDansMotDePasse(char32_t c);

} // namespace panetext
