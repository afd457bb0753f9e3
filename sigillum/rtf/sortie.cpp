/*
 * Sortie gathers the reader's output into one QString plus two ordered lists: segments_ holds the
 * start offset and character properties of each run, and changements_ holds where paragraph
 * properties change. Bytes in a code page wait in octets_ until the page or the properties change,
 * or until a character, break or end arrives; they are then decoded through decodeurs_. caractere,
 * paragraphe, cellule and terminer flush that buffer first, so the text keeps its order. A cell
 * end is held back and written as a tab before the next text. remplir replays everything into a
 * QTextDocument.
 */
#include "sortie.h"

#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace rtf::detail {

void Sortie::avantTexte() {
    if (celluleEnAttente_) {
        celluleEnAttente_ = false;
        // The tab takes the properties of the latest run. paragraphe and terminer clear the
        // pending flag, so a row does not end with a tab.
        caractere(u'\t', segments_.empty() ? Caracteres() : segments_.back().car);
    }
}

void Sortie::octets(std::string_view octets, int codePage, const Caracteres& car) {
    // Hidden text and empty input add nothing, and they do not flush a pending buffer.
    if (car.cache || octets.empty())
        return;
    if (!octets_.isEmpty() && (codePage != codePageOctets_ || car != carOctets_))
        viderOctets();
    avantTexte();
    if (codePage == 1252 && octets_.isEmpty()) {
        // A single-byte page needs no gathering.
        ouvrirSegment(car);
        decodeurs_.ajouter(texte_, octets, codePage);
        return;
    }
    // Bytes of other pages are appended, so consecutive \'hh tokens of one page and format are
    // decoded together.
    octets_.append(octets.data(), static_cast<qsizetype>(octets.size()));
    codePageOctets_ = codePage;
    carOctets_ = car;
}

void Sortie::viderOctets() {
    if (octets_.isEmpty())
        return;
    ouvrirSegment(carOctets_);
    decodeurs_.ajouter(texte_, std::string_view(octets_.constData(), octets_.size()),
                       codePageOctets_);
    octets_.clear();
}

void Sortie::ouvrirSegment(const Caracteres& car) {
    // A new segment opens only when the properties differ. If the last segment is still empty,
    // that is, it starts at the current end, it is reused: a bold segment at offset 5 with a text
    // of size 5 simply becomes italic instead of leaving a zero-length run.
    if (segments_.empty() || segments_.back().car != car) {
        if (!segments_.empty() && segments_.back().debut == texte_.size())
            segments_.back().car = car;
        else
            segments_.push_back({texte_.size(), car});
    }
}

void Sortie::caractere(char16_t c, const Caracteres& car) {
    if (car.cache || (c < 0x20 && c != u'\t'))
        return;
    // A paragraph separator would open a block of its own: it breaks the line.
    if (c == QChar::ParagraphSeparator)
        c = QChar::LineSeparator;
    // Flushing first puts bytes buffered earlier ahead of this character.
    viderOctets();
    avantTexte();
    // These two would open frames in a QTextDocument.
    if (c == 0xFDD0 || c == 0xFDD1)
        c = 0xFFFD;
    ouvrirSegment(car);
    texte_ += QChar(c);
}

void Sortie::noterParagraphe(const Paragraphe& par) {
    // Consecutive paragraphs with equal properties share one entry, placed at the start of the
    // first of them.
    if (par != precedent_) {
        changements_.push_back({debutParagraphe_, par});
        precedent_ = par;
    }
}

void Sortie::paragraphe(const Caracteres& car, const Paragraphe& par) {
    viderOctets();
    celluleEnAttente_ = false;
    // The entry belongs to the paragraph that this break ends and starts at debutParagraphe_. The
    // new paragraph's start is then set past the '\n'.
    noterParagraphe(par);
    ouvrirSegment(car);
    texte_ += QLatin1Char('\n');
    debutParagraphe_ = texte_.size();
}

void Sortie::cellule() {
    viderOctets();
    celluleEnAttente_ = true;
}

void Sortie::rangee(const Caracteres& car, const Paragraphe& par) {
    paragraphe(car, par);
}

void Sortie::terminer(const Paragraphe& par) {
    viderOctets();
    celluleEnAttente_ = false;
    // Text after the last break still gets its paragraph properties recorded.
    if (debutParagraphe_ < texte_.size())
        noterParagraphe(par);
    if (texte_.endsWith(QLatin1Char('\n'))) {
        texte_.chop(1);
        // Segments starting at or past the new end held only the removed break. For example, with
        // "ab\n" the text is cut to size 2 and a segment starting at 2 is popped.
        while (!segments_.empty() && segments_.back().debut >= texte_.size())
            segments_.pop_back();
    }
}

namespace {

// An indent of 720 twips, as in \li720, gives a 48-pixel margin; a negative first-line indent
// stays negative. Gauche leaves the default alignment.
QTextBlockFormat formatDeBloc(const Paragraphe& par) {
    // Twips to the document's pixels (96 a inch: 15 twips a pixel).
    constexpr double twipsParPixel = 15.0;
    QTextBlockFormat f;
    switch (par.alignement) {
    case Paragraphe::Gauche:
        break;
    case Paragraphe::Centre:
        f.setAlignment(Qt::AlignHCenter);
        break;
    case Paragraphe::Droite:
        f.setAlignment(Qt::AlignRight);
        break;
    case Paragraphe::Justifie:
        f.setAlignment(Qt::AlignJustify);
        break;
    }
    if (par.gauche != 0)
        f.setLeftMargin(par.gauche / twipsParPixel);
    if (par.droite != 0)
        f.setRightMargin(par.droite / twipsParPixel);
    if (par.premiereLigne != 0)
        f.setTextIndent(par.premiereLigne / twipsParPixel);
    return f;
}

} // namespace

void Sortie::remplir(QTextDocument& doc,
                     const std::function<const QTextCharFormat&(const Caracteres&)>& format) const {
    // New blocks take the format of the block the cursor is in: a block
    // format is set where the properties change, and runs are cut there.
    QTextCursor curseur(&doc);
    auto changement = changements_.cbegin();
    // Sets in turn the format of every change starting at or before jusque on the block the cursor
    // is in.
    auto appliquer = [&](qsizetype jusque) {
        for (; changement != changements_.cend() && changement->debut <= jusque; ++changement)
            curseur.setBlockFormat(formatDeBloc(changement->par));
    };
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        qsizetype debut = segments_[i].debut;
        const qsizetype fin = i + 1 < segments_.size() ? segments_[i + 1].debut : texte_.size();
        const QTextCharFormat& f = format(segments_[i].car);
        while (debut < fin) {
            appliquer(debut);
            // A run is cut at the next change, so the block format is set once the cursor stands
            // in that paragraph's block. With changes at 0 and 10 and a segment 0..15, the code
            // sets the first format, inserts 0..10 (its '\n' opens the next block), sets the
            // second format and inserts 10..15.
            const qsizetype coupure = changement != changements_.cend() && changement->debut < fin
                                          ? changement->debut
                                          : fin;
            // fromRawData wraps the slice without copying; insertText copies it into the document.
            curseur.insertText(QString::fromRawData(texte_.constData() + debut, coupure - debut),
                               f);
            debut = coupure;
        }
    }
    // Applies any change that no insertion reached, as happens when there are no segments.
    appliquer(texte_.size());
}

} // namespace rtf::detail
