#include "morceaux.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace morceaux {

namespace {
// The property of the mark: any number of the user range.
constexpr int proprieteCoupure = QTextFormat::UserProperty + 0x636f;
// The last eighth of a piece is searched for a space to cut after.
constexpr int zoneEspace = longueurMax / 8;

// Whether a piece may start with this character: not the second half of a
// surrogate pair, nor a combining mark that belongs to the character before.
bool debutPossible(QChar c) {
    return !c.isLowSurrogate() && !c.isMark();
}
} // namespace

bool estMarque(const QTextCharFormat& format) {
    return format.boolProperty(proprieteCoupure);
}

QTextCharFormat marque(QTextCharFormat format) {
    format.setProperty(proprieteCoupure, true);
    return format;
}

QTextCharFormat sansMarque(QTextCharFormat format) {
    format.clearProperty(proprieteCoupure);
    return format;
}

bool estSuite(const QTextBlock& bloc) {
    // A block's character format is that of the separator before it.
    return bloc.isValid() && bloc.position() > 0 && estMarque(bloc.charFormat());
}

qsizetype coupure(QStringView ligne, qsizetype debut) {
    const qsizetype limite = debut + longueurMax;
    if (ligne.size() <= limite)
        return ligne.size();
    for (qsizetype i = limite; i > limite - zoneEspace; --i)
        if (ligne[i - 1].isSpace() && debutPossible(ligne[i]))
            return i;
    for (qsizetype i = limite; i > debut + 1; --i)
        if (debutPossible(ligne[i]))
            return i;
    // Nothing but marks: cut anyway, outside a surrogate pair.
    return ligne[limite].isLowSurrogate() ? limite - 1 : limite;
}

void inserer(QTextCursor& curseur, const QString& texte, const QTextCharFormat& format) {
    const QTextCharFormat coupe = marque(format);
    const QTextBlockFormat bloc = curseur.blockFormat();
    const QStringView vue(texte);
    qsizetype dejaMis = 0; // what comes before is inserted
    for (qsizetype ligne = 0; ligne <= vue.size();) {
        qsizetype finLigne = vue.indexOf(QLatin1Char('\n'), ligne);
        if (finLigne < 0)
            finLigne = vue.size();
        if (finLigne - ligne > longueurMax) {
            if (ligne > dejaMis)
                curseur.insertText(texte.mid(dejaMis, ligne - dejaMis), format);
            const QStringView l = vue.mid(ligne, finLigne - ligne);
            for (qsizetype p = 0;;) {
                const qsizetype q = coupure(l, p);
                curseur.insertText(l.mid(p, q - p).toString(), format);
                if (q == l.size())
                    break;
                curseur.insertBlock(bloc, coupe);
                p = q;
            }
            dejaMis = finLigne;
        }
        ligne = finLigne + 1;
    }
    if (dejaMis == 0)
        curseur.insertText(texte, format);
    else if (dejaMis < vue.size())
        curseur.insertText(texte.mid(dejaMis), format);
}

bool decouper(QTextDocument& doc, int debut, int fin, int seuil) {
    bool coupe = false;
    QTextCursor c(&doc);
    for (QTextBlock b = doc.findBlock(debut); b.isValid() && (fin < 0 || b.position() <= fin);
         b = b.next()) {
        if (b.length() - 1 <= qMax(seuil, longueurMax))
            continue;
        const QString t = b.text();
        std::vector<qsizetype> coupes;
        for (qsizetype p = 0;;) {
            p = coupure(t, p);
            if (p == t.size())
                break;
            coupes.push_back(p);
        }
        if (!coupe)
            c.beginEditBlock();
        coupe = true;
        const QTextBlockFormat format = b.blockFormat();
        const int depart = b.position();
        // From the end, so that the positions before stay as they are.
        for (auto it = coupes.rbegin(); it != coupes.rend(); ++it) {
            c.setPosition(depart + int(*it));
            c.insertBlock(format, marque(c.charFormat()));
        }
        const int ajoutes = int(coupes.size());
        if (fin >= 0)
            fin += ajoutes;
        b = doc.findBlock(depart + int(t.size()) + ajoutes); // the last piece
    }
    if (coupe)
        c.endEditBlock();
    return coupe;
}

void joindre(QTextDocument& doc) {
    const std::vector<int> c = coupures(doc);
    if (c.empty())
        return;
    QTextCursor curseur(&doc);
    curseur.beginEditBlock();
    for (auto it = c.rbegin(); it != c.rend(); ++it) {
        curseur.setPosition(*it);
        curseur.deleteChar();
    }
    curseur.endEditBlock();
}

std::vector<int> coupures(const QTextDocument& doc) {
    std::vector<int> c;
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        if (estSuite(b))
            c.push_back(b.position() - 1);
    return c;
}

QString texte(const QTextDocument& doc) {
    QString brut = doc.toRawText();
    const std::vector<int> c = coupures(doc);
    if (c.empty())
        return brut;
    // The separators taken out in place, each stretch moved once.
    QChar* d = brut.data();
    qsizetype ecrit = c.front();
    for (std::size_t i = 0; i < c.size(); ++i) {
        const qsizetype de = c[i] + 1;
        const qsizetype a = i + 1 < c.size() ? c[i + 1] : brut.size();
        std::copy(d + de, d + a, d + ecrit);
        ecrit += a - de;
    }
    brut.truncate(ecrit);
    return brut;
}

int versTexte(const std::vector<int>& coupures, int position) {
    const auto avant = std::lower_bound(coupures.begin(), coupures.end(), position);
    return position - int(avant - coupures.begin());
}

int versDocument(const std::vector<int>& coupures, int position, bool fin) {
    // The i-th cut is at coupures[i] - i in the text; these points ascend.
    std::size_t bas = 0, haut = coupures.size();
    while (bas < haut) {
        const std::size_t m = (bas + haut) / 2;
        const int point = coupures[m] - int(m);
        if (point < position || (!fin && point == position))
            bas = m + 1;
        else
            haut = m;
    }
    return position + int(bas);
}

QTextCursor chercher(const QTextDocument& doc, const QString& cherche, int depuis) {
    const std::vector<int> c = coupures(doc);
    if (c.empty())
        return doc.find(cherche, depuis, QTextDocument::FindCaseSensitively);
    QString t = texte(doc);
    t.replace(QChar::Nbsp, QLatin1Char(' ')); // as QTextDocument::find reads a block
    const qsizetype i = t.indexOf(cherche, versTexte(c, depuis));
    if (cherche.isEmpty() || i < 0)
        return QTextCursor();
    QTextCursor r(const_cast<QTextDocument*>(&doc));
    r.setPosition(versDocument(c, int(i), false));
    r.setPosition(versDocument(c, int(i + cherche.size()), true), QTextCursor::KeepAnchor);
    return r;
}

bool vide(const QTextDocument& doc) {
    // Without a character but the separators, every separator must be a cut.
    if (doc.characterCount() != doc.blockCount())
        return false;
    for (QTextBlock b = doc.begin().next(); b.isValid(); b = b.next())
        if (!estSuite(b))
            return false;
    return true;
}

} // namespace morceaux
