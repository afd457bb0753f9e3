// How the text of a pane becomes the codes that the cipher works on, and back.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <limits>
#include <optional>

class QTextDocument;

namespace panetext {

// The document's text as codes: UTF-8, every line or paragraph break as
// CR LF. Nothing is lost (non-breaking spaces and tabs stay as they are).
QByteArray versCodes(const QTextDocument& document);

// The same codes for a plain text that a document would hold after
// setPlainText: '\n' and the separators the document keeps become CR LF.
QByteArray versCodes(QStringView texte);

// What versCodes gives for the text of depuisCodes(octets), computed on the
// bytes when they are valid UTF-8: each line end (CR LF, CR, LF) becomes
// CR LF; with majuscules, letters are upper-cased as majuscules does; with
// sansControles, control characters but the tab are dropped, as from a file's
// plain text. None for other bytes, and with majuscules for bytes outside
// ASCII: the road through text is then needed.
// The codes are those very bytes (shared) when nothing changes.
std::optional<QByteArray> codesDirects(const QByteArray& octets, bool majuscules,
                                       bool sansControles);

// The UTF-8 of the text of depuisCodes(codes), worked out on the bytes when
// they are valid UTF-8.
QByteArray texteUtf8(QByteArray codes);

// Codes back to text with '\n' at each line break: UTF-8 when the codes are
// valid UTF-8, Windows-1252 otherwise. CR LF, a lone CR and a lone LF each
// end a line. A leading UTF-8 byte-order mark is dropped.
QString depuisCodes(QByteArrayView codes);

// The number of characters of the document's text, each break counting as
// two (CR LF), soft line breaks included: the length of versCodes' text
// counted in characters. Exact up to borne; beyond it, a number above borne
// found in constant time (only a short text is read through).
qsizetype longueur(const QTextDocument& document,
                   qsizetype borne = std::numeric_limits<qsizetype>::max());

// The text with each character upper-cased on its own, so that the length
// stays ("ß" stays "ß", where a whole-text upper-casing would write "SS").
QString majuscules(QString texte);

// A password as Windows-1252 codes; none when a character has no code.
std::optional<QByteArray> motDePasse(const QString& texte);

// Whether a character can be typed into a password field.
bool admisDansMotDePasse(char32_t c);

} // namespace panetext
