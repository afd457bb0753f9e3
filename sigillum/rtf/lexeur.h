// Splits RTF bytes into tokens: braces, control words with their optional
// signed parameter, control symbols, \'hh bytes and runs of plain text.
#pragma once

#include <cstdint>
#include <string_view>

namespace rtf::detail {

enum class Genre : std::uint8_t { Fin, Ouvrante, Fermante, Mot, Symbole, Octet, Texte };

struct Jeton {
    Jeton(Genre g = Genre::Fin) : genre(g) {}

    Genre genre;
    // The letters of a control word, or the bytes of a text run.
    std::string_view texte;
    bool aParametre = false;
    std::int32_t parametre = 0;
    // The character of a control symbol, or the byte of \'hh.
    unsigned char octet = 0;
};

class Lexeur {
public:
    explicit Lexeur(std::string_view donnees) : d_(donnees) {}

    // The next token; Genre::Fin at the end of the data. Carriage returns,
    // line feeds and other control bytes between tokens are dropped (a tab
    // stays text); the space that ends a control word is eaten.
    Jeton suivant();

    // Skips n bytes of binary data (\binN), fewer at the end of the data.
    void sauter(std::int64_t n);

private:
    Jeton motOuSymbole();
    Jeton motDeControle();
    Jeton octetHexa();

    std::string_view d_;
    std::size_t pos_ = 0;
};

} // namespace rtf::detail
