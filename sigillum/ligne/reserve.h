// Bytes put aside to be read again later, in the order they came: held in
// memory up to a few megabytes, beyond that in a temporary file that no other
// process can see and that goes with the program, so that what is put aside
// does not weigh on memory.
#pragma once

#include <QByteArray>
#include <QByteArrayView>

class Reserve {
public:
    Reserve() = default;
    ~Reserve();
    Reserve(const Reserve&) = delete;
    Reserve& operator=(const Reserve&) = delete;

    // Puts the bytes aside after those already there. When no temporary file
    // can be made or written, they stay in memory.
    void ajouter(QByteArrayView octets);
    qint64 taille() const { return total; }

    // Reads the bytes put aside from the first on: up to n bytes into tampon,
    // 0 once all are read. False when the temporary file cannot be read.
    void relire();
    bool lire(char* tampon, qint64 n, qint64& lus);

    // Forgets everything put aside.
    void vider();

private:
    bool versFichier();

    QByteArray memoire;
    int fichier = -1;
    bool enMemoire = false; // no temporary file could be had: memory only
    qint64 total = 0;
    qint64 lecture = 0; // the next byte to read again
};
