#include "fenetreprincipale.h"

#include "bitbtnwithcolor.h"
#include "conversion.h"
#include "dessins.h"
#include "echelle.h"
#include "ecranfige.h"
#include "ecrans.h"
#include "geometrie.h"
#include "interactions.h"
#include "panneauconfig.h"
#include "premierplan.h"
#include "programme.h"
#include "wayland.h"
#include "x11.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include <iterator>

using buttons::ColorFromBgr;
using buttons::TBitBtnWithColor;

#ifndef ZONOGRAF_SITE
#define ZONOGRAF_SITE "https://www.ostralune.fr/zonograf/"
#endif
const char* const TForm1::Site = ZONOGRAF_SITE;

namespace {

const QColor CouleurFenetre = ColorFromBgr(16771009); // red 193, green 231, blue 255
const int CouleurBouton = 16767668;                   // red 180, green 218, blue 255
const QColor Bleu(0, 0, 255);

// A blank picture of that size in the colour of `blanche` (black after
// "Fermer", the window colour after a left click on the icon).
QImage uni(const QImage& blanche, const QSize& taille) {
    QImage i(taille, QImage::Format_RGB32);
    i.fill(blanche.isNull() || blanche.size().isEmpty() ? CouleurFenetre.rgb()
                                                        : blanche.pixel(0, 0));
    return i;
}

// A coloured command button as designed: Arial 11 pixels, blue caption.
TBitBtnWithColor* bouton(QWidget* parent, Conception& c, const QRect& concu, const QString& texte,
                         bool gras = false) {
    auto* b = new TBitBtnWithColor(parent);
    c.rect(b, concu);
    b->SetCaption(texte);
    b->SetColor(ColorFromBgr(CouleurBouton));
    b->SetCaptionColor(Bleu);
    c.police(b, -11, gras, true);
    return b;
}

} // namespace

QString TForm1::noticeCopyright() {
    return QStringLiteral("Copyright © Ostralune, décembre 2026\n\n"
                          "       Version 1.0\n\n"
                          "       Linux : Debian 12 et suivantes");
}

TForm1::TForm1(Programme& programme) : QWidget(nullptr), programme(programme) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Zonograf"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowIcon(QIcon(QPixmap::fromImage(iconeZonograf())));
    couleurFond(this, CouleurFenetre);
    FormCreate();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
    // 1. The icon.
    icone = new IconeNotification(QIcon(QPixmap::fromImage(iconeZonograf())),
                                  QStringLiteral("Zonograf"), this);
    creerMenuIcone();
    creerControles();
    // 2 to 15: scaled to the screen under the pointer and centred there.
    placer(ecranAvantAffichage());
    brancher();
    suivreLesEcrans();
}

// Where the notification area shows a menu on a right click instead of
// passing the click on, the icon's menu offers what the two clicks give
// elsewhere: a capture, as the window's "Capture" does, and the end of the
// program, as the quit overlay's panel does.
void TForm1::creerMenuIcone() {
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("MenuIcone"));
    connect(menu->addAction(QStringLiteral("Capture")), &QAction::triggered, this,
            &TForm1::capturerSurDemande);
    connect(menu->addAction(QStringLiteral("Quitter Zonograf")), &QAction::triggered, this,
            &TForm1::BBexitClick);
    icone->setContextMenu(menu);
}

void TForm1::creerControles() {
    Conception& c = fConception;
    Image2 = new TImage(this);
    c.rect(Image2, {502, 27, 51, 46});
    Image2->SetStretch(true);
    Image2->SetPicture(iconeZonograf());

    ScrollBox1 = new QScrollArea(this);
    c.rect(ScrollBox1, {0, 0, 496, 372});
    ScrollBox1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    ScrollBox1->setFocusPolicy(Qt::NoFocus); // no focus stop that shows nothing
    contenu = new QWidget;
    couleurFond(contenu, CouleurFenetre);
    couleurFond(ScrollBox1->viewport(), CouleurFenetre);
    ScrollBox1->setWidget(contenu);
    Image1 = new TImage(contenu);
    Image1->SetAutoSize(true);
    Image1->setAccessibleName(QStringLiteral("Zone capturée"));
    Image3 = new TImage(contenu);
    c.rect(Image3, {16, 32, 259, 42});
    Image3->SetStretch(true);
    Image3->SetPicture(banniereZonograf());
    Pconfig = new TPanneauConfig(contenu, c);
    creerCopyright();
    creerColonne();
}

