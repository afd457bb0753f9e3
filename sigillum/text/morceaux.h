// Long lines held in pieces. Qt lays out a block (a paragraph) as a whole and
// throws the result away afterwards: every later question about it (where
// the caret is, what is drawn) lays the whole block out again, so a line of
// millions of characters costs a core while the caret blinks. A line longer
// than longueurMax is therefore held as several blocks, its pieces, whose
// separators carry a mark in their character format. Every reader of a
// pane's text (codes, length, files, search, copy, print) skips the marked
// separators and sees the one line; the pane shows each piece on a line.
//
// The mark lies on the separator itself, so that the undo history restores
// it with the separator, and a line break typed or pasted (which takes the
// format of the text around it) is a real break.
#pragma once

#include <QString>
#include <QStringView>
#include <QTextCharFormat>
#include <QTextCursor>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace morceaux {

// The longest piece, in characters: short enough that laying one out (at
// each blink of the caret, for each line shown) costs a moment, long enough
// that a pane does not hold too many blocks.
constexpr int longueurMax = 1024;

// Whether a character format marks the separator of a cut.
bool estMarque(const QTextCharFormat& format);
// The format with or without the mark.
QTextCharFormat marque(QTextCharFormat format);
QTextCharFormat sansMarque(QTextCharFormat format);

// Whether the block continues the line of the block before it.
bool estSuite(const QTextBlock& bloc);

// Where the piece of a line that starts at debut ends: at most longueurMax
// characters on, after the last space of the piece's last eighth when there
// is one, never between the two halves of a surrogate pair nor before a
// combining mark. The whole rest when it is short enough.
qsizetype coupure(QStringView ligne, qsizetype debut);

// Inserts plain text ('\n' at each line break) at the cursor in the format,
// its long lines in pieces.
void inserer(QTextCursor& curseur, const QString& texte, const QTextCharFormat& format);

// Cuts every block longer than seuil (at least longueurMax) that touches
// positions debut to fin (to the end when fin < 0) into pieces, in one edit
// block; the character formats stay. Returns whether a block was cut.
bool decouper(QTextDocument& doc, int debut = 0, int fin = -1, int seuil = longueurMax);

// Puts the pieces of every line back together: one block a line.
void joindre(QTextDocument& doc);

// The positions of the separators of cuts, ascending.
std::vector<int> coupures(const QTextDocument& doc);

// The document's raw text (QTextDocument::toRawText) without the separators
// of cuts.
QString texte(const QTextDocument& doc);

// A position of the document in the text without the cuts' separators, and
// back. A point at a cut is the end of the piece before it (fin) or the start
// of the piece after it.
int versTexte(const std::vector<int>& coupures, int position);
int versDocument(const std::vector<int>& coupures, int position, bool fin);

// The first occurrence of cherche, case sensitive, from position depuis on,
// as a selection (null when there is none), as QTextDocument::find finds it
// but across cuts.
QTextCursor chercher(const QTextDocument& doc, const QString& cherche, int depuis);

// Whether the document holds no text but the separators of cuts.
bool vide(const QTextDocument& doc);

} // namespace morceaux
