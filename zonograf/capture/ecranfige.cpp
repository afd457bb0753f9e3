#include "ecranfige.h"

#include "bitbtnwithcolor.h"
#include "ecrans.h"
#include "fenetreprincipale.h"
#include "geometrie.h"
#include "interactions.h"
#include "memoire.h"
#include "pointeurx11.h"
#include "programme.h"
#include "wayland.h"
#include "x11.h"

#include <QBackingStore>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <utility>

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
    // Drawn twice, a band goes, as an inverting pen's would.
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
    // The pixels an odd number of bands cover take the colour that contrasts
    // with the still image's (the black of an empty picture without one).
    QRegion bandes;
    for (const QVector<QRect>& bande : fBandes) {
        QRegion contour;
        for (const QRect& trait : bande)
            contour += trait;
        bandes = bandes.xored(contour);
    }
    for (const QRect& morceau : bandes.intersected(pixels)) {
        QImage couleur =
            fImage.isNull() ? QImage(morceau.size(), QImage::Format_RGB32) : fImage.copy(morceau);
        if (fImage.isNull())
            couleur.fill(Qt::black);
        for (int y = 0; y < couleur.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(couleur.scanLine(y));
            for (int x = 0; x < couleur.width(); ++x)
                ligne[x] = couleurDeBande(ligne[x]);
        }
        p.drawImage(morceau.topLeft(), couleur);
    }
}

TVoletEcran::TVoletEcran(TForm2& form, QScreen* ecran)
    : QWidget(nullptr), form(form), fEcran(ecran) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    setAccessibleName(QStringLiteral("Écran figé de Zonograf"));
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setFocusPolicy(Qt::StrongFocus);
    Image1 = new TImageFigee(this);
    Image1->installEventFilter(this);
}

void TVoletEcran::couvrir(const QImage& image) {
    Image1->SetPicture(image);
    // The place and the screen before the platform window: a Wayland window
    // takes its scale from the screen it is made on.
    const QRect g = fEcran ? fEcran->geometry() : QRect(0, 0, 800, 600);
    setGeometry(g);
    if (fEcran)
        setScreen(fEcran);
    winId();
    Image1->setGeometry(QRect(QPoint(0, 0), g.size()));
}

// The window's backing store (a screen of pixels) made and its pages
// touched before it is shown: its first painting then only copies the
// picture. On X11: a Wayland window's buffers follow what the compositor
// asks once the window is shown.
void TVoletEcran::preparerSurface() {
    QBackingStore* surface = backingStore();
    if (!surface || QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    surface->resize(size());
    const QRegion tout(rect());
    surface->beginPaint(tout);
    if (QPaintDevice* d = surface->paintDevice()) {
        QPainter p(d);
        p.fillRect(rect(), Qt::black);
    }
    surface->endPaint();
}

QPoint TVoletEcran::pixel(const QMouseEvent& event) const {
    // Positions in the press's window while a selection is dragged (the
    // pointer may have gone onto another screen), in this one otherwise.
    const TVoletEcran* reference = form.voletDeLAppui();
    if (!reference)
        reference = this;
    const qreal r = reference->devicePixelRatioF();
    const QPointF logique = reference == this
                                ? event.position()
                                : event.globalPosition() - QPointF(reference->geometry().topLeft());
    // On X11 a screen's logical origin is its device one.
    const QPoint origine = reference->ecran() ? reference->ecran()->geometry().topLeft() : QPoint();
    std::optional<QPoint> natif = positionX11(event, [&](const QPoint& racine) {
        return pointeursDAccord(logique, r, racine - origine);
    });
    if (natif)
        *natif -= origine;
    return pixelDuPointeur(logique, r, natif);
}

bool TVoletEcran::eventFilter(QObject* objet, QEvent* event) {
    if (objet != Image1)
        return QWidget::eventFilter(objet, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const QPoint p = pixel(*static_cast<QMouseEvent*>(event));
        form.Image1MouseDown(p.x(), p.y(), form.indexDuVolet(this));
        return true;
    }
    case QEvent::MouseMove: {
        if (form.voletDeLAppui()) {
            const QPoint p = pixel(*static_cast<QMouseEvent*>(event));
            form.Image1MouseMove(p.x(), p.y());
        }
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (form.voletDeLAppui()) {
            const QPoint p = pixel(*static_cast<QMouseEvent*>(event));
            form.Image1MouseUp(p.x(), p.y());
        }
        return true;
    }
    default:
        return QWidget::eventFilter(objet, event);
    }
}

