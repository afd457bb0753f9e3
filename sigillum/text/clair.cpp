#include "clair.h"

#include <QStringDecoder>
#include <cstring>

namespace clair {

namespace {

using encodage::Encodage;

const unsigned char* octets(QByteArrayView v) {
    return reinterpret_cast<const unsigned char*>(v.data());
}

// How many codes at the start of [p, fin) are ASCII.
qsizetype ascii(const unsigned char* p, const unsigned char* fin) {
    return encodage::debutAscii(QByteArrayView(p, fin - p));
}

// The whole characters of a piece, a sequence cut at its end kept for the
// next: the codes of reste completed from morceau, then those of morceau,
// are given to entiers; morceau's own cut end goes back to reste.
template <class Entiers>
void parEntiers(QByteArrayView morceau, Encodage e, QByteArray& reste, Entiers&& entiers) {
    if (!reste.isEmpty()) {
        const qsizetype prendre = qMin<qsizetype>(morceau.size(), 3);
        reste.append(morceau.first(prendre));
        const qsizetype coupe = encodage::incomplet(reste, e);
        if (coupe == reste.size())
            return; // a tiny piece, all taken: still cut
        entiers(QByteArrayView(reste).first(reste.size() - coupe));
        morceau = morceau.sliced(prendre - coupe);
        reste.clear();
    }
    const qsizetype coupe = encodage::incomplet(morceau, e);
    entiers(morceau.first(morceau.size() - coupe));
    reste = morceau.last(coupe).toByteArray();
}

} // namespace

int sequenceUtf8(const unsigned char* p, const unsigned char* fin) {
    const unsigned b = p[0];
    int n = 0;
    unsigned bas = 0x80, haut = 0xBF; // of the second code
    if (b >= 0xC2 && b <= 0xDF) {
        n = 2;
    } else if (b >= 0xE0 && b <= 0xEF) {
        n = 3;
        bas = b == 0xE0 ? 0xA0 : 0x80;  // no overlong form
        haut = b == 0xED ? 0x9F : 0xBF; // no surrogate
    } else if (b >= 0xF0 && b <= 0xF4) {
        n = 4;
        bas = b == 0xF0 ? 0x90 : 0x80;
        haut = b == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    for (int i = 1; i < n; ++i) {
        if (p + i == fin)
            return -1;
        const unsigned c = p[i];
        if (c < (i == 1 ? bas : 0x80u) || c > (i == 1 ? haut : 0xBFu))
            return 0;
    }
    return n;
}

void Choix::ajouter(QByteArrayView codes) {
    if (premier == Premier::valide)
        return;
    parEntiers(codes, Encodage::utf8, reste, [this](QByteArrayView entiers) {
        compter(octets(entiers), octets(entiers) + entiers.size());
    });
}

void Choix::compter(const unsigned char* p, const unsigned char* fin) {
    while (p != fin) {
        p += ascii(p, fin);
        if (p == fin)
            return;
        const int n = sequenceUtf8(p, fin); // -1 only for a sequence cut at the very end
        if (premier == Premier::aucun) {
            premier = n > 0 ? Premier::valide : Premier::isole;
            if (premier == Premier::valide)
                return; // decided
        }
        if (n > 0) {
            ++sequences;
            p += n;
        } else {
            ++isoles;
            ++p;
        }
    }
}

std::optional<Encodage> Choix::decide() const {
    if (premier == Premier::valide)
        return Encodage::utf8;
    return std::nullopt;
}

Encodage Choix::finir(bool entier) {
    if (entier && !reste.isEmpty())
        compter(octets(reste), octets(reste) + reste.size());
    reste.clear();
    if (premier != Premier::isole)
        return Encodage::utf8;
    return sequences > isoles ? Encodage::utf8 : Encodage::cp1252;
}

void Decodeur::convertir(QByteArrayView codes, QByteArray& texte) {
    parEntiers(codes, enc, reste,
               [this, &texte](QByteArrayView entiers) { this->entiers(entiers, texte); });
}

void Decodeur::finir(bool entier, QByteArray& texte) {
    // Only UTF-8 keeps a cut sequence; its codes are unreadable.
    if (entier)
        for (qsizetype i = 0; i < reste.size(); ++i)
            illisible(texte);
    reste.clear();
}

void Decodeur::illisible(QByteArray& texte) {
    texte.append("\xEF\xBF\xBD");
    if (++nIllisibles == 1)
        premiereLigne = ligne;
}

void Decodeur::lignes(const char* debut, const char* fin) {
    if (premiereLigne)
        return; // the line of the first unreadable code is known
    while ((debut = static_cast<const char*>(std::memchr(debut, '\n', std::size_t(fin - debut))))) {
        ++ligne;
        ++debut;
    }
}

void Decodeur::entiers(QByteArrayView codes, QByteArray& texte) {
    if (codes.isEmpty())
        return;
    if (debut) {
        debut = false;
        if (enc == Encodage::utf8 && codes.startsWith("\xEF\xBB\xBF"))
            codes = codes.sliced(3); // the byte-order mark is not text
    }
    if (apresCR || codes.contains('\r')) {
        // CR LF and a lone CR become LF, a line at a time.
        tampon.resize(codes.size());
        char* ecrit = tampon.data();
        const char* p = codes.data();
        const char* const fin = p + codes.size();
        if (apresCR && *p == '\n')
            ++p;
        apresCR = false;
        while (p != fin) {
            const auto* cr = static_cast<const char*>(std::memchr(p, '\r', std::size_t(fin - p)));
            const char* const bout = cr ? cr : fin;
            std::memcpy(ecrit, p, std::size_t(bout - p));
            ecrit += bout - p;
            if (!cr)
                break;
            *ecrit++ = '\n';
            p = cr + 1;
            if (p == fin)
                apresCR = true;
            else if (*p == '\n')
                ++p;
        }
        codes = QByteArrayView(tampon.constData(), ecrit - tampon.constData());
    }
    if (enc == Encodage::cp1252) {
        encodage::cp1252VersUtf8(codes, texte); // every code is a character
        return;
    }
    if (codes.isValidUtf8()) {
        lignes(codes.data(), codes.data() + codes.size());
        texte.append(codes);
        return;
    }
    const unsigned char* p = octets(codes);
    const unsigned char* const fin = p + codes.size();
    while (p != fin) {
        const unsigned char* const a = p;
        p += ascii(p, fin);
        lignes(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(p));
        texte.append(reinterpret_cast<const char*>(a), p - a);
        if (p == fin)
            break;
        const int n = sequenceUtf8(p, fin);
        if (n > 0) {
            texte.append(reinterpret_cast<const char*>(p), n);
            p += n;
        } else {
            illisible(texte);
            ++p;
        }
    }
}

Texte lire(QByteArrayView codes) {
    Choix choix;
    choix.ajouter(codes);
    Decodeur decodeur;
    decodeur.changer(choix.finir(true));
    // Decoded a slice at a time, straight into the text: an unreadable code
    // (three bytes of U+FFFD) and every other code give at most one unit.
    Texte t;
    t.texte.resize(codes.size() + 1);
    QChar* ecrit = t.texte.data();
    // ConvertInitialBom: a U+FEFF at the start of a slice is text (the
    // decoder dropped the text's own mark).
    QStringDecoder utf16(QStringDecoder::Utf8,
                         QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QByteArray utf8;
    constexpr qsizetype tranche = 1 << 20;
    for (qsizetype i = 0; i < codes.size(); i += tranche) {
        utf8.clear();
        decodeur.convertir(codes.sliced(i, qMin(tranche, codes.size() - i)), utf8);
        ecrit = utf16.appendToBuffer(ecrit, utf8);
    }
    utf8.clear();
    decodeur.finir(true, utf8);
    ecrit = utf16.appendToBuffer(ecrit, utf8);
    t.texte.truncate(ecrit - t.texte.constData());
    t.illisibles = decodeur.illisibles();
    t.ligne = decodeur.ligneIllisible();
    return t;
}

} // namespace clair
