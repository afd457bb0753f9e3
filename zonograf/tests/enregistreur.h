// Test doubles of the capture program: interactions that record instead of
// showing, and a grabber that hands out a fixed image.
#pragma once

#include "capteur.h"
#include "interactions.h"

#include <QList>
#include <QUrl>

struct MessageVu {
    QMessageBox::Icon icone;
    QString titre;
    QString texte;
};

class Enregistreur : public Interactions {
public:
    QList<MessageVu> messages;
    QList<QUrl> adresses;
    int terminaisons = 0;
    int bips = 0;

    void message(QWidget*, QMessageBox::Icon icone, const QString& titre,
                 const QString& texte) override {
        messages.append({icone, titre, texte});
    }
    QMessageBox::StandardButton question(QWidget*, const QString& titre, const QString& texte,
                                         QMessageBox::StandardButtons) override {
        messages.append({QMessageBox::Question, titre, texte});
        return QMessageBox::Cancel;
    }
    void ouvrirUrl(const QUrl& adresse) override { adresses << adresse; }
    void bip() override { ++bips; }
    void terminer() override { ++terminaisons; }
};

// Answers every grab with `image`, or fails when `enPanne` is set.
class CapteurTest : public CapteurEcran {
public:
    QImage image;
    bool enPanne = false;
    int appels = 0;
    void capturer() override {
        ++appels;
        if (enPanne)
            emit echec(QStringLiteral("Le serveur d'affichage a refusé la capture de l'écran"));
        else
            emit capture(image);
    }
};
