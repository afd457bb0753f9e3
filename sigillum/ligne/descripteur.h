// A file descriptor of the process (standard input or output, or a file the
// program opened) as a QIODevice: reads and writes go straight to the system,
// every write is carried to its end, and the close is checked, so that a
// result that does not reach its file is known.
#pragma once

#include <QIODevice>
#include <QString>

class Descripteur : public QIODevice {
public:
    // fermerALaFin: close() closes the descriptor too (checked); otherwise it
    // stays open for others.
    Descripteur(int fd, bool fermerALaFin);
    ~Descripteur() override;

    // Opens in the mode given, always unbuffered.
    bool open(OpenMode mode) override;
    // Whether the descriptor cannot be read again from a position: a pipe, a
    // terminal, a device; a regular file can.
    bool isSequential() const override;
    bool seek(qint64 pos) override;
    // Closes, then tells whether every byte written has reached the system
    // and the descriptor closed without error; errorString() says why not.
    bool fermer();
    void close() override;

    // The system's error of the last failure, in French, without a full stop.
    static QString messageSysteme(int erreur);

protected:
    qint64 readData(char* donnees, qint64 taille) override;
    qint64 writeData(const char* donnees, qint64 taille) override;

private:
    void echouer(int erreur);

    int fd;
    const bool fermerALaFin;
    bool sequentiel = true;
    bool enErreur = false;
};
