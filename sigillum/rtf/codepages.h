// Decoding of the single- and multi-byte code pages that RTF files declare.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>

#include <map>
#include <memory>
#include <string_view>

namespace rtf::detail {

// Pseudo code pages of the symbol fonts, whose bytes are decoded through
// their own tables (see symboles.h). A font with \fcharset2 gets codePageSymbole,
// which its name then resolves to one of these, or to Windows-1252.
constexpr int codePageSymbole = 42; // Windows' CP_SYMBOL
constexpr int pageSymbol = -1;
constexpr int pageWingdings = -2;

// The code page that a font's \fcharset stands for; 0 when the charset means
// "the document's code page" (DEFAULT_CHARSET) or is unknown.
int codePageDuJeu(int fcharset);

// Appends bytes decoded in a code page to a string. Windows-1252 is decoded
// with a fixed table, the symbol fonts with theirs, the others through Qt's
// decoders, created once each. A code page that Qt does not know is read as
// Windows-1252, and so is every byte that the page cannot decode (a lone lead
// byte of a double-byte page, a code the font has no character for): no byte
// of text is lost or becomes a replacement character.
class Decodeurs {
public:
    void ajouter(QString& texte, std::string_view octets, int codePage);

private:
    // A code page's decoder, and its encoder to check that nothing was lost.
    struct Convertisseurs {
        QStringDecoder decodeur;
        QStringEncoder encodeur;
    };

    Convertisseurs* convertisseurs(int codePage);
    static void ajouterOctetParOctet(QString& texte, std::string_view octets, QStringDecoder& d);

    std::map<int, std::unique_ptr<Convertisseurs>> convertisseurs_;
};

} // namespace rtf::detail
