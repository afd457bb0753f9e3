// The input of a windowless command, a file or standard input, read a piece
// at a time within the bound of a file, with one way back: from a mark, the
// bytes can be read a second time (from the file itself when it can be read
// again from a position, else from a reserve kept meanwhile).
#pragma once

#include "reserve.h"

#include <QByteArrayView>
#include <QString>

class QIODevice;

class Entree {
public:
    // nom: the file's name, or empty for standard input (for the messages).
    Entree(QIODevice& source, const QString& nom);

    // Reads up to n bytes into tampon; 0 at the end. Past the bound of a
    // file or on a read error, stops the command (Arret).
    qint64 lire(char* tampon, qint64 n);

    // From here on the bytes can be read again: nonLus, the end of the last
    // read that its reader has not used yet, then all that is read later.
    void marquer(QByteArrayView nonLus);
    // The next reads start again at the mark, which is then gone.
    void rembobiner();

private:
    qint64 lireSource(char* tampon, qint64 n);

    QIODevice& source;
    const QString nom;
    const bool rembobinable;
    qint64 lus = 0;         // bytes read from the source the first time
    qint64 depart = 0;      // where the source was when the command began
    qint64 position = 0;    // of the next byte of the source
    qint64 marque = -1;     // where the source is read again from
    bool enReserve = false; // the reads after the mark go to the reserve
    bool deReserve = false; // the reads come from the reserve first
    Reserve reserve;
};
