#include "volet.h"

#include "morceaux.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QPointer>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <memory>

namespace {

// Whether a separator of a cut lies inside the selection.
bool coupureDans(const QTextCursor& selection) {
    const int fin = selection.selectionEnd();
    const QTextDocument* doc = selection.document();
    for (QTextBlock b = doc->findBlock(selection.selectionStart()).next();
         b.isValid() && b.position() <= fin; b = b.next())
        if (morceaux::estSuite(b))
            return true;
    return false;
}

// The copy of a selection that spans cuts, its lines whole: its plain text
// and HTML made when a program asks for them, as Qt does for its own copies.
class DonneesLigne : public QMimeData {
public:
    explicit DonneesLigne(QTextDocumentFragment fragment, bool riche)
        : fragment(std::move(fragment)), riche(riche) {}
    QStringList formats() const override {
        QStringList f{QStringLiteral("text/plain")};
        if (riche)
            f << QStringLiteral("text/html");
        return f;
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        if (format == QLatin1String("text/plain"))
            return fragment.toPlainText();
        if (riche && format == QLatin1String("text/html"))
            return fragment.toHtml();
        return QMimeData::retrieveData(format, type);
    }

private:
    const QTextDocumentFragment fragment;
    const bool riche;
};

// Whether a text holds a line longer than a piece.
bool ligneLongue(QStringView texte) {
    qsizetype debut = 0;
    while (debut <= texte.size()) {
        qsizetype fin = texte.indexOf(QChar::ParagraphSeparator, debut);
        if (fin < 0)
            fin = texte.size();
        if (fin - debut > morceaux::longueurMax)
            return true;
        debut = fin + 1;
    }
    return false;
}

} // namespace

PaneTexte::PaneTexte(QWidget* parent) : QTextEdit(parent) {
    suivreDocument();
}

void PaneTexte::suivreDocument() {
    connect(document(), &QTextDocument::contentsChange, this, &PaneTexte::noterChangement);
    connect(document(), &QTextDocument::contentsChanged, this, &PaneTexte::couperApresChangement);
}

void PaneTexte::remplacerTexte(const QString& texte) {
    // Filled apart, so that the pane keeps its text if memory runs short on
    // the way, and so that nothing is laid out before the text is whole.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(document()->defaultFont());
    doc->setUndoRedoEnabled(false);
    QTextCursor c(doc.get());
    c.beginEditBlock();
    morceaux::inserer(c, texte, QTextCharFormat());
    c.endEditBlock();
    doc->setUndoRedoEnabled(true);
    remplacerDocument(doc.release());
}

void PaneTexte::remplacerDocument(QTextDocument* doc) {
    const QPointer<QTextDocument> ancien = document();
    doc->setDefaultFont(ancien->defaultFont());
    doc->setParent(this);
    disconnect(ancien, nullptr, this, nullptr);
    changeDebut = changeFin = -1;
    setDocument(doc);
    if (ancien && ancien != doc)
        delete ancien;
    suivreDocument();
    emit textChanged();
}

QMimeData* PaneTexte::createMimeDataFromSelection() const {
    const QTextCursor selection = textCursor();
    if (!coupureDans(selection))
        return QTextEdit::createMimeDataFromSelection();
    // The pieces of the selected lines put back together.
    QTextDocument copie;
    copie.setDefaultFont(document()->defaultFont());
    QTextCursor(&copie).insertFragment(selection.selection());
    morceaux::joindre(copie);
    return new DonneesLigne(QTextDocumentFragment(&copie), acceptRichText());
}

