#include "rtf.h"

#include "cp1252.h"
#include "morceaux.h"
#include "motscles.h"
#include "symboles.h"

#include <QHash>
#include <QTextBlock>
#include <QTextBlockFormat>
#include <QTextDocument>

#include <cmath>
#include <vector>

namespace rtf {
namespace {

constexpr char hexa[] = "0123456789abcdef";

// Appends the characters of a text, escaped. Windows-1252 characters above
// 127 are written as \'hh, every other character as a signed \uN followed by
// a '?' for readers that do not know it (the header sets \uc1). The '?' is
// written \'3f, as LibreOffice does: some readers skip one character too
// many after a literal one. A symbol font's bytes stand for its own signs, so
// a run in one is written all in \uN.
enum class Echappement { Texte, NomDeFonte, Unicode };

void echapper(QByteArray& sortie, QStringView texte, Echappement mode = Echappement::Texte) {
    const bool dansNom = mode == Echappement::NomDeFonte;
    for (const QChar qc : texte) {
        const char16_t c = qc.unicode();
        if (mode == Echappement::Unicode && c != '\t' && c != QChar::LineSeparator) {
            sortie += "\\u";
            sortie += QByteArray::number(static_cast<std::int16_t>(c));
            sortie += "\\'3f";
        } else if (c >= 0x20 && c < 0x7F) {
            if (c == '\\' || c == '{' || c == '}')
                sortie += '\\';
            else if (dansNom && c == ';') {
                sortie += "\\'3b"; // a ';' would end the font table entry
                continue;
            }
            sortie += static_cast<char>(c);
        } else if (c == '\t') {
            sortie += "\\tab ";
        } else if (c == QChar::LineSeparator) {
            sortie += "\\line ";
        } else if (const int code = c >= 0x80 ? cp1252::versCode(c) : -1; code >= 0) {
            const char h[] = {'\\', '\'', hexa[code >> 4], hexa[code & 15]};
            sortie.append(h, 4);
        } else {
            sortie += "\\u";
            sortie += QByteArray::number(static_cast<std::int16_t>(c));
            sortie += "\\'3f";
        }
    }
}

class Redacteur {
public:
    explicit Redacteur(const QTextDocument& doc);
    QByteArray resultat() const;

private:
    void bloc(const QTextBlock& bloc);
    void proprietesDeParagraphe(const QTextBlockFormat& format);
    void fragment(const QTextFragment& fragment);
    // The control words that open a run's group, and whether its font is a
    // symbol font.
    struct Entete {
        QByteArray mots;
        bool symbole = false;
    };
    const Entete& entete(int index, const QTextCharFormat& format);
    int fonte(const QTextCharFormat& format);
    int couleur(const QBrush& pinceau);
    void fermerGroupe();

    QString familleDefaut_;
    double tailleDefaut_ = 12;
    QHash<QString, int> fontes_;
    QStringList familles_;
    QHash<QRgb, int> couleurs_;
    std::vector<QRgb> teintes_;
    QHash<int, Entete> entetes_;
    QByteArray corps_;
    int groupeOuvert_ = -1;
    QByteArray paragraphePrecedent_;
};

// A font's size in points, whether the format gives it in points or in
// pixels (96 a inch); 0 when it gives none.
double points(double pointSize, int pixelSize) {
    if (pointSize > 0)
        return pointSize;
    return pixelSize > 0 ? pixelSize * 72.0 / 96.0 : 0;
}

// The paragraph properties that RTF and the reader share, as control words:
// alignment and the indents in twips (15 a pixel).
QByteArray motsDeParagraphe(const QTextBlockFormat& format) {
    QByteArray mots;
    const Qt::Alignment horizontal = format.alignment() & Qt::AlignHorizontal_Mask;
    if (horizontal & Qt::AlignHCenter)
        mots += "\\qc";
    else if (horizontal & (Qt::AlignRight | Qt::AlignTrailing))
        mots += "\\qr";
    else if (horizontal & Qt::AlignJustify)
        mots += "\\qj";
    const auto twips = [](double pixels) { return QByteArray::number(std::lround(pixels * 15)); };
    if (format.leftMargin() != 0)
        mots += "\\li" + twips(format.leftMargin());
    if (format.rightMargin() != 0)
        mots += "\\ri" + twips(format.rightMargin());
    if (format.textIndent() != 0)
        mots += "\\fi" + twips(format.textIndent());
    return mots;
}

Redacteur::Redacteur(const QTextDocument& doc) {
    const QFont police = doc.defaultFont();
    familleDefaut_ = police.family();
    if (const double taille = points(police.pointSizeF(), police.pixelSize()); taille > 0)
        tailleDefaut_ = taille;
    fontes_.insert(familleDefaut_, 0);
    familles_.append(familleDefaut_);
    corps_.reserve(doc.characterCount() + doc.characterCount() / 8 + 256);

    // The pieces of a long line make one paragraph.
    bool vide = true;
    bool plusieurs = false;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin() && !morceaux::estSuite(b)) {
            corps_ += "\\par\r\n";
            vide = plusieurs = true;
        }
        bloc(b);
        vide = vide && b.length() <= 1;
    }
    // A final empty paragraph gets a mark of its own: readers take the last
    // \par of a file as the end of the last paragraph, not as a new one.
    if (plusieurs && vide)
        corps_ += "\\par";
}