void TForm1::creerCopyright() {
    Conception& c = fConception;
    PanelCopyright = new TPanel(contenu);
    c.rect(PanelCopyright, {24, 72, 161, 71});
    PanelCopyright->SetColor(QColor(0, 0, 255));
    const auto etiquette = [&](QPoint place, int hauteur, bool gras) {
        auto* l = new TLabel(PanelCopyright);
        c.place(l, place);
        c.police(l, hauteur, gras, true); // step 7 (and 15)
        l->SetTextColor(Qt::white);
        return l;
    };
    Label1 = etiquette({10, 22}, -7, false);
    Label2 = etiquette({0, 4}, -11, true);
    Label2->SetCaption(QStringLiteral("Zonograf"));
    Label7 = etiquette({24, 48}, -11, false);
    Label7->setCursor(Qt::PointingHandCursor);
    Label7->setAlignment(Qt::AlignHCenter);
    Label1->SetCaption(noticeCopyright());
    Label7->SetCaption(QStringLiteral("Accès au site\rOstralune"));
    PanelCopyright->hide();
}

void TForm1::creerColonne() {
    Conception& c = fConception;
    Panel2 = new TPanel(this);
    c.rect(Panel2, {505, 82, 100, 273});
    Panel2->SetColor(CouleurFenetre);
    GroupBox1 = new QGroupBox(QStringLiteral(" Impression "), Panel2);
    c.rect(GroupBox1, {5, 96, 90, 80});
    c.police(GroupBox1, -11);
    couleurTexte(GroupBox1, Bleu);
    BBconfig = bouton(GroupBox1, c, {13, 17, 62, 25}, QStringLiteral("Configurer"));
    BBimpr = bouton(GroupBox1, c, {13, 48, 62, 25}, QStringLiteral("Imprimer"));
    BBCapture = bouton(Panel2, c, {19, 11, 62, 25}, QStringLiteral("Capture"), true);
    BBinverse = bouton(Panel2, c, {19, 51, 62, 25}, QStringLiteral("Inverser"));
    BBenregistrer = bouton(Panel2, c, {19, 195, 62, 25}, QStringLiteral("Enregistrer"));
    BBquitter = bouton(Panel2, c, {19, 235, 62, 25}, QStringLiteral("Fermer"), true);
    BBcopyr = bouton(this, c, {505, 356, 20, 15}, QStringLiteral("©"));
    c.police(BBcopyr, -12); // not raised to 7 points
    BBexit = bouton(this, c, {585, 356, 20, 15}, QStringLiteral("X"), true);
    BBexit->SetColor(QColor(255, 0, 0));
    BBexit->SetCaptionColor(Qt::white);
    BBexit->setToolTip(QStringLiteral("Quitter"));
    // Named by what they do for a screen reader; their captions are signs.
    BBcopyr->setAccessibleName(QStringLiteral("À propos"));
    BBexit->setAccessibleName(QStringLiteral("Quitter"));
    // The Tab key follows the screen: the print settings panel over the image
    // area, the column from top to bottom, the two small buttons under it.
    QWidget* const ordre[] = {Pconfig->BBok, BBCapture, BBinverse, BBconfig, BBimpr,
                              BBenregistrer, BBquitter, BBcopyr,   BBexit};
    for (std::size_t i = 1; i < std::size(ordre); ++i)
        setTabOrder(ordre[i - 1], ordre[i]);
}

