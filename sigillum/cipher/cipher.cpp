#include "cipher.h"

#include "cipher_config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <stdexcept>
#include <vector>

namespace cipher {
namespace {

// Every e of a valid run lies in 0..3977; the tables cover 0..4095 so that any
// sum of a table value and a code stays in range.
constexpr int tailletable = 4096;
constexpr uint16_t horsbase = 0x100; // marks a character that is no hexadecimal digit

struct Tables {
    // fois[k][e] = k × (q + r) of e: the next step's product cycle3 × chainage.
    std::array<std::array<uint16_t, tailletable>, 4> fois{};
    // The triplet of e as three ASCII digits, packed in memory order.
    std::array<uint32_t, tailletable> triplet{};
    std::array<uint16_t, 256> hex{};
};

const char chiffres[] = "0123456789ABCDEF";

Tables faireTables() {
    Tables t;
    for (int e = 0; e < tailletable; ++e) {
        const Pas p = pas(e);
        for (int k = 0; k < 4; ++k)
            t.fois[k][e] = static_cast<uint16_t>(k * p.chainage);
        char c[4] = {p.triplet[0], p.triplet[1], p.triplet[2], 0};
        std::memcpy(&t.triplet[e], c, 4);
    }
    t.hex.fill(horsbase);
    for (int d = 0; d < 16; ++d) {
        t.hex[static_cast<unsigned char>(chiffres[d])] = static_cast<uint16_t>(d);
        t.hex[static_cast<unsigned char>(std::tolower(chiffres[d]))] = static_cast<uint16_t>(d);
    }
    return t;
}

const Tables& tables() {
    static const Tables t = faireTables();
    return t;
}

// The run's state: key values and counters.
struct Etat {
    int somme = 0;
    int longueur = 0;
    std::array<int, longueurmax> P{};
    int cycle100 = 0;
    int cycle3 = 0;
    int chainage = 0;
    int position = 0;