void PaneTexte::insertFromMimeData(const QMimeData* source) {
    if (isReadOnly() || !source)
        return;
    QTextDocumentFragment fragment;
    if (acceptRichText() && source->hasFormat(QStringLiteral("application/x-qrichtext")))
        fragment = QTextDocumentFragment::fromHtml(
            QStringLiteral("<meta name=\"qrichtext\" content=\"1\" />") +
                QString::fromUtf8(source->data(QStringLiteral("application/x-qrichtext"))),
            document());
    else if (acceptRichText() && source->hasHtml())
        fragment = QTextDocumentFragment::fromHtml(source->html(), document());
    else if (const QString texte = source->text(); !texte.isNull())
        fragment = QTextDocumentFragment::fromPlainText(texte);
    else
        return;
    // A long line is cut before it reaches the pane, which never lays it out.
    if (ligneLongue(fragment.toRawText())) {
        QTextDocument coupe;
        coupe.setDefaultFont(document()->defaultFont());
        QTextCursor(&coupe).insertFragment(fragment);
        morceaux::decouper(coupe);
        fragment = QTextDocumentFragment(&coupe);
    }
    // One edit block, which the cut of a piece grown too long joins.
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.insertFragment(fragment);
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

// Backspace at the start of a piece and Del at the end of the piece before
// a cut remove the character beyond the cut, as in the one line. Returns
// whether it did.
bool PaneTexte::effacerAuBord(bool avant) {
    const QTextCursor c = textCursor();
    if (c.hasSelection())
        return false;
    QTextBlock b = c.block();
    if (avant ? !c.atBlockStart() : !c.atBlockEnd())
        return false;
    // Over empty pieces to the character beyond.
    for (;;) {
        QTextBlock voisin = avant ? b.previous() : b.next();
        const QTextBlock apres = avant ? b : voisin;
        if (!voisin.isValid() || !morceaux::estSuite(apres))
            return false;
        if (voisin.length() > 1) {
            QTextCursor e(voisin);
            if (avant) {
                e.movePosition(QTextCursor::EndOfBlock);
                e.deletePreviousChar();
            } else {
                e.deleteChar();
            }
            return true;
        }
        b = voisin;
    }
}

void PaneTexte::keyPressEvent(QKeyEvent* event) {
    const bool sansTouche = !(event->modifiers() & ~Qt::KeypadModifier);
    if (sansTouche && !isReadOnly()) {
        if (event->key() == Qt::Key_Backspace && effacerAuBord(true))
            return event->accept();
        if (event->key() == Qt::Key_Delete && effacerAuBord(false)) // when the menu lets it
            return event->accept();
        QTextCursor c = textCursor();
        // In an emptied piece the caret takes the format of the cut before
        // it: a line break typed there must not become a cut.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
            morceaux::estMarque(c.charFormat())) {
            c.insertBlock(c.blockFormat(), morceaux::sansMarque(c.charFormat()));
            setTextCursor(c);
            ensureCursorVisible();
            return event->accept();
        }
    }
    QTextEdit::keyPressEvent(event);
}

void PaneTexte::noterChangement(int position, int, int ajoutes) {
    if (enCoupe)
        return;
    changeDebut = changeDebut < 0 ? position : qMin(changeDebut, position);
    changeFin = qMax(changeFin, position + ajoutes);
}

// Once an edit is over, a line it made far too long (typing, a paste into a
// piece, a selection removed across a cut) is cut, in the same step of the
// undo history when the edit was an edit block (a paste); after plain typing,
// which Qt records outside any block, in a step of its own. Pieces may grow to twice their length
// first: typing in the middle of a piece does not cut it at every key. An undo or redo is left as
// it is: it gives back a state the pane already had.
void PaneTexte::couperApresChangement() {
    if (enCoupe || changeDebut < 0)
        return;
    const int debut = changeDebut, fin = changeFin;
    changeDebut = changeFin = -1;
    QTextDocument* doc = document();
    if (doc->availableRedoSteps() > 0)
        return;
    constexpr int seuil = 2 * morceaux::longueurMax;
    bool long_ = false;
    for (QTextBlock b = doc->findBlock(debut); b.isValid() && b.position() <= fin; b = b.next())
        if (b.length() - 1 > seuil) {
            long_ = true;
            break;
        }
    if (!long_)
        return;
    enCoupe = true;
    QTextCursor c(doc);
    c.joinPreviousEditBlock();
    morceaux::decouper(*doc, debut, fin, seuil);
    c.endEditBlock();
    enCoupe = false;
}
