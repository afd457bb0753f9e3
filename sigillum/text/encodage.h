// The encodings of plain-text files: a byte-order mark names its encoding;
// without one a file is UTF-8 when it is valid UTF-8, else Windows-1252. And
// the codes of such a file's text for the cipher, worked out a piece at a
// time, so that no file needs to be held whole.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace encodage {

enum class Encodage { utf8, utf16le, utf16be, utf32le, utf32be, cp1252 };

// The encoding named by a byte-order mark at the start of debut, and the
// mark's length; none without a mark. Given at least 4 bytes when the file
// has them (UTF-32's marks begin as UTF-16's).
struct Marque {
    Encodage encodage;
    int longueur;
};
std::optional<Marque> marque(QByteArrayView debut);

// Whether the bytes are valid UTF-8 (no overlong form, no surrogate, nothing
// past U+10FFFF), as Qt's decoder has it.
bool valideUtf8(QByteArrayView octets);

// How many bytes the bytes begin with that are ASCII; quick.
qsizetype debutAscii(QByteArrayView octets);

// The encoding of a whole file and the length of its mark (0 without one).
Marque choisir(QByteArrayView fichier);

// How many bytes at the end of morceau begin a character that is not whole
// yet (at most 3): they wait for the next piece.
qsizetype incomplet(QByteArrayView morceau, Encodage e);

// Appends the text of whole characters to texte: U+FFFD for each invalid
// UTF-8 sequence, unpaired UTF-16 surrogate or UTF-32 value outside Unicode,
// and, at the end of a file, for a character cut short. A U+FEFF in the text
// stays (the mark is for the caller to skip).
void decoder(QByteArrayView octets, Encodage e, QString& texte);

// The UTF-8 of Windows-1252 bytes, appended to utf8 (each byte one character).
void cp1252VersUtf8(QByteArrayView octets, QByteArray& utf8);

// Whether bytes given a piece at a time are valid UTF-8 as a whole.
class ValidationUtf8 {
public:
    // False once the bytes given so far cannot begin valid UTF-8.
    bool ajouter(QByteArrayView morceau);
    // Whether the bytes given are valid UTF-8; with coupeAdmise, a character
    // cut short at their very end is admitted.
    bool valide(bool coupeAdmise = false) const { return ok && (coupeAdmise || reste.isEmpty()); }
    // How many bytes at the end begin a character cut short.
    qsizetype coupe() const { return reste.size(); }

private:
    QByteArray reste;
    bool ok = true;
};

// The codes of a plain-text file's text: what panetext::versCodes gives for
// the text that the input pane holds once the file is read (each CR LF, CR
// or LF and each line or paragraph separator a CR LF; control characters but
// the tab dropped), given the file a piece at a time after its mark.
class CodesDeTexte {
public:
    explicit CodesDeTexte(Encodage e) : enc(e) {}

    // The encoding of the pieces from now on, once a piece has ended on a
    // whole character (ASCII reads alike in UTF-8 and Windows-1252);
    // valide: the rest is known to be valid UTF-8.
    void changer(Encodage e, bool valide = false) {
        enc = e;
        utf8Sur = valide;
    }

    // Appends the codes of the piece to codes. A character cut at the end of
    // the piece is completed by the next one.
    void convertir(QByteArrayView morceau, QByteArray& codes);
    // The end of the file: a character left cut short.
    void finir(QByteArray& codes);

private:
    void convertirEntiers(QByteArrayView octets, QByteArray& codes);
    void parLeTexte(QByteArrayView octets, QByteArray& codes);

    Encodage enc;
    bool utf8Sur = false; // valid UTF-8, without a check
    QByteArray reste;     // the start of a character cut at the end of a piece
    bool apresCR = false; // the last character was a CR: an LF next is its pair
    QString texte;        // scratch space
    QString lignes;       // scratch space
};

} // namespace encodage
