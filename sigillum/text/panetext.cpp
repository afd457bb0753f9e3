#include "panetext.h"

#include "cp1252.h"
#include "morceaux.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <QTextDocument>
#include <algorithm>
#include <cstring>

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

namespace {
// The length of the UTF-8 sequence at p that a document's text takes for a
// line end (U+2028, U+2029, U+FDD0, U+FDD1), or 0.
int finDeLigneUtf8(const char* p, const char* fin) {
    if (fin - p < 3)
        return 0;
    const auto b = [p](int i) { return static_cast<unsigned char>(p[i]); };
    const bool separateur = b(0) == 0xE2 && b(1) == 0x80 && (b(2) == 0xA8 || b(2) == 0xA9);
    const bool cadre = b(0) == 0xEF && b(1) == 0xB7 && (b(2) == 0x90 || b(2) == 0x91);
    return separateur || cadre ? 3 : 0;
}
} // namespace

namespace {
// Whether the byte at p stays as it is in the codes.
bool inchange(const char* p, const char* fin, bool majuscules, bool sansControles) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0x80)
        return !majuscules && !finDeLigneUtf8(p, fin);
    if (c == '\r' || c == '\n')
        return false;
    if (c < 0x20)
        return c == '\t' || !sansControles;
    return !(majuscules && c >= 'a' && c <= 'z');
}
} // namespace

std::optional<QByteArray> codesDirects(const QByteArray& octets, bool majuscules,
                                       bool sansControles) {
    if (!octets.isValidUtf8())
        return std::nullopt;
    const bool marque = octets.startsWith("\xEF\xBB\xBF"); // a byte-order mark is dropped
    const char* p = octets.constData() + (marque ? 3 : 0);
    const char* const fin = octets.constData() + octets.size();
    QByteArray codes;
    char* ecrit = nullptr;
    for (;; ++p) {
        const char* const suite = p;
        while (p != fin && inchange(p, fin, majuscules, sansControles))
            ++p;
        if (!ecrit && p == fin && !marque)
            return octets; // nothing changes: the same bytes, shared
        if (!ecrit) {
            codes.resize(2 * octets.size()); // a lone line end grows to CR LF
            ecrit = codes.data();
        }
        std::memcpy(ecrit, suite, std::size_t(p - suite));
        ecrit += p - suite;
        if (p == fin)
            break;
        const char c = *p;
        const int separateur = finDeLigneUtf8(p, fin);
        if (c == '\r' || c == '\n' || separateur) {
            *ecrit++ = '\r';
            *ecrit++ = '\n';
            p += separateur ? separateur - 1 : c == '\r' && p + 1 != fin && p[1] == '\n';
        } else if (static_cast<unsigned char>(c) >= 0x80) {
            return std::nullopt; // upper-casing needs the text
        } else if (c >= 'a' && c <= 'z') {
            *ecrit++ = char(c - ('a' - 'A'));
        } // else a control character, dropped
    }
    codes.truncate(ecrit - codes.constData());
    return codes;
}

QByteArray texteUtf8(QByteArray codes) {
    if (!codes.isValidUtf8())
        return depuisCodes(codes).toUtf8();
    if (codes.startsWith("\xEF\xBB\xBF"))
        codes.remove(0, 3);
    if (!codes.contains('\r'))
        return codes;
    // CR LF and a lone CR become LF, in place.
    char* ecrit = codes.data();
    const char* const debut = ecrit;
    const char* const fin = ecrit + codes.size();
    for (const char* p = debut; p != fin; ++p) {
        const char c = *p; // read before the write, which may land on it
        *ecrit++ = c == '\r' ? '\n' : c;
        if (c == '\r' && p + 1 != fin && p[1] == '\n')
            ++p;
    }
    codes.truncate(ecrit - debut);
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
