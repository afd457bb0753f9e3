#include "chargement.h"

#include <QTextDocument>
#include <QThread>

#include <memory>
#include <new>
#include <utility>

std::unique_ptr<QTextDocument> lireDocument(const QString& nom, const QFont& police,
                                            panefile::Lecture& lecture, bool* enRtf) {
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(police);
    lecture = panefile::lireFichier(nom, *doc, enRtf);
    return doc;
}

ChargementFichier::ChargementFichier(const QString& nom, const QFont& police, QObject* parent)
    : QObject(parent) {
    occupe.emplace();
    QThread* destination = thread();
    fil = QThread::create([this, nom, police, destination] { lire(nom, police, destination); });
    connect(fil, &QThread::finished, this, [this] {
        occupe.reset();
        emit fini(lecture, std::exchange(doc, nullptr), enRtf);
    });
    fil->start();
}

ChargementFichier::~ChargementFichier() {
    fil->wait();
    delete fil;
    delete doc;
}

// Runs in the reading thread. The document is made there and handed over to
// the thread that asked once it is whole.
void ChargementFichier::lire(const QString& nom, const QFont& police, QThread* destination) {
    try {
        auto lu = lireDocument(nom, police, lecture, &enRtf);
        if (lecture != panefile::Lecture::reussie)
            return;
        lu->moveToThread(destination);
        doc = lu.release();
    } catch (const std::bad_alloc&) {
        lecture = panefile::Lecture::erreurChargement;
    }
}
