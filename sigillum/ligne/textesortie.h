// The deciphered codes written as the text that "Décrypter" puts into the
// result pane, in UTF-8 with LF line ends, as they come: the codes are that
// text in UTF-8 when all of them are valid UTF-8 (a leading byte-order mark
// dropped), else in Windows-1252. Both write ASCII alike: from the first
// code outside it on, the codes are put aside until the last one tells
// which applies.
#pragma once

#include "encodage.h"
#include "reserve.h"

#include <QByteArray>

class Ecriture;

class TexteSortie {
public:
    explicit TexteSortie(Ecriture& ecriture) : ecriture(ecriture) {}

    void ajouter(QByteArrayView codes);
    // entier: the codes given are the whole text. Otherwise they stop where
    // a fault was found: what they make is written, a character cut short
    // at their end left out.
    void terminer(bool entier);

private:
    Ecriture& ecriture;
    bool apresCR = false;
    bool premier = true;         // no code given yet
    bool enAttente = false;      // codes put aside since the first one outside ASCII
    bool attenteAuDebut = false; // and that one was the first code of all
    encodage::ValidationUtf8 validation;
    Reserve attente;
    QByteArray tampon;
};