void TVoletEcran::keyPressEvent(QKeyEvent* event) {
    form.FormKeyDown(event);
}

void TVoletEcran::showEvent(QShowEvent* event) {
    barreDesTaches(this, false);
    QWidget::showEvent(event);
}

void TVoletEcran::resizeEvent(QResizeEvent* event) {
    Image1->setGeometry(rect());
    QWidget::resizeEvent(event);
}

TForm2::TForm2(Programme& programme) : QObject(nullptr), programme(programme) {
    setObjectName(QStringLiteral("Form2"));
    Ppop = new TPanel;
    Ppop->setObjectName(QStringLiteral("Ppop"));
    Ppop->hide();
    Ppop->resize(121, 27);
    Ppop->SetColor(buttons::ColorFromBgr(16771009));
    Ppop->SetCaption(QStringLiteral("Quitter Zonograf"));
    QFont police = Ppop->font();
    police.setPixelSize(11);
    police.setBold(true);
    Ppop->setFont(police);
    QPalette bleu = Ppop->palette();
    bleu.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Ppop->setPalette(bleu);
    connect(Ppop, &TPanel::clic, this, &TForm2::PpopClick);
    // Until the X server grants the keyboard: it refuses it to a window not
    // yet on the screen, or while another program holds it for a moment.
    fEssaisClavier.setInterval(20);
    connect(&fEssaisClavier, &QTimer::timeout, this, [this] {
        QWindow* w = fClavier && fClavier->isVisible() ? fClavier->windowHandle() : nullptr;
        if (!w || w->setKeyboardGrabEnabled(true) || ++fEssais >= 100)
            fEssaisClavier.stop();
    });
    // The screens changed under the frozen screen: its pictures no longer
    // show the desktop; the user gets it back.
    const auto changement = [this] {
        if (isVisible())
            quitter();
    };
    connect(qGuiApp, &QGuiApplication::screenAdded, this, changement);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, changement);
}

TForm2::~TForm2() {
    suivrePointeurX11(false);
    Ppop->setParent(nullptr);
    delete Ppop;
    qDeleteAll(fVolets);
    qDeleteAll(fAnciens);
}

bool TForm2::isVisible() const {
    for (const TVoletEcran* v : fVolets)
        if (v->isVisible())
            return true;
    return false;
}

int TForm2::indexDuVolet(const TVoletEcran* v) const {
    return int(fVolets.indexOf(const_cast<TVoletEcran*>(v)));
}

TVoletEcran* TForm2::voletDeLAppui() const {
    return programme.capture.etat == 2 ? fVolets.value(programme.capture.ecran) : nullptr;
}

TVoletEcran* TForm2::voletAuPoint(const QPoint& p) const {
    QVector<QRect> ecrans;
    for (const TVoletEcran* v : fVolets)
        ecrans << (v->ecran() ? v->ecran()->geometry() : v->geometry());
    return fVolets.value(ecranDuPoint(ecrans, p));
}

void TForm2::preparer() {
    if (isVisible())
        return;
    for (QScreen* ecran : QGuiApplication::screens()) {
        const bool fait =
            std::any_of(fVolets.begin(), fVolets.end(),
                        [ecran](const TVoletEcran* v) { return v->ecran() == ecran; });
        if (fait)
            continue;
        auto* v = new TVoletEcran(*this, ecran);
        v->couvrir(QImage());
        v->preparerSurface();
        fVolets << v;
    }
}

void TForm2::etablir(const ImagesEcrans& images) {
    suivrePointeurX11(true);
    // A window for each screen with a picture: those made beforehand are
    // kept for the screens still there.
    QVector<TVoletEcran*> gardes;
    const auto couvrir = [&](QScreen* ecran, const QImage& image) {
        TVoletEcran* v = nullptr;
        for (TVoletEcran* f : std::as_const(fVolets))
            if (f->ecran() == ecran && !gardes.contains(f))
                v = f;
        if (!v)
            v = new TVoletEcran(*this, ecran);
        v->couvrir(image);
        gardes << v;
    };
    for (QScreen* ecran : QGuiApplication::screens()) {
        const QImage image = imageDe(images, ecran->name());
        if (!image.isNull())
            couvrir(ecran, image);
    }
    // A grabber that names its screens otherwise: the primary one.
    if (gardes.isEmpty() && !images.isEmpty())
        couvrir(QGuiApplication::primaryScreen(), images.first().image);
    for (TVoletEcran* v : std::as_const(fVolets))
        if (!gardes.contains(v)) {
            if (Ppop->parentWidget() == v) {
                Ppop->hide();
                Ppop->setParent(nullptr);
            }
            v->hide();
            fAnciens << v;
        }
    fVolets = gardes;
    effacerAnciens();
}