    void avancer() {
        cycle100 = cycle100 >= 100 ? 1 : cycle100 + 1;
        cycle3 = cycle3 >= 3 ? 1 : cycle3 + 1;
    }
    void avancerPosition() {
        avancer();
        position = position < longueur ? position + 1 : 1;
    }
    // The part of a header or body step's e that does not depend on the code
    // or on the chaining value.
    int decalage() const { return somme + cycle100 + longueur + P[position - 1]; }
};

// Key setup: the state after the key-setup steps.
Etat miseEnCle(std::string_view motdepasse) {
    if (motdepasse.empty() || motdepasse.size() > longueurmax)
        throw std::invalid_argument("password must hold 1 to 10 codes");
    Etat s;
    s.longueur = static_cast<int>(motdepasse.size());
    for (int j = 0; j < s.longueur; ++j) {
        s.P[j] = static_cast<unsigned char>(motdepasse[j]);
        s.somme += s.P[j];
    }
    for (int j = 0; j < s.longueur; ++j) {
        s.avancer();
        const int e = s.P[j] + s.somme + s.cycle100 + s.cycle3 * s.chainage + s.longueur;
        s.chainage = pas(e).chainage;
    }
    return s;
}

// The counters of the body steps repeat with period lcm(300, longueur); one
// period of them, starting at the step after the state given.
struct Periode {
    std::vector<int> decalage;
    std::vector<int> cycle3;
    std::vector<const uint16_t*> fois;
};

Periode periode(Etat s) {
    const std::size_t p = std::lcm(300, s.longueur);
    Periode per;
    per.decalage.resize(p);
    per.cycle3.resize(p);
    per.fois.resize(p);
    for (std::size_t k = 0; k < p; ++k) {
        s.avancerPosition();
        per.decalage[k] = s.decalage();
        per.cycle3[k] = s.cycle3;
        per.fois[k] = tables().fois[s.cycle3].data();
    }
    return per;
}

// Enciphers n codes from step k of the period on, after the step whose e
// was eprec; k and eprec are left for the next code.
template <bool avecObservateur>
void corpsCrypte(const unsigned char* T, std::size_t n, const Periode& per, int& eprec,
                 std::size_t& k, char* sortie, Observateur* observateur) {
    const auto& triplets = tables().triplet;
    const std::size_t p = per.decalage.size();
    int e = eprec;
    std::size_t j = k;
    for (std::size_t i = 0; i < n; ++i) {
        if constexpr (avecObservateur)
            observateur->progression(i + 1, n);
        e = T[i] + per.decalage[j] + per.fois[j][e];
        std::memcpy(sortie + 3 * i, &triplets[e], 4); // the 4th byte is overwritten next
        if (++j == p)
            j = 0;
    }
    eprec = e;
    k = j;
}

// The header's triplets into sortie (60 characters); returns the e of the
// last header step and leaves the state ready for the body.
int enteteCrypte(Etat& s, char* sortie) {
    const std::string_view phrase = phrasecontrole();
    int e = 0;
    for (std::size_t k = 0; k < 20; ++k) {
        s.avancerPosition();
        e = static_cast<unsigned char>(phrase[k]) + s.decalage() + s.cycle3 * s.chainage;
        const Pas p = pas(e);
        std::memcpy(sortie + 3 * k, p.triplet, 3);
        s.chainage = p.chainage;
    }
    return e;
}

// Reads triplet t (from 1) of an upper- or lower-case span: v and q + r.
// Returns false when a character is no hexadecimal digit.
bool lireTriplet(std::string_view span, std::size_t t, int& v, int& qr) {
    const auto& hex = tables().hex;
    const uint16_t q = hex[static_cast<unsigned char>(span[3 * t - 1])];
    const uint16_t r1 = hex[static_cast<unsigned char>(span[3 * t])];
    const uint16_t r2 = hex[static_cast<unsigned char>(span[3 * t + 1])];
    if ((q | r1 | r2) & horsbase)
        return false;
    const int r = r1 * 16 + r2;
    v = 255 * q + r;
    qr = q + r;
    return true;
}

// Header check: leaves the state ready for the body when accepted.
Statut entete(std::string_view span, Etat& s) {
    if (span.size() < longueurspan)
        return Statut::pascrypte;
    const std::string_view phrase = phrasecontrole();
    bool egal = true;
    for (std::size_t t = 1; t <= 20; ++t) {
        int v = 0, qr = 0;
        if (!lireTriplet(span, t, v, qr))
            return Statut::pascrypte;
        s.avancerPosition();
        const int code = (v - s.decalage() - s.cycle3 * s.chainage) & 0xFF;
        egal = egal && code == static_cast<unsigned char>(phrase[t - 1]);
        s.chainage = qr;
    }
    return egal ? Statut::accepte : Statut::codeincorrect;
}

// Deciphers n triplets of digits without an observer, from step k of the
// period on; k and chainage are left for the next triplet. Triplets do not
// depend on each other's results, only on what was read, so the loop runs
// through and tells at the end whether a character was no digit.
bool corpsDecrypte(const unsigned char* s, std::size_t n, const Periode& per, int& chainage,
                   std::size_t& k, unsigned char* sortie) {
    const auto& hex = tables().hex;
    const std::size_t p = per.decalage.size();
    std::size_t j = k;
    int c = chainage;
    unsigned mauvais = 0;
    for (std::size_t i = 0; i < n; ++i, s += 3) {
        const unsigned q = hex[s[0]];
        const unsigned r = hex[s[1]] * 16u + hex[s[2]];
        mauvais |= q | hex[s[1]] | hex[s[2]];
        const int v = static_cast<int>(255 * q + r);
        sortie[i] = static_cast<unsigned char>((v - per.decalage[j] - per.cycle3[j] * c) & 0xFF);
        c = static_cast<int>(q + r);
        if (++j == p)
            j = 0;
    }
    chainage = c;
    k = j;
    return !(mauvais & horsbase);
}

bool corpsDecrypteObserve(std::string_view span, std::size_t m, Etat s, unsigned char* sortie,
                          Observateur* observateur) {
    for (std::size_t t = 21; t <= m; ++t) {
        observateur->progression(t - 20, m - 20);
        int v = 0, qr = 0;
        if (!lireTriplet(span, t, v, qr))
            return false;
        s.avancerPosition();
        sortie[t - 21] =
            static_cast<unsigned char>((v - s.decalage() - s.cycle3 * s.chainage) & 0xFF);
        s.chainage = qr;
    }
    return true;
}

} // namespace

std::string_view phrasecontrole() {
    return config::phrasecontrole;
}
std::string_view motdepassedefaut() {
    return config::motdepassedefaut;
}

Pas pas(int e) {
    Pas p{};
    p.q = e / 255;
    p.r = e - 255 * p.q;
    p.chainage = p.q + p.r;
    p.triplet[0] = chiffres[p.q & 0xF];
    p.triplet[1] = chiffres[p.r >> 4];
    p.triplet[2] = chiffres[p.r & 0xF];
    return p;
}

std::string cryptage(std::string_view texte, std::string_view motdepasse,
                     Observateur* observateur) {
    std::string sortie(longueurchiffre(texte.size()) + 1, '*');
    cryptage(texte, motdepasse, sortie.data(), observateur);
    sortie.pop_back();
    return sortie;
}

void cryptage(std::string_view texte, std::string_view motdepasse, char* sortie,
              Observateur* observateur) {
    Etat s = miseEnCle(motdepasse);
    const std::size_t n = texte.size();
    int e = enteteCrypte(s, sortie + 2);
    if (n > 0) {
        const Periode per = periode(s);
        const auto* T = reinterpret_cast<const unsigned char*>(texte.data());
        char* corps = sortie + 62;
        std::size_t k = 0;
        if (observateur)
            corpsCrypte<true>(T, n, per, e, k, corps, observateur);
        else
            corpsCrypte<false>(T, n, per, e, k, corps, observateur);
    }
    // The frame, written last: the body's 4-byte stores reach one byte past
    // each triplet.
    const std::size_t fin = longueurchiffre(n);
    sortie[0] = sortie[1] = '*';
    sortie[fin - 2] = sortie[fin - 1] = '*';
}

Statut extraction(std::string_view texte, std::string_view& span) {
    const std::size_t premiere = texte.find("**");
    if (premiere == std::string_view::npos)
        return Statut::pascrypte;
    const std::size_t derniere = texte.rfind("**");
    // The first "**" followed by a header and a first triplet of digits
    // opens the ciphertext; the "**" right after its digits closes it.
    const auto& hex = tables().hex;
    for (std::size_t o = premiere; o != std::string_view::npos;) {
        std::size_t fin = o + 2;
        while (fin < texte.size() && !(hex[static_cast<unsigned char>(texte[fin])] & horsbase))
            ++fin;
        if (fin - o - 2 >= longueurspan - 4) {
            if (texte.compare(fin, 2, "**") == 0) {
                span = texte.substr(o, fin + 2 - o);
                return Statut::accepte;
            }
            // Broken digits: the span runs to the last "**", as below.
            if (derniere < fin)
                return Statut::pascrypte;
            span = texte.substr(o, derniere + 2 - o);
            return Statut::accepte;
        }
        // No pair begins inside the digits; one may begin at the character
        // right after the opening (three asterisks).
        o = texte.find("**", fin - 1);
    }
    // None: from the first "**" to the last.
    if (texte.size() - premiere < longueurspan)
        return Statut::pascrypte;
    const std::size_t fin = derniere + 2; // at the latest the pair found above
    if (fin - premiere < longueurspan)
        return Statut::pascrypte;
    span = texte.substr(premiere, fin - premiere);
    return Statut::accepte;
}

Statut verification(std::string_view span, std::string_view motdepasse) {
    Etat s = miseEnCle(motdepasse);
    return entete(span, s);
}

Statut decryptage(std::string_view span, std::string_view motdepasse, std::string& texte,
                  Observateur* observateur) {
    texte.clear();
    std::string sortie(longueurclair(span.size()), '\0');
    const Statut st = decryptage(span, motdepasse, sortie.data(), observateur);
    if (st == Statut::accepte)
        texte = std::move(sortie);
    return st;
}

Statut decryptage(std::string_view span, std::string_view motdepasse, char* texte,
                  Observateur* observateur) {
    Etat s = miseEnCle(motdepasse);
    const Statut st = entete(span, s);
    if (st != Statut::accepte)
        return st;
    if (observateur)
        observateur->entetevalide();
    const std::size_t m = (span.size() - 2) / 3;
    auto* out = reinterpret_cast<unsigned char*>(texte);
    if (observateur)
        return corpsDecrypteObserve(span, m, s, out, observateur) ? Statut::accepte
                                                                  : Statut::pascrypte;
    std::size_t k = 0;
    const auto* chiffres = reinterpret_cast<const unsigned char*>(span.data()) + 62;
    return corpsDecrypte(chiffres, m - 20, periode(s), s.chainage, k, out) ? Statut::accepte
                                                                           : Statut::pascrypte;
}

struct Crypteur::Etat {
    Periode per;
    int eprec = 0;
    std::size_t k = 0;
    char debut[longueurdebut] = {'*', '*'};
};

Crypteur::Crypteur(std::string_view motdepasse) : etat(std::make_unique<Etat>()) {
    Etat& c = *etat;
    cipher::Etat s = miseEnCle(motdepasse);
    c.eprec = enteteCrypte(s, c.debut + 2);
    c.per = periode(s);
}

Crypteur::~Crypteur() = default;

std::string_view Crypteur::debut() const {
    return std::string_view(etat->debut, longueurdebut);
}

void Crypteur::corps(std::string_view codes, char* sortie) {
    const auto* T = reinterpret_cast<const unsigned char*>(codes.data());
    corpsCrypte<false>(T, codes.size(), etat->per, etat->eprec, etat->k, sortie, nullptr);
}

struct Decrypteur::Etat {
    cipher::Etat cle;
    Periode per;
    int chainage = 0;
    std::size_t k = 0;
};

Decrypteur::Decrypteur(std::string_view motdepasse) : etat(std::make_unique<Etat>()) {
    etat->cle = miseEnCle(motdepasse);
}

Decrypteur::~Decrypteur() = default;

Statut Decrypteur::entete(std::string_view chiffres) {
    // The header check reads a span: "**", the digits, and room for the rest.
    std::string span(longueurspan, '*');
    std::memcpy(span.data() + 2, chiffres.data(), std::min<std::size_t>(chiffres.size(), 60));
    cipher::Etat s = etat->cle;
    const Statut st = chiffres.size() < 60 ? Statut::pascrypte : cipher::entete(span, s);
    if (st == Statut::accepte) {
        etat->per = periode(s);
        etat->chainage = s.chainage;
    }
    return st;
}

std::size_t Decrypteur::corps(std::string_view chiffres, char* sortie) {
    const std::size_t n = chiffres.size() / 3;
    const auto* s = reinterpret_cast<const unsigned char*>(chiffres.data());
    auto* out = reinterpret_cast<unsigned char*>(sortie);
    if (corpsDecrypte(s, n, etat->per, etat->chainage, etat->k, out))
        return n;
    // Rare: find the first triplet that holds a character which is no digit.
    const auto& hex = tables().hex;
    std::size_t i = 0;
    while (i < n && !((hex[s[3 * i]] | hex[s[3 * i + 1]] | hex[s[3 * i + 2]]) & horsbase))
        ++i;
    return i;
}

} // namespace cipher
