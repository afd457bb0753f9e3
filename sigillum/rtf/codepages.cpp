#include "codepages.h"

#include "cp1252.h"

#include <array>

namespace rtf::detail {

int codePageDuJeu(int fcharset) {
    switch (fcharset) {
    case 77:
        return 10000;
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
    {65001, {"UTF-8"}},
};

// The whole page in a table: one load a byte.
const std::array<char16_t, 256>& table1252() {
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
    texte.resize(debut + static_cast<qsizetype>(octets.size()));
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data()) + debut;
    for (const char o : octets)
        *sortie++ = table[static_cast<unsigned char>(o)];
}

} // namespace

QStringDecoder* Decodeurs::decodeur(int codePage) {
    auto trouve = decodeurs_.find(codePage);
    if (trouve != decodeurs_.end())
        return trouve->second.get();
    std::unique_ptr<QStringDecoder> nouveau;
    for (const Noms& n : tableNoms) {
        if (n.codePage != codePage)
            continue;
        for (const char* nom : n.noms) {
            if (nom == nullptr || nouveau)
                continue;
            auto d = std::make_unique<QStringDecoder>(nom, QStringDecoder::Flag::Stateless);
            if (d->isValid())
                nouveau = std::move(d);
        }
    }
    QStringDecoder* resultat = nouveau.get();
    decodeurs_.emplace(codePage, std::move(nouveau));
    return resultat;
}

void Decodeurs::ajouter(QString& texte, std::string_view octets, int codePage) {
    QStringDecoder* d = codePage == 1252 ? nullptr : decodeur(codePage);
    if (d == nullptr)
        ajouter1252(texte, octets);
    else
        texte += d->decode(QByteArrayView(octets.data(), static_cast<qsizetype>(octets.size())));
}

} // namespace rtf::detail