void TForm2::afficher(TVoletEcran* actif) {
    if (!actif)
        actif = fVolets.value(0);
    for (TVoletEcran* v : std::as_const(fVolets)) {
        v->setCursor(fCurseur);
        if (v != actif)
            montrerVolet(v);
    }
    if (!actif)
        return;
    // The window under the pointer last: it is the active one.
    montrerVolet(actif);
    actif->activateWindow();
    prendreClavier(actif);
}

// Over its whole screen, above every other window (WindowStaysOnTopHint),
// out of the taskbar and the pager (TVoletEcran::showEvent): a window that
// opens meanwhile stays under it.
void TForm2::montrerVolet(TVoletEcran* v) {
    v->showFullScreen();
    garderAuDessusX11(v);
    v->raise();
}

// Every key goes to the frozen screen wherever the pointer is and whatever
// was clicked. On X11 the window under the pointer grabs the keyboard (the
// server grants it once the window is shown); a click elsewhere (a part of
// the X screen no monitor shows) cannot take the keys away. Elsewhere the
// window clicked gets the keys, and each window takes them.
void TForm2::prendreClavier(TVoletEcran* v) {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    fClavier = v;
    v->grabKeyboard();
    fEssais = 0;
    fEssaisClavier.start();
}

void TForm2::changerCurseur(Qt::CursorShape forme) {
    fCurseur = forme;
    for (TVoletEcran* v : std::as_const(fVolets))
        v->setCursor(forme);
}

void TForm2::masquer() {
    fEssaisClavier.stop();
    if (fClavier)
        fClavier->releaseKeyboard();
    fClavier = nullptr;
    suivrePointeurX11(false);
    Ppop->hide();
    Ppop->setParent(nullptr);
    for (TVoletEcran* v : std::as_const(fVolets))
        v->hide();
    fAnciens += std::exchange(fVolets, {});
    effacerAnciens();
    fQuitter = false;
}

// The windows no longer used go once the running event is over (it may be
// one of theirs), with their pictures, platform windows and backing stores,
// and the memory they held goes back to the system: a day of captures costs
// nothing.
void TForm2::effacerAnciens() {
    if (fAnciens.isEmpty())
        return;
    QTimer::singleShot(0, this, [this] {
        for (TVoletEcran* v : std::exchange(fAnciens, {}))
            delete v;
        rendreMemoireLibre();
    });
}

void TForm2::renoncer() {
    if (!isVisible())
        masquer();
}

void TForm2::montrerSelection(const ImagesEcrans& ecrans) {
    fQuitter = false;
    Ppop->hide();
    etablir(ecrans);
    afficher(voletAuPoint(QCursor::pos()));
}

namespace {

// Where the icon was right-clicked, in Qt's logical coordinates: where the
// notification-area host says, when it says (on X11 the pointer's place
// that Xwayland knows is stale while the pointer is over Wayland windows),
// else where the X server says the pointer is; unknown on Wayland otherwise.
std::optional<QPoint> pointeurDuClicDroit() {
    const std::optional<QPoint> p = prendreClicDroitDeLIcone();
    if (surWayland())
        return p;
    if (!p)
        return QCursor::pos();
    // An X11 host gives the root window's pixels.
    for (const QScreen* e : QGuiApplication::screens()) {
        const QRect pixels = pixelsDeLEcran(e);
        if (pixels.contains(*p))
            return e->geometry().topLeft() + (*p - pixels.topLeft()) / e->devicePixelRatio();
    }
    return QCursor::pos();
}

} // namespace

