// The deciphered codes written as the text that "Décrypter" puts into the
// result pane, in UTF-8 with LF line ends, as they come (see clair.h): in
// UTF-8 as soon as the first code outside ASCII begins a whole UTF-8
// sequence; when it does not, the codes from it on are put aside until the
// last one tells whether the text is UTF-8 or Windows-1252. ASCII reads alike
// in both and is written at once.
#pragma once

#include "clair.h"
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

    // The codes that could not be read (each written as U+FFFD), and the
    // line of the first.
    qint64 illisibles() const { return decodeur.illisibles(); }
    qint64 ligneIllisible() const { return decodeur.ligneIllisible(); }

private:
    void ecrire(QByteArrayView codes);
    void viderAttente();

    Ecriture& ecriture;
    clair::Choix choix;
    clair::Decodeur decodeur;
    bool decide = false;    // the encoding is known
    bool enAttente = false; // codes put aside since the first outside ASCII
    Reserve attente;
    QByteArray texte;
};
