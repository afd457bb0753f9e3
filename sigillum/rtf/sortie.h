// The text that the RTF reader gathers, in runs of one character format,
// before it goes into a document.
#pragma once

#include "codepages.h"

#include <QByteArray>
#include <QString>
#include <QTextCharFormat>

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

class QTextDocument;

namespace rtf::detail {

// The character properties of a group, as RTF states them.
struct Caracteres {
    // In a group, a negative number means the default font (\deff); text
    // carries the number of the font it was read in.
    std::int32_t fonte = -1;
    std::int32_t demiPoints = 24;
    std::int32_t avantPlan = 0; // colour table indexes; 0 is "auto"
    std::int32_t arrierePlan = 0;
    QTextCharFormat::UnderlineStyle souligne = QTextCharFormat::NoUnderline;
    bool gras = false;
    bool italique = false;
    bool barre = false;
    bool cache = false;

    bool operator==(const Caracteres& o) const {
        return fonte == o.fonte && demiPoints == o.demiPoints && avantPlan == o.avantPlan &&
               arrierePlan == o.arrierePlan && souligne == o.souligne && gras == o.gras &&
               italique == o.italique && barre == o.barre && cache == o.cache;
    }
    bool operator!=(const Caracteres& o) const { return !(*this == o); }
};

// The paragraph properties of a group: alignment and indents in twips.
struct Paragraphe {
    enum Alignement : std::uint8_t { Gauche, Centre, Droite, Justifie };
    Alignement alignement = Gauche;
    std::int32_t gauche = 0;
    std::int32_t droite = 0;
    std::int32_t premiereLigne = 0;

    bool operator==(const Paragraphe& o) const {
        return alignement == o.alignement && gauche == o.gauche && droite == o.droite &&
               premiereLigne == o.premiereLigne;
    }
    bool operator!=(const Paragraphe& o) const { return !(*this == o); }
};

class Sortie {
public:
    // Bytes of text in a code page; consecutive bytes are decoded together,
    // so that multi-byte characters split over \'hh escapes come out whole.
    void octets(std::string_view octets, int codePage, const Caracteres& car);
    // A character of text; control characters other than the tab are dropped.
    void caractere(char16_t c, const Caracteres& car);
    // The paragraph ends, with the properties in force at its mark.
    void paragraphe(const Caracteres& car, const Paragraphe& par);
    // A table cell ends: its neighbour on the same row follows after a tab.
    void cellule();
    void rangee(const Caracteres& car, const Paragraphe& par);

    // Ends the text; the last paragraph has the properties given, unless a
    // paragraph mark ended it. A paragraph mark at the very end only closes
    // the last paragraph: it does not open an empty one.
    void terminer(const Paragraphe& par);

    // Puts the text into a document, run by run.
    void remplir(QTextDocument& doc,
                 const std::function<const QTextCharFormat&(const Caracteres&)>& format) const;

private:
    struct Segment {
        qsizetype debut;
        Caracteres car;
    };
    // The paragraph that starts at debut, and those after it up to the next
    // change, have these properties.
    struct Changement {
        qsizetype debut;
        Paragraphe par;
    };

    void viderOctets();
    void ouvrirSegment(const Caracteres& car);
    void avantTexte();
    void noterParagraphe(const Paragraphe& par);

    Decodeurs decodeurs_;
    QString texte_;
    std::vector<Segment> segments_;
    std::vector<Changement> changements_;
    Paragraphe precedent_;
    qsizetype debutParagraphe_ = 0;
    QByteArray octets_;
    int codePageOctets_ = 1252;
    Caracteres carOctets_;
    bool celluleEnAttente_ = false;
};

} // namespace rtf::detail
