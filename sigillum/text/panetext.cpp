#include "panetext.h"

#include "cp1252.h"
#include "morceaux.h"

#include <QStringDecoder>
#include <QTextDocument>
#include <algorithm>

namespace panetext {

QByteArray versCodes(const QTextDocument& document) {
    // The raw text keeps non-breaking spaces; toPlainText would turn them into
    // spaces. The pieces of a long line come back as the one line.
    const QString brut = morceaux::texte(document);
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
    // characterCount counts one separator a block, the last one included;
    // every separator between blocks is a break (two) but a cut's (none).
    const qsizetype separateurs = document.blockCount() - 1;
    const qsizetype auMoins = document.characterCount() - 1 - separateurs;
    if (auMoins > borne)
        return auMoins; // breaks only add
    const QString brut = morceaux::texte(document);
    const qsizetype sauts = separateurs - (document.characterCount() - 1 - brut.size());
    return brut.size() + sauts + std::count_if(brut.cbegin(), brut.cend(), sautDansBloc);
}

QString majuscules(const QString& texte) {
    QString resultat = texte;
    QChar* ecrit = resultat.data();
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texte.at(i).unicode();
        if (c < 0x80) { // most characters of a ciphertext
            if (c >= u'a' && c <= u'z')
                ecrit[i] = QChar(char16_t(c - (u'a' - u'A')));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && texte.at(i + 1).isLowSurrogate()) {
            const char32_t m = QChar::toUpper(QChar::surrogateToUcs4(c, texte.at(i + 1).unicode()));
            // A capital outside the BMP replaces the pair; one inside it would
            // shorten the text, so the character stays.
            if (QChar::requiresSurrogates(m)) {
                ecrit[i] = QChar(QChar::highSurrogate(m));
                ecrit[i + 1] = QChar(QChar::lowSurrogate(m));
            }
            ++i;
            continue;
        }
        const char32_t m = QChar::toUpper(char32_t(c));
        if (!QChar::requiresSurrogates(m))
            ecrit[i] = QChar(char16_t(m));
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