void TForm2::ouvrirQuitter() {
    programme.occupe = true;
    programme.captureecran(
        [this](const ImagesEcrans& ecrans) {
            programme.occupe = false;
            // The panel's corner at the pointer, on the pointer's screen and
            // wholly on it (a notification area at the top would otherwise
            // put the panel above the screen).
            const std::optional<QPoint> pointeur = pointeurDuClicDroit();
            fQuitter = true;
            changerCurseur(Qt::ArrowCursor);
            etablir(ecrans);
            TVoletEcran* v = pointeur ? voletAuPoint(*pointeur) : nullptr;
            for (TVoletEcran* f : std::as_const(fVolets))
                if (!v && f->ecran() == QGuiApplication::primaryScreen())
                    v = f;
            if (!v)
                v = fVolets.value(0);
            if (v) {
                const QRect ecran = v->ecran() ? v->ecran()->geometry() : v->geometry();
                Ppop->setParent(v);
                Ppop->move(placePanneau(pointeur, ecran, Ppop->size()));
                Ppop->show();
                Ppop->raise();
            }
            afficher(v);
        },
        [this] {
            programme.occupe = false;
            masquer();
        });
}

QPoint TForm2::borne(const QPoint& p) const {
    const TVoletEcran* v = voletDeLAppui();
    if (!v || v->Image1->Picture().isNull())
        return p;
    return clampToScreen(p, v->Image1->Picture().size());
}

void TForm2::Image1MouseDown(int x, int y, int ecran) {
    EtatCapture& c = programme.capture;
    if (c.etat == 1) {
        c.etat = 2;
        c.xdebut = x;
        c.ydebut = y;
        c.ecran = ecran;
    }
    if (c.etat == 0) {
        changerCurseur(Qt::CrossCursor);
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
    changerCurseur(Qt::CrossCursor);
    masquer();
    TForm1* f = programme.Form1;
    if (f->isVisible() && !f->isMinimized())
        f->montrerAuPremierPlan();
}

void TForm2::Image1MouseMove(int x, int y) {
    EtatCapture& c = programme.capture;
    TVoletEcran* v = voletDeLAppui();
    if (!v)
        return;
    const QPoint p = borne({x, y});
    c.xcour = p.x();
    c.ycour = p.y();
    const QPoint debut(c.xdebut, c.ydebut);
    if (c.pointeurVu())
        v->Image1->DessinerBande(debut, p);
    if (c.bandeTracee())
        v->Image1->DessinerBande(debut, {c.xprec, c.yprec});
    c.xprec = c.xcour;
    c.yprec = c.ycour;
    v->Image1->Repeindre();
}

void TForm2::Image1MouseUp(int x, int y) {
    EtatCapture& c = programme.capture;
    TVoletEcran* v = voletDeLAppui();
    if (!v)
        return;
    const QPoint p = borne({x, y});
    c.xfin = p.x();
    c.yfin = p.y();
    c.etat = 3;
    if (c.bandeTracee())
        v->Image1->DessinerBande({c.xdebut, c.ydebut}, {c.xprec, c.yprec});
    v->Image1->Repeindre();
    const QRect zone = zoneBetween(c.xdebut, c.ydebut, c.xfin, c.yfin);
    if (!c.zoneAPrendre() || zone.isEmpty()) {
        finSelection();
        return;
    }
    // capturezone: the zone cut from the press's screen's still image, onto
    // the clipboard.
    c.gauche = zone.x();
    c.haut = zone.y();
    const qreal rapport = v->devicePixelRatioF();
    programme.versPressePapiers(v->Image1->Picture().copy(zone));
    programme.occupe = true;
    QTimer::singleShot(programme.pause, this, [this, rapport] {
        if (pressePapiersAUneImage()) {
            QImage zone = QGuiApplication::clipboard()->image();
            // Shown at 1 : 1 device pixels in the main window too.
            zone.setDevicePixelRatio(rapport);
            programme.Form1->montrerZone(zone);
        }
        finSelection();
    });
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

void TForm2::FormKeyDown(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        quitter();
}

// Esc leaves the frozen screen: a selection ends as a press and release
// without a move would, the quit overlay as a press beside its panel would.
void TForm2::quitter() {
    EtatCapture& c = programme.capture;
    if (c.etat == 1) {
        Image1MouseDown(0, 0, 0);
        Image1MouseUp(0, 0);
    } else if (c.etat == 2) {
        c.xcour = c.ycour = Sentinelle;
        Image1MouseUp(c.xdebut, c.ydebut);
    } else if (c.etat == 0) {
        Image1MouseDown(0, 0, 0);
    } else {
        masquerQuitter(); // the quit overlay over an ended selection
    }
}
