#include "textesortie.h"

#include "arret.h"
#include "ecriture.h"
#include "lignedecommande.h"

namespace {
constexpr qsizetype morceau = 1 << 20;
}

void TexteSortie::ajouter(QByteArrayView codes) {
    if (codes.isEmpty())
        return;
    QByteArrayView texte = codes;
    if (apresCR || codes.contains('\r')) {
        // CR LF and a lone CR become LF.
        tampon.resize(codes.size());
        char* ecrit = tampon.data();
        for (const char c : codes) {
            if (c == '\n' && apresCR) {
                apresCR = false;
                continue;
            }
            apresCR = c == '\r';
            *ecrit++ = apresCR ? '\n' : c;
        }
        texte = QByteArrayView(tampon.constData(), ecrit - tampon.constData());
    }
    if (!enAttente) {
        const qsizetype ascii = encodage::debutAscii(texte);
        ecriture.ecrire(texte.first(ascii));
        texte = texte.sliced(ascii);
        enAttente = !texte.isEmpty();
        attenteAuDebut = enAttente && premier && ascii == 0;
    }
    premier = false;
    if (enAttente) {
        validation.ajouter(texte);
        attente.ajouter(texte);
    }
}

void TexteSortie::terminer(bool entier) {
    if (!enAttente)
        return;
    const bool utf8 = validation.valide(!entier);
    const qint64 garder = attente.taille() - (utf8 && !entier ? validation.coupe() : 0);
    QByteArray lus(morceau, Qt::Uninitialized);
    QByteArray converti;
    attente.relire();
    for (qint64 position = 0; position < garder;) {
        qint64 n = 0;
        if (!attente.lire(lus.data(), qMin(morceau, garder - position), n) || n == 0)
            throw Arret{lignedecommande::ecritureImpossible,
                        QStringLiteral("Impossible de relire le fichier temporaire du résultat.")};
        QByteArrayView texte(lus.constData(), n);
        if (utf8 && position == 0 && attenteAuDebut && texte.startsWith("\xEF\xBB\xBF"))
            texte = texte.sliced(3); // the byte-order mark is not text
        position += n;
        if (utf8) {
            ecriture.ecrire(texte);
            continue;
        }
        converti.clear();
        encodage::cp1252VersUtf8(texte, converti);
        ecriture.ecrire(converti);
    }
    attente.vider();
}
