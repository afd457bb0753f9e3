/*
 * Turns bytes of an RTF text into Unicode by code page. codePageDuJeu maps a font's character set
 * number to a page, then Decodeurs::ajouter picks the road: Windows-1252 through a 256-entry
 * table, the symbol pages through caractereSymbole, and any other page through a Qt decoder and
 * encoder pair cached per page. The round trip through that pair decides between decoding the
 * bytes whole or one character at a time. A page with no usable Qt name is read as Windows-1252.
 */
#include "codepages.h"

#include "cp1252.h"
#include "symboles.h"

#include <array>

namespace rtf::detail {

// Character set numbers not listed give 0, which tableNoms does not hold; for example fcharset 0
// gives 1252 and fcharset 3 gives 0.
int codePageDuJeu(int fcharset) {
    switch (fcharset) {
    case 0:
        return 1252;
    case 2:
        return codePageSymbole;
    case 77:
        return 10000;
    case 78:
        return 10001;
    case 79:
        return 10003;
    case 80:
        return 10008;
    case 81:
        return 10002;
    case 85:
        return 10006;
    case 88:
        return 10029;
    case 89:
        return 10007;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return 0;
    }
}

namespace {

// Qt's names for the Windows code pages, best first.
struct Noms {
    int codePage;
    // An entry with one name leaves the second null, and convertisseurs skips it.
    const char* noms[2];
};
constexpr Noms tableNoms[] = {
    {437, {"IBM437", "cp437"}},
    {850, {"IBM850", "cp850"}},
    {874, {"windows-874"}},
    {932, {"windows-31j", "Shift_JIS"}},
    {936, {"GBK", "windows-936"}},
    {949, {"windows-949", "EUC-KR"}},
    {950, {"Big5"}},
    {1250, {"windows-1250"}},
    {1251, {"windows-1251"}},
    {1253, {"windows-1253"}},
    {1254, {"windows-1254"}},
    {1255, {"windows-1255"}},
    {1256, {"windows-1256"}},
    {1257, {"windows-1257"}},
    {1258, {"windows-1258"}},
    {10000, {"macintosh", "x-mac-roman"}},
    // The Mac's East Asian pages extend these by a few signs.
    {10001, {"Shift_JIS", "windows-31j"}},
    {10002, {"Big5"}},
    {10003, {"EUC-KR", "windows-949"}},
    {10006, {"x-mac-greek"}},
    {10007, {"x-mac-cyrillic"}},
    {10008, {"GB2312", "GBK"}},
    {10029, {"x-mac-ce"}},
    {65001, {"UTF-8"}},
};

// The whole page in a table: one load a byte.
const std::array<char16_t, 256>& table1252() {
    // Built once, on the first call, from cp1252::versUnicode; later calls only index it.
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[i] = static_cast<char16_t>(cp1252::versUnicode(static_cast<unsigned char>(i)));
        return t;
    }();
    return table;
}

void ajouter1252(QString& texte, std::string_view octets) {
    const std::array<char16_t, 256>& table = table1252();
    const qsizetype debut = texte.size();
    // Each byte yields exactly one UTF-16 unit, so the string is grown once and filled in place.
    texte.resize(debut + static_cast<qsizetype>(octets.size()));
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data()) + debut;
    for (const char o : octets)
        *sortie++ = table[static_cast<unsigned char>(o)];
}

void ajouterSymboles(QString& texte, std::string_view octets, Symboles jeu) {
    const std::array<char16_t, 256>& table = table1252();
    for (const char o : octets) {
        const unsigned char octet = static_cast<unsigned char>(o);
        // A byte for which caractereSymbole gives 0 is read as Windows-1252; a character beyond
        // U+FFFF is appended as a surrogate pair.
        const char32_t c = caractereSymbole(jeu, octet);
        if (c == 0)
            texte += QChar(table[octet]);
        else if (QChar::requiresSurrogates(c))
            texte += QString::fromUcs4(&c, 1);
        else
            texte += QChar(static_cast<char16_t>(c));
    }
}

