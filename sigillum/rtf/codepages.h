// Decoding of the single- and multi-byte code pages that RTF files declare.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <map>
#include <memory>
#include <string_view>

namespace rtf::detail {

// The code page that a font's \fcharset stands for; 0 when the charset means
// "the document's code page" (ANSI, default) or is unknown.
int codePageDuJeu(int fcharset);

// Appends bytes decoded in a code page to a string. Windows-1252 is decoded
// with a fixed table; the others through Qt's decoders, created once each.
// A code page that Qt does not know is read as Windows-1252.
class Decodeurs {
public:
    void ajouter(QString& texte, std::string_view octets, int codePage);

private:
    QStringDecoder* decodeur(int codePage);

    std::map<int, std::unique_ptr<QStringDecoder>> decodeurs_;
};

} // namespace rtf::detail
