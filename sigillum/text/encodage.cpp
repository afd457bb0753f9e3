/*
 * Works out a file's encoding from a byte-order mark or from whether it is valid UTF-8, decodes
 * UTF-8, UTF-16, UTF-32 or Windows-1252 bytes into a QString, and turns text into codes with CR LF
 * line ends. incomplet finds the cut character at the end of a piece, and every streaming reader
 * here (ValidationUtf8, CodesDeTexte, and clair's parEntiers) holds that tail back and completes
 * it from the next piece. CodesDeTexte copies UTF-8 and Windows-1252 bytes straight into codes,
 * and sends every other case through a QString and panetext::versCodes. Its apresCR flag is shared
 * by both paths, so a CR at the end of one piece still pairs with an LF at the start of the next.
 * The two lookup tables are function-local statics, built once on first use.
 */
#include "encodage.h"

#include "cp1252.h"
#include "panetext.h"

#include <QStringDecoder>
#include <array>
#include <cstring>

namespace encodage {

namespace {

// The size check comes first, so memcmp never reads past the bytes; because the length is given,
// marks with embedded NUL bytes compare correctly.
bool commence(QByteArrayView octets, const char* marque, qsizetype n) {
    return octets.size() >= n && std::memcmp(octets.data(), marque, std::size_t(n)) == 0;
}

// UTF-8 of each Windows-1252 byte from 0x80 on: its length, then its bytes.
struct Cp1252Utf8 {
    // Indexed by byte minus 0x80. Element 0 holds the UTF-8 length and the following elements hold
    // the bytes; a character below U+10000 needs at most 3 bytes, so 4 slots are enough.
    std::array<std::array<char, 4>, 128> octets{};
    Cp1252Utf8() {
        for (int b = 0x80; b < 0x100; ++b) {
            const QByteArray u =
                QString(QChar(char16_t(cp1252::versUnicode(static_cast<unsigned char>(b)))))
                    .toUtf8();
            auto& o = octets[std::size_t(b - 0x80)];
            o[0] = char(u.size());
            std::memcpy(o.data() + 1, u.constData(), std::size_t(u.size()));
        }
    }
};

const Cp1252Utf8& cp1252Utf8() {
    // C++ builds a function-local static once, on the first call, and every later call reuses it.
    static const Cp1252Utf8 t;
    return t;
}

// The length of the UTF-8 sequence that the lead byte b announces (1 for a
// byte that cannot lead: it stands alone, as an error).
int longueurUtf8(unsigned char b) {
    // For example, 0xE9 gives 3 and 0xC3 gives 2; a continuation byte (0x80 to 0xBF) gives 1, and
    // so does any ASCII byte.
    return b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

void ajouterUnite(char32_t u, QString& texte) {
    // Values above U+10FFFF and lone surrogate values become U+FFFD; for example, 0x1F600 is
    // written as a high and low surrogate pair.
    if (u > 0x10FFFF || (u >= 0xD800 && u < 0xE000))
        texte += QChar(QChar::ReplacementCharacter);
    else if (QChar::requiresSurrogates(u))
        texte.append(QChar(QChar::highSurrogate(u))).append(QChar(QChar::lowSurrogate(u)));
    else
        texte += QChar(char16_t(u));
}

void decoderUtf16(QByteArrayView octets, bool gros, QString& texte) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    // Only whole 2-byte units are read; an odd trailing byte becomes a single U+FFFD after the
    // loop.
    const qsizetype n = octets.size() / 2;
    const auto unite = [p, gros](qsizetype i) -> char16_t {
        return gros ? char16_t(p[2 * i] << 8 | p[2 * i + 1])
                    : char16_t(p[2 * i + 1] << 8 | p[2 * i]);
    };
    texte.reserve(texte.size() + n);
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = unite(i);
        // A pair is kept only when a low surrogate follows the high one directly; any other
        // surrogate is replaced by U+FFFD.
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(unite(i + 1))) {
            texte.append(QChar(u)).append(QChar(unite(i + 1)));
            ++i;
        } else if (QChar::isSurrogate(u)) {
            texte += QChar(QChar::ReplacementCharacter);
        } else {
            texte += QChar(u);
        }
    }
    if (octets.size() % 2)
        texte += QChar(QChar::ReplacementCharacter);
}

