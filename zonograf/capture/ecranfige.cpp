#include "ecranfige.h"

#include "bitbtnwithcolor.h"
#include "capteur.h"
#include "fenetreprincipale.h"
#include "geometrie.h"
#include "interactions.h"
#include "programme.h"
#include "wayland.h"
#include "x11.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>

TImageFigee::TImageFigee(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
}

void TImageFigee::SetPicture(const QImage& image) {
    fImage = image;
    fBandes.clear();
    fARepeindre = QRegion();
    update();
}

QPoint TImageFigee::pixel(const QPointF& position) const {
    const qreal r = devicePixelRatioF();
    // At a fractional scale Qt rounds the pointer to whole logical pixels:
    // the device pixel comes from the X server then.
    int x = 0, y = 0;
    if (r != std::floor(r) && pointeurX11(x, y))
        return QPoint(x, y) - ecranPrincipalPixels().topLeft();
    return QPoint(qRound(position.x() * r), qRound(position.y() * r));
}

QRegion TImageFigee::regionLogique(const QVector<QRect>& pixels) const {
    const qreal r = devicePixelRatioF();
    QRegion region;
    for (const QRect& p : pixels) {
        const int l = int(std::floor(p.left() / r)), t = int(std::floor(p.top() / r));
        const int d = int(std::ceil((p.left() + p.width()) / r));
        const int b = int(std::ceil((p.top() + p.height()) / r));
        region += QRect(l, t, d - l, b - t);
    }
    return region;
}

void TImageFigee::DessinerBande(const QPoint& a, const QPoint& b) {
    const QVector<QRect> contour = bandOutline(a, b);
    if (contour.isEmpty())
        return;
    // Inverting twice gives the pixels back: a band drawn again goes.
    const int deja = int(fBandes.indexOf(contour));
    if (deja >= 0)
        fBandes.remove(deja);
    else
        fBandes.append(contour);
    fARepeindre += regionLogique(contour);
}

void TImageFigee::Repeindre() {
    if (fARepeindre.isEmpty())
        return;
    const QRegion region = fARepeindre;
    fARepeindre = QRegion();
    repaint(region);
}

void TImageFigee::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const qreal r = devicePixelRatioF();
    // Device pixels from here on: the still image at 1 : 1.
    if (r != 1.0)
        p.setWorldTransform(QTransform::fromScale(1 / r, 1 / r));
    QRegion pixels;
    for (const QRect& l : event->region()) {
        const int x = int(std::floor(l.left() * r)), y = int(std::floor(l.top() * r));
        pixels += QRect(x, y, int(std::ceil((l.left() + l.width()) * r)) - x,
                        int(std::ceil((l.top() + l.height()) * r)) - y);
    }
    for (const QRect& d : pixels) {
        if (fImage.isNull())
            p.fillRect(d, Qt::black);
        else
            p.drawImage(d.topLeft(), fImage, d);
    }
    if (fBandes.isEmpty())
        return;
    // The inverting pen: each pixel becomes the inverse of (black OR pixel).
    // Strips are cut to the repainted rectangles here rather than through a
    // clip region, which the painter would set up over the whole height.
    p.setCompositionMode(QPainter::RasterOp_NotSourceAndNotDestination);
    for (const QVector<QRect>& bande : fBandes)
        for (const QRect& trait : bande)
            for (const QRect& d : pixels) {
                const QRect morceau = trait & d;
                if (!morceau.isEmpty())
                    p.fillRect(morceau, Qt::black);
            }
}

TForm2::TForm2(Programme& programme) : QWidget(nullptr), programme(programme) {
    FormCreate();
}