void Redacteur::bloc(const QTextBlock& bloc) {
    proprietesDeParagraphe(bloc.blockFormat());
    for (auto it = bloc.begin(); !it.atEnd(); ++it)
        fragment(it.fragment());
    fermerGroupe();
}

// A paragraph whose properties differ from the one before starts with \pard
// and its own.
void Redacteur::proprietesDeParagraphe(const QTextBlockFormat& format) {
    QByteArray mots = motsDeParagraphe(format);
    if (mots == paragraphePrecedent_)
        return;
    corps_ += "\\pard";
    corps_ += mots;
    corps_ += ' ';
    paragraphePrecedent_ = std::move(mots);
}

void Redacteur::fragment(const QTextFragment& f) {
    const QTextCharFormat format = f.charFormat();
    if (format.objectType() != QTextFormat::NoObject || format.isImageFormat())
        return; // images and embedded objects have no text
    const Entete& e = entete(f.charFormatIndex(), format);
    if (f.charFormatIndex() != groupeOuvert_) {
        fermerGroupe();
        corps_ += '{';
        corps_ += e.mots;
        groupeOuvert_ = f.charFormatIndex();
    }
    echapper(corps_, f.text(), e.symbole ? Echappement::Unicode : Echappement::Texte);
}

void Redacteur::fermerGroupe() {
    if (groupeOuvert_ >= 0)
        corps_ += '}';
    groupeOuvert_ = -1;
}

const Redacteur::Entete& Redacteur::entete(int index, const QTextCharFormat& format) {
    const auto trouve = entetes_.constFind(index);
    if (trouve != entetes_.constEnd())
        return *trouve;
    const int numero = fonte(format);
    const bool symbole = detail::symbolesDeFonte(familles_[numero]) != detail::Symboles::Aucune;
    QByteArray e = "\\f" + QByteArray::number(numero);
    const double propre =
        points(format.fontPointSize(), format.intProperty(QTextFormat::FontPixelSize));
    const double taille = propre > 0 ? propre : tailleDefaut_;
    e += "\\fs" + QByteArray::number(std::max(1L, std::lround(taille * 2)));
    if (format.fontWeight() >= QFont::DemiBold)
        e += "\\b";
    if (format.fontItalic())
        e += "\\i";
    const std::string_view souligne = detail::motSoulignement(
        format.fontUnderline() ? QTextCharFormat::SingleUnderline : format.underlineStyle());
    if (!souligne.empty())
        e += '\\' + QByteArray(souligne.data(), qsizetype(souligne.size()));
    if (format.fontStrikeOut())
        e += "\\strike";
    if (const int c = couleur(format.foreground()))
        e += "\\cf" + QByteArray::number(c);
    if (const int c = couleur(format.background()))
        e += "\\cb" + QByteArray::number(c) + "\\highlight" + QByteArray::number(c);
    e += ' ';
    return *entetes_.insert(index, Entete{e, symbole});
}

int Redacteur::fonte(const QTextCharFormat& format) {
    QStringList familles = format.property(QTextFormat::FontFamilies).toStringList();
    const QString famille =
        familles.isEmpty() || familles.first().isEmpty() ? familleDefaut_ : familles.first();
    const auto trouve = fontes_.constFind(famille);
    if (trouve != fontes_.constEnd())
        return *trouve;
    familles_.append(famille);
    return *fontes_.insert(famille, static_cast<int>(familles_.size() - 1));
}

// The colour table index of a brush's colour; 0 ("auto") for no brush.
int Redacteur::couleur(const QBrush& pinceau) {
    if (pinceau.style() == Qt::NoBrush)
        return 0;
    const QRgb rgb = pinceau.color().rgb();
    const auto trouve = couleurs_.constFind(rgb);
    if (trouve != couleurs_.constEnd())
        return *trouve;
    teintes_.push_back(rgb);
    return *couleurs_.insert(rgb, static_cast<int>(teintes_.size()));
}

QByteArray Redacteur::resultat() const {
    QByteArray r;
    r.reserve(corps_.size() + 256 + 64 * (familles_.size() + teintes_.size()));
    r += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < familles_.size(); ++i) {
        r += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset0 ";
        echapper(r, familles_[i], Echappement::NomDeFonte);
        r += ";}";
    }
    r += "}\r\n{\\colortbl;";
    for (const QRgb c : teintes_)
        r += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) +
             "\\blue" + QByteArray::number(qBlue(c)) + ';';
    r += "}\r\n\\pard\\plain\r\n";
    r += corps_;
    r += "}\r\n";
    return r;
}

} // namespace

QByteArray ecrire(const QTextDocument& doc) {
    return Redacteur(doc).resultat();
}

} // namespace rtf