void decoderUtf32(QByteArrayView octets, bool gros, QString& texte) {
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    // Leftover bytes at the end (1 to 3 of them) add one U+FFFD after the loop.
    for (qsizetype i = 0; i + 4 <= octets.size(); i += 4) {
        const char32_t u = gros ? char32_t(p[i]) << 24 | char32_t(p[i + 1]) << 16 |
                                      char32_t(p[i + 2]) << 8 | p[i + 3]
                                : char32_t(p[i + 3]) << 24 | char32_t(p[i + 2]) << 16 |
                                      char32_t(p[i + 1]) << 8 | p[i];
        ajouterUnite(u, texte);
    }
    if (octets.size() % 4)
        texte += QChar(QChar::ReplacementCharacter);
}

// The length of the UTF-8 line or paragraph separator (or frame mark) that
// starts at p, or 0: the characters that versCodes turns into CR LF.
int separateurUtf8(const unsigned char* p, const unsigned char* fin) {
    // Three bytes must be left, so the checks below never read past fin.
    if (fin - p < 3)
        return 0;
    const bool separateur = p[0] == 0xE2 && p[1] == 0x80 && (p[2] == 0xA8 || p[2] == 0xA9);
    const bool cadre = p[0] == 0xEF && p[1] == 0xB7 && (p[2] == 0x90 || p[2] == 0x91);
    return separateur || cadre ? 3 : 0;
}

// The bytes that the UTF-8 road looks at: controls (line ends among them) and
// the first byte of a separator.
struct Speciaux {
    // True for bytes below 0x20 and for the two lead bytes checked by separateurUtf8. Every other
    // byte, including the rest of a valid multibyte sequence, is copied unchanged.
    std::array<bool, 256> t{};
    Speciaux() {
        for (int b = 0; b < 0x20; ++b)
            t[std::size_t(b)] = true;
        t[0xE2] = t[0xEF] = true;
    }
};

const Speciaux& speciaux() {
    static const Speciaux s;
    return s;
}

// Whether the 8 bytes at p are all ASCII.
bool ascii8(const unsigned char* p) {
    // memcpy reads the 8 bytes without alignment or aliasing problems; the word has a high bit set
    // only if one of its bytes is 0x80 or more.
    quint64 mot;
    std::memcpy(&mot, p, 8);
    return !(mot & 0x8080808080808080ull);
}

// Whether the 8 bytes at p are all printable ASCII (0x20 to 0x7F).
bool imprimable8(const unsigned char* p) {
    quint64 mot;
    std::memcpy(&mot, p, 8);
    // Subtracting 0x20 from a byte below 0x20 wraps it and sets its high bit, and the OR catches
    // bytes from 0x80 on. For example, 0x41 gives 0x21 and passes, while 0x0A gives 0xEA and
    // fails.
    return !((mot | (mot - 0x2020202020202020ull)) & 0x8080808080808080ull);
}

} // namespace

bool valideUtf8(QByteArrayView octets) {
    return octets.isValidUtf8();
}

qsizetype debutAscii(QByteArrayView octets) {
    const auto* const debut = reinterpret_cast<const unsigned char*>(octets.data());
    const auto* const fin = debut + octets.size();
    const auto* p = debut;
    // Checks eight bytes at a time, then one at a time. For example, "abcdefgh\xC3\xA9" returns 8.
    while (fin - p >= 8 && ascii8(p))
        p += 8;
    while (p != fin && *p < 0x80)
        ++p;
    return p - debut;
}

std::optional<Marque> marque(QByteArrayView debut) {
    // UTF-32 first: its little-endian mark begins with UTF-16's.
    if (commence(debut, "\xFF\xFE\0\0", 4))
        return Marque{Encodage::utf32le, 4};
    if (commence(debut, "\0\0\xFE\xFF", 4))
        return Marque{Encodage::utf32be, 4};
    if (commence(debut, "\xEF\xBB\xBF", 3))
        return Marque{Encodage::utf8, 3};
    if (commence(debut, "\xFF\xFE", 2))
        return Marque{Encodage::utf16le, 2};
    if (commence(debut, "\xFE\xFF", 2))
        return Marque{Encodage::utf16be, 2};
    return std::nullopt;
}

// With no mark, a whole valid UTF-8 file, including an empty one, gives UTF-8 and anything else
// gives Windows-1252. The length 0 means there is no mark to skip.
Marque choisir(QByteArrayView fichier) {
    if (const std::optional<Marque> m = marque(fichier))
        return *m;
    return {valideUtf8(fichier) ? Encodage::utf8 : Encodage::cp1252, 0};
}

