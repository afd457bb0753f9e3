// The text cipher: every code of a text becomes a triplet of hexadecimal
// digits behind a 20-triplet header that enciphers a fixed check phrase, the
// whole framed by "**". Bytes in, bytes out; no user interface.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace cipher {

// Outcome of the operations that read a ciphertext.
enum class Statut {
    accepte,      // the operation succeeded
    pascrypte,    // no ciphertext of this program (shape or digits wrong)
    codeincorrect // the header does not decipher to the check phrase
};

// Progress of a run. progression(i, n) comes before body step i of n (i from
// 1); entetevalide() once the header has been accepted by decryptage.
class Observateur {
public:
    virtual ~Observateur() = default;
    virtual void progression(std::size_t i, std::size_t n) {
        (void)i;
        (void)n;
    }
    virtual void entetevalide() {}
};

constexpr std::size_t longueurmax = 10;    // codes of a password, at most
constexpr std::size_t longueurspan = 67;   // shortest span that holds a ciphertext
constexpr std::size_t longueurentete = 64; // "**", 20 triplets, "**"

// The build's fixed values.
std::string_view phrasecontrole();
std::string_view motdepassedefaut();

// Enciphers texte with a password of 1 to 10 codes (std::invalid_argument
// otherwise). The result has exactly 64 + 3n ASCII characters.
std::string cryptage(std::string_view texte, std::string_view motdepasse,
                     Observateur* observateur = nullptr);

// The length of the ciphertext of n codes.
constexpr std::size_t longueurchiffre(std::size_t n) {
    return longueurentete + 3 * n;
}

// The same ciphertext written into sortie, which holds
// longueurchiffre(texte.size()) + 1 bytes (the last one is scratch space).
void cryptage(std::string_view texte, std::string_view motdepasse, char* sortie,
              Observateur* observateur = nullptr);

// Finds the span of the ciphertext in texte. It opens at the first "**"
// that is followed by at least 63 hexadecimal digits (a header and a first
// triplet), and closes at the "**" that follows its digits, so that "**" in
// the text around it (bold in Markdown, another ciphertext) is left out;
// when another character breaks its digits, it closes at the last "**" of
// texte. Without such an opening, the span runs from the first "**" to the
// last. pascrypte when there is no "**", or the span is shorter than 67.
Statut extraction(std::string_view texte, std::string_view& span);

// Checks a span's header against the password.
Statut verification(std::string_view span, std::string_view motdepasse);

// Deciphers a span into texte (left empty on failure).
Statut decryptage(std::string_view span, std::string_view motdepasse, std::string& texte,
                  Observateur* observateur = nullptr);

// The number of codes that a span of this length deciphers to.
constexpr std::size_t longueurclair(std::size_t span) {
    return span >= longueurentete ? (span - 2) / 3 - 20 : 0;
}

// The same, written into texte, which holds longueurclair(span.size())
// bytes; what it holds after a failure is unspecified.
Statut decryptage(std::string_view span, std::string_view motdepasse, char* texte,
                  Observateur* observateur = nullptr);

// Encryption of a text that comes a piece at a time: debut(), then the
// triplets of every piece in turn, then "**" make cryptage's ciphertext of
// the pieces joined. The cipher is sequential: only a few values carry over.
class Crypteur {
public:
    // A password of 1 to 10 codes (std::invalid_argument otherwise).
    explicit Crypteur(std::string_view motdepasse);
    ~Crypteur();
    Crypteur(const Crypteur&) = delete;
    Crypteur& operator=(const Crypteur&) = delete;

    static constexpr std::size_t longueurdebut = 62;
    // "**" and the 20 header triplets: longueurdebut characters.
    std::string_view debut() const;
    // The triplets of the next codes, written into sortie, which holds
    // 3 × codes.size() + 1 bytes (the last one is scratch space).
    void corps(std::string_view codes, char* sortie);

private:
    struct Etat;
    std::unique_ptr<Etat> etat;
};

// Decryption of a span that comes a piece at a time: the header first, then
// the body's triplets in order.
class Decrypteur {
public:
    // A password of 1 to 10 codes (std::invalid_argument otherwise).
    explicit Decrypteur(std::string_view motdepasse);
    ~Decrypteur();
    Decrypteur(const Decrypteur&) = delete;
    Decrypteur& operator=(const Decrypteur&) = delete;

    // The header check of the 60 digits that follow the opening "**":
    // accepte, codeincorrect, or pascrypte when one is no hexadecimal digit.
    // Called once, before corps.
    Statut entete(std::string_view chiffres);
    // Deciphers the next triplets (3n characters, digits of either case) into
    // sortie (n bytes). Returns the number of triplets read before the first
    // that holds a character which is no hexadecimal digit: n when all are
    // read. After a short count, the state no longer follows the span.
    std::size_t corps(std::string_view chiffres, char* sortie);

private:
    struct Etat;
    std::unique_ptr<Etat> etat;
};

// One step's arithmetic, exposed for checking: e gives the triplet and the
// next chaining value q + r.
struct Pas {
    int q;
    int r;
    int chainage;
    char triplet[3];
};
Pas pas(int e);

} // namespace cipher
