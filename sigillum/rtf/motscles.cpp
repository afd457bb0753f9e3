/*
 * Maps the spelling of an RTF control word to the Action the reader takes, through one hash table
 * built on first use. The table holds construire's explicit list, then destinations to skip, words
 * that stand for one character, and underline words. Keys are string_views of string literals, so
 * they live as long as the program, and lookups with a token's view compare by content and case.
 * emplace never replaces a key, so the first entry for a word is the one that stays.
 * motSoulignement reads the same underline array the other way, from style to word, for the
 * writer.
 */
#include "motscles.h"

#include <QTextCharFormat>

#include <cstdint>
#include <unordered_map>

namespace rtf::detail {
namespace {

// Control words are short: FNV-1a is cheaper than the standard hash.
struct Hachage {
    // Each byte is XORed in and then multiplied by the prime. Because h has 32 bits the product
    // wraps modulo 2^32, and the result is widened to size_t.
    std::size_t operator()(std::string_view mot) const {
        std::uint32_t h = 2166136261u;
        for (const char c : mot)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h;
    }
};

using Table = std::unordered_map<std::string_view, MotCle, Hachage>;

// Each word gets Action::Ignorer with a valeur of 0.
void ajouterDestinationsIgnorees(Table& t) {
    // Destinations whose content is not text of the document.
    for (const char* mot : {"stylesheet",
                            "info",
                            "header",
                            "headerl",
                            "headerr",
                            "headerf",
                            "footer",
                            "footerl",
                            "footerr",
                            "footerf",
                            "pict",
                            "object",
                            "fldinst",
                            "footnote",
                            "annotation",
                            "atnid",
                            "atnauthor",
                            "atndate",
                            "atnref",
                            "atnicn",
                            "bkmkstart",
                            "bkmkend",
                            "themedata",
                            "colorschememapping",
                            "datastore",
                            "latentstyles",
                            "listtable",
                            "listoverridetable",
                            "revtbl",
                            "rsidtbl",
                            "generator",
                            "xmlnstbl",
                            "pn",
                            "pnseclvl",
                            "shprslt",
                            "list",
                            "nonesttables",
                            "listlevel",
                            "leveltext",
                            "levelnumbers",
                            "listname",
                            "listoverride",
                            "liststylename",
                            "nonshppict",
                            "filetbl",
                            "fchars",
                            "lchars",
                            "pgdsctbl",
                            "private",
                            "template",
                            "userprops",
                            "docvar",
                            "wgrffmtfilter",
                            "mmathPr",
                            "comment",
                            "author",
                            "title",
                            "subject",
                            "operator",
                            "keywords",
                            "doccomm",
                            "company",
                            "category",
                            "manager",
                            "hlinkbase",
                            "buptim",
                            "creatim",
                            "printim",
                            "revtim",
                            "ftnsep",
                            "ftnsepc",
                            "ftncn",
                            "aftnsep",
                            "aftnsepc",
                            "aftncn",
                            "tc",
                            "txe",
                            "rxe",
                            "xe",
                            "sp",
                            "sn",
                            "sv",
                            "objdata",
                            "objclass",
                            "fontemb",
                            "fontfile",
                            "falt",
                            "panose",
                            "xform"})
        t.emplace(mot, MotCle{Action::Ignorer});
}

void ajouterCaracteres(Table& t) {
    // valeur holds a single UTF-16 code unit, and every character listed fits in one. "tab" maps
    // to the tab itself, which the output keeps although it drops other control characters. "line"
    // maps to U+2028, which a QTextDocument lays out as a break inside the block.
    const std::pair<const char*, char16_t> caracteres[] = {
        {"emdash", 0x2014},  {"endash", 0x2013},    {"bullet", 0x2022},    {"lquote", 0x2018},
        {"rquote", 0x2019},  {"ldblquote", 0x201C}, {"rdblquote", 0x201D}, {"emspace", 0x2003},
        {"enspace", 0x2002}, {"qmspace", 0x2005},   {"zwj", 0x200D},       {"zwnj", 0x200C},
        {"ltrmark", 0x200E}, {"rtlmark", 0x200F},   {"tab", u'\t'},        {"line", 0x2028},
    };
    for (const auto& [mot, c] : caracteres)
        t.emplace(mot, MotCle{Action::Caractere, c});
}

// The underline control words, read and written. The first word of a style
// is the one written.
const std::pair<const char*, QTextCharFormat::UnderlineStyle> soulignements[] = {
    {"ul", QTextCharFormat::SingleUnderline},   {"uldb", QTextCharFormat::SingleUnderline},
    {"ulth", QTextCharFormat::SingleUnderline}, {"ulw", QTextCharFormat::SingleUnderline},
    {"uld", QTextCharFormat::DotLine},          {"uldash", QTextCharFormat::DashUnderline},
    {"uldashd", QTextCharFormat::DashDotLine},  {"uldashdd", QTextCharFormat::DashDotDotLine},
    {"ulwave", QTextCharFormat::WaveUnderline},
};

void ajouterSoulignements(Table& t) {
    for (const auto& [mot, style] : soulignements)
        t.emplace(mot, MotCle{Action::Souligne, static_cast<char16_t>(style)});
}

Table construire() {
    // Several spellings share one action, so the reader treats them alike. For example, "\sect"
    // ends a paragraph as "\par" does, "\highlight" and "\chcbpat" set the background as "\cb"
    // does, and the nested cell and row words act as the plain ones.
    Table t = {
        {"ansi", {Action::Ansi}},
        {"mac", {Action::Mac}},
        {"pc", {Action::Pc}},
        {"pca", {Action::Pca}},
        {"ansicpg", {Action::Ansicpg}},
        {"deff", {Action::Deff}},
        {"uc", {Action::Uc}},
        {"u", {Action::U}},
        {"bin", {Action::Bin}},
        {"fonttbl", {Action::TableFontes}},
        {"colortbl", {Action::TableCouleurs}},
        {"f", {Action::F}},
        {"fcharset", {Action::Fcharset}},
        {"cpg", {Action::Cpg}},
        {"red", {Action::Rouge}},
        {"green", {Action::Vert}},
        {"blue", {Action::Bleu}},
        {"plain", {Action::Plain}},
        {"fs", {Action::Fs}},
        {"b", {Action::B}},
        {"i", {Action::I}},
        {"ulnone", {Action::Ulnone}},
        {"strike", {Action::Strike}},
        {"striked", {Action::Strike}},
        {"cf", {Action::Cf}},
        {"cb", {Action::Cb}},
        {"highlight", {Action::Cb}},
        {"chcbpat", {Action::Cb}},
        {"v", {Action::V}},
        {"pard", {Action::Pard}},
        {"ql", {Action::Ql}},
        {"qc", {Action::Qc}},
        {"qr", {Action::Qr}},
        {"qj", {Action::Qj}},
        {"qd", {Action::Qj}},
        {"li", {Action::Li}},
        {"lin", {Action::Li}},
        {"ri", {Action::Ri}},
        {"rin", {Action::Ri}},
        {"fi", {Action::Fi}},
        {"shpinst", {Action::Conteneur}},
        {"do", {Action::Conteneur}},
        {"shptxt", {Action::TexteDeBoite}},
        {"upr", {Action::Conteneur}},
        {"ud", {Action::TexteUnicode}},
        {"dptxbxtext", {Action::TexteDeBoite}},
        {"cs", {Action::Connu}},
        {"ds", {Action::Connu}},
        {"ts", {Action::Connu}},
        {"nesttableprops", {Action::Connu}},
        {"chftn", {Action::Chftn}},
        {"par", {Action::Par}},
        {"sect", {Action::Par}},
        {"cell", {Action::Cellule}},
        {"nestcell", {Action::Cellule}},
        {"row", {Action::Rangee}},
        {"nestrow", {Action::Rangee}},
    };
    // These run after the explicit list, and because emplace keeps an existing key, a word already
    // listed above is not overwritten.
    ajouterDestinationsIgnorees(t);
    ajouterCaracteres(t);
    ajouterSoulignements(t);
    return t;
}

} // namespace

MotCle motCle(std::string_view mot) {
    // Built on the first call and then reused by every later lookup.
    static const Table table = construire();
    const auto trouve = table.find(mot);
    // An unknown word yields the default MotCle: Action::Aucune with a valeur of 0.
    return trouve == table.end() ? MotCle{} : trouve->second;
}

// Scans the array in order and returns the first word with that style, so SingleUnderline gives
// "ul" rather than "uldb" and DotLine gives "uld". A style absent from the array falls back to
// "ul", and NoUnderline gives an empty view.
std::string_view motSoulignement(QTextCharFormat::UnderlineStyle style) {
    if (style == QTextCharFormat::NoUnderline)
        return {};
    for (const auto& [mot, s] : soulignements)
        if (s == style)
            return mot;
    return "ul";
}

} // namespace rtf::detail