// Returns how many trailing bytes form a character cut at the end, so the caller can keep them for
// the next piece; 0 means the piece ends on a whole character.
qsizetype incomplet(QByteArrayView morceau, Encodage e) {
    const qsizetype n = morceau.size();
    switch (e) {
    case Encodage::cp1252:
        return 0;
    case Encodage::utf16le:
    case Encodage::utf16be: {
        // An odd byte, or a high surrogate whose pair comes next.
        const qsizetype impair = n % 2;
        // With fewer than two bytes in whole units, only the odd byte can be held back; for
        // example, n = 1 returns 1.
        if (n - impair < 2)
            return impair;
        const auto* p = reinterpret_cast<const unsigned char*>(morceau.data()) + n - impair - 2;
        const char16_t u =
            e == Encodage::utf16be ? char16_t(p[0] << 8 | p[1]) : char16_t(p[1] << 8 | p[0]);
        return impair + (QChar::isHighSurrogate(u) ? 2 : 0);
    }
    case Encodage::utf32le:
    case Encodage::utf32be:
        return n % 4;
    case Encodage::utf8:
        break;
    }
    // The last lead byte among the last three, if its sequence goes on.
    const auto* p = reinterpret_cast<const unsigned char*>(morceau.data());
    // Only the last three bytes are scanned, since a cut sequence has at most three of its four
    // bytes. For example, a piece ending in "\xE2\x82" finds 0xE2 at n-2; it needs 3 bytes, which
    // is more than 2, so 2 is returned. A piece ending in a whole "\xE2\x82\xAC" returns 0.
    for (qsizetype i = n - 1; i >= 0 && i >= n - 3; --i) {
        if ((p[i] & 0xC0) == 0x80)
            continue;
        return longueurUtf8(p[i]) > n - i ? n - i : 0;
    }
    return 0;
}

void decoder(QByteArrayView octets, Encodage e, QString& texte) {
    switch (e) {
    case Encodage::utf8: {
        // Stateless: the caller gives whole characters, and at the end of a
        // file a cut one must give U+FFFD. ConvertInitialBom: a U+FEFF of the
        // text stays.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        texte += utf8.decode(octets);
        return;
    }
    case Encodage::utf16le:
    case Encodage::utf16be:
        decoderUtf16(octets, e == Encodage::utf16be, texte);
        return;
    case Encodage::utf32le:
    case Encodage::utf32be:
        decoderUtf32(octets, e == Encodage::utf32be, texte);
        return;
    case Encodage::cp1252:
        // Every byte is one character, and one UTF-16 unit.
        texte.reserve(texte.size() + octets.size());
        for (const char b : octets)
            texte += QChar(char16_t(cp1252::versUnicode(static_cast<unsigned char>(b))));
        return;
    }
}

void cp1252VersUtf8(QByteArrayView octets, QByteArray& utf8) {
    const auto& table = cp1252Utf8().octets;
    const qsizetype avant = utf8.size();
    // Sized for the worst case of 3 bytes per input byte, then cut to the length actually written.
    utf8.resize(avant + 3 * octets.size());
    char* ecrit = utf8.data() + avant;
    for (const char b : octets) {
        const auto c = static_cast<unsigned char>(b);
        if (c < 0x80) {
            *ecrit++ = b;
            continue;
        }
        const auto& u = table[c - 0x80];
        std::memcpy(ecrit, u.data() + 1, std::size_t(u[0]));
        ecrit += u[0];
    }
    utf8.truncate(ecrit - utf8.constData());
}

bool ValidationUtf8::ajouter(QByteArrayView morceau) {
    // Once a fault is found, the result stays false for every later piece.
    if (!ok)
        return false;
    if (!reste.isEmpty()) {
        const qsizetype prendre = qMin<qsizetype>(morceau.size(), 4);
        reste.append(morceau.first(prendre));
        const qsizetype attente = incomplet(reste, Encodage::utf8);
        // The bytes taken are still not a whole character, so they wait in reste; this happens
        // with a piece of 1 to 3 bytes.
        if (attente == reste.size())
            return true;
        ok = valideUtf8(QByteArrayView(reste).first(reste.size() - attente));
        // Bytes of this piece that were held back as the start of a new cut character are returned
        // to morceau.
        morceau = morceau.sliced(prendre - attente);
        reste.clear();
        if (!ok)
            return false;
    }
    const qsizetype attente = incomplet(morceau, Encodage::utf8);
    ok = valideUtf8(morceau.first(morceau.size() - attente));
    reste = morceau.last(attente).toByteArray();
    return ok;
}

