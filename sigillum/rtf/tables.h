// The font and colour tables of an RTF file, as the reader builds them.
#pragma once

#include "codepages.h"

#include <QByteArray>
#include <QColor>
#include <QString>

#include <string_view>
#include <unordered_map>
#include <vector>

namespace rtf::detail {

// Entries "\fN ... Name;", in groups or not. The name's bytes are decoded in
// the entry's code page (\cpg, else \fcharset, else the document's).
class TableFontes {
public:
    struct Fonte {
        QString nom;
        int codePage = 0; // 0: the document's
    };

    void debut(int numero, Decodeurs& decodeurs, int codePageDocument);
    void jeu(int fcharset);
    void codePage(int codePage);
    // Bytes of the name; a ';' ends the entry, unless it was escaped.
    void octets(std::string_view octets, bool echappes, Decodeurs& decodeurs, int codePageDocument);
    void caractere(char16_t c, Decodeurs& decodeurs, int codePageDocument);
    // Ends the entry under way, if any (end of its group, or of the table).
    void fin(Decodeurs& decodeurs, int codePageDocument);

    const Fonte* fonte(int numero) const;
    // Text is read in the font numero: a later definition of it is ignored.
    void utiliser(int numero);

private:
    void viderOctets(Decodeurs& decodeurs, int codePageDocument);

    std::unordered_map<int, Fonte> fontes_;
    bool enCours_ = false;
    int numero_ = 0;
    int codePage_ = 0;
    QByteArray octets_;
    QString nom_;
};

// Entries "\redR\greenG\blueB;"; an entry without components is "auto".
class TableCouleurs {
public:
    void composante(char laquelle, int valeur);
    void fin();
    void separateurs(std::string_view octets);
    // An invalid colour for "auto", for index 0 (which always means "auto")
    // and for indexes outside the table.
    QColor couleur(int index) const;

private:
    std::vector<QColor> couleurs_;
    int rouge_ = 0, vert_ = 0, bleu_ = 0;
    bool definie_ = false;
};

} // namespace rtf::detail
