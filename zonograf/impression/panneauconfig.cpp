#include "panneauconfig.h"

#include "bitbtnwithcolor.h"
#include "echelle.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QRegularExpression>

using buttons::ColorFromBgr;
using buttons::TBitBtnWithColor;

namespace {

const QColor Bleu(0, 0, 255);

TLabel* etiquette(QWidget* parent, Conception& c, QPoint place, const QString& texte,
                  bool gras = false) {
    auto* l = new TLabel(parent);
    c.police(l, -11, gras, true);
    couleurTexte(l, Bleu);
    c.place(l, place);
    l->SetCaption(texte);
    return l;
}

// An edit after its label: the label's text, without its colon, names it.
QLineEdit* saisie(TLabel* etiquette, Conception& c, int x, int y, const QString& texte) {
    auto* edit = new QLineEdit(texte, etiquette->parentWidget());
    etiquette->setBuddy(edit);
    QString nom = etiquette->text();
    nom.remove(QRegularExpression(QStringLiteral("\\s*:\\s*$")));
    edit->setAccessibleName(nom);
    c.rect(edit, {x, y, 33, 22});
    c.police(edit, -11, false, true);
    QPalette p = edit->palette();
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::Text, Bleu);
    edit->setPalette(p);
    return edit;
}

TBitBtnWithColor* bouton(QWidget* parent, Conception& c, int x, int y, const QString& texte,
                         bool gras) {
    auto* b = new TBitBtnWithColor(parent);
    c.rect(b, {x, y, 75, 25});
    b->SetCaption(texte);
    c.police(b, -11, gras, true);
    b->SetCaptionColor(Bleu);
    b->SetColor(ColorFromBgr(16767668));
    return b;
}

} // namespace

TPanneauConfig::TPanneauConfig(QWidget* parent, Conception& e) : TPanel(parent) {
    setObjectName(QStringLiteral("Pconfig"));
    e.rect(this, {120, 128, 361, 237});
    SetColor(ColorFromBgr(16771009));
    GBconfig = new QGroupBox(QStringLiteral(" Configuration impression "), this);
    e.rect(GBconfig, {27, 19, 305, 193});
    e.police(GBconfig, -11, true);
    couleurTexte(GBconfig, Bleu);
    BBimprimante = bouton(GBconfig, e, 30, 19, QStringLiteral("Imprimante"), false);
    Label6 = etiquette(GBconfig, e, {32, 50}, QString(), true);
    Label3 = etiquette(GBconfig, e, {32, 80}, QStringLiteral("marge gauche (mm) :"));
    Edit1 = saisie(Label3, e, 155, 77, QStringLiteral("10"));
    Label4 = etiquette(GBconfig, e, {32, 110}, QStringLiteral("marge haute (mm) :"));
    Edit2 = saisie(Label4, e, 155, 107, QStringLiteral("10"));
    Label5 = etiquette(GBconfig, e, {32, 140}, QStringLiteral("agrandissement (%) :"));
    Edit3 = saisie(Label5, e, 155, 137, QStringLiteral("100"));
    BBok = bouton(GBconfig, e, 208, 160, QStringLiteral("OK"), true);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, BBimprimante);
    setTabOrder(BBimprimante, BBok);
    hide();
}
