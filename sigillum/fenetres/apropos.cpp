#include "apropos.h"

#include "dessins.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <qdrawutil.h>

namespace {

// A panel with a lowered outer and a raised inner bevel, one pixel each.
class Panneau : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter peintre(this);
        qDrawShadePanel(&peintre, rect(), palette(), true, 1);
        qDrawShadePanel(&peintre, rect().adjusted(1, 1, -1, -1), palette(), false, 1);
    }
};

QLabel* image(QWidget* parent, const QRect& rect) {
    auto* l = new QLabel(parent);
    l->setGeometry(rect);
    l->setPixmap(dessins::imageProgramme());
    l->setScaledContents(true); // stretched to the control
    l->setAccessibleName(QStringLiteral("Icône de Sigillum"));
    return l;
}

QLabel* texte(QLabel* l, const QString& t, const QRect& rect) {
    l->setText(t);
    l->setGeometry(rect);
    // Sized to its text, which the font may make wider than planned.
    if (!l->wordWrap())
        l->resize(l->sizeHint().expandedTo(rect.size()));
    return l;
}

void titre(QLabel* l) {
    QFont police(QStringLiteral("Arial"));
    police.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    police.setBold(true);
    police.setPixelSize(27);
    l->setFont(police);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::red);
    l->setPalette(pal);
}

void adresse(QLabel* l) {
    QFont police = l->font();
    police.setUnderline(true);
    l->setFont(police);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(pal);
    l->setCursor(Qt::PointingHandCursor);
}

} // namespace

void EtiquetteCliquable::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

TAboutBox::TAboutBox(Programme& programme)
    : TDialogueSigillum(programme, QStringLiteral("A propos de Sigillum"), 355, 277) {
    Panel1 = new Panneau(this);
    Panel1->setGeometry(9, 8, 337, 225);
    creerImages();
    creerTextes();
    OKButton = creerBouton(this, QStringLiteral("OK"), QRect(140, 244, 75, 25));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &TAboutBox::OKButtonClick);
    connect(Label3, &EtiquetteCliquable::clicked, this, &TAboutBox::Label3Click);
    connect(Label2, &EtiquetteCliquable::clicked, this, &TAboutBox::OKButtonClick);
}

void TAboutBox::creerImages() {
    ProgramIcon = image(Panel1, QRect(8, 8, 49, 57));
    Image1 = image(Panel1, QRect(296, 8, 49, 57));
    Image2 = image(Panel1, QRect(8, 184, 49, 33));
    Image3 = image(Panel1, QRect(296, 184, 49, 41));
}

void TAboutBox::creerTextes() {
    ProductName = texte(new QLabel(Panel1), QStringLiteral("SIGILLUM"), QRect(95, 16, 147, 32));
    titre(ProductName);
    Version = texte(new QLabel(Panel1), QStringLiteral("1.0"), QRect(150, 48, 38, 32));
    titre(Version);
    Comments = texte(new QLabel(Panel1), QStringLiteral("Hélène Vautrin et Bastien Morelle"),
                     QRect(49, 96, 233, 16));
    Comments->setWordWrap(true);
    QFont police = Comments->font();
    police.setPixelSize(15);
    Comments->setFont(police);
    QPalette pal = Comments->palette();
    pal.setColor(QPalette::WindowText, pal.color(QPalette::Active, QPalette::Highlight));
    Comments->setPalette(pal);
    Label1 = texte(new QLabel(Panel1),
                   QStringLiteral("Pour tout renseignement ou suggestion, écrire à :"),
                   QRect(53, 128, 231, 13));
    Label3 = static_cast<EtiquetteCliquable*>(texte(new EtiquetteCliquable(Panel1),
                                                    QStringLiteral("contact@sigillum.example"),
                                                    QRect(96, 152, 145, 13)));
    adresse(Label3);
    Label4 = texte(new QLabel(Panel1), QStringLiteral("ou"), QRect(163, 168, 12, 13));
    Label2 = static_cast<EtiquetteCliquable*>(texte(new EtiquetteCliquable(Panel1),
                                                    QStringLiteral("aide@sigillum.example"),
                                                    QRect(107, 184, 123, 13)));
    adresse(Label2);
    Copyright =
        texte(new QLabel(Panel1), QStringLiteral("© 2026 Sigillum"), QRect(193, 208, 95, 13));
}

void TAboutBox::OKButtonClick() {
    activerFenetrePrincipale(true);
    close();
}

// The address closes the box like OK; no mail program is started.
void TAboutBox::Label3Click() {
    OKButtonClick();
}

void TAboutBox::FormClose() {
    activerFenetrePrincipale(true);
}
