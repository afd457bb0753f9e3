#include "extraction.h"

#include "chiffrement.h"
#include "lignedecommande.h"
#include "textesortie.h"

#include <algorithm>
#include <cstring>

namespace {

bool chiffre(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Digits in the header, and the first body triplet: with them, a closing
// "**" can only lie far enough for the span to hold a ciphertext.
constexpr qsizetype chiffresEntete = 60;
constexpr qsizetype chiffresLus = 63;

} // namespace

Extraction::Extraction(const std::optional<QByteArray>& motdepasse, TexteSortie& texte)
    : motdepasse(motdepasse), texte(texte) {}

Extraction::~Extraction() = default;

Arret Extraction::pasCrypte() {
    return {lignedecommande::pasCrypte,
            QStringLiteral("Ce texte n'a pas été crypté avec Sigillum")};
}

std::optional<Arret> Extraction::ajouter(QByteArrayView codes) {
    while (!codes.isEmpty()) {
        qsizetype pris = 0;
        switch (etat) {
        case Etat::recherche:
            pris = rechercher(codes);
            break;
        case Etat::entete:
            pris = lireEntete(codes);
            break;
        case Etat::corps:
            pris = lireCorps(codes);
            break;
        case Etat::refus:
            return chercherFermeture(codes);
        case Etat::balayage:
            return balayer(codes);
        }
        position += pris;
        codes = codes.sliced(pris);
    }
    return std::nullopt;
}

qsizetype Extraction::rechercher(QByteArrayView codes) {
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const bool e = codes[i] == '*';
        if (e && etoile) {
            ouverture = position + i - 1;
            etat = Etat::entete;
            return i + 1;
        }
        etoile = e;
    }
    return codes.size();
}

qsizetype Extraction::lireEntete(QByteArrayView codes) {
    qsizetype i = 0;
    while (i < codes.size() && entete.size() < chiffresLus && chiffre(codes[i]))
        entete += codes[i++];
    if (entete.size() == chiffresLus) {
        verifierEntete();
        if (refus) {
            // Refused, if the span holds a ciphertext at all: it does when a
            // closing "**" follows.
            etat = Etat::refus;
            etoile = false;
            return i;
        }
        etat = Etat::corps;
        char premier;
        decrypteur->corps(std::string_view(entete.constData() + chiffresEntete, 3), &premier);
        texte.ajouter(QByteArrayView(&premier, 1));
        return i;
    }
    if (i < codes.size())
        baliser(position + i);
    return i;
}

void Extraction::verifierEntete() {
    enteteLue = true;
    const QByteArrayView chiffres = QByteArrayView(entete).first(chiffresEntete);
    const std::string_view vue(chiffres.data(), std::size_t(chiffres.size()));
    auto essai = std::make_unique<cipher::Decrypteur>(cipher::motdepassedefaut());
    if (essai->entete(vue) != cipher::Statut::accepte) {
        essai.reset();
        if (!motdepasse) {
            refus = Arret{lignedecommande::codeIncorrect,
                          QStringLiteral("Ce texte est protégé par un mot de passe : donnez-le "
                                         "avec « --mot-de-passe-fichier ».")};
        } else {
            essai = std::make_unique<cipher::Decrypteur>(
                std::string_view(motdepasse->constData(), std::size_t(motdepasse->size())));
            if (essai->entete(vue) != cipher::Statut::accepte) {
                essai.reset();
                refus =
                    Arret{lignedecommande::codeIncorrect,
                          QStringLiteral("Ce code est incorrect. Veuillez le saisir à nouveau")};
            }
        }
    }
    decrypteur = std::move(essai);
}

qsizetype Extraction::lireCorps(QByteArrayView codes) {
    qsizetype i = 0;
    // A triplet begun in the last piece.
    while (chiffres > 0 && chiffres < 3 && i < codes.size()) {
        if (!chiffre(codes[i])) {
            baliser(position + i);
            return i;
        }
        triplet[chiffres++] = codes[i++];
    }
    if (chiffres == 3) {
        char code;
        decrypteur->corps(std::string_view(triplet, 3), &code);
        texte.ajouter(QByteArrayView(&code, 1));
        chiffres = 0;
    }
    // Whole triplets, deciphered where they lie.
    const qsizetype n = (codes.size() - i) / 3;
    clair.resize(n);
    const std::size_t bons =
        decrypteur->corps(std::string_view(codes.data() + i, std::size_t(3 * n)), clair.data());
    texte.ajouter(QByteArrayView(clair.constData(), qsizetype(bons)));
    i += 3 * qsizetype(bons);
    // The rest: the start of a triplet, or a character that is no digit.
    while (i < codes.size()) {
        if (!chiffre(codes[i])) {
            baliser(position + i);
            return i;
        }
        if (qsizetype(bons) < n) // a digit of the triplet that holds the other character
            ++i;
        else
            triplet[chiffres++] = codes[i++];
    }
    return i;
}

void Extraction::baliser(qint64 ici) {
    etat = Etat::balayage;
    horsChiffre = ici;
    derniere = ouverture;
    // The code before it is a digit, or the opening's second asterisk.
    etoile = ici == ouverture + 2;
}

Arret Extraction::interieur() {
    // A character that is no digit inside a span long enough for a
    // ciphertext: the header says no, or the triplet that holds it does.
    if (horsChiffre - ouverture - 2 < chiffresEntete)
        return pasCrypte();
    if (!enteteLue)
        verifierEntete();
    return refus ? *refus : pasCrypte();
}

std::optional<Arret> Extraction::balayer(QByteArrayView codes) {
    const qint64 debutSpanLong = ouverture + 2 + chiffresLus; // a "**" from here on: 67 or more
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const bool e = codes[i] == '*';
        if (e && etoile) {
            derniere = position + i - 1;
            if (derniere > horsChiffre && derniere >= debutSpanLong) {
                position += i + 1;
                return interieur();
            }
        }
        etoile = e;
    }
    position += codes.size();
    return std::nullopt;
}

std::optional<Arret> Extraction::chercherFermeture(QByteArrayView codes) {
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const bool e = codes[i] == '*';
        if (e && etoile)
            return *refus;
        etoile = e;
    }
    position += codes.size();
    return std::nullopt;
}

Arret Extraction::finir() {
    // No "**" after the opening one: the span is too short (whatever was
    // deciphered before stays deciphered).
    if (etat != Etat::balayage || derniere + 2 - ouverture < qint64(cipher::longueurspan))
        return pasCrypte();
    if (derniere > horsChiffre)
        return interieur();
    // The closing "**" is the character found: the body ends whole when its
    // digits make whole triplets.
    if ((horsChiffre - ouverture - 2) % 3 != 0)
        return pasCrypte();
    return {lignedecommande::reussite, QString()};
}
