/*
 * Checks the RTF signature and parses the whole input with Lecteur before the document is touched.
 * Only then is the document cleared and filled, so a failed parse leaves it as it was.
 */
#include "lecteur.h"
#include "rtf.h"

#include <QTextCursor>
#include <QTextDocument>

namespace rtf {

bool estRtf(const QByteArray& donnees) {
    return donnees.startsWith("{\\rtf");
}

bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur) {
    if (!estRtf(donnees)) {
        if (erreur)
            *erreur = QStringLiteral("Le fichier n'est pas au format RTF.");
        return false;
    }
    detail::Lecteur lecteur(std::string_view(donnees.constData(), donnees.size()));
    if (!lecteur.lire(erreur))
        return false;

    // No undo history for a whole file, and one layout pass at the end.
    const bool annulation = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    QTextCursor curseur(&doc);
    curseur.beginEditBlock();
    lecteur.remplir(doc);
    curseur.endEditBlock();
    // The caller's undo setting is restored.
    doc.setUndoRedoEnabled(annulation);
    return true;
}

} // namespace rtf
