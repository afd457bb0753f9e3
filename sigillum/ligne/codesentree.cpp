#include "codesentree.h"

#include "arret.h"
#include "entree.h"
#include "lignedecommande.h"
#include "panefile.h"
#include "panetext.h"
#include "rtf.h"

#include <QTextDocument>

namespace {

// The input is read this many bytes at a time.
constexpr qsizetype morceau = 1 << 20;

} // namespace

CodesEntree::CodesEntree(Entree& entree) : entree(entree), tampon(morceau, Qt::Uninitialized) {}

bool CodesEntree::commencer(QByteArray& codes) {
    // Enough bytes to tell RTF ("{\rtf") and a byte-order mark (up to 4).
    while (fin < 5) {
        const qint64 n = entree.lire(tampon.data() + fin, morceau - fin);
        if (n == 0)
            break;
        fin += n;
    }
    const QByteArrayView debutTexte(tampon.constData(), fin);
    if (rtf::estRtf(QByteArray::fromRawData(debutTexte.data(), debutTexte.size()))) {
        lireRtf(codes);
        return true;
    }
    if (const std::optional<encodage::Marque> m = encodage::marque(debutTexte)) {
        conversion.changer(m->encodage);
        debut = m->longueur;
    } else {
        indecis = true;
    }
    return false;
}

void CodesEntree::lireRtf(QByteArray& codes) {
    QByteArray donnees(tampon.constData(), fin);
    tampon = QByteArray();
    for (;;) {
        const qsizetype avant = donnees.size();
        donnees.resize(avant + morceau);
        const qint64 n = entree.lire(donnees.data() + avant, morceau);
        donnees.resize(avant + n);
        if (n == 0)
            break;
    }
    QTextDocument saisie;
    if (!panefile::lire(donnees, saisie))
        throw Arret{lignedecommande::lectureImpossible,
                    panefile::message(panefile::Lecture::erreurChargement, QString()) + '.'};
    donnees = QByteArray();
    codes = panetext::versCodes(saisie);
    fini = true;
}

void CodesEntree::decider() {
    // The rest of the input read through once: valid UTF-8, or not.
    entree.marquer(QByteArrayView(tampon.constData() + debut, fin - debut));
    encodage::ValidationUtf8 validation;
    bool lisible = validation.ajouter(QByteArrayView(tampon.constData() + debut, fin - debut));
    while (lisible) {
        const qint64 n = entree.lire(tampon.data(), morceau);
        if (n == 0)
            break;
        lisible = validation.ajouter(QByteArrayView(tampon.constData(), n));
    }
    conversion.changer(validation.valide() ? encodage::Encodage::utf8 : encodage::Encodage::cp1252);
    entree.rembobiner();
    debut = fin = 0;
    indecis = false;
}

bool CodesEntree::suivant(QByteArray& codes) {
    codes.clear();
    if (!commence) {
        commence = true;
        if (commencer(codes))
            return !codes.isEmpty();
    }
    while (codes.isEmpty() && !fini) {
        if (debut == fin) {
            debut = 0;
            fin = entree.lire(tampon.data(), morceau);
            if (fin == 0) {
                conversion.finir(codes);
                fini = true;
                break;
            }
        }
        const char* const octets = tampon.constData();
        if (indecis) {
            const qsizetype ascii =
                encodage::debutAscii(QByteArrayView(octets + debut, fin - debut));
            conversion.convertir(QByteArrayView(octets + debut, ascii), codes);
            debut += ascii;
            if (debut < fin)
                decider();
            continue;
        }
        conversion.convertir(QByteArrayView(octets + debut, fin - debut), codes);
        debut = fin;
    }
    return !codes.isEmpty();
}
