// The codes of the text of a windowless command's input, as "Ouvrir" would
// put it into the input pane, given a piece at a time: an RTF file through a
// document, held whole; plain text as it is read, in the encoding that its
// byte-order mark names, or without one in UTF-8 when the whole input is
// valid UTF-8, else in Windows-1252. Both read ASCII alike: from the first
// byte outside it, the rest of the input is read through once to know which
// applies, then read again.
#pragma once

#include "encodage.h"

#include <QByteArray>

class Entree;

class CodesEntree {
public:
    explicit CodesEntree(Entree& entree);

    // The next codes of the text, in place of codes' content; false once
    // all have been given. A failure of the input stops the command (Arret).
    bool suivant(QByteArray& codes);

private:
    bool commencer(QByteArray& codes);
    void lireRtf(QByteArray& codes);
    void decider();

    Entree& entree;
    QByteArray tampon;
    qsizetype debut = 0; // the bytes of tampon not used yet: [debut, fin)
    qsizetype fin = 0;
    bool commence = false;
    bool fini = false;
    bool indecis = false; // no mark, and only ASCII so far
    encodage::CodesDeTexte conversion{encodage::Encodage::utf8};
};
