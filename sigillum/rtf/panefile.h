// The content of a pane file: RTF, or plain text for any other file.
#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace panefile {

// Replaces the document's content with the file's: read as RTF when it starts
// with "{\rtf", else as plain text (in the encoding that its byte-order mark
// names, UTF-8 or UTF-16 or UTF-32, the mark dropped; without one, UTF-8 when
// valid, else Windows-1252; CR LF, LF and CR each end a line; other control
// characters but the tab dropped). Lines too long for one block are held in pieces (morceaux.h).
// Returns false and a French message in erreur when the file cannot be read; the
// document is then left as it was.
bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur = nullptr);

// How reading a file by its name ended.
enum class Lecture {
    reussie,
    impossibleOuvrir, // missing, a folder, not a regular file, not readable
    tropVolumineux,   // more than tailleMax bytes
    erreurChargement  // a read error, unreadable content, memory short
};

// The largest file read, in bytes.
constexpr qint64 tailleMax = qint64(1) << 30;

// Reads the file named nom into doc, as lire reads its bytes. Only a regular
// file is opened, and without waiting: a named pipe, socket or device, or a
// file of /proc or /sys, is refused at once (impossibleOuvrir). At most
// tailleMax bytes are read, whatever size the system reports; a longer file
// is refused (tropVolumineux); a failed read, an RTF file that cannot be
// read, and a lack of memory on the way are erreurChargement (no exception
// leaves the function). Meant for a document that nothing shows yet: after a failure its
// content is unspecified.
// When enRtf is given, it tells whether the file read was RTF.
Lecture lireFichier(const QString& nom, QTextDocument& doc, bool* enRtf = nullptr);

// The bytes of the file named nom, read as lireFichier reads them
// (impossibleOuvrir, tropVolumineux, erreurChargement), for a reader of its own.
Lecture lireOctets(const QString& nom, QByteArray& donnees);

// Opens the file named nom as lireFichier does, without reading it: only a
// regular file, at most tailleMax bytes long (impossibleOuvrir,
// tropVolumineux). On success descripteur is its open descriptor, which the
// caller closes, and taille the size the system reports.
Lecture ouvrir(const QString& nom, int& descripteur, qint64& taille);

// The sentence that gives the bound of a reading, "Sigillum lit au plus 1 Gio",
// for the messages of a text too long.
QString limiteTaille();

// The French message of a failed reading of the file named nom:
// "Impossible d'ouvrir le fichier NOM", "Le fichier NOM est trop volumineux :
// Sigillum lit au plus 1 Gio" or "Erreur au chargement du flux".
QString message(Lecture lecture, const QString& nom);

// The text that lire puts into the document for a file which is not RTF, as
// one string with '\n' at each line break (where lire cuts a long line into
// pieces or joins lines with line separators, the codes are the same).
QString texteBrut(const QByteArray& donnees);

// The cipher's codes of that text (panetext::versCodes of texteBrut), worked
// out on the bytes themselves when they are valid UTF-8.
QByteArray codesTexteBrut(const QByteArray& donnees);

} // namespace panefile
