// Encryption and decryption without a window: a file's text (or standard
// input's) goes through what "Crypter" or "Décrypter" apply to the input pane,
// and the result pane's text comes out on standard output.
#pragma once

#include "lignedecommande.h"

class QIODevice;
class QTextStream;

namespace filtre {

// Runs the request (mode crypter or decrypter): reads the text from
// demande.fichier or, when it is empty, from entree, and the password file;
// writes the result to sortie as UTF-8, and each failure's French message to
// erreurs. Returns the exit status (lignedecommande::Statut).
int executer(const lignedecommande::Demande& demande, QIODevice& entree, QIODevice& sortie,
             QTextStream& erreurs);

} // namespace filtre