// Scaled by m / 800: the window, its controls and their fonts (steps 4 and
// 7), then laid out (steps 5 to 15).
void TForm1::echelonner(int m) {
    const Echelle e{m, LargeurReference};
    fEchelle = m;
    setFixedSize(scaleSize(QSize(LargeurConcue, HauteurConcue), e.m, e.d));
    setFont(e.police(-11));
    fConception.appliquer(e);
    // An image area without a zone: blank, of the area's new size (as
    // "Fermer" makes it).
    if (Image1->Picture().isNull())
        Image1->setGeometry(e.rect(0, 0, 491, 368));
    else if (!fZone)
        nouvelleImage(uni(Image1->Picture(), ScrollBox1->size() - QSize(5, 5)));
    disposer();
}

// The window's frame: the window manager's once the window has been shown,
// a usual title bar and border before.
QMargins TForm1::cadre() const {
    return fCadre.isNull() ? QMargins(4, 30, 4, 4) : fCadre;
}

void TForm1::placer(QScreen* ecran, bool toujours) {
    if (!ecran)
        return;
    const bool inchange = ecran == fEcran && ecran->geometry() == fGeometrieEcran &&
                          ecran->availableGeometry() == fDisponible;
    if (inchange && !toujours)
        return;
    fEcran = ecran;
    fGeometrieEcran = ecran->geometry();
    fDisponible = ecran->availableGeometry();
    const PlaceFenetre p =
        placeFenetre(fGeometrieEcran, fDisponible, QSize(LargeurConcue, HauteurConcue), cadre());
    if (p.m != fEchelle)
        echelonner(p.m);
    if (!windowHandle())
        setScreen(ecran);
    else if (windowHandle()->screen() != ecran)
        windowHandle()->setScreen(ecran);
    move(p.coin);
}

QScreen* TForm1::ecranAvantAffichage() const {
    if (!surWayland())
        return ecranDuPointeur();
    QScreen* plusPetit = nullptr;
    int m = 0;
    for (QScreen* ecran : QGuiApplication::screens()) {
        const int e = placeFenetre(ecran->geometry(), ecran->availableGeometry(),
                                   QSize(LargeurConcue, HauteurConcue), cadre())
                          .m;
        // The screen it was on last wins a tie: nothing changes there.
        if (!plusPetit || e < m || (e == m && ecran == fEcran))
            plusPetit = ecran, m = e;
    }
    return plusPetit;
}

void TForm1::surSonEcran(QScreen* ecran) {
    const int avant = fEchelle;
    placer(ecran);
    // The compositor keeps a floating window's corner when the window changes
    // size: shown anew at its new size, it is centred on its screen again.
    if (isVisible() && fEchelle != avant)
        QTimer::singleShot(0, this, [this] {
            if (!isVisible())
                return;
            hide();
            show();
            raise();
            activateWindow();
        });
}

// A screen turned, changed its size or its panels, came or went: the window
// is placed and scaled again on its screen, once Qt has settled the screens;
// hidden, it is placed again when next shown.
void TForm1::suivreLesEcrans() {
    const auto changement = [this] {
        QTimer::singleShot(0, this, [this] {
            if (!isVisible()) {
                fEcran = nullptr;
                return;
            }
            QScreen* ecran = fEcran ? fEcran.data() : nullptr;
            if (!ecran && windowHandle())
                ecran = windowHandle()->screen();
            placer(ecran ? ecran : ecranDuPointeur());
        });
    };
    const auto suivre = [this, changement](QScreen* ecran) {
        connect(ecran, &QScreen::geometryChanged, this, changement);
        connect(ecran, &QScreen::availableGeometryChanged, this, changement);
    };
    for (QScreen* ecran : QGuiApplication::screens())
        suivre(ecran);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [suivre, changement](QScreen* e) {
        suivre(e);
        changement();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, changement);
}

// Steps 5 to 15 of the creation, for the window's scale.
void TForm1::disposer() {
    const QSize sb = ScrollBox1->size();
    const WindowLayout l =
        layoutWindow(sb, width(), Panel2->y(), Image3->geometry(), Pconfig->size());
    Image3->setGeometry(l.image3);
    Image2->setGeometry(l.image2);
    Pconfig->move(l.pconfig);
    PanelCopyright->setGeometry(l.panelCopyright);
    const CopyrightLabels c =
        layoutCopyright(PanelCopyright->size(), Label1->size(), Label2->size(), Label7->size());
    Label1->move(c.label1);
    Label2->move(c.label2);
    Label7->move(c.label7);
    contenu->resize(sb - QSize(5, 5));
}

