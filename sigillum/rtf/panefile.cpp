#include "panefile.h"

#include "panetext.h"
#include "rtf.h"

#include <QTextDocument>

namespace panefile {

bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur) {
    if (rtf::estRtf(donnees))
        return rtf::lire(donnees, doc, erreur);
    doc.setPlainText(texteBrut(donnees));
    return true;
}

QString texteBrut(const QByteArray& donnees) {
    // Control characters of a file are not text: only tabs and line breaks.
    QString texte = panetext::depuisCodes(donnees);
    texte.removeIf([](QChar c) { return c.unicode() < 0x20 && c != u'\t' && c != u'\n'; });
    return texte;
}

QByteArray codesTexteBrut(const QByteArray& donnees) {
    if (auto codes = panetext::codesAscii(donnees, false, true))
        return *codes;
    return panetext::versCodes(texteBrut(donnees));
}

} // namespace panefile
