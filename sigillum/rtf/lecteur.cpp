#include "lecteur.h"

#include <QTextDocument>

#include <algorithm>

namespace rtf::detail {
namespace {

constexpr std::int32_t demiPointsMax = 2 * 1638; // Qt's largest point size

bool actif(const Jeton& j) {
    return !j.aParametre || j.parametre != 0;
}

} // namespace

bool Lecteur::lire(QString* erreur) {
    while (!fini_) {
        if (!jeton(lexeur_.suivant())) {
            if (erreur)
                *erreur = QStringLiteral("Le fichier RTF est trop profondément imbriqué.");
            return false;
        }
    }
    sortie_.terminer(parDuTexte_);
    return true;
}

bool Lecteur::jeton(const Jeton& j) {
    const bool etoile = etoile_;
    const bool debutGroupe = debutGroupe_;
    etoile_ = false;
    debutGroupe_ = false;
    switch (j.genre) {
    case Genre::Fin:
        fini_ = true;
        break;
    case Genre::Ouvrante:
        debutGroupe_ = true;
        return ouvrir();
    case Genre::Fermante:
        fini_ = !fermer();
        break;
    case Genre::Mot:
        // "{\*\word": a destination that readers who do not know the word
        // skip. A word we know is read as usual.
        if (etoile && !pile_.empty() && ignorees_ == 0 && motCle(j.texte).action == Action::Aucune)
            groupe().dest = Destination::Ignoree;
        else
            mot(j);
        break;
    case Genre::Symbole:
        if (j.octet == '*')
            etoile_ = debutGroupe; // elsewhere it means nothing
        else
            symbole(j.octet);
        break;
    case Genre::Octet: {
        const char c = static_cast<char>(j.octet);
        texte(std::string_view(&c, 1), true);
        break;
    }
    case Genre::Texte:
        texte(j.texte);
        break;
    }
    return true;
}

bool Lecteur::ouvrir() {
    repli_ = 0;
    if (!pile_.empty() && groupe().dest == Destination::Ignoree) {
        ++ignorees_;
        return true;
    }
    if (pile_.size() >= profondeurMax)
        return false;
    pile_.push_back(pile_.empty() ? Groupe() : groupe());
    return true;
}

bool Lecteur::fermer() {
    repli_ = 0;
    if (ignorees_ > 0) {
        --ignorees_;
        return true;
    }
    if (pile_.empty())
        return false;
    if (groupe().dest == Destination::Fontes) {
        fontes_.fin(decodeurs_, codePageDocument_);
        fonteDuCodePage_ = -1;
    }
    pile_.pop_back();
    // The end of the outermost group is the end of the document.
    return !pile_.empty();
}

bool Lecteur::sauterRepli() {
    if (repli_ <= 0)
        return false;
    --repli_;
    return true;
}

void Lecteur::mot(const Jeton& j) {
    if (pile_.empty())
        return;
    const MotCle m = motCle(j.texte);
    if (m.action == Action::Bin) {
        // Binary data may hold any byte, braces included: skip it whatever
        // the destination.
        lexeur_.sauter(j.aParametre ? j.parametre : 0);
        sauterRepli();
        return;
    }
    if (groupe().dest == Destination::Ignoree || sauterRepli())
        return;
    if (m.action == Action::Ignorer) {
        groupe().dest = Destination::Ignoree;
        return;
    }
    switch (groupe().dest) {
    case Destination::Conteneur:
        motDeConteneur(m);
        break;
    case Destination::Texte:
        motDeTexte(m, j);
        break;
    case Destination::Fontes:
        motDeFontes(m, j);
        break;
    case Destination::Couleurs:
        motDeCouleurs(m, j);
        break;
    case Destination::Ignoree:
        break;
    }
}

void Lecteur::motDeFontes(const MotCle& m, const Jeton& j) {
    fonteDuCodePage_ = -1; // the table changes
    switch (m.action) {
    case Action::F:
        fontes_.debut(j.parametre, decodeurs_, codePageDocument_);
        break;
    case Action::Fcharset:
        fontes_.jeu(j.parametre);
        break;
    case Action::Cpg:
        fontes_.codePage(j.parametre);
        break;
    case Action::U:
        unicode(j.parametre);
        break;
    case Action::Uc:
        groupe().uc = std::max<std::int32_t>(0, j.parametre);
        break;
    case Action::Caractere:
        caractere(m.valeur);
        break;
    default:
        break;
    }
}

void Lecteur::motDeConteneur(const MotCle& m) {
    // Only the text box's own group is text; its paragraphs start afresh.
    // Of the two forms of an \upr text, the Unicode one is read.
    if (m.action == Action::TexteDeBoite) {
        groupe().dest = Destination::Texte;
        groupe().car = Caracteres();
        groupe().par = Paragraphe();
    } else if (m.action == Action::TexteUnicode) {
        groupe().dest = Destination::Texte;
    }
}

void Lecteur::motDeCouleurs(const MotCle& m, const Jeton& j) {
    switch (m.action) {
    case Action::Rouge:
        couleurs_.composante('r', j.parametre);
        break;
    case Action::Vert:
        couleurs_.composante('g', j.parametre);
        break;
    case Action::Bleu:
        couleurs_.composante('b', j.parametre);
        break;
    default:
        break;
    }
}

void Lecteur::motDeParagraphe(const MotCle& m, const Jeton& j) {
    // Indents beyond 22 inches are not real: a hostile file's.
    constexpr std::int32_t retraitMax = 31680;
    const std::int32_t retrait = std::clamp(j.parametre, -retraitMax, retraitMax);
    Paragraphe& par = groupe().par;
    switch (m.action) {
    case Action::Pard:
        par = Paragraphe();
        break;
    case Action::Ql:
        par.alignement = Paragraphe::Gauche;
        break;
    case Action::Qc:
        par.alignement = Paragraphe::Centre;
        break;
    case Action::Qr:
        par.alignement = Paragraphe::Droite;
        break;
    case Action::Qj:
        par.alignement = Paragraphe::Justifie;
        break;
    case Action::Li:
        par.gauche = retrait;
        break;
    case Action::Ri:
        par.droite = retrait;
        break;
    case Action::Fi:
        par.premiereLigne = retrait;
        break;
    default:
        break;
    }
}

void Lecteur::renvoiDeNote() {
    ++notes_;
    for (const QChar c : QString::number(notes_))
        caractere(c.unicode());
}

void Lecteur::motDeTexte(const MotCle& m, const Jeton& j) {
    Caracteres& car = groupe().car;
    const std::int32_t p = j.parametre;
    switch (m.action) {
    case Action::Pard:
    case Action::Ql:
    case Action::Qc:
    case Action::Qr:
    case Action::Qj:
    case Action::Li:
    case Action::Ri:
    case Action::Fi:
        motDeParagraphe(m, j);
        break;
    case Action::Conteneur:
        groupe().dest = Destination::Conteneur;
        break;
    case Action::Chftn:
        renvoiDeNote();
        break;
    case Action::Ansi:
        codePageDocument_ = 1252;
        break;
    case Action::Mac:
        codePageDocument_ = 10000;
        break;
    case Action::Pc:
        codePageDocument_ = 437;
        break;
    case Action::Pca:
        codePageDocument_ = 850;
        break;
    case Action::Ansicpg:
        if (p > 0)
            codePageDocument_ = p;
        break;
    case Action::Deff:
        fonteDefaut_ = p;
        break;
    case Action::Uc:
        groupe().uc = std::max<std::int32_t>(0, p);
        break;
    case Action::U:
        unicode(p);
        break;
    case Action::TableFontes:
        groupe().dest = Destination::Fontes;
        break;
    case Action::TableCouleurs:
        groupe().dest = Destination::Couleurs;
        break;
    case Action::F:
        car.fonte = p;
        break;
    case Action::Plain:
        car = Caracteres();
        break;
    case Action::Fs:
        car.demiPoints = p > 0 ? std::min(p, demiPointsMax) : 24;
        break;
    case Action::B:
        car.gras = actif(j);
        break;
    case Action::I:
        car.italique = actif(j);
        break;
    case Action::Strike:
        car.barre = actif(j);
        break;
    case Action::V:
        car.cache = actif(j);
        break;
    case Action::Souligne:
        car.souligne = actif(j) ? static_cast<QTextCharFormat::UnderlineStyle>(m.valeur)
                                : QTextCharFormat::NoUnderline;
        break;
    case Action::Ulnone:
        car.souligne = QTextCharFormat::NoUnderline;
        break;
    case Action::Cf:
        car.avantPlan = p;
        break;
    case Action::Cb:
        car.arrierePlan = p;
        break;
    case Action::Par:
        sortie_.paragraphe(carDuTexte(), groupe().par);
        break;
    case Action::Cellule:
        sortie_.cellule();
        break;
    case Action::Rangee:
        sortie_.rangee(carDuTexte(), groupe().par);
        break;
    case Action::Caractere:
        caractere(m.valeur);
        break;
    default:
        break;
    }
}

void Lecteur::unicode(std::int32_t code) {
    if (code < 0)
        code += 65536;
    // Symbol fonts' characters as Word writes them: U+F000 plus the byte.
    if (code >= 0xF020 && code <= 0xF0FF && groupe().dest == Destination::Texte) {
        const int page = codePage();
        if (!fonteDefinie_)
            figerFonte();
        if (page == pageSymbol || page == pageWingdings) {
            const char octet = static_cast<char>(code - 0xF000);
            sortie_.octets(std::string_view(&octet, 1), page, carDuTexte());
            repli_ = groupe().uc;
            return;
        }
    }
    if (code >= 0 && code <= 0xFFFF) {
        caractere(static_cast<char16_t>(code));
    } else if (code > 0xFFFF && code <= 0x10FFFF) {
        const char32_t c = static_cast<char32_t>(code);
        caractere(QChar::highSurrogate(c));
        caractere(QChar::lowSurrogate(c));
    } else {
        caractere(0xFFFD);
    }
    repli_ = groupe().uc;
}

void Lecteur::caractere(char16_t c) {
    if (groupe().dest == Destination::Texte) {
        sortie_.caractere(c, carDuTexte());
        parDuTexte_ = groupe().par;
    } else if (groupe().dest == Destination::Fontes)
        fontes_.caractere(c, decodeurs_, codePageDocument_);
}

void Lecteur::texte(std::string_view octets, bool echappes) {
    if (pile_.empty() || groupe().dest == Destination::Ignoree)
        return;
    if (repli_ > 0) {
        const std::size_t n = static_cast<std::size_t>(
            std::min<std::int64_t>(repli_, static_cast<std::int64_t>(octets.size())));
        repli_ -= static_cast<std::int64_t>(n);
        octets.remove_prefix(n);
        if (octets.empty())
            return;
    }
    switch (groupe().dest) {
    case Destination::Texte:
        // A control byte written \'hh is no text (tabs and breaks have words).
        if (echappes && static_cast<unsigned char>(octets[0]) < 0x20 && octets[0] != '\t')
            break;
        {
            const int page = codePage();
            if (!fonteDefinie_ &&
                std::any_of(octets.begin(), octets.end(), [](char c) { return c & 0x80; }))
                figerFonte();
            sortie_.octets(octets, page, carDuTexte());
        }
        parDuTexte_ = groupe().par;
        break;
    case Destination::Fontes:
        fonteDuCodePage_ = -1;
        fontes_.octets(octets, echappes, decodeurs_, codePageDocument_);
        break;
    case Destination::Couleurs:
        couleurs_.separateurs(octets);
        break;
    case Destination::Conteneur:
    case Destination::Ignoree:
        break;
    }
}

void Lecteur::symbole(unsigned char c) {
    if (pile_.empty() || groupe().dest == Destination::Ignoree)
        return;
    if (sauterRepli())
        return;
    switch (c) {
    case '\\':
    case '{':
    case '}': {
        const char octet = static_cast<char>(c);
        texte(std::string_view(&octet, 1), true);
        break;
    }
    case '~':
        caractere(0x00A0);
        break;
    case '_':
        caractere(0x2011);
        break;
    case '-':
        caractere(0x00AD);
        break;
    case '\t':
        caractere(u'\t');
        break;
    default:
        break;
    }
}

// Text whose reading depends on its font's code page is read before that
// font is defined (only a broken file does that): the font stays undefined,
// so that a later definition cannot give the text another font's name.
void Lecteur::figerFonte() {
    fontes_.utiliser(numeroDeFonte());
}

// The font of the text read now: the group's, or the default font in force
// now. The text keeps it, so that the face it shows in and the code page its
// bytes were read in are those of the same font, whatever \deff says later.
std::int32_t Lecteur::numeroDeFonte() const {
    const std::int32_t fonte = pile_.back().car.fonte;
    return fonte < 0 ? fonteDefaut_ : fonte;
}

Caracteres Lecteur::carDuTexte() const {
    Caracteres car = pile_.back().car;
    car.fonte = numeroDeFonte();
    return car;
}

int Lecteur::codePage() {
    const std::int32_t numero = numeroDeFonte();
    if (numero != fonteDuCodePage_) {
        const TableFontes::Fonte* f = fontes_.fonte(numero);
        fonteDuCodePage_ = numero;
        fonteDefinie_ = f != nullptr;
        codePageDeFonte_ = f != nullptr ? f->codePage : 0;
    }
    return codePageDeFonte_ != 0 ? codePageDeFonte_ : codePageDocument_;
}

QTextCharFormat Lecteur::format(const Caracteres& car) const {
    // Family and size always; the other properties only when they are on,
    // as a format with fewer properties is cheaper for Qt to store and
    // compare (off is what a document's default font has).
    QTextCharFormat f;
    const TableFontes::Fonte* fonte = fontes_.fonte(car.fonte);
    if (fonte != nullptr && !fonte->nom.isEmpty())
        f.setFontFamilies({fonte->nom});
    f.setFontPointSize(car.demiPoints / 2.0);
    if (car.gras)
        f.setFontWeight(QFont::Bold);
    if (car.italique)
        f.setFontItalic(true);
    if (car.souligne != QTextCharFormat::NoUnderline)
        f.setUnderlineStyle(car.souligne);
    if (car.barre)
        f.setFontStrikeOut(true);
    const QColor avant = couleurs_.couleur(car.avantPlan);
    if (avant.isValid())
        f.setForeground(avant);
    const QColor arriere = couleurs_.couleur(car.arrierePlan);
    if (arriere.isValid())
        f.setBackground(arriere);
    return f;
}

const QTextCharFormat& Lecteur::formatEnCache(const Caracteres& car) const {
    for (const auto& [c, f] : formats_)
        if (c == car)
            return f;
    // Past a few dozen, a hostile file is making them up: stop caching.
    if (formats_.size() >= 64)
        formats_.erase(formats_.begin());
    formats_.emplace_back(car, format(car));
    return formats_.back().second;
}

void Lecteur::remplir(QTextDocument& doc) const {
    sortie_.remplir(doc, [this](const Caracteres& car) -> const QTextCharFormat& {
        return formatEnCache(car);
    });
}

} // namespace rtf::detail
