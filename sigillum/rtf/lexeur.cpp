/*
 * Turns RTF bytes into tokens with a single cursor, pos_, over the string_view d_. Every method
 * moves that cursor, and each token's texte is a view into d_, so the data must outlive the
 * tokens. suivant sorts each byte through a table built at compile time, returns braces itself and
 * gathers runs of text. It hands a backslash to motOuSymbole, which passes letters to
 * motDeControle and \' to octetHexa. sauter moves the same cursor past binary data.
 */
#include "lexeur.h"

#include <array>

namespace rtf::detail {
namespace {

enum Classe : std::uint8_t { Lettre, Special, Ignore, Autre };

// Backslash and both braces are Special, bytes below 0x20 other than the tab are Ignore, and all
// other bytes are Autre, including 0x80 and above.
constexpr std::array<std::uint8_t, 256> classes = [] {
    std::array<std::uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) {
        if (c == '\\' || c == '{' || c == '}')
            t[c] = Special;
        else if (c < 0x20 && c != '\t')
            t[c] = Ignore;
        else
            t[c] = Autre;
    }
    return t;
}();

bool estLettre(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool estChiffre(char c) {
    return c >= '0' && c <= '9';
}

int valeurHexa(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

Jeton Lexeur::suivant() {
    const std::size_t n = d_.size();
    while (pos_ < n) {
        const unsigned char c = static_cast<unsigned char>(d_[pos_]);
        switch (classes[c]) {
        case Ignore:
            ++pos_;
            continue;
        case Special:
            if (c == '{') {
                ++pos_;
                return {Genre::Ouvrante};
            }
            if (c == '}') {
                ++pos_;
                return {Genre::Fermante};
            }
            return motOuSymbole();
        default: {
            const std::size_t debut = pos_;
            // A run ends at a backslash, a brace or a dropped control byte, so text broken by a
            // line end comes out as two Texte tokens.
            while (pos_ < n && classes[static_cast<unsigned char>(d_[pos_])] == Autre)
                ++pos_;
            Jeton j{Genre::Texte};
            j.texte = d_.substr(debut, pos_ - debut);
            return j;
        }
        }
    }
    return {Genre::Fin};
}

Jeton Lexeur::motOuSymbole() {
    ++pos_; // the backslash
    // A backslash as the very last byte ends the data.
    if (pos_ >= d_.size())
        return {Genre::Fin};
    const char c = d_[pos_];
    if (estLettre(c))
        return motDeControle();
    ++pos_;
    if (c == '\'')
        return octetHexa();
    if (c == '\r' || c == '\n') {
        // A backslash before a line end is a paragraph mark.
        Jeton j{Genre::Mot};
        j.texte = "par";
        return j;
    }
    Jeton j{Genre::Symbole};
    j.octet = static_cast<unsigned char>(c);
    return j;
}

Jeton Lexeur::motDeControle() {
    const std::size_t n = d_.size();
    const std::size_t debut = pos_;
    while (pos_ < n && estLettre(d_[pos_]))
        ++pos_;
    Jeton j{Genre::Mot};
    j.texte = d_.substr(debut, pos_ - debut);
    // The minus counts only before a digit: "\li-720" gives li with -720, while "\li-x" gives li
    // without a parameter and leaves "-x" as text.
    const bool negatif = pos_ + 1 < n && d_[pos_] == '-' && estChiffre(d_[pos_ + 1]);
    if (negatif)
        ++pos_;
    if (pos_ < n && estChiffre(d_[pos_])) {
        // Saturates instead of overflowing on absurdly long numbers.
        std::int64_t valeur = 0;
        while (pos_ < n && estChiffre(d_[pos_])) {
            // Once the value reaches INT32_MAX, further digits are still consumed but no longer
            // accumulated. "\fs99999999999" stops at 9999999999, which is then clamped to
            // 2147483647.
            if (valeur < INT32_MAX)
                valeur = valeur * 10 + (d_[pos_] - '0');
            ++pos_;
        }
        if (valeur > INT32_MAX)
            valeur = INT32_MAX;
        j.aParametre = true;
        j.parametre = static_cast<std::int32_t>(negatif ? -valeur : valeur);
    }
    if (pos_ < n && d_[pos_] == ' ')
        ++pos_;
    return j;
}

Jeton Lexeur::octetHexa() {
    const int fort = pos_ < d_.size() ? valeurHexa(d_[pos_]) : -1;
    const int faible = pos_ + 1 < d_.size() ? valeurHexa(d_[pos_ + 1]) : -1;
    Jeton j{Genre::Octet};
    if (fort < 0 || faible < 0) {
        // A \' without its two digits: a symbol the reader ignores, with
        // the digit it has.
        pos_ += fort >= 0 ? 1 : 0;
        j.genre = Genre::Symbole;
        j.octet = '\'';
        return j;
    }
    pos_ += 2;
    j.octet = static_cast<unsigned char>(fort * 16 + faible);
    return j;
}

void Lexeur::sauter(std::int64_t n) {
    if (n <= 0)
        return;
    // pos_ never passes d_.size(), so reste cannot wrap. A count that reaches past the end stops
    // at the end.
    const std::size_t reste = d_.size() - pos_;
    pos_ += static_cast<std::uint64_t>(n) < reste ? static_cast<std::size_t>(n) : reste;
}

} // namespace rtf::detail
