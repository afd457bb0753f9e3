#include "balisage.h"

#include "morceaux.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace balisage {
namespace {

const QChar ouvre(0x27E6);
const QChar ferme(0x27E7);

const std::pair<const char*, QTextCharFormat::UnderlineStyle> soulignes[] = {
    {"u", QTextCharFormat::SingleUnderline},
    {"u=dash", QTextCharFormat::DashUnderline},
    {"u=dot", QTextCharFormat::DotLine},
    {"u=dashdot", QTextCharFormat::DashDotLine},
    {"u=dashdotdot", QTextCharFormat::DashDotDotLine},
    {"u=wave", QTextCharFormat::WaveUnderline},
};

QTextCharFormat formatDe(const QString& etiquette) {
    QTextCharFormat f;
    for (const QString& p : etiquette.split(',', Qt::SkipEmptyParts)) {
        if (p == "b")
            f.setFontWeight(QFont::Bold);
        else if (p == "i")
            f.setFontItalic(true);
        else if (p == "s")
            f.setFontStrikeOut(true);
        else if (p.startsWith("c="))
            f.setForeground(QColor(p.mid(2)));
        else if (p.startsWith("h="))
            f.setBackground(QColor(p.mid(2)));
        else if (p.startsWith("f="))
            f.setFontFamilies({p.mid(2)});
        else if (p.startsWith("pt="))
            f.setFontPointSize(p.mid(3).toDouble());
        for (const auto& [nom, style] : soulignes)
            if (p == QLatin1String(nom))
                f.setUnderlineStyle(style);
    }
    return f;
}

QString etiquetteDe(const QTextCharFormat& f, const QTextDocument& doc, bool complet) {
    QStringList p;
    const QStringList familles = f.property(QTextFormat::FontFamilies).toStringList();
    if (!familles.isEmpty())
        p << "f=" + familles.first();
    else if (complet)
        p << "f=" + doc.defaultFont().family();
    const double taille = f.fontPointSize();
    if (taille > 0 && (complet || taille != 12))
        p << "pt=" + QString::number(taille);
    else if (taille <= 0 && complet)
        p << "pt=" + QString::number(doc.defaultFont().pointSizeF());
    if (f.fontWeight() >= QFont::DemiBold)
        p << "b";
    if (f.fontItalic())
        p << "i";
    for (const auto& [nom, style] : soulignes)
        if (f.underlineStyle() == style)
            p << nom;
    if (f.fontStrikeOut())
        p << "s";
    if (f.foreground().style() != Qt::NoBrush)
        p << "c=" + f.foreground().color().name();
    if (f.background().style() != Qt::NoBrush)
        p << "h=" + f.background().color().name();
    return p.join(',');
}

} // namespace

void remplir(QTextDocument& doc, const QString& texte) {
    doc.clear();
    QTextCursor curseur(&doc);
    QTextCharFormat format;
    qsizetype i = 0;
    while (i < texte.size()) {
        if (texte[i] == ouvre) {
            const qsizetype fin = texte.indexOf(ferme, i);
            format = formatDe(texte.mid(i + 1, fin - i - 1));
            i = fin + 1;
            continue;
        }
        qsizetype fin = texte.indexOf(ouvre, i);
        if (fin < 0)
            fin = texte.size();
        curseur.insertText(texte.mid(i, fin - i), format);
        i = fin;
    }
}

QString decrire(const QTextDocument& doc, bool complet) {
    QString sortie;
    QString derniere;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b != doc.begin() && !morceaux::estSuite(b)) // a long line's pieces: one line
            sortie += '\n';
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QString e = etiquetteDe(f.charFormat(), doc, complet);
            if (e != derniere)
                sortie += ouvre + e + ferme;
            derniere = e;
            sortie += f.text();
        }
    }
    return sortie;
}

} // namespace balisage
