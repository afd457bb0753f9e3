/*
 * Finds and deciphers a Sigillum ciphertext in a text fed piece by piece through ajouter, with a
 * state machine (etat). Each state's handler takes codes from the current piece and returns how
 * many it consumed, so position always holds the offset in the whole text. rechercher looks for a
 * "**", then lireCandidat gathers 63 digits and has verifierEntete choose a decrypteur. lireCorps
 * then deciphers triplets into texte until finCorps meets an asterisk or a fault. A fault is
 * recorded with its line, its column and up to 64 following codes, which rompu turns into a French
 * message; finir gives the verdict at the end of the text, through sansOuverture when no
 * ciphertext opened.
 */
#include "extraction.h"

#include "chiffrement.h"
#include "lignedecommande.h"
#include "textesortie.h"

#include <QCoreApplication>
#include <QStringList>
#include <array>
#include <cstring>

namespace {

// Whether each code is a hexadecimal digit.
struct TableChiffres {
    // Indexed by the code as unsigned char, so bytes above 0x7F index entries 128–255, which stay
    // false.
    std::array<bool, 256> t{};
    TableChiffres() {
        for (const char c : QByteArrayView("0123456789ABCDEFabcdef"))
            t[static_cast<unsigned char>(c)] = true;
    }
};

// Built on the first call through a function-local static, and shared by chiffre and
// debutChiffres.
const std::array<bool, 256>& tableChiffres() {
    static const TableChiffres t;
    return t.t;
}

bool chiffre(char c) {
    return tableChiffres()[static_cast<unsigned char>(c)];
}

// Whether the 8 codes at p are all digits: each byte ASCII, and between
// '0' and '9', or, with the lower-case bit set, between 'a' and 'f'.
bool chiffres8(const unsigned char* p) {
    constexpr quint64 un = 0x0101010101010101ull, haut = 0x8080808080808080ull;
    quint64 x;
    // memcpy reads the 8 codes without any alignment requirement; the caller must have 8 readable
    // bytes at p, as debutChiffres ensures with n - i >= 8.
    std::memcpy(&x, p, 8);
    // For bytes below 0x80: the high bit of each byte of the result is set
    // when the byte lies in [bas, sommet].
    const auto entre = [](quint64 y, unsigned bas, unsigned sommet) {
        // Adding 0x80 - bas sets a byte's high bit when the byte is at least bas, and adding 0x7F
        // - sommet sets it when the byte is above sommet. For bytes under 0x80 neither sum carries
        // into the next byte. For example, '5' (0x35) gives 0x85 and 0x7B, so its high bit
        // survives; 'G' folded to 0x67 gives 0x86 and 0x80, so its high bit is cleared.
        return (y + (0x80 - bas) * un) & ~(y + (0x7F - sommet) * un);
    };
    // Setting bit 0x20 folds 'A'–'F' onto 'a'–'f'; the only other bytes that land in 'a'–'f' are
    // those already there.
    const quint64 c = entre(x, '0', '9') | entre(x | 0x20 * un, 'a', 'f');
    // A byte of 0x80 or more can carry into its neighbour and spoil the test, so any high bit in x
    // rejects the whole word.
    return !(x & haut) && (c & haut) == haut;
}

// How many codes at the start of codes are digits.
qsizetype debutChiffres(QByteArrayView codes) {
    const auto& t = tableChiffres();
    const auto* p = reinterpret_cast<const unsigned char*>(codes.data());
    const qsizetype n = codes.size();
    qsizetype i = 0;
    // Reads a word at a time while 8 codes remain and all are digits. The first word with a
    // non-digit, and any tail under 8 codes, go to the byte loop, which finds the exact stop.
    while (n - i >= 8 && chiffres8(p + i))
        i += 8;
    while (i < n && t[p[i]])
        ++i;
    return i;
}

// What a copy between lines may have put between the digits.
bool separateur(char c) {
    // These are the characters rompu skips before looking for more digits; '>' is the quote mark
    // of a copied reply.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>';
}

// Digits in the header, and the first body triplet: with them after a
// "**", a ciphertext opens.
constexpr qsizetype chiffresEntete = 60;
// 63 is the 60 header digits plus the 3 of the first body triplet; lireCandidat decides only once
// it holds all 63.
constexpr qsizetype chiffresLus = 63;
// Codes from a fault on that tell what broke the ciphertext.
constexpr qsizetype longueurFaute = 64;

// This is the plain refusal, used when nothing points to a broken ciphertext.
Arret pasCrypte() {
    return {lignedecommande::pasCrypte,
            QStringLiteral("Ce texte n'a pas été crypté avec Sigillum")};
}

// A name as one word of the shell.
QString motShell(const QString& s) {
    // Wraps the name in single quotes and writes each ' as '\'' (close, escaped quote, reopen), so
    // l'a becomes 'l'\''a'.
    return u'\'' + QString(s).replace(u'\'', QLatin1String("'\\''")) + u'\'';
}

// "a", "a et b", "a, b et c".
QString enumeration(const QStringList& l) {
    // An empty list gives an empty string, and a single item gives the item itself.
    if (l.size() < 2)
        return l.join(QString());
    // For [a, b, c], "a, b" is joined to "c" by " et ".
    return l.mid(0, l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + l.last();
}

// The first character of codes, as a user can read it.
QString caractere(QByteArrayView codes) {
    // At most 4 codes, the longest UTF-8 sequence, so only the first character is decoded; there
    // may be fewer when the fault is near the end of the text.
    const QString t = QString::fromUtf8(codes.first(qMin<qsizetype>(codes.size(), 4)));
    const char32_t c = t.isEmpty() ? U'\uFFFD' : t.toUcs4().first();
    // C0 controls, DEL and C1 controls would be invisible in the message, so they are shown as a
    // code point; a tab reads U+0009.
    if (c < 0x20 || (c >= 0x7F && c < 0xA0))
        return QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    return QString::fromUcs4(&c, 1);
}

} // namespace

// Once 64 codes are held, ajouter stops appending, and the faute state gives its verdict.
bool Extraction::Faute::complete() const {
    return suite.size() >= longueurFaute;
}

Extraction::Extraction(const std::optional<QByteArray>& motdepasse, TexteSortie* texte,
                       const QString& nom)
    : motdepasse(motdepasse), texte(texte), nom(nom) {}

Extraction::~Extraction() = default;

std::optional<Arret> Extraction::ajouter(QByteArrayView codes) {
    // A fault noted in an earlier call keeps collecting the codes that follow it, in any state,
    // until it holds longueurFaute. A fault noted later in this same call takes what this piece
    // has after it through noterFaute.
    if (faute && !faute->complete())
        faute->suite.append(codes.first(qMin(codes.size(), longueurFaute - faute->suite.size())));
    // Each handler returns how many codes it consumed, and position and codes then advance
    // together. A handler that consumes none has changed etat, so the loop moves on.
    while (!codes.isEmpty()) {
        qsizetype pris = 0;
        switch (etat) {
        case Etat::recherche:
            pris = rechercher(codes);
            break;
        case Etat::candidat:
            pris = lireCandidat(codes);
            break;
        case Etat::corps:
            pris = lireCorps(codes);
            break;
        case Etat::fermeture:
            if (codes.front() == '*') {
                // Counts the closing asterisk; ajouter returns at once, so the position update at
                // the end of the loop does not run.
                ++position;
                // The closing "**": whole triplets make the whole text.
                if (chiffresCorps % 3 != 0)
                    return Arret{lignedecommande::pasCrypte,
                                 QStringLiteral("Le texte crypté a été abîmé : ses chiffres ne "
                                                "forment pas des groupes de trois (il en manque, "
                                                "ou il y en a en trop).")};
                // Nothing after the closing "**" is read.
                return Arret{lignedecommande::reussite, QString()};
            }
            // A lone asterisk follows the digits. The fault is placed on that asterisk (position -
            // 1, since lireCorps already counted it), and its suite starts with it.
            noterFaute(position - 1,
                       "*" + codes.first(qMin(codes.size(), longueurFaute)).toByteArray());
            // pris stays 0, so the faute case runs next on the same codes: it gives the verdict if
            // 64 codes are already held, or else takes the piece.
            etat = Etat::faute;
            break;
        case Etat::refus:
            // chercherFermeture advances position itself and returns either the refusal or
            // nothing, so the loop is left in both cases.
            return chercherFermeture(codes);
        case Etat::faute:
            if (faute->complete())
                return rompu();
            // These codes are already in the suite, appended at the top of ajouter or by
            // noterFaute; here they are only skipped.
            pris = codes.size();
            break;
        }
        position += pris;
        codes = codes.sliced(pris);
    }
    return std::nullopt;
}

qsizetype Extraction::rechercher(QByteArrayView codes) {
    for (qsizetype i = 0; i < codes.size(); ++i) {
        const char c = codes[i];
        if (c == '\n') {
            // Lines are counted only while searching. Header digits hold no line break, and
            // lireCandidat hands any non-digit back to this loop.
            ++ligne;
            debutLigne = position + i + 1;
            suites = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) {
            ++suites;
        }
        const bool e = c == '*';
        if (e && etoile) {
            // o is the offset of the first asterisk: in "ab**" read from position 0, the second
            // '*' is at i = 3, so o = 2.
            const qint64 o = position + i - 1;
            derniere = o;
            if (premiere < 0)
                premiere = o;
            ouverture = o;
            ligneOuverture = ligne;
            // This is a 1-based column in characters. On a line "é**" that starts at offset 0, é's
            // second byte is a continuation byte, so o = 2 gives 2 - 0 - 1 + 1 = 2.
            colonneOuverture = o - debutLigne - suites + 1;
            entete.clear();
            etat = Etat::candidat;
            // Consumes the codes through the second asterisk. etoile is left as it is, because
            // lireCandidat sets it again when this opening fails.
            return i + 1;
        }
        // Only an asterisk immediately before counts, so "*x*" opens nothing.
        etoile = e;
    }
    return codes.size();
}

qsizetype Extraction::lireCandidat(QByteArrayView codes) {
    qsizetype i = 0;
    // Digits may arrive over several pieces; entete keeps them between calls.
    while (i < codes.size() && entete.size() < chiffresLus && chiffre(codes[i]))
        entete += codes[i++];
    if (entete.size() == chiffresLus) {
        // A ciphertext opens here, whatever follows.
        verifierEntete(QByteArrayView(entete).first(chiffresEntete));
        // A refused header ends the search: no later "**" is tried. chercherFermeture only waits
        // for a closing "**" before giving the refusal.
        if (refus) {
            etat = Etat::refus;
            // Resets etoile, so that a single later asterisk cannot pair with the opening's own
            // asterisks.
            etoile = false;
            return i;
        }
        etat = Etat::corps;
        // The 3 digits of the first triplet count toward the body, so the whole-triplet check at
        // the closing covers them.
        chiffresCorps = chiffresLus - chiffresEntete;
        if (texte) {
            char premier;
            // The first body triplet lies in entete after the 60 header digits and yields one
            // code.
            decrypteur->corps(std::string_view(entete.constData() + chiffresEntete, 3), &premier);
            texte->ajouter(QByteArrayView(&premier, 1));
        }
        return i;
    }
    if (i < codes.size()) {
        // Too few digits: this "**" opens no ciphertext; a later one may.
        if (ouverture == premiere) {
            chiffresPremiere = entete;
            // The fault is the non-digit at position + i; later calls to ajouter complete its
            // suite.
            noterFaute(position + i, codes.sliced(i));
        }
        etoile = position + i == ouverture + 2; // the code before is the opening's asterisk
        etat = Etat::recherche;
    }
    // The non-digit is not consumed, so rechercher sees it again. In "***", for example, the third
    // '*' ends the candidate with no digits read, which makes etoile true, and rechercher opens a
    // new "**" one code later.
    return i;
}

void Extraction::verifierEntete(QByteArrayView chiffres) {
    const std::string_view vue(chiffres.data(), std::size_t(chiffres.size()));
    // The default password is tried first; when it accepts, a given password is never tried.
    auto essai = std::make_unique<cipher::Decrypteur>(cipher::motdepassedefaut());
    if (essai->entete(vue) != cipher::Statut::accepte) {
        essai.reset();
        if (!motdepasse) {
            refus = Arret{lignedecommande::codeIncorrect,
                          QStringLiteral("Ce texte est protégé par un mot de passe : donnez-le "
                                         "avec « --mot-de-passe-fichier ».")};
        } else {
            essai = std::make_unique<cipher::Decrypteur>(
                std::string_view(motdepasse->constData(), std::size_t(motdepasse->size())));
            if (essai->entete(vue) != cipher::Statut::accepte) {
                essai.reset();
                refus = Arret{lignedecommande::codeIncorrect,
                              QStringLiteral("Le mot de passe est incorrect : il n'ouvre pas ce "
                                             "texte crypté.")};
            }
        }
    }
    // When refus is set, essai has been reset, so decrypteur is null.
    decrypteur = std::move(essai);
}

qsizetype Extraction::lireCorps(QByteArrayView codes) {
    qsizetype i = 0;
    if (!texte) {
        // The text is only being checked, so the digits are counted, not deciphered.
        i = debutChiffres(codes);
    } else {
        // A triplet begun in the last piece.
        while (chiffres > 0 && chiffres < 3 && i < codes.size() && chiffre(codes[i]))
            triplet[chiffres++] = codes[i++];
        // Completes a triplet split across pieces: "AB" held from the last piece and "C…" now
        // together give one code.
        if (chiffres == 3) {
            char code;
            decrypteur->corps(std::string_view(triplet, 3), &code);
            texte->ajouter(QByteArrayView(&code, 1));
            chiffres = 0;
        }
        // Whole triplets, deciphered where they lie.
        if (chiffres == 0) {
            // n counts the 3-code groups in the rest of the piece, whether or not they are digits.
            // corps returns bons, the number of codes it wrote to clair, and 3 * bons codes are
            // consumed.
            const qsizetype n = (codes.size() - i) / 3;
            // clair is reused from call to call and only resized.
            clair.resize(n);
            const std::size_t bons = decrypteur->corps(
                std::string_view(codes.data() + i, std::size_t(3 * n)), clair.data());
            texte->ajouter(QByteArrayView(clair.constData(), qsizetype(bons)));
            i += 3 * qsizetype(bons);
            // The rest: the start of a triplet, or the digits before a
            // character that is no digit.
            const qsizetype reste = debutChiffres(codes.sliced(i));
            // The remaining 0–2 codes are held in triplet only when every group was taken and they
            // are all digits running to the end of the piece. Otherwise those digits come before a
            // non-digit and are consumed, so that finCorps sees it. Example: for "ABCDEF12*" with
            // bons = 2, i = 6 and reste = 2, so i becomes 8 and finCorps meets '*'.
            if (qsizetype(bons) == n && i + reste == codes.size())
                for (; i < codes.size(); ++i)
                    triplet[chiffres++] = codes[i];
            else
                i += reste;
        }
    }
    // Every code before i is a body digit, whether in a whole triplet or a pending one.
    chiffresCorps += i;
    // When the piece ends, etat stays at corps for the next piece.
    return i < codes.size() ? finCorps(codes, i) : i;
}

qsizetype Extraction::finCorps(QByteArrayView codes, qsizetype i) {
    // An asterisk may start the closing "**"; fermeture checks the next code, which may arrive in
    // the next piece.
    if (codes[i] == '*') {
        etat = Etat::fermeture;
        return i + 1;
    }
    // Any other code breaks the body. It is not consumed, so the faute case takes it along with
    // the rest of the piece.
    noterFaute(position + i, codes.sliced(i));
    etat = Etat::faute;
    return i;
}

void Extraction::noterFaute(qint64 ici, QByteArrayView suite) {
    // The ciphertext's codes are ASCII on the opening's line, so the column is the opening's
    // column plus the byte distance. With the opening at column 5 and offset 100, a fault at
    // offset 170 is at column 75.
    faute = Faute{ligneOuverture, colonneOuverture + (ici - ouverture),
                  suite.first(qMin(suite.size(), longueurFaute)).toByteArray()};
}

std::optional<Arret> Extraction::chercherFermeture(QByteArrayView codes) {
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // etoile starts false here, because lireCandidat cleared it, and it carries across pieces.
        const bool e = codes[i] == '*';
        if (e && etoile)
            return *refus;
        etoile = e;
    }
    // position is advanced here because ajouter returns straight after this call.
    position += codes.size();
    return std::nullopt;
}

