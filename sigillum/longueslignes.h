// Lines too wide for Qt's text layout, whose fixed-point positions overflow
// past about 2^25 pixels: a pane holding one shows its text wrapped anywhere.
// Qt lays out a long line in linear time when the wrapping is chosen before
// the text arrives, but far slower when the wrapping of a laid-out line
// changes: the wrapping is therefore set on an empty pane.
#pragma once

#include <QString>

class QFont;
class QTextBlock;
class QTextDocument;
class QTextEdit;

namespace longueslignes {

// The widest line that is laid out without wrapping, in pixels, with a
// margin below the overflow.
constexpr qreal largeurMax = qreal(1 << 24) * 1.5;

// Whether a line of this many characters of this mean width is too wide.
bool tropLarge(qsizetype caracteres, qreal largeurMoyenne);

// Whether the block is too wide, its width estimated from its beginning.
bool blocTropLarge(const QTextBlock& bloc, const QFont& police);

// Whether a block touching positions debut to fin is too wide.
bool contientLigneTropLarge(const QTextDocument& doc, int debut, int fin);

// Whether plain text shown in this font holds a line too wide.
bool texteTropLarge(const QString& texte, const QFont& police);

// Replaces the pane's whole text by plain text, wrapped as it needs.
void remplacer(QTextEdit& pane, const QString& texte);

// After a change of the pane's text (at position, removed and added
// characters): when the wrapping no longer fits the text, the text is put
// back into the pane, emptied and wrapped as it needs, once the change is
// over. The undo history is then lost.
void adapter(QTextEdit& pane, int position, int enleves, int ajoutes);

} // namespace longueslignes
