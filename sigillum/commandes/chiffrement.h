// The work of the cipher commands, without any window: a pane's codes and a
// password in, a status and a text out, the progress told to an observer.
#pragma once

#include "cipher.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace chiffrement {

struct Resultat {
    cipher::Statut statut;
    QString texte; // on success: the span or the plain text; empty otherwise
    // Of a plain text: its codes that could not be read (each shown as
    // U+FFFD) and the line of the first (see clair.h).
    qint64 illisibles = 0;
    qint64 ligne = 0;
};

// The default password's codes.
QByteArray motDePasseDefaut();

// The ciphertext of codes with the password (this never fails).
QString crypter(const QByteArray& codes, const QByteArray& motdepasse,
                cipher::Observateur* observateur);

// The ciphertext found in codes (what lay around it dropped), upper-cased
// one character at a time; pascrypte when there is none.
Resultat extraire(const QByteArray& codes);

// The codes of the input pane once "Décrypter" has put the span of extraire
// into it: none when there is no ciphertext.
std::optional<QByteArray> codesExtraits(const QByteArray& codes);

// Whether the default password opens the ciphertext that codes hold:
// accepte, codeincorrect or pascrypte.
cipher::Statut verifierDefaut(const QByteArray& codes);

// The codes of the plain text of the ciphertext that codes hold, read with
// the password: the statuses of decrypter, the codes empty on failure.
struct ResultatCodes {
    cipher::Statut statut;
    QByteArray codes;
};
ResultatCodes decrypterCodes(const QByteArray& codes, const QByteArray& motdepasse,
                             cipher::Observateur* observateur);

// The plain text of the ciphertext that codes hold, read with the password;
// accepte, codeincorrect (wrong password) or pascrypte (no ciphertext).
Resultat decrypter(const QByteArray& codes, const QByteArray& motdepasse,
                   cipher::Observateur* observateur);

// What the user is told of a deciphered text with unreadable codes: the
// ciphertext seems damaged (illisibles > 0; ligne: of the first).
QString messageDommages(qint64 illisibles, qint64 ligne);

} // namespace chiffrement
