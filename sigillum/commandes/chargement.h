// Reading a pane file in a thread of its own: the window stays drawn and
// answers while a large file is read, under the busy cursor.
#pragma once

#include "occupation.h"
#include "panefile.h"

#include <QFont>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QTextDocument;
class QThread;

// Reads the file named nom into a new document of that default font; the
// outcome goes to lecture, whether the file was RTF to enRtf.
std::unique_ptr<QTextDocument> lireDocument(const QString& nom, const QFont& police,
                                            panefile::Lecture& lecture, bool* enRtf);

class ChargementFichier : public QObject {
    Q_OBJECT
public:
    // Starts reading the file named nom into a document of that default font.
    ChargementFichier(const QString& nom, const QFont& police, QObject* parent = nullptr);
    // Waits for the reading to end, if it has not.
    ~ChargementFichier() override;

signals:
    // The reading has ended, in the thread of this object: the document read
    // (the receiver owns it), or null with the failure; whether the file was
    // RTF.
    void fini(panefile::Lecture lecture, QTextDocument* doc, bool enRtf);

private:
    void lire(const QString& nom, const QFont& police, QThread* destination);

    std::optional<CurseurOccupe> occupe;
    QThread* fil = nullptr;
    // Written by the reading thread, read once it has ended.
    panefile::Lecture lecture = panefile::Lecture::erreurChargement;
    QTextDocument* doc = nullptr;
    bool enRtf = false;
};