void TForm1::brancher() {
    connect(icone, &IconeNotification::activated, this,
            [this](QSystemTrayIcon::ActivationReason r) {
                // Qt reports a second press soon after the first as a double
                // click instead: it is a press of the left button all the same.
                if (r == QSystemTrayIcon::Trigger || r == QSystemTrayIcon::DoubleClick)
                    messageicone(WM_LBUTTONDOWN);
                else if (r == QSystemTrayIcon::Context)
                    messageicone(WM_RBUTTONDOWN);
            });
    connect(icone, &IconeNotification::zoneChangee, this, &TForm1::zoneDeNotificationChangee);
    const auto clic = [this](TBitBtnWithColor* b, void (TForm1::*handler)()) {
        connect(b, &TBitBtnWithColor::OnClick, this, handler);
    };
    clic(BBquitter, &TForm1::BBquitterClick);
    clic(BBexit, &TForm1::BBexitClick);
    clic(BBcopyr, &TForm1::BBcopyrClick);
    clic(BBCapture, &TForm1::BBCaptureClick);
    clic(BBinverse, &TForm1::BBinverseClick);
    clic(BBenregistrer, &TForm1::BBenregistrerClick);
    clic(BBconfig, &TForm1::BBconfigClick);
    clic(BBimpr, &TForm1::BBimprClick);
    connect(Label7, &TLabel::clic, this, &TForm1::Label7Click);
    connect(Pconfig->BBimprimante, &TBitBtnWithColor::OnClick, this, &TForm1::BBimprimanteClick);
    connect(Pconfig->BBok, &TBitBtnWithColor::OnClick, this, [this] { BBokClick(); });
    for (QLineEdit* edit : {Pconfig->Edit1, Pconfig->Edit2, Pconfig->Edit3})
        edit->installEventFilter(this);
    for (auto* image : {Image3, Image2})
        connect(image, &TImage::clic, this, &TForm1::masquerCopyright);
    for (auto* panneau : {PanelCopyright, Panel2})
        connect(panneau, &TPanel::clic, this, &TForm1::masquerCopyright);
    for (auto* etiquette : {Label1, Label2})
        connect(etiquette, &TLabel::clic, this, &TForm1::masquerCopyright);
    contenu->installEventFilter(this);
    ScrollBox1->viewport()->installEventFilter(this);
    ScrollBox1->verticalScrollBar()->installEventFilter(this);
    ScrollBox1->horizontalScrollBar()->installEventFilter(this);
}

// ScrollBox1Click: a click on the image area outside the picture.
bool TForm1::eventFilter(QObject* objet, QEvent* event) {
    if (event->type() == QEvent::Wheel &&
        (objet == ScrollBox1->viewport() || objet == ScrollBox1->verticalScrollBar() ||
         objet == ScrollBox1->horizontalScrollBar())) {
        roue(static_cast<QWheelEvent*>(event)->angleDelta().y());
        return true; // the scroll area does not scroll on its own
    }
    if (event->type() == QEvent::MouseButtonRelease)
        for (QLineEdit* edit : {Pconfig->Edit1, Pconfig->Edit2, Pconfig->Edit3})
            if (objet == edit)
                EditClick(edit);
    if ((objet == contenu || objet == ScrollBox1->viewport()) &&
        event->type() == QEvent::MouseButtonRelease &&
        releaseInside(static_cast<QWidget*>(objet), static_cast<QMouseEvent*>(event)))
        masquerCopyright();
    return QWidget::eventFilter(objet, event);
}

void TForm1::nouvelleImage(const QImage& image) {
    Image1->SetPicture(image);
    // The scroll range covers the picture.
    contenu->resize(Image1->size().expandedTo(ScrollBox1->size() - QSize(5, 5)));
}

