// Test doubles of the capture program: interactions that record instead of
// showing, and a grabber that hands out a fixed image.
#pragma once

#include "capteur.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "interactions.h"
#include "programme.h"

#include "bitbtnwithcolor.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPrinter>
#include <QQueue>
#include <QScreen>
#include <QTest>
#include <memory>
#include <optional>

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
    // Questions are answered from `reponses` (none left: the box is closed).
    QQueue<QMessageBox::StandardButton> reponses;
    QMessageBox::StandardButton question(QWidget*, const QString& titre, const QString& texte,
                                         QMessageBox::StandardButtons) override {
        messages.append({QMessageBox::Question, titre, texte});
        return reponses.isEmpty() ? QMessageBox::Cancel : reponses.dequeue();
    }
    // The save dialog: what it proposed each time, and the answers (a name
    // and a filter entry; none: cancelled).
    QList<DialogueEnregistrement> proposes;
    QQueue<std::optional<DialogueEnregistrement>> choix;
    bool enregistrerSous(QWidget*, DialogueEnregistrement& dialogue) override {
        proposes << dialogue;
        const auto c = choix.isEmpty() ? std::nullopt : choix.dequeue();
        if (!c)
            return false;
        dialogue = *c;
        return true;
    }
    void ouvrirUrl(const QUrl& adresse) override { adresses << adresse; }

    // Printing: a PDF printer writing into `pdf` (none: no printer at all),
    // its resolution, and whether it is still there.
    QString pdf;
    int resolution = 600;
    bool disponible = true;
    int reglages = 0;
    int travaux = 0;
    std::unique_ptr<QPrinter> imprimanteParDefaut() override {
        if (pdf.isEmpty())
            return nullptr;
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setResolution(resolution);
        return p;
    }
    bool imprimanteDisponible(const QPrinter&) override { return disponible; }
    void reglageImprimante(QWidget*, QPrinter&) override { ++reglages; }
    void preparerTravail(QPrinter&) override { ++travaux; }
    void bip() override { ++bips; }
    void terminer() override { ++terminaisons; }
};

// A screen where every pixel tells its place, and its screen (the n-th).
inline QImage ecranTest(QSize taille = QSize(800, 800), int n = 0) {
    QImage i(taille, QImage::Format_RGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            i.setPixel(x, y, qRgb(x & 255, y & 255, (x * 7 + y * 3 + 85 * n) & 255));
    return i;
}

// Answers every grab with a picture for each screen: `image` for the first,
// ecranTest() of their device size for the others; or fails when `enPanne`
// is set.
class CapteurTest : public CapteurEcran {
public:
    QImage image;
    bool enPanne = false;
    int appels = 0;
    int preparations = 0;
    void capturer() override {
        ++appels;
        if (enPanne) {
            emit echec(QStringLiteral("Le serveur d'affichage a refusé la capture de l'écran"));
            return;
        }
        ImagesEcrans images;
        const QList<QScreen*> ecrans = QGuiApplication::screens();
        for (int i = 0; i < ecrans.size(); ++i)
            images.append({ecrans[i]->name(), i == 0 ? image : ecranTest(pixels(ecrans[i]), i)});
        emit capture(images);
    }
    void preparer() override { ++preparations; }
    static QSize pixels(const QScreen* e) { return e->geometry().size() * e->devicePixelRatio(); }
};

struct Banc {
    Enregistreur interactions;
    CapteurTest* capteur;
    std::unique_ptr<Programme> programme;
    TForm1* f1;
    TForm2* f2;

    // Whether the desktop has a notification area (the offscreen platform has
    // none): there is one, unless a test says otherwise.
    bool zone = true;

    explicit Banc(int pause = 0, bool capture = false) {
        auto c = std::make_unique<CapteurTest>();
        c->image = ecranTest();
        capteur = c.get();
        programme = std::make_unique<Programme>(interactions, std::move(c), capture);
        programme->pause = pause;
        f1 = programme->Form1;
        f2 = programme->Form2;
        f1->icone->remplacerSonde([this] { return zone; });
    }
    // The notification area comes or goes.
    void zoneDeNotification(bool presente) {
        zone = presente;
        f1->icone->verifier();
    }
    int etat() const { return programme->capture.etat; }
    // "Capture" up to the overlay waiting for its press.
    bool armer() {
        f1->messageicone(WM_LBUTTONDOWN);
        f1->BBCapture->click();
        return QTest::qWaitFor([this] { return f2->isVisible(); }, 2000);
    }
    void glisser(QPoint de, QPoint a, int ecran = 0) {
        f2->Image1MouseDown(de.x(), de.y(), ecran);
        f2->Image1MouseMove((de.x() + a.x()) / 2, (de.y() + a.y()) / 2);
        f2->Image1MouseMove(a.x(), a.y());
    }
    bool relacher(QPoint a) {
        f2->Image1MouseUp(a.x(), a.y());
        return QTest::qWaitFor([this] { return f1->isVisible() && !f2->isVisible(); }, 2000);
    }
    static QImage pressePapiers() { return QGuiApplication::clipboard()->image(); }
};