QString Extraction::commandeJointure(bool citation) const {
    // '>' joins the tr -d set only when a quote mark split the digits. The \\t, \\r and \\n reach
    // tr as backslash escapes, which tr expands.
    const QString jeu = citation ? QStringLiteral("> \\t\\r\\n") : QStringLiteral(" \\t\\r\\n");
    const QString programme = QCoreApplication::applicationName();
    if (nom.isEmpty())
        return QStringLiteral("… | tr -d '%1' | %2 --decrypter").arg(jeu, programme);
    // For a file named a b, this gives tr -d ' \t\r\n' < 'a b' | <program> --decrypter.
    return QStringLiteral("tr -d '%1' < %2 | %3 --decrypter").arg(jeu, motShell(nom), programme);
}

Arret Extraction::rompu(bool jointureSeule) const {
    const QByteArray& s = faute->suite;
    qsizetype n = 0;
    // Skips the separators at the fault; if digits follow them, a copy split the ciphertext.
    while (n < s.size() && separateur(s[n]))
        ++n;
    const QString ou =
        QStringLiteral("à la ligne %1, colonne %2").arg(faute->ligne).arg(faute->colonne);
    // For example, the suite "\n> 3F…" gives n = 3 and reports a line break, a quote mark and a
    // space.
    if (n > 0 && n < s.size() && chiffre(s[n])) {
        // The digits go on after a line break, quote marks or spaces.
        const QByteArrayView entre = QByteArrayView(s).first(n);
        QStringList trouve;
        if (entre.contains('\n') || entre.contains('\r'))
            trouve << QStringLiteral("un saut de ligne");
        const bool citation = entre.contains('>');
        if (citation)
            trouve << QStringLiteral("une marque de citation « > »");
        if (entre.contains(' '))
            trouve << QStringLiteral("un espace");
        if (entre.contains('\t'))
            trouve << QStringLiteral("une tabulation");
        return {lignedecommande::pasCrypte,
                QStringLiteral("Le texte crypté est coupé par %1 %2 : Sigillum ne lit un texte "
                               "crypté que d'un seul tenant. Pour le rejoindre : %3")
                    .arg(enumeration(trouve), ou, commandeJointure(citation))};
    }
    // When called from sansOuverture and no split is found, the text is simply not a ciphertext.
    if (jointureSeule)
        return pasCrypte();
    // Separators not followed by a digit, or the empty suite that finir notes at the end of the
    // text, mean the closing "**" never came.
    if (n > 0 || s.isEmpty())
        return {lignedecommande::pasCrypte,
                QStringLiteral("Le texte crypté s'arrête %1 sans les deux astérisques « ** » qui "
                               "le ferment : il est incomplet.")
                    .arg(ou)};
    // Otherwise the fault's first code is a character that is not a digit; a lone '*' is one of
    // these.
    return {lignedecommande::pasCrypte,
            QStringLiteral("Le texte crypté contient « %1 » %2, qui n'est pas un chiffre "
                           "hexadécimal : il a été modifié ou abîmé.")
                .arg(caractere(s), ou)};
}

