#include "impressionvolet.h"

#include "morceaux.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextDocument>
#include <QTextOption>
#include <algorithm>
#include <memory>

namespace {

// Screen pixels a printer pixel: the document's fonts are sized for the screen.
double echelle(const QPrinter& imprimante) {
    const QScreen* ecran = QGuiApplication::primaryScreen();
    const double dpiEcran = ecran ? ecran->logicalDotsPerInchY() : 96.0;
    return imprimante.resolution() / dpiEcran;
}

// Whether a text has a space of any kind between its words.
bool sansEspace(const QString& texte) {
    return std::none_of(texte.cbegin(), texte.cend(), [](QChar c) { return c.isSpace(); });
}

// A copy laid out for pages of the given size: no margin, the pieces of each
// line together, lines wrapped.
std::unique_ptr<QTextDocument> miseEnPage(const QTextDocument& doc, const QSizeF& page) {
    std::unique_ptr<QTextDocument> copie(doc.clone());
    morceaux::joindre(*copie);
    copie->setDocumentMargin(0);
    QTextOption option = copie->defaultTextOption();
    // Lines break between words, or anywhere in a word longer than a line. A
    // text without spaces (a ciphertext) breaks the same way anywhere, and Qt
    // lays that out several times faster.
    option.setWrapMode(sansEspace(copie->toRawText()) ? QTextOption::WrapAnywhere
                                                      : QTextOption::WrapAtWordBoundaryOrAnywhere);
    copie->setDefaultTextOption(option);
    copie->setPageSize(page);
    return copie;
}

} // namespace

bool imprimerDocument(const QTextDocument& doc, QPrinter& imprimante) {
    imprimante.setDocName(QString());
    imprimante.setFullPage(false);
    const double e = echelle(imprimante);
    const QRectF zone = imprimante.pageRect(QPrinter::DevicePixel);
    const QSizeF page(zone.width() / e, zone.height() / e);
    if (page.width() < 1 || page.height() < 1)
        return false;
    std::unique_ptr<QTextDocument> copie = miseEnPage(doc, page);

    QPainter peintre;
    if (!peintre.begin(&imprimante))
        return false;
    peintre.scale(e, e);
    const int pages = copie->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !imprimante.newPage())
            return false;
        const QRectF cadre(0, i * page.height(), page.width(), page.height());
        peintre.save();
        peintre.translate(0, -cadre.top());
        peintre.setClipRect(cadre);
        QAbstractTextDocumentLayout::PaintContext contexte;
        // Lines are kept whole on a page by the layout; one that only touches
        // the page's lower edge belongs to the next page.
        contexte.clip = cadre.adjusted(0, 0, 0, -0.5);
        contexte.palette.setColor(QPalette::Text, Qt::black);
        copie->documentLayout()->draw(&peintre, contexte);
        peintre.restore();
    }
    return peintre.end() && imprimante.printerState() != QPrinter::Error;
}