void TForm1::montrerZone(const QImage& zone) {
    nouvelleImage(zone);
    fZone = true;
}

bool TForm1::zoneAffichee() const {
    return fZone && programme.capture.etat == 3;
}

void TForm1::demarrer(bool capture) {
    icone->show();
    if (capture)
        capturerSurDemande();
    else if (!icone->presente())
        messageicone(WM_LBUTTONDOWN); // no notification area: the window is the way in
}

// A skip-taskbar window that is minimised can only come back this way.
void TForm1::montrerAuPremierPlan() {
    // A Wayland program cannot raise its window nor give it the keyboard; a
    // window shown anew comes to the front with the keyboard (and out of
    // where the desktop put it away, sway's scratchpad for one).
    if (surWayland() && isVisible() && !isActiveWindow())
        hide();
    // Shown again: on the screen under the pointer (where it was when that
    // is the same screen).
    if (!isVisible() || isMinimized())
        placer(ecranAvantAffichage());
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    // Once the running handler is over: the frozen screen that it may hide
    // next would make the window manager give the keyboard away again.
    ramenerAuPremierPlan(this);
}

bool TForm1::captureEnCours() const {
    const Programme& p = programme;
    return p.occupe || (p.Form2->isVisible() && (p.capture.etat == 1 || p.capture.etat == 2));
}

void TForm1::capturerSurDemande() {
    if (captureEnCours())
        return;
    programme.Form2->masquerQuitter();
    if (BBCapture->isEnabled())
        BBCaptureClick();
    // The print settings panel is open, or a margin is wrong: the window says why.
    if (!programme.occupe)
        messageicone(WM_LBUTTONDOWN);
}

void TForm1::zoneDeNotificationChangee(bool presente) {
    if (presente) {
        // The icon is the way back now: a minimised window leaves the taskbar.
        if (isMinimized())
            hide();
        else if (isVisible())
            barreDesTaches(this, false);
        return;
    }
    // Only the window is left: in the taskbar, and shown if it was hidden.
    if (isVisible())
        barreDesTaches(this, true);
    else
        messageicone(WM_LBUTTONDOWN);
}

void TForm1::messageicone(int lParam) {
    Programme& p = programme;
    if (captureEnCours())
        return;
    if (lParam == WM_RBUTTONDOWN) {
        p.Form2->ouvrirQuitter();
        return;
    }
    if (lParam != WM_LBUTTONDOWN)
        return;
    // Opened from the icon: on the screen under the pointer (on Wayland, the
    // compositor's choice, learnt once the window is shown).
    if (!surWayland())
        placer(ecranDuPointeur());
    const QSize taille = Image1->size();
    montrerAuPremierPlan();
    p.Form2->Ppop->hide();
    montrerZoneVide(taille);
}

// The empty image area: the banner shown, the picture in the window colour
// over `taille`, the keyboard on "Capture" when it can be used.
void TForm1::montrerZoneVide(const QSize& taille) {
    Image3->show();
    viderImage(palette().color(QPalette::Window), taille);
    if (BBCapture->isEnabled())
        BBCapture->setFocus();
}

// Fills the image's picture with a colour, over the given size (a picture of
// that size is made when there is none).
void TForm1::viderImage(const QColor& couleur, const QSize& taille) {
    if (Image1->Picture().isNull())
        nouvelleImage(QImage(taille, QImage::Format_RGB32));
    QImage& image = Image1->Bitmap();
    const QRect r = QRect(QPoint(0, 0), taille * image.devicePixelRatio()) & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + r.left(), r.width(),
                    couleur.rgb());
    Image1->PictureChanged();
    fZone = false;
}

void TForm1::showEvent(QShowEvent* event) {
    // In the taskbar only when there is no icon to come back by.
    barreDesTaches(this, !icone->presente());
    if (!isMinimized())
        etatInitialNormal(this);
    QWidget::showEvent(event);
    suivreSonEcran();
    if (!event->spontaneous())
        FormShow();
}

