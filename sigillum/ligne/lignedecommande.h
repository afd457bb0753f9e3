// The program's command line: the file to open in the window, or the
// windowless encryption and decryption of a file or of standard input.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class QTextStream;

namespace lignedecommande {

// Exit statuses, shown in the help and the manual page.
enum Statut : int {
    reussite = 0,
    ecritureImpossible = 1, // the result could not be written (or no memory), or no display
    usage = 2,              // unknown option, wrong use of the options
    lectureImpossible = 3,  // the text or the password file cannot be read, or is too large
    motDePasseRefuse = 4,   // empty, over 10 characters, or outside Windows-1252
    pasCrypte = 5,          // no ciphertext of the program in the text
    codeIncorrect = 6,      // the password does not open the ciphertext
    texteVide = 7,          // nothing to encipher
    texteEndommage = 8      // deciphered, but with unreadable codes: the ciphertext seems damaged
};

enum class Mode { fenetre, crypter, decrypter };

struct Demande {
    Mode mode = Mode::fenetre;
    QString fichier;                   // empty: none (window) or standard input
    std::optional<QString> motDePasse; // the password file's name, "-" for standard input
};

// The request of the arguments (argv[0] first), or the exit status when the
// arguments were answered here (help, version) or refused; what the user must
// read is written to sortie or erreurs. Needs a QCoreApplication, whose
// translator gives Qt's own texts in French.
struct Analyse {
    std::optional<Demande> demande;
    int statut = reussite;
};
Analyse analyser(const QStringList& arguments, QTextStream& sortie, QTextStream& erreurs);

} // namespace lignedecommande
