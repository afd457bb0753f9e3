// The result of a windowless command, written as it is made: every byte, or
// the command stops with status 1 and the reason.
#pragma once

#include <QByteArrayView>

class QIODevice;

class Ecriture {
public:
    explicit Ecriture(QIODevice& sortie) : sortie(sortie) {}

    void ecrire(QByteArrayView octets);
    // The end of the result: the output closed, which a file system may
    // use to report a failed write.
    void terminer();

private:
    [[noreturn]] void echouer();

    QIODevice& sortie;
};
