#include "tables.h"

#include "symboles.h"

#include <algorithm>

namespace rtf::detail {
namespace {

// Real tables hold a few dozen entries; the caps bound the memory that a
// hostile file can make the reader spend on them.
constexpr std::size_t fontesMax = 1 << 16;
constexpr std::size_t couleursMax = 1 << 16;

} // namespace

void TableFontes::debut(int numero, Decodeurs& decodeurs, int codePageDocument) {
    fin(decodeurs, codePageDocument);
    enCours_ = true;
    numero_ = numero;
    codePage_ = 0;
}

void TableFontes::jeu(int fcharset) {
    if (enCours_ && codePage_ == 0)
        codePage_ = codePageDuJeu(fcharset);
}

void TableFontes::codePage(int codePage) {
    if (enCours_ && codePage > 0)
        codePage_ = codePage;
}

void TableFontes::octets(std::string_view octets, bool echappes, Decodeurs& decodeurs,
                         int codePageDocument) {
    while (enCours_ && !octets.empty()) {
        const std::size_t fin = echappes ? std::string_view::npos : octets.find(';');
        octets_.append(octets.data(), static_cast<qsizetype>(std::min(fin, octets.size())));
        if (fin == std::string_view::npos)
            return;
        this->fin(decodeurs, codePageDocument);
        octets.remove_prefix(fin + 1);
    }
}

void TableFontes::caractere(char16_t c, Decodeurs& decodeurs, int codePageDocument) {
    if (!enCours_)
        return;
    viderOctets(decodeurs, codePageDocument);
    nom_ += QChar(c);
}

void TableFontes::viderOctets(Decodeurs& decodeurs, int codePageDocument) {
    if (octets_.isEmpty())
        return;
    // A symbol font's name is in plain letters.
    const int page = codePage_ == codePageSymbole ? 1252
                     : codePage_ != 0             ? codePage_
                                                  : codePageDocument;
    decodeurs.ajouter(nom_, std::string_view(octets_.constData(), octets_.size()), page);
    octets_.clear();
}

void TableFontes::fin(Decodeurs& decodeurs, int codePageDocument) {
    if (!enCours_)
        return;
    viderOctets(decodeurs, codePageDocument);
    // A number keeps its first definition, or none once text used it
    // undefined: the code page its text was read in and the name its runs
    // get stay those of one font.
    if (fontes_.size() < fontesMax && fontes_.count(numero_) == 0) {
        Fonte& f = fontes_[numero_];
        f.nom = nom_.trimmed();
        f.codePage = codePage_;
        // Symbol and Wingdings show their own signs whatever charset a file
        // gives them; another symbol font's bytes are read as Windows-1252.
        const Symboles jeu = symbolesDeFonte(f.nom);
        if (jeu != Symboles::Aucune)
            f.codePage = jeu == Symboles::Symbol ? pageSymbol : pageWingdings;
        else if (codePage_ == codePageSymbole)
            f.codePage = 1252;
    }
    nom_.clear();
    enCours_ = false;
}

void TableFontes::utiliser(int numero) {
    if (fontes_.size() < fontesMax)
        fontes_.try_emplace(numero);
}

const TableFontes::Fonte* TableFontes::fonte(int numero) const {
    const auto trouve = fontes_.find(numero);
    return trouve == fontes_.end() ? nullptr : &trouve->second;
}

void TableCouleurs::composante(char laquelle, int valeur) {
    valeur = std::clamp(valeur, 0, 255);
    if (laquelle == 'r')
        rouge_ = valeur;
    else if (laquelle == 'g')
        vert_ = valeur;
    else
        bleu_ = valeur;
    definie_ = true;
}

void TableCouleurs::fin() {
    if (couleurs_.size() < couleursMax)
        couleurs_.push_back(definie_ ? QColor(rouge_, vert_, bleu_) : QColor());
    rouge_ = vert_ = bleu_ = 0;
    definie_ = false;
}

void TableCouleurs::separateurs(std::string_view octets) {
    for (const char c : octets)
        if (c == ';')
            fin();
}

QColor TableCouleurs::couleur(int index) const {
    if (index <= 0 || static_cast<std::size_t>(index) >= couleurs_.size())
        return QColor();
    return couleurs_[static_cast<std::size_t>(index)];
}

} // namespace rtf::detail
