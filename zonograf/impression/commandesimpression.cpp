// Printing of the main window: the print settings panel ("Configurer",
// "Imprimante", "OK") and "Imprimer".
#include "conversion.h"
#include "fenetreprincipale.h"
#include "impression.h"
#include "panneauconfig.h"
#include "programme.h"

#include "bitbtnwithcolor.h"
#include "capteur.h"

#include <QLineEdit>
#include <QPainter>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {
const QString PasDImprimante = QStringLiteral("Aucune imprimante par défaut sélectionnée");
}

QPrinter* TForm1::imprimanteCourante() {
    if (fImprimante && !programme.interactions.imprimanteDisponible(*fImprimante))
        fImprimante.reset(); // the printer has gone: back to the default one
    if (!fImprimante)
        fImprimante = programme.interactions.imprimanteParDefaut();
    if (!fImprimante)
        programme.interactions.erreur(this, PasDImprimante);
    return fImprimante.get();
}

// Capture, Inverser, Configurer, Imprimer, Enregistrer, Fermer.
void TForm1::activerCommandes(bool actives) {
    for (auto* b : {BBCapture, BBinverse, BBconfig, BBimpr, BBenregistrer, BBquitter})
        b->setEnabled(actives);
}

void TForm1::BBconfigClick() {
    PanelCopyright->hide();
    Pconfig->show();
    Pconfig->raise();
    activerCommandes(false);
    // The settings are typed next, from the first margin on.
    Pconfig->Edit1->setFocus(Qt::TabFocusReason);
    Pconfig->Edit1->selectAll();
    ScrollBox1->verticalScrollBar()->setValue(0);
    ScrollBox1->horizontalScrollBar()->setValue(0);
    if (QPrinter* p = imprimanteCourante())
        Pconfig->Label6->SetCaption(p->printerName());
}

void TForm1::BBimprimanteClick() {
    if (QPrinter* p = imprimanteCourante()) {
        programme.interactions.reglageImprimante(this, *p);
        Pconfig->Label6->SetCaption(p->printerName());
    }
    Pconfig->BBok->setFocus();
}

void TForm1::EditClick(QLineEdit* edit) {
    QTimer::singleShot(0, edit, [edit] { edit->selectAll(); });
}

// A margin from its edit; above its limit the edit gets the limit, with a
// beep, the focus and its text selected.
bool TForm1::lireMarge(QLineEdit* edit, int limite, int& reglage, bool& refusee) {
    const auto n = StrToInt(edit->text());
    if (!n) {
        programme.interactions.erreur(this, pasUnEntier(edit->text()));
        return false;
    }
    reglage = *n; // stored before it is checked
    refusee = *n > limite;
    if (refusee) {
        edit->setText(QString::number(limite));
        programme.interactions.bip();
        edit->setFocus();
        edit->selectAll();
    }
    return true;
}

bool TForm1::BBokClick() {
    if (!imprimanteCourante())
        return false;
    ReglagesImpression& r = programme.reglages;
    bool refusee = false;
    if (!lireMarge(Pconfig->Edit1, 150, r.margegauche, refusee))
        return false;
    if (refusee)
        return true;
    if (!lireMarge(Pconfig->Edit2, 250, r.margehaute, refusee))
        return false;
    if (refusee)
        return true;
    const auto agrandissement = StrToInt(Pconfig->Edit3->text());
    if (!agrandissement) {
        programme.interactions.erreur(this, pasUnEntier(Pconfig->Edit3->text()));
        return false;
    }
    r.agrandissement = *agrandissement / 100.0;
    Pconfig->hide();
    activerCommandes(true);
    BBimpr->setFocus();
    return true;
}

void TForm1::BBimprClick() {
    PanelCopyright->hide();
    QPrinter* p = imprimanteCourante();
    if (!p)
        return;
    const int xdpi = p->logicalDpiX(), ydpi = p->logicalDpiY(), largeur = p->width();
    if (!BBokClick())
        return;
    if (zonePrise())
        imprimer(*p, xdpi, ydpi, largeur);
    BBquitter->setFocus();
}

// One page: the image stretched into its rectangle of the printable area.
void TForm1::imprimer(QPrinter& imprimante, int xdpi, int ydpi, int largeur) {
    const ReglagesImpression& r = programme.reglages;
    QImage image = Image1->Picture();
    image.setDevicePixelRatio(1);
    const RectangleImpression place =
        rectangleImpression(xdpi, ydpi, largeur, r.margegauche, r.margehaute, r.agrandissement,
                            image.size(), ecranPrincipalPixels().size());
    imprimante.setDocName(QString());
    imprimante.setFullPage(false);
    programme.interactions.preparerTravail(imprimante);
    QPainter page;
    if (!page.begin(&imprimante))
        return; // the driver's failures are not reported
    if (place.width && place.height && !image.isNull()) {
        page.translate(place.left, place.top);
        page.scale(double(place.width) / image.width(), double(place.height) / image.height());
        page.drawImage(0, 0, image);
    }
    page.end();
}
