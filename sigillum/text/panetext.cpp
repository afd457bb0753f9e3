#include "panetext.h"

#include "cp1252.h"

#include <QStringDecoder>
#include <QTextDocument>
#include <algorithm>

namespace panetext {

QByteArray versCodes(const QTextDocument& document) {
    // toRawText keeps non-breaking spaces; toPlainText would turn them into spaces.
    const QString brut = document.toRawText();
    QString texte;
    texte.reserve(brut.size() + document.blockCount());
    for (const QChar c : brut) {
        switch (c.unicode()) {
        case QChar::ParagraphSeparator:
        case QChar::LineSeparator:
        case 0xFDD0: // beginning and end of a frame (pasted tables)
        case 0xFDD1:
            texte += QLatin1String("\r\n");
            break;
        default:
            texte += c;
        }
    }
    return texte.toUtf8();
}

QString depuisCodes(const QByteArray& codes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(codes);
    if (utf8.hasError()) {
        texte.clear();
        texte.reserve(codes.size());
        for (const char b : codes) {
            const char32_t c = cp1252::versUnicode(static_cast<unsigned char>(b));
            texte += QChar(static_cast<char16_t>(c));
        }
    } else if (texte.startsWith(QChar(0xFEFF))) {
        texte.remove(0, 1);
    }
    texte.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texte.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texte;
}

namespace {
// A character that versCodes writes as CR LF inside a block.
bool sautDansBloc(QChar c) {
    return c == QChar::LineSeparator || c.unicode() == 0xFDD0 || c.unicode() == 0xFDD1;
}
} // namespace

qsizetype longueur(const QTextDocument& document, qsizetype borne) {
    // characterCount counts one separator a block, the last one included.
    const qsizetype separateurs = document.blockCount() - 1;
    const qsizetype base = document.characterCount() - 1 + separateurs;
    if (base > borne)
        return base; // the breaks inside blocks only add
    const QString brut = document.toRawText();
    return base + std::count_if(brut.cbegin(), brut.cend(), sautDansBloc);
}

QString majuscules(const QString& texte) {
    QString resultat;
    resultat.reserve(texte.size());
    for (const char32_t c : texte.toUcs4()) {
        const char32_t m = QChar::toUpper(c);
        // A character whose capital takes another number of UTF-16 units
        // stays as it is, so that positions in the text stay too.
        if (QChar::requiresSurrogates(m) == QChar::requiresSurrogates(c))
            resultat += QString::fromUcs4(&m, 1);
        else
            resultat += QString::fromUcs4(&c, 1);
    }
    return resultat;
}

bool admisDansMotDePasse(char32_t c) {
    return c != 0 && cp1252::versCode(c) >= 0;
}

std::optional<QByteArray> motDePasse(const QString& texte) {
    QByteArray codes;
    for (const char32_t c : texte.toUcs4()) {
        if (!admisDansMotDePasse(c))
            return std::nullopt;
        codes += static_cast<char>(cp1252::versCode(c));
    }
    return codes;
}

} // namespace panetext
