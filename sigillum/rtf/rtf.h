// Rich Text Format for QTextDocument: a reader and a writer of our own, since
// Qt has neither.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace rtf {

// Replaces the content of the document with the text and character formats
// of an RTF file. Takes any bytes: the nesting of groups is followed with an
// explicit stack, binary data and unknown destinations are skipped, and a
// truncated file gives the text read so far. On failure (not RTF, groups
// nested too deep) the document is left as it was, the function returns false
// and, when erreur is given, stores a French message in it.
// The document is filled inside one edit block with undo disabled; it need
// not be detached, but one that no widget shows is filled fastest.
bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur = nullptr);

// The whole document as RTF 1.x: its paragraphs, tabs, line breaks and the
// character formats (font family and size, bold, italic, underline,
// strike-out, text and background colours). Every character survives: those
// outside Windows-1252 are written as \uN.
QByteArray ecrire(const QTextDocument& doc);

// Whether the bytes start as an RTF file does ("{\rtf").
bool estRtf(const QByteArray& donnees);

} // namespace rtf