// On Wayland the compositor chooses the screen the window shows on: the
// window is scaled for the one it lands on.
void TForm1::suivreSonEcran() {
    QWindow* w = windowHandle();
    if (!surWayland() || !w || w == fFenetreSuivie)
        return;
    fFenetreSuivie = w;
    connect(w, &QWindow::screenChanged, this, &TForm1::surSonEcran);
}

void TForm1::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    noterCadre();
}

// The window manager's frame, known once the window is shown: a window that
// it makes too large for the screen's available area is placed again.
void TForm1::noterCadre() {
    if (!isVisible())
        return;
    const QRect f = frameGeometry(), g = geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                     f.bottom() - g.bottom());
    if (m.isNull() || m == fCadre)
        return;
    fCadre = m;
    if (fEcran && !fDisponible.contains(f))
        placer(fEcran, true);
}

void TForm1::FormShow() {
    if (programme.capture.etat == 3)
        BBenregistrer->setFocus();
}

void TForm1::closeEvent(QCloseEvent* event) {
    event->accept();
    BBexitClick();
}

void TForm1::FormClose() {
    icone->hide();
}

void TForm1::BBexitClick() {
    if (fermeture)
        return;
    fermeture = true;
    FormClose();
    hide();
    programme.interactions.terminer();
}

void TForm1::BBquitterClick() {
    PanelCopyright->hide();
    const QSize taille = ScrollBox1->size() - QSize(5, 5);
    // Without an icon to come back by, the window stays in the taskbar.
    if (!icone->presente() && surWayland()) {
        // A Wayland desktop may keep the window on the screen (sway has no
        // minimising) and tells nothing of it: the window shows at once what
        // coming back to it shows, the empty image area of a left click on
        // the icon, in case it stays. Its picture is made anew, of the area's
        // size, in the window colour.
        Image1->SetPicture(QImage());
        montrerZoneVide(taille);
        showMinimized();
    } else {
        QImage noir(taille, QImage::Format_RGB32);
        noir.fill(Qt::black);
        nouvelleImage(noir);
        fZone = false;
        if (icone->presente())
            hide();
        else
            showMinimized();
    }
    programme.capture.etat = 0;
}

void TForm1::BBcopyrClick() {
    PanelCopyright->show();
    PanelCopyright->raise();
}

void TForm1::masquerCopyright() {
    PanelCopyright->hide();
}

void TForm1::mouseReleaseEvent(QMouseEvent* event) {
    if (releaseInside(this, event))
        masquerCopyright(); // FormClick
}

void TForm1::Label7Click() {
    programme.interactions.ouvrirUrl(QUrl(QString::fromLatin1(Site)));
}

void TForm1::BBCaptureClick() {
    PanelCopyright->hide();
    Image3->hide();
    programme.capture.armer();
    // The margins as typed; the enlargement back to 100 %.
    for (auto [edit, reglage] : {std::pair{Pconfig->Edit1, &programme.reglages.margegauche},
                                 std::pair{Pconfig->Edit2, &programme.reglages.margehaute}}) {
        const auto n = StrToInt(edit->text());
        if (!n) {
            programme.interactions.erreur(this, pasUnEntier(edit->text()));
            return;
        }
        *reglage = *n;
    }
    programme.reglages.agrandissement = 1.0;
    hide();
    programme.occupe = true;
    // What the grab and the frozen screen need is made during the pause,
    // once the window has gone from the screen.
    QTimer::singleShot(0, this, [this] {
        if (programme.occupe)
            programme.preparerCapture();
    });
    QTimer::singleShot(programme.pause, this, &TForm1::suiteCapture);
}

void TForm1::suiteCapture() {
    programme.captureecran(
        [this](const ImagesEcrans& ecrans) {
            programme.occupe = false;
            programme.Form2->montrerSelection(ecrans);
        },
        [this] {
            // Nothing to select on: the window comes back.
            programme.occupe = false;
            programme.capture.etat = 0;
            programme.Form2->renoncer();
            montrerAuPremierPlan();
        });
}
