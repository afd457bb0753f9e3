// The main window TForm1: the image area with the captured zone, the banner
// and the copyright panel, the command column, the notification-area icon.
#pragma once

#include "controles.h"
#include "echelle.h"
#include "icone.h"
#include "interactions.h"

#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <memory>

class QGroupBox;
class QLineEdit;
class QPrinter;
class QScrollArea;
class Programme;
class TPanneauConfig;
namespace buttons {
class TBitBtnWithColor;
}

// Identifiers of the two mouse messages the icon acts on.
constexpr int WM_LBUTTONDOWN = 0x0201;
constexpr int WM_RBUTTONDOWN = 0x0204;

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(Programme& programme);
    ~TForm1() override;

    // Designed client size.
    static constexpr int LargeurConcue = 612;
    static constexpr int HauteurConcue = 374;
    // The screen width the design is scaled against.
    static constexpr int LargeurReference = 800;
    // The window's scale is m / 800: m is its screen's width, or less where
    // the window would not fit that screen.
    int echelle() const { return fEchelle; }

    TImage* Image2;
    QScrollArea* ScrollBox1;
    QWidget* contenu; // what ScrollBox1 scrolls
    TImage* Image1;
    TImage* Image3;
    TPanneauConfig* Pconfig;
    TPanel* PanelCopyright;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label7;
    TPanel* Panel2;
    QGroupBox* GroupBox1;
    buttons::TBitBtnWithColor* BBconfig;
    buttons::TBitBtnWithColor* BBimpr;
    buttons::TBitBtnWithColor* BBCapture;
    buttons::TBitBtnWithColor* BBinverse;
    buttons::TBitBtnWithColor* BBenregistrer;
    buttons::TBitBtnWithColor* BBquitter;
    buttons::TBitBtnWithColor* BBcopyr;
    buttons::TBitBtnWithColor* BBexit;
    IconeNotification* icone;
    DialogueEnregistrement SaveDialog1;
    QString nomfichier; // the name being saved, empty between saves
    QString nomcourt;   // its last component, while the extension is chosen

    // Once every form exists: shows the icon, and the window when the desktop
    // has no notification area, unless a capture starts at once.
    void demarrer(bool capture = false);
    // Shows the window in front and active, restored if it was minimised.
    void montrerAuPremierPlan();
    // A capture asked from outside (the command line): "Capture" when it can
    // be pressed; otherwise the window, which shows why it cannot.
    void capturerSurDemande();
    // The notification area came or went: the icon or the taskbar is the way
    // back to the window.
    void zoneDeNotificationChangee(bool presente);

    // The icon's callback: WM_LBUTTONDOWN opens the main window,
    // WM_RBUTTONDOWN the quit overlay; other values are ignored.
    void messageicone(int lParam);
    void FormShow();
    void FormClose();
    void BBquitterClick();
    void BBexitClick();
    void BBcopyrClick();
    void BBCaptureClick();
    void BBinverseClick();
    void BBenregistrerClick();
    void BBconfigClick();
    void BBimprClick();
    void BBimprimanteClick();
    // The OK step: the three settings from the edits, the margins' limits.
    // False when a text is not a whole number or there is no printer (the
    // error box has said so).
    bool BBokClick();
    // A click into an edit selects its whole text.
    void EditClick(QLineEdit* edit);
    void Label7Click();
    // One notch of the wheel towards the user (down) or away from him (up).
    void FormMouseWheelDown();
    void FormMouseWheelUp();
    // Adds a wheel turn in eighths of a degree; runs a handler each notch.
    void roue(int angle);
    // FormClick, ScrollBox1Click, Image3Click, PanelCopyrightClick,
    // Label1Click, Label2Click, Image2Click, Panel2Click.
    void masquerCopyright();

    // The rest of "Capture" after the pause: the grab, then the overlay.
    void suiteCapture();
    // Gives Image1 a picture (it takes the picture's size).
    void nouvelleImage(const QImage& image);
    // Image1 shows the zone taken at the end of a selection.
    void montrerZone(const QImage& zone);
    // The window shows a zone taken (not the banner nor a blank picture).
    bool zoneAffichee() const;

    // The program's web site.
    static const char* const Site;
    // The copyright notice shown in Label1.
    static QString noticeCopyright();

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void FormCreate();
    void creerMenuIcone();
    // On that screen: scaled for it and centred there, unless it is the
    // screen the window was last placed on and that screen did not change
    // (the user's place is kept); always when `toujours` is set.
    void placer(QScreen* ecran, bool toujours = false);
    // The screen to place the window for before it is shown anew: the one
    // under the pointer; on Wayland, where the compositor chooses the screen
    // and the window learns it only once shown, the one where the window is
    // smallest, so that it lands wholly on whichever screen it is shown on.
    QScreen* ecranAvantAffichage() const;
    // Scaled again for the screen the compositor showed it on (Wayland).
    void surSonEcran(QScreen* ecran);
    void suivreLesEcrans();
    void suivreSonEcran();
    void noterCadre();
    QMargins cadre() const;
    void echelonner(int m);
    void creerControles();
    void creerColonne();
    void creerCopyright();
    void disposer();
    void brancher();
    void viderImage(const QColor& couleur, const QSize& taille);
    void montrerZoneVide(const QSize& taille);
    // The commands act on the zone shown while the clipboard still holds an
    // image; with no zone shown they say so.
    bool zonePrise();
    // "Capture" pressed and its selection not ended yet.
    bool captureEnCours() const;
    // The current printer: the system's default one until another is chosen;
    // none (error box shown) when there is no printer.
    QPrinter* imprimanteCourante();
    void activerCommandes(bool actives);
    bool lireMarge(QLineEdit* edit, int limite, int& reglage, bool& refusee);
    void imprimer(QPrinter& imprimante, int xdpi, int ydpi, int largeur);
    void enregistrer();
    bool remplacer();
    void ecrireImage();

    Programme& programme;
    Conception fConception; // the controls as designed
    int fEchelle = 0;
    QPointer<QScreen> fEcran; // the screen the window was placed on
    QRect fGeometrieEcran, fDisponible;
    QMargins fCadre;
    QPointer<QWindow> fFenetreSuivie; // whose screen is followed (Wayland)
    bool fermeture = false;
    bool fZone = false; // Image1 holds the zone taken
    int fRoue = 0;      // wheel turn not yet a whole notch
    std::unique_ptr<QPrinter> fImprimante;
};