void TForm2::FormCreate() {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setAccessibleName(QStringLiteral("Écran figé de Zonograf"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setCursor(Qt::CrossCursor);
    setFocusPolicy(Qt::StrongFocus);
    Image1 = new TImageFigee(this);
    Image1->installEventFilter(this);
    Ppop = new TPanel(this);
    Ppop->setGeometry(136, 72, 121, 27);
    Ppop->SetColor(buttons::ColorFromBgr(16771009));
    Ppop->SetCaption(QStringLiteral("Quitter Zonograf"));
    QFont police = font();
    police.setPixelSize(11);
    police.setBold(true);
    Ppop->setFont(police);
    QPalette bleu = Ppop->palette();
    bleu.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Ppop->setPalette(bleu);
    connect(Ppop, &TPanel::clic, this, &TForm2::PpopClick);
}

void TForm2::montrer(const QImage& ecran) {
    Image1->SetPicture(ecran);
    winId();
    QScreen* principal = QGuiApplication::primaryScreen();
    if (windowHandle() && principal)
        windowHandle()->setScreen(principal);
    const QRect g = principal ? principal->geometry() : QRect(0, 0, 800, 600);
    setGeometry(g);
    Image1->setGeometry(QRect(QPoint(0, 0), g.size()));
    showFullScreen();
    raise();
    activateWindow();
}

void TForm2::showEvent(QShowEvent* event) {
    barreDesTaches(this, false);
    QWidget::showEvent(event);
}

void TForm2::masquer() {
    hide();
    // The still image goes with the overlay; its window and the memory it
    // held go once the running event is over (libererAuMasquage).
    Image1->SetPicture(QImage());
    fQuitter = false;
}

void TForm2::montrerSelection(const QImage& ecran) {
    fQuitter = false;
    montrer(ecran);
}

void TForm2::ouvrirQuitter() {
    programme.occupe = true;
    programme.captureecran(
        [this](const QImage& ecran) {
            programme.occupe = false;
            const QScreen* principal = QGuiApplication::primaryScreen();
            const QRect g = principal ? principal->geometry() : QRect(0, 0, 800, 600);
            // Its corner at the pointer, kept on the screen (a notification
            // area at the top would otherwise put the panel above it).
            const std::optional<QPoint> pointeur =
                surWayland() ? prendreClicDroitDeLIcone() : std::optional<QPoint>(QCursor::pos());
            Ppop->move(placePanneau(pointeur, g, Ppop->size()));
            Ppop->show();
            setCursor(Qt::ArrowCursor);
            fQuitter = true;
            montrer(ecran);
        },
        [this] { programme.occupe = false; });
}

QPoint TForm2::borne(const QPoint& p) const {
    return Image1->Picture().isNull() ? p : clampToScreen(p, Image1->Picture().size());
}

void TForm2::Image1MouseDown(int x, int y) {
    EtatCapture& c = programme.capture;
    if (c.etat == 1) {
        c.etat = 2;
        c.xdebut = x;
        c.ydebut = y;
    }
    if (c.etat == 0) {
        setCursor(Qt::CrossCursor);
        masquer();
        programme.Form1->BBquitterClick();
    } else if (fQuitter) {
        // As every pop-up: a press beside the panel closes it. The selection
        // ended stays in the main window.
        masquerQuitter();
    }
}

void TForm2::masquerQuitter() {
    if (!fQuitter || programme.occupe)
        return;
    setCursor(Qt::CrossCursor);
    masquer();
    TForm1* f = programme.Form1;
    if (f->isVisible() && !f->isMinimized())
        f->montrerAuPremierPlan();
}

void TForm2::Image1MouseMove(int x, int y) {
    EtatCapture& c = programme.capture;
    if (c.etat != 2)
        return;
    const QPoint p = borne({x, y});
    c.xcour = p.x();
    c.ycour = p.y();
    const QPoint debut(c.xdebut, c.ydebut);
    if (c.pointeurVu())
        Image1->DessinerBande(debut, p);
    if (c.bandeTracee())
        Image1->DessinerBande(debut, {c.xprec, c.yprec});
    c.xprec = c.xcour;
    c.yprec = c.ycour;
    Image1->Repeindre();
}

void TForm2::Image1MouseUp(int x, int y) {
    EtatCapture& c = programme.capture;
    if (c.etat != 2)
        return;
    const QPoint p = borne({x, y});
    c.xfin = p.x();
    c.yfin = p.y();
    c.etat = 3;
    if (c.bandeTracee())
        Image1->DessinerBande({c.xdebut, c.ydebut}, {c.xprec, c.yprec});
    Image1->Repeindre();
    const QRect zone = zoneBetween(c.xdebut, c.ydebut, c.xfin, c.yfin);
    if (!c.zoneAPrendre() || zone.isEmpty()) {
        finSelection();
        return;
    }
    // capturezone: the zone cut from the still image, onto the clipboard.
    c.gauche = zone.x();
    c.haut = zone.y();
    programme.versPressePapiers(Image1->Picture().copy(zone));
    programme.occupe = true;
    QTimer::singleShot(programme.pause, this, [this] {
        if (pressePapiersAUneImage())
            programme.Form1->montrerZone(aLEcran(QGuiApplication::clipboard()->image()));
        finSelection();
    });
}

// The zone shown at 1 : 1 device pixels in the main window too.
QImage TForm2::aLEcran(QImage zone) const {
    const qreal r = devicePixelRatioF();
    if (r != 1.0)
        zone.setDevicePixelRatio(r);
    return zone;
}

void TForm2::finSelection() {
    programme.occupe = false;
    programme.Form1->montrerAuPremierPlan();
    masquer();
}

void TForm2::PpopClick() {
    if (Ppop->isVisible())
        programme.Form1->BBexitClick();
}

bool TForm2::eventFilter(QObject* objet, QEvent* event) {
    if (objet != Image1)
        return QWidget::eventFilter(objet, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint p = Image1->pixel(static_cast<QMouseEvent*>(event)->position());
        Image1MouseDown(p.x(), p.y());
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint p = Image1->pixel(static_cast<QMouseEvent*>(event)->position());
        Image1MouseMove(p.x(), p.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const QPoint p = Image1->pixel(static_cast<QMouseEvent*>(event)->position());
        Image1MouseUp(p.x(), p.y());
        return true;
    }
    default:
        return QWidget::eventFilter(objet, event);
    }
}

// Esc leaves the overlay: a selection ends as a press and release without a
// move would, the quit overlay as a press beside its panel would.
void TForm2::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Escape) {
        QWidget::keyPressEvent(event);
        return;
    }
    EtatCapture& c = programme.capture;
    if (c.etat == 1) {
        const QPoint p = Image1->pixel(Image1->mapFromGlobal(QCursor::pos()));
        Image1MouseDown(p.x(), p.y());
        Image1MouseUp(p.x(), p.y());
    } else if (c.etat == 2) {
        c.xcour = c.ycour = Sentinelle;
        Image1MouseUp(c.xdebut, c.ydebut);
    } else if (c.etat == 0) {
        Image1MouseDown(0, 0);
    } else {
        masquerQuitter(); // the quit overlay over an ended selection
    }
}
