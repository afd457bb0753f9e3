#include "longueslignes.h"

#include "occupation.h"

#include <QFontMetricsF>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <memory>

namespace longueslignes {

namespace {
// Characters measured at the beginning of a long line.
constexpr int echantillon = 4096;
// Set on a pane while its text is put back: its changes are not looked at.
const char* const enReprise = "sigillum_enReprise";

bool enroulee(const QTextEdit& pane) {
    return pane.lineWrapMode() != QTextEdit::NoWrap;
}

// Sets the wrapping: cheap on an empty or short text only.
void envelopper(QTextEdit& pane, bool large) {
    pane.setWordWrapMode(QTextOption::WrapAnywhere);
    pane.setLineWrapMode(large ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
}

// The mean width of the sample's characters in the font.
qreal moyenne(const QString& debut, const QFont& police) {
    return debut.isEmpty() ? 0 : QFontMetricsF(police).horizontalAdvance(debut) / debut.size();
}

// No glyph is twice as wide as its font is high: a line shorter than this
// is never measured.
bool peutEtreTropLarge(qsizetype caracteres, const QFont& police) {
    return tropLarge(caracteres, 2 * QFontMetricsF(police).height());
}

// Empties the pane, sets its wrapping and puts its former content back.
void reprendre(QTextEdit& pane, bool large) {
    CurseurOccupe occupe;
    QTextDocument* doc = pane.document();
    const std::unique_ptr<QTextDocument> copie(doc->clone());
    pane.setProperty(enReprise, true);
    doc->setUndoRedoEnabled(false);
    pane.clear();
    envelopper(pane, large);
    QTextCursor(doc).insertFragment(QTextDocumentFragment(copie.get()));
    doc->setUndoRedoEnabled(true);
    pane.setProperty(enReprise, false);
}
} // namespace

bool tropLarge(qsizetype caracteres, qreal largeurMoyenne) {
    return qreal(caracteres) * largeurMoyenne > largeurMax;
}

bool blocTropLarge(const QTextBlock& bloc, const QFont& police) {
    const int n = bloc.length() - 1;
    if (n <= 0)
        return false;
    const QFont f = bloc.begin().fragment().charFormat().font().resolve(police);
    if (!peutEtreTropLarge(n, f))
        return false;
    const QTextDocument* doc = bloc.document();
    QString debut;
    const int m = qMin(n, echantillon);
    debut.reserve(m);
    for (int i = 0; i < m; ++i)
        debut += doc->characterAt(bloc.position() + i);
    return tropLarge(n, moyenne(debut, f));
}

bool contientLigneTropLarge(const QTextDocument& doc, int debut, int fin) {
    for (QTextBlock b = doc.findBlock(debut); b.isValid() && b.position() <= fin; b = b.next())
        if (blocTropLarge(b, doc.defaultFont()))
            return true;
    return false;
}

bool texteTropLarge(const QString& texte, const QFont& police) {
    qsizetype debut = 0;
    while (debut <= texte.size()) {
        qsizetype fin = texte.indexOf(QLatin1Char('\n'), debut);
        if (fin < 0)
            fin = texte.size();
        const qsizetype n = fin - debut;
        if (peutEtreTropLarge(n, police) &&
            tropLarge(n, moyenne(texte.mid(debut, qMin<qsizetype>(n, echantillon)), police)))
            return true;
        debut = fin + 1;
    }
    return false;
}

void remplacer(QTextEdit& pane, const QString& texte) {
    const bool large = texteTropLarge(texte, pane.document()->defaultFont());
    if (large != enroulee(pane)) {
        pane.setProperty(enReprise, true);
        pane.clear();
        envelopper(pane, large);
        pane.setProperty(enReprise, false);
    }
    pane.setPlainText(texte);
}

void adapter(QTextEdit& pane, int position, int enleves, int ajoutes) {
    if (pane.property(enReprise).toBool())
        return;
    const QTextDocument& doc = *pane.document();
    const bool avant = enroulee(pane);
    bool large;
    if (avant && enleves > 0)
        large = contientLigneTropLarge(doc, 0, doc.characterCount());
    else
        large = avant || contientLigneTropLarge(doc, position, position + ajoutes);
    if (large == avant)
        return;
    // Not during the change: the document is being edited.
    QTimer::singleShot(0, &pane, [p = QPointer<QTextEdit>(&pane)] {
        if (!p)
            return;
        const QTextDocument& d = *p->document();
        const bool l = contientLigneTropLarge(d, 0, d.characterCount());
        if (l != enroulee(*p))
            reprendre(*p, l);
    });
}

} // namespace longueslignes
