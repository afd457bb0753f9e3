// "Décrypter" on codes given a piece at a time. The ciphertext is the span
// from the first "**" to the last "**" of the whole text, upper-cased; its
// header is opened by the default password, or else by the one given, and its
// body deciphered as it comes. The outcome is exactly the one of the whole
// text at once: a verdict is given as soon as the rest of the text can no
// longer change it. The codes deciphered are handed on as they come; the
// caller ends the text (TexteSortie::terminer) once the verdict is known.
#pragma once

#include "arret.h"
#include "cipher.h"

#include <QByteArray>
#include <memory>
#include <optional>

class TexteSortie;

class Extraction {
public:
    Extraction(const std::optional<QByteArray>& motdepasse, TexteSortie& texte);
    ~Extraction();

    // The next codes; the verdict (its status and message, or success) when
    // it is known, none while the reading must go on.
    std::optional<Arret> ajouter(QByteArrayView codes);
    // The end of the text: the verdict.
    Arret finir();

private:
    enum class Etat {
        recherche, // the opening "**" is not found yet
        entete,    // the 60 header digits and the first body triplet are read
        corps,     // body triplets deciphered as they come
        refus,     // the header refuses the password: is there a closing "**"?
        balayage   // a character that is no digit: where is the last "**"?
    };

    qsizetype rechercher(QByteArrayView codes);
    qsizetype lireEntete(QByteArrayView codes);
    qsizetype lireCorps(QByteArrayView codes);
    std::optional<Arret> balayer(QByteArrayView codes);
    std::optional<Arret> chercherFermeture(QByteArrayView codes);
    void verifierEntete();
    void baliser(qint64 position);
    Arret interieur();
    static Arret pasCrypte();

    const std::optional<QByteArray> motdepasse;
    TexteSortie& texte;
    Etat etat = Etat::recherche;
    qint64 position = 0;    // of the next code in the whole text
    qint64 ouverture = -1;  // of the opening "**"
    bool etoile = false;    // the last code was an asterisk
    QByteArray entete;      // the 63 digits after the opening "**"
    bool enteteLue = false; // the header was checked
    std::unique_ptr<cipher::Decrypteur> decrypteur;
    std::optional<Arret> refus; // the header's verdict when it refused
    char triplet[3] = {};       // the digits of a body triplet not whole yet
    int chiffres = 0;
    QByteArray clair;        // scratch space
    qint64 horsChiffre = -1; // the first code that is no digit, in the span
    qint64 derniere = -1;    // the last "**" seen from there on
};
