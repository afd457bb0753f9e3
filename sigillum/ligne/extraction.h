// "Décrypter" on codes given a piece at a time. The ciphertext is found as
// cipher::extraction finds it in the whole text: it opens at the first "**"
// followed by 63 hexadecimal digits (or, without one, at the first "**") and
// closes at the "**" after its digits. Its header is opened by the default
// password, or else by the one given, and its body deciphered as it comes.
// The outcome is exactly the one of the whole text at once; a verdict is
// given as soon as the rest of the text can no longer change it. The codes
// deciphered are handed on as they come; the caller ends the text
// (TexteSortie::terminer) once the verdict is known.
//
// A refusal says what broke the ciphertext and where: a line break, a quote
// mark or a space between its digits (with the way to join it again),
// another character, a missing closing "**", digits that do not make whole
// triplets.
#pragma once

#include "arret.h"
#include "cipher.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class TexteSortie;

class Extraction {
public:
    // texte: where the deciphered codes go; none to check the text only,
    // the body's digits read but not deciphered. nom: the file's name, empty
    // for standard input (for the way to join a broken ciphertext).
    Extraction(const std::optional<QByteArray>& motdepasse, TexteSortie* texte,
               const QString& nom = QString());
    ~Extraction();

    // The next codes; the verdict (its status and message, or success) when
    // it is known, none while the reading must go on.
    std::optional<Arret> ajouter(QByteArrayView codes);
    // The end of the text: the verdict.
    Arret finir();

private:
    enum class Etat {
        recherche, // looking for a "**"
        candidat,  // the digits after a "**", fewer than 63 so far
        corps,     // the ciphertext's body, its header accepted
        fermeture, // an asterisk after the body's digits: the closing "**"?
        refus,     // the header refuses the password: is there a "**" after it?
        faute      // a character broke the body: what follows it, to tell
    };

    // A character that breaks the digits of a ciphertext, with the codes
    // from it on (a few), to tell what it is.
    struct Faute {
        qint64 ligne;
        qint64 colonne;
        QByteArray suite;
        bool complete() const;
    };

    qsizetype rechercher(QByteArrayView codes);
    qsizetype lireCandidat(QByteArrayView codes);
    qsizetype lireCorps(QByteArrayView codes);
    qsizetype lireFermeture(QByteArrayView codes);
    std::optional<Arret> chercherFermeture(QByteArrayView codes);
    qsizetype finCorps(QByteArrayView codes, qsizetype i);
    void noterFaute(qint64 ici, QByteArrayView suite);
    void verifierEntete(QByteArrayView chiffres);
    Arret sansOuverture();
    // The refusal that tells what broke the ciphertext at the fault;
    // jointureSeule: only when a copy between lines broke it, else the
    // plain refusal.
    Arret rompu(bool jointureSeule = false) const;
    QString commandeJointure(bool citation) const;

    const std::optional<QByteArray> motdepasse;
    TexteSortie* const texte;
    const QString nom;
    Etat etat = Etat::recherche;
    qint64 position = 0; // of the next code in the whole text
    // Where the codes looked for a "**" are: the line (from 1), its start
    // and the continuation bytes of UTF-8 since then, for columns.
    qint64 ligne = 1;
    qint64 debutLigne = 0;
    qint64 suites = 0;
    bool etoile = false;         // the last code was an asterisk
    qint64 premiere = -1;        // the first "**"
    qint64 derniere = -1;        // the last "**" looked at
    QByteArray chiffresPremiere; // the digits after the first "**", when fewer than 63
    qint64 ouverture = -1;       // the "**" of the digits being read
    qint64 ligneOuverture = 0;
    qint64 colonneOuverture = 0;
    QByteArray entete; // its digits, up to 63
    std::unique_ptr<cipher::Decrypteur> decrypteur;
    std::optional<Arret> refus; // the header's verdict when it refused
    qint64 chiffresCorps = 0;   // digits of the body read
    char triplet[3] = {};       // the digits of a body triplet not whole yet
    int chiffres = 0;
    QByteArray clair; // scratch space
    std::optional<Faute> faute;
};
