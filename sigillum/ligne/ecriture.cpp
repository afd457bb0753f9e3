#include "ecriture.h"

#include "arret.h"
#include "descripteur.h"
#include "lignedecommande.h"

#include <QIODevice>

void Ecriture::echouer() {
    throw Arret{lignedecommande::ecritureImpossible,
                QStringLiteral("Impossible d'écrire le résultat : %1").arg(sortie.errorString())};
}

void Ecriture::ecrire(QByteArrayView octets) {
    if (!octets.isEmpty() && sortie.write(octets.data(), octets.size()) != octets.size())
        echouer();
}

void Ecriture::terminer() {
    if (auto* descripteur = dynamic_cast<Descripteur*>(&sortie);
        descripteur && !descripteur->fermer())
        echouer();
}
