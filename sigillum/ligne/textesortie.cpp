/*
 * Feeds each block of deciphered codes to the encoding choice until it decides. Meanwhile the
 * leading ASCII is written at once and the rest goes into a Reserve. Once the encoding is decided,
 * the codes put aside are decoded and written first, then every later block goes straight through
 * the decoder to the Ecriture.
 */
#include "textesortie.h"

#include "arret.h"
#include "ecriture.h"
#include "lignedecommande.h"

namespace {
constexpr qsizetype morceau = 1 << 20;
}

void TexteSortie::ecrire(QByteArrayView codes) {
    texte.clear();
    decodeur.convertir(codes, texte);
    ecriture.ecrire(texte);
}

void TexteSortie::ajouter(QByteArrayView codes) {
    if (codes.isEmpty())
        return;
    if (!decide) {
        choix.ajouter(codes);
        if (const std::optional<encodage::Encodage> e = choix.decide()) {
            decide = true;
            decodeur.changer(*e);
            viderAttente();
        }
    }
    if (decide) {
        ecrire(codes);
        return;
    }
    if (!enAttente) {
        // Only the ASCII before the first other code is written now; from that code on, even later
        // ASCII waits, so the output keeps the codes' order.
        const qsizetype ascii = encodage::debutAscii(codes);
        ecrire(codes.first(ascii));
        codes = codes.sliced(ascii);
        enAttente = !codes.isEmpty();
    }
    if (enAttente)
        attente.ajouter(codes);
}

void TexteSortie::viderAttente() {
    if (!enAttente)
        return;
    QByteArray lus(morceau, Qt::Uninitialized);
    attente.relire();
    for (qint64 reste = attente.taille(); reste > 0;) {
        qint64 n = 0;
        // A failed or empty read before every byte has come back throws, with the status for a
        // result that could not be written.
        if (!attente.lire(lus.data(), qMin(morceau, reste), n) || n == 0)
            throw Arret{lignedecommande::ecritureImpossible,
                        QStringLiteral("Impossible de relire le fichier temporaire du résultat.")};
        reste -= n;
        ecrire(QByteArrayView(lus.constData(), n));
    }
    attente.vider();
    enAttente = false;
}

void TexteSortie::terminer(bool entier) {
    if (!decide) {
        decodeur.changer(choix.finir(entier));
        decide = true;
        viderAttente();
    }
    texte.clear();
    decodeur.finir(entier, texte);
    ecriture.ecrire(texte);
}