// Whether a decoder's output shows bytes it could not decode.
bool illisible(QStringView s) {
    // Either code anywhere in the output makes the whole run count as not decoded.
    for (const QChar c : s)
        if (c.unicode() == 0xFFFD || c.unicode() == 0x1A)
            return true;
    return false;
}

} // namespace

Decodeurs::Convertisseurs* Decodeurs::convertisseurs(int codePage) {
    // Null results are cached too, so a page with no working Qt name is looked up in tableNoms
    // only once.
    auto trouve = convertisseurs_.find(codePage);
    if (trouve != convertisseurs_.end())
        return trouve->second.get();
    std::unique_ptr<Convertisseurs> nouveau;
    for (const Noms& n : tableNoms) {
        if (n.codePage != codePage)
            continue;
        // The first name whose decoder and encoder are both valid wins; once nouveau is set, the
        // entry's later names are skipped.
        for (const char* nom : n.noms) {
            if (nom == nullptr || nouveau)
                continue;
            QStringDecoder d(nom, QStringDecoder::Flag::Stateless);
            QStringEncoder e(nom, QStringEncoder::Flag::Stateless);
            if (d.isValid() && e.isValid())
                nouveau.reset(new Convertisseurs{std::move(d), std::move(e)});
        }
    }
    Convertisseurs* resultat = nouveau.get();
    convertisseurs_.emplace(codePage, std::move(nouveau));
    return resultat;
}

void Decodeurs::ajouter(QString& texte, std::string_view octets, int codePage) {
    if (codePage == pageSymbol || codePage == pageWingdings) {
        ajouterSymboles(texte, octets,
                        codePage == pageSymbol ? Symboles::Symbol : Symboles::Wingdings);
        return;
    }
    // Windows-1252 skips the cache and the round trip; a null converter ends on the same table.
    Convertisseurs* c = codePage == 1252 ? nullptr : convertisseurs(codePage);
    if (c == nullptr) {
        ajouter1252(texte, octets);
        return;
    }
    // The decoders drop or replace what they cannot read without a reliable
    // error flag: encoding the text back shows whether every byte was read.
    const QByteArrayView vue(octets.data(), static_cast<qsizetype>(octets.size()));
    // Stateless converters keep nothing between calls, so each run of bytes is decoded on its own.
    const QString decode = c->decodeur.decode(vue);
    const QByteArray retour = c->encodeur.encode(decode);
    if (!illisible(decode) && QByteArrayView(retour) == vue)
        texte += decode;
    else
        ajouterOctetParOctet(texte, octets, c->decodeur);
}

// The slow road, for bytes that did not decode as a whole: each character
// is the shortest sequence of one to four bytes that decodes, else one byte
// read as Windows-1252.
void Decodeurs::ajouterOctetParOctet(QString& texte, std::string_view octets, QStringDecoder& d) {
    const std::array<char16_t, 256>& table = table1252();
    std::size_t i = 0;
    while (i < octets.size()) {
        std::size_t pris = 0;
        // Stops at the first length whose result is nonempty and readable; an empty result moves
        // on to the next length. Example: if one byte gives nothing and two give a character, both
        // bytes are taken and i advances by 2.
        for (std::size_t n = 1; n <= 4 && i + n <= octets.size() && pris == 0; ++n) {
            const QString c =
                d.decode(QByteArrayView(octets.data() + i, static_cast<qsizetype>(n)));
            if (!c.isEmpty() && !illisible(c)) {
                texte += c;
                pris = n;
            }
        }
        // When no length up to four, or up to the end, worked, one byte is taken as Windows-1252,
        // so the loop always advances.
        if (pris == 0) {
            texte += QChar(table[static_cast<unsigned char>(octets[i])]);
            pris = 1;
        }
        i += pris;
    }
}

} // namespace rtf::detail
