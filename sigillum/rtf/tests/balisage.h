// A small markup for documents in tests: "⟦b,i,c=#ff0000⟧text⟦⟧plain\nnext".
// A tag sets the character format of the text that follows (an empty tag
// resets it); '\n' separates paragraphs. Properties: b, i, s (strike-out),
// u or u=dash|dot|dashdot|dashdotdot|wave, c=#rrggbb (text), h=#rrggbb
// (background), f=Family, pt=N.
#pragma once

#include <QString>
#include <QTextCharFormat>

class QTextDocument;

namespace balisage {

// Fills the document with the marked-up text.
void remplir(QTextDocument& doc, const QString& texte);

// The document in the same markup. Complete: every run tagged with its
// effective family and size too (the document's defaults where unset).
QString decrire(const QTextDocument& doc, bool complet = false);

} // namespace balisage
