#include "entree.h"

#include "arret.h"
#include "lignedecommande.h"
#include "panefile.h"

#include <QIODevice>

Entree::Entree(QIODevice& source, const QString& nom)
    : source(source), nom(nom), rembobinable(!source.isSequential()) {
    if (rembobinable)
        position = depart = source.pos();
}

qint64 Entree::lireSource(char* tampon, qint64 n) {
    const qint64 r = source.read(tampon, n);
    if (r < 0)
        throw Arret{lignedecommande::lectureImpossible,
                    panefile::message(panefile::Lecture::erreurChargement, nom) + '.'};
    position += r;
    if (position - depart > lus) {
        lus = position - depart;
        if (lus > panefile::tailleMax) {
            const QString message =
                nom.isEmpty()
                    ? QStringLiteral("Le texte lu sur l'entrée standard est trop volumineux : ") +
                          panefile::limiteTaille() + '.'
                    : panefile::message(panefile::Lecture::tropVolumineux, nom) + '.';
            throw Arret{lignedecommande::lectureImpossible, message};
        }
    }
    return r;
}

qint64 Entree::lire(char* tampon, qint64 n) {
    if (deReserve) {
        qint64 r = 0;
        if (!reserve.lire(tampon, n, r))
            throw Arret{lignedecommande::lectureImpossible,
                        panefile::message(panefile::Lecture::erreurChargement, nom) + '.'};
        if (r > 0)
            return r;
        deReserve = false;
        reserve.vider();
    }
    const qint64 r = lireSource(tampon, n);
    if (enReserve && r > 0)
        reserve.ajouter(QByteArrayView(tampon, r));
    return r;
}

void Entree::marquer(QByteArrayView nonLus) {
    if (rembobinable) {
        marque = position - nonLus.size();
        return;
    }
    reserve.vider();
    reserve.ajouter(nonLus);
    enReserve = true;
}

void Entree::rembobiner() {
    if (rembobinable) {
        if (!source.seek(marque))
            throw Arret{lignedecommande::lectureImpossible,
                        panefile::message(panefile::Lecture::erreurChargement, nom) + '.'};
        position = marque;
        return;
    }
    enReserve = false;
    deReserve = true;
    reserve.relire();
}
