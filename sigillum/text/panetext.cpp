#include "panetext.h"

#include "cp1252.h"
#include "morceaux.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>
#include <algorithm>

namespace panetext {

namespace {
// A character that ends a line in the codes: the document's paragraph and
// line separators, the beginning and end of a frame (pasted tables), and
// the line feed of a plain text.
bool finDeLigne(char16_t c) {
    return c == u'\n' || c == QChar::ParagraphSeparator || c == QChar::LineSeparator ||
           c == 0xFDD0 || c == 0xFDD1;
}
} // namespace

QByteArray versCodes(const QTextDocument& document) {
    // The raw text keeps non-breaking spaces; toPlainText would turn them into
    // spaces. The pieces of a long line come back as the one line.
    return versCodes(QStringView(morceaux::texte(document)));
}

QByteArray versCodes(QStringView texte) {
    // Encoded straight into the result, which is sized for the worst case
    // (three bytes a UTF-16 unit, a line end's one unit giving two) and cut to
    // what was written.
    QStringEncoder utf8(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    QByteArray codes(utf8.requiredSpace(texte.size()), Qt::Uninitialized);
    char* ecrit = codes.data();
    const char16_t* debut = texte.utf16();
    const char16_t* const fin = debut + texte.size();
    for (const char16_t* c = debut;; ++c) {
        if (c != fin && !finDeLigne(*c))
            continue;
        ecrit = utf8.appendToBuffer(ecrit, QStringView(debut, c));
        if (c == fin)
            break;
        *ecrit++ = '\r';
        *ecrit++ = '\n';
        debut = c + 1;
    }
    codes.truncate(ecrit - codes.constData());
    return codes;
}

std::optional<QByteArray> codesAscii(QByteArrayView octets, bool majuscules, bool sansControles) {
    const qsizetype n = octets.size();
    QByteArray codes(2 * n, Qt::Uninitialized); // a lone line end grows to CR LF
    char* ecrit = codes.data();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = octets[i];
        if (static_cast<unsigned char>(c) >= 0x80)
            return std::nullopt;
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < n && octets[i + 1] == '\n')
                ++i;
            *ecrit++ = '\r';
            *ecrit++ = '\n';
        } else if (!(sansControles && c < 0x20 && c != '\t')) {
            *ecrit++ = majuscules && c >= 'a' && c <= 'z' ? char(c - ('a' - 'A')) : c;
        }
    }
    codes.truncate(ecrit - codes.constData());
    return codes;
}

namespace {
// CR LF and a lone CR become LF, in place.
void finsDeLigneLf(QString& texte) {
    if (!texte.contains(QLatin1Char('\r')))
        return;
    QChar* ecrit = texte.data();
    const QChar* lu = ecrit;
    const QChar* const fin = lu + texte.size();
    const QChar* const debut = ecrit;
    for (; lu != fin; ++lu) {
        if (*lu != u'\r') {
            *ecrit++ = *lu;
            continue;
        }
        *ecrit++ = QLatin1Char('\n');
        if (lu + 1 != fin && lu[1] == u'\n')
            ++lu;
    }
    texte.truncate(ecrit - debut);
}
} // namespace

QString depuisCodes(QByteArrayView codes) {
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
    finsDeLigneLf(texte);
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

QString majuscules(QString texte) {
    QChar* ecrit = texte.data();
    const qsizetype n = texte.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = ecrit[i].unicode();
        if (c < 0x80) { // most characters of a ciphertext
            if (c >= u'a' && c <= u'z')
                ecrit[i] = QChar(char16_t(c - (u'a' - u'A')));
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < n && ecrit[i + 1].isLowSurrogate()) {
            const char32_t m = QChar::toUpper(QChar::surrogateToUcs4(c, ecrit[i + 1].unicode()));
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
    return texte;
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
