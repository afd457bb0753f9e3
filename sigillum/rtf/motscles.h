// The control words that the RTF reader acts on.
#pragma once

#include <QTextCharFormat>
#include <string_view>

namespace rtf::detail {

enum class Action : unsigned char {
    Aucune,
    // document
    Ansi,
    Mac,
    Pc,
    Pca,
    Ansicpg,
    Deff,
    Uc,
    U,
    Bin,
    // destinations
    TableFontes,
    TableCouleurs,
    Ignorer,
    // font table entries
    F,
    Fcharset,
    Cpg,
    // colour table entries
    Rouge,
    Vert,
    Bleu,
    // character properties
    Plain,
    Fs,
    B,
    I,
    Souligne,
    Ulnone,
    Strike,
    Cf,
    Cb,
    V,
    // paragraph properties
    Pard,
    Ql,
    Qc,
    Qr,
    Qj,
    Li,
    Ri,
    Fi,
    // text boxes: a shape or drawing object holds its text in a group of its own
    Conteneur,
    TexteDeBoite,
    // \upr holds a text twice: in the document's code page, then in Unicode
    TexteUnicode,
    // a word the reader knows and has nothing to do with
    Connu,
    // breaks and characters
    Chftn,
    Par,
    Cellule,
    Rangee,
    Caractere,
};

struct MotCle {
    Action action = Action::Aucune;
    // The character of Action::Caractere, or the underline style of
    // Action::Souligne.
    char16_t valeur = 0;
};

MotCle motCle(std::string_view mot);

// The control word written for an underline style (\ul for one without its
// own word); empty for none.
std::string_view motSoulignement(QTextCharFormat::UnderlineStyle style);

} // namespace rtf::detail