Arret Extraction::sansOuverture() {
    // No ciphertext opens: the span runs from the first "**" to the last,
    // which says no, or lets the header say it.
    if (premiere < 0 || derniere + 2 - premiere < qint64(cipher::longueurspan))
        return pasCrypte();
    // With fewer than 60 digits after the first "**", the header cannot be checked, so only a
    // split can be reported.
    if (chiffresPremiere.size() < chiffresEntete)
        return rompu(true);
    // With 60 or more digits, the header is still checked, so a wrong or missing password is
    // reported even though the digits broke before the 63rd.
    verifierEntete(QByteArrayView(chiffresPremiere).first(chiffresEntete));
    // When the header is accepted, the refusal tells what broke the digits, or is the plain
    // refusal.
    return refus ? *refus : rompu(true);
}

Arret Extraction::finir() {
    switch (etat) {
    case Etat::corps:
    case Etat::fermeture:
        // The text ended inside the body or after a single asterisk. The empty suite makes rompu
        // report that the closing "**" is missing.
        noterFaute(position, QByteArrayView());
        return rompu();
    case Etat::faute:
        return rompu();
    case Etat::refus:
        return pasCrypte(); // no "**" after it: too short for a span
    case Etat::recherche:
    case Etat::candidat:
        break;
    }
    return sansOuverture();
}
