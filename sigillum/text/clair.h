// The text of deciphered codes. A text is enciphered as its UTF-8; older
// copies of the program enciphered it as Windows-1252. A damaged ciphertext
// garbles the codes where the damage lies (a changed digit, swapped
// triplets), or from there to the end (digits cut out or lost), and leaves
// the rest as it was. So the encoding is decided on the evidence of the
// whole text, not on its worst byte:
// - UTF-8 when the codes are valid UTF-8, when the first code outside ASCII
//   begins a whole UTF-8 sequence (a Windows-1252 text has an accented
//   letter there, followed by a letter or a space), or when whole sequences
//   outnumber the codes that belong to none;
// - Windows-1252 otherwise, where every code is a character.
// Read as UTF-8, each code that belongs to no whole sequence is unreadable
// and becomes U+FFFD, one a code, and the rest reads as it was written.
#pragma once

#include "encodage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace clair {

// The length of the whole UTF-8 sequence (2 to 4) that begins at p, before
// fin: 0 when the code at p cannot begin one, -1 when the codes end before
// the sequence could be known whole. p points at a code from 0x80 on.
int sequenceUtf8(const unsigned char* p, const unsigned char* fin);

// Decides the encoding of codes given a piece at a time.
class Choix {
public:
    void ajouter(QByteArrayView codes);
    // UTF-8 as soon as the first code outside ASCII begins a whole
    // sequence; none while the codes are ASCII so far, or once that code
    // begins none (then only the end of the text decides).
    std::optional<encodage::Encodage> decide() const;
    // The encoding of the whole text. entier: the codes given are the whole
    // text; otherwise they stop at a fault, and a sequence cut short at
    // their end is left out of the evidence.
    encodage::Encodage finir(bool entier);

private:
    void compter(const unsigned char* p, const unsigned char* fin);

    enum class Premier { aucun, valide, isole };
    Premier premier = Premier::aucun;
    qint64 sequences = 0; // whole sequences outside ASCII
    qint64 isoles = 0;    // codes outside ASCII that belong to none
    QByteArray reste;     // the start of a sequence cut at the end of a piece
};

// Deciphered codes into text in UTF-8 with LF line ends (CR LF, a lone CR
// and a lone LF each end a line), a piece at a time, in the encoding chosen.
// In UTF-8 a leading byte-order mark is dropped.
class Decodeur {
public:
    // The encoding of the codes given from now on; ASCII reads alike in
    // both, so it may change after ASCII codes only.
    void changer(encodage::Encodage e) { enc = e; }
    // Appends the text of the codes to texte; a sequence cut at the end of
    // the piece waits for the next one.
    void convertir(QByteArrayView codes, QByteArray& texte);
    // The end. entier: the codes given are the whole text, and a sequence
    // cut short at their end is unreadable; otherwise it is left out.
    void finir(bool entier, QByteArray& texte);

    // The codes that were unreadable, and the line (from 1) of the first.
    qint64 illisibles() const { return nIllisibles; }
    qint64 ligneIllisible() const { return premiereLigne; }

private:
    void entiers(QByteArrayView codes, QByteArray& texte);
    void lignes(const char* debut, const char* fin);
    void illisible(QByteArray& texte);

    encodage::Encodage enc = encodage::Encodage::utf8;
    bool debut = true;    // nothing converted yet
    bool apresCR = false; // the last code was a CR: an LF next is its pair
    QByteArray reste;
    QByteArray tampon;
    qint64 nIllisibles = 0;
    qint64 ligne = 1; // of the text written so far, while nothing was unreadable
    qint64 premiereLigne = 0;
};

// The whole text of deciphered codes, as the result pane shows it ('\n' at
// each line break), with its unreadable codes told.
struct Texte {
    QString texte;
    qint64 illisibles = 0;
    qint64 ligne = 0; // of the first unreadable code, from 1
};
Texte lire(QByteArrayView codes);

} // namespace clair
