#include "sortie.h"

#include <QTextCursor>
#include <QTextDocument>

namespace rtf::detail {

void Sortie::avantTexte() {
    if (celluleEnAttente_) {
        celluleEnAttente_ = false;
        caractere(u'\t', segments_.empty() ? Caracteres() : segments_.back().car);
    }
}

void Sortie::octets(std::string_view octets, int codePage, const Caracteres& car) {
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
    if (segments_.empty() || segments_.back().car != car) {
        if (!segments_.empty() && segments_.back().debut == texte_.size())
            segments_.back().car = car;
        else
            segments_.push_back({texte_.size(), car});
    }
}

void Sortie::caractere(char16_t c, const Caracteres& car) {
    if (car.cache)
        return;
    viderOctets();
    avantTexte();
    // These two would open frames in a QTextDocument.
    if (c == 0xFDD0 || c == 0xFDD1)
        c = 0xFFFD;
    ouvrirSegment(car);
    texte_ += QChar(c);
}

void Sortie::paragraphe(const Caracteres& car) {
    viderOctets();
    celluleEnAttente_ = false;
    ouvrirSegment(car);
    texte_ += QLatin1Char('\n');
}

void Sortie::cellule() {
    viderOctets();
    celluleEnAttente_ = true;
}

void Sortie::rangee(const Caracteres& car) {
    paragraphe(car);
}

void Sortie::terminer() {
    viderOctets();
    celluleEnAttente_ = false;
    if (texte_.endsWith(QLatin1Char('\n'))) {
        texte_.chop(1);
        while (!segments_.empty() && segments_.back().debut >= texte_.size())
            segments_.pop_back();
    }
}

void Sortie::remplir(QTextDocument& doc,
                     const std::function<const QTextCharFormat&(const Caracteres&)>& format) const {
    QTextCursor curseur(&doc);
    for (std::size_t i = 0; i < segments_.size(); ++i) {
        const qsizetype debut = segments_[i].debut;
        const qsizetype fin = i + 1 < segments_.size() ? segments_[i + 1].debut : texte_.size();
        curseur.insertText(QString::fromRawData(texte_.constData() + debut, fin - debut),
                           format(segments_[i].car));
    }
}

} // namespace rtf::detail