void CodesDeTexte::convertir(QByteArrayView morceau, QByteArray& codes) {
    if (!reste.isEmpty()) {
        // Complete the cut character with the first bytes of the piece.
        const qsizetype prendre = qMin<qsizetype>(morceau.size(), 4);
        reste.append(morceau.first(prendre));
        const qsizetype attente = incomplet(reste, enc);
        if (attente == reste.size()) { // still not whole: the piece was tiny
            return;
        }
        // Same stitching as ValidationUtf8::ajouter, but the completed character is converted
        // rather than checked.
        convertirEntiers(QByteArrayView(reste).first(reste.size() - attente), codes);
        const qsizetype consommes = prendre - attente;
        reste.clear();
        morceau = morceau.sliced(consommes);
    }
    const qsizetype attente = incomplet(morceau, enc);
    convertirEntiers(morceau.first(morceau.size() - attente), codes);
    reste = morceau.last(attente).toByteArray();
}

void CodesDeTexte::finir(QByteArray& codes) {
    if (!reste.isEmpty())
        parLeTexte(reste, codes); // decoded as cut short: U+FFFD
    reste.clear();
}

void CodesDeTexte::convertirEntiers(QByteArrayView octets, QByteArray& codes) {
    if (octets.isEmpty())
        return;
    // Invalid UTF-8 goes through the QString path, unless utf8Sur is set; UTF-16 and UTF-32 always
    // take that path.
    if (enc == Encodage::utf8 && !utf8Sur && !valideUtf8(octets)) {
        parLeTexte(octets, codes);
        return;
    }
    if (enc != Encodage::utf8 && enc != Encodage::cp1252) {
        parLeTexte(octets, codes);
        return;
    }
    // Valid UTF-8 stays as it is, Windows-1252 through its table, but for
    // line ends, separators and control characters.
    const bool utf8 = enc == Encodage::utf8;
    const auto& special = speciaux().t;
    const auto& table = cp1252Utf8().octets;
    const qsizetype avant = codes.size();
    // A Windows-1252 byte becomes up to 3 bytes, and a lone CR or LF becomes 2.
    codes.resize(avant + 3 * octets.size()); // the most a byte becomes
    char* ecrit = codes.data() + avant;
    const auto* p = reinterpret_cast<const unsigned char*>(octets.data());
    const auto* const fin = p + octets.size();
    while (p != fin) {
        const auto* const debut = p;
        while (fin - p >= 8 && imprimable8(p))
            p += 8;
        if (utf8) {
            while (p != fin && !special[*p])
                ++p;
        } else {
            while (p != fin && *p >= 0x20 && *p < 0x80)
                ++p;
        }
        // After a run of ordinary bytes, apresCR is cleared, so in "\r" + "x" + "\n" the LF ends a
        // second line.
        if (p != debut) {
            std::memcpy(ecrit, debut, std::size_t(p - debut));
            ecrit += p - debut;
            apresCR = false;
            continue;
        }
        const unsigned char c = *p;
        if (c >= 0x80 && !utf8) {
            const auto& u = table[c - 0x80];
            std::memcpy(ecrit, u.data() + 1, std::size_t(u[0]));
            ecrit += u[0];
            apresCR = false;
            ++p;
            continue;
        }
        const int separateur = c >= 0x80 ? separateurUtf8(p, fin) : 0;
        // An LF right after a CR is dropped, because the CR already wrote CR LF. For example,
        // "a\r\nb" and "a\rb" both give "a\r\nb".
        const bool lf = c == '\n' && apresCR;
        apresCR = c == '\r';
        if (c == '\r' || (c == '\n' && !lf) || separateur) {
            *ecrit++ = '\r';
            *ecrit++ = '\n';
        } else if (c == '\t' || c >= 0x80) {
            *ecrit++ = char(c);
        } // else a control character, dropped (or the LF of a CR LF)
        p += separateur ? separateur : 1;
    }
    codes.truncate(ecrit - codes.constData());
}

void CodesDeTexte::parLeTexte(QByteArrayView octets, QByteArray& codes) {
    // texte and lignes are members reused as buffers, cleared on each call.
    texte.clear();
    decoder(octets, enc, texte);
    lignes.clear();
    lignes.reserve(texte.size());
    for (const QChar c : texte) {
        const char16_t u = c.unicode();
        // Uses the same CR and LF pairing as convertirEntiers and keeps tab but drops other
        // controls, so both paths agree before panetext::versCodes writes the line ends.
        const bool lf = u == u'\n' && apresCR;
        apresCR = u == u'\r';
        if (u == u'\r' || (u == u'\n' && !lf))
            lignes += QLatin1Char('\n');
        else if (u >= 0x20 || u == u'\t')
            lignes += c;
    }
    codes += panetext::versCodes(QStringView(lignes));
}

} // namespace encodage
