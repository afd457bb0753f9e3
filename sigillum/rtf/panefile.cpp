#include "panefile.h"

#include "panetext.h"
#include "rtf.h"

#include <QTextDocument>

namespace panefile {

bool lire(const QByteArray& donnees, QTextDocument& doc, QString* erreur) {
    if (rtf::estRtf(donnees))
        return rtf::lire(donnees, doc, erreur);
    doc.setPlainText(panetext::depuisCodes(donnees));
    return true;
}

} // namespace panefile
