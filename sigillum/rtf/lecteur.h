// The RTF reader: tokens in, text runs out, with an explicit stack of group
// states instead of recursion.
#pragma once

#include "lexeur.h"
#include "motscles.h"
#include "sortie.h"
#include "tables.h"

#include <QString>
#include <QTextCharFormat>

#include <cstdint>
#include <string_view>
#include <vector>

class QTextDocument;

namespace rtf::detail {

class Lecteur {
public:
    // Deeper nesting is refused: no real file comes near it.
    static constexpr std::size_t profondeurMax = 10000;

    explicit Lecteur(std::string_view donnees) : lexeur_(donnees) {}

    // Reads all the data; false with a French message on failure.
    bool lire(QString* erreur);
    // The text read, into the document (whose content it replaces).
    void remplir(QTextDocument& doc) const;

private:
    // Conteneur: a shape or drawing object, whose only text is in its text box.
    enum class Destination : std::uint8_t { Texte, Fontes, Couleurs, Conteneur, Ignoree };

    struct Groupe {
        Caracteres car;
        Paragraphe par;
        std::int32_t uc = 1;
        Destination dest = Destination::Texte;
    };

    // Handles one token; false when the nesting is too deep.
    bool jeton(const Jeton& j);
    bool ouvrir();
    bool fermer();
    void mot(const Jeton& j);
    void motDeTexte(const MotCle& m, const Jeton& j);
    void motDeFontes(const MotCle& m, const Jeton& j);
    void motDeCouleurs(const MotCle& m, const Jeton& j);
    void motDeParagraphe(const MotCle& m, const Jeton& j);
    void motDeConteneur(const MotCle& m);
    void renvoiDeNote();
    void unicode(std::int32_t code);
    void caractere(char16_t c);
    void texte(std::string_view octets, bool echappes = false);
    void symbole(unsigned char c);
    bool sauterRepli();

    int codePage();
    void figerFonte();
    std::int32_t numeroDeFonte() const;
    Caracteres carDuTexte() const;
    QTextCharFormat format(const Caracteres& car) const;
    const QTextCharFormat& formatEnCache(const Caracteres& car) const;

    Groupe& groupe() { return pile_.back(); }

    Lexeur lexeur_;
    std::vector<Groupe> pile_;
    // Groups opened inside an ignored destination are only counted.
    std::int64_t ignorees_ = 0;
    // Fallback characters still to skip after a \uN.
    std::int64_t repli_ = 0;
    // "\*" right after "{": the group is a destination that may be skipped.
    bool etoile_ = false;
    bool debutGroupe_ = false;
    // Footnote reference marks (\chftn) numbered in the order they come.
    int notes_ = 0;
    // The paragraph properties in force at the last text: those of a last
    // paragraph that no mark ends.
    Paragraphe parDuTexte_;
    bool fini_ = false;
    int codePageDocument_ = 1252;
    std::int32_t fonteDefaut_ = 0;
    // The code page of the last font asked about.
    std::int32_t fonteDuCodePage_ = -1;
    int codePageDeFonte_ = 0;
    bool fonteDefinie_ = false;
    // Formats already made: a document uses few.
    mutable std::vector<std::pair<Caracteres, QTextCharFormat>> formats_;
    Decodeurs decodeurs_;
    TableFontes fontes_;
    TableCouleurs couleurs_;
    Sortie sortie_;
};

} // namespace rtf::detail
