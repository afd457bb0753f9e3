// The content of a pane file: RTF, or plain text for any other file.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace panefile {

// Replaces the document's content with the file's: read as RTF when it starts
// with "{\rtf", else as plain text (UTF-8 when valid, else Windows-1252; a
// UTF-8 byte-order mark dropped; CR LF, LF and CR each end a line; other control characters but the
// tab dropped). Returns false and a French message in erreur when the file cannot be read; the
// document is then left as it was.
bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur = nullptr);

// The text that a file which is not RTF gives, with '\n' at each line break:
// what lire puts into the document with setPlainText.
QString texteBrut(const QByteArray& donnees);

// The cipher's codes of that text (panetext::versCodes of texteBrut), worked
// out on the bytes themselves when they are all ASCII.
QByteArray codesTexteBrut(const QByteArray& donnees);

} // namespace panefile
