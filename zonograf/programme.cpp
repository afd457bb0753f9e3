#include "programme.h"

#include "accessibilite.h"
#include "capteur.h"
#include "decorations.h"
#include "ecranfige.h"
#include "ecrans.h"
#include "fenetreprincipale.h"
#include "interactions.h"
#include "ligne.h"
#include "memoire.h"
#include "traduction.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMimeData>
#include <QPointer>
#include <QScreen>

Programme::Programme(Interactions& interactions, std::unique_ptr<CapteurEcran> capteurEcran,
                     bool capture)
    : interactions(interactions), capteur(std::move(capteurEcran)) {
    connect(capteur.get(), &CapteurEcran::capture, this, &Programme::captureRecue);
    connect(capteur.get(), &CapteurEcran::echec, this, &Programme::captureRatee);
    installerAccessibilite();
    // The main window first (it registers the icon), then the overlay.
    form1 = std::make_unique<TForm1>(*this);
    Form1 = form1.get();
    form2 = std::make_unique<TForm2>(*this);
    Form2 = form2.get();
    // A hidden window gives its memory back: a day of captures costs nothing.
    // The main window only once at rest ("Fermer"): "Capture" hides it for a
    // moment, and making it again would delay the zone's showing. The frozen
    // screen's windows go each time it is hidden.
    libererAuMasquage(Form1, [this] { return this->capture.etat == 0; });
    Form1->demarrer(capture);
}

Programme::~Programme() = default;

bool pressePapiersAUneImage() {
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    return donnees && donnees->hasImage();
}

namespace {

// What the program puts on the clipboard: an image, as QClipboard::setImage
// would put it. Qt 6.4's Wayland clipboard never deletes the data it is given
// once other data replaces it (a whole screen of 8 MB kept for every grab):
// the program lets go of the image of the data it replaced itself.
class ImagePressePapiers : public QMimeData {
public:
    explicit ImagePressePapiers(const QImage& image) { setImageData(image); }
};

} // namespace

bool Programme::versPressePapiers(const QImage& image) {
    // Where Qt deletes replaced data itself (X11), the pointer is null by then;
    // data the clipboard still holds (the new one refused) is left alone.
    static QPointer<ImagePressePapiers> precedente;
    auto* donnees = new ImagePressePapiers(image);
    QClipboard* pressePapiers = QGuiApplication::clipboard();
    pressePapiers->setMimeData(donnees);
    if (precedente && precedente != donnees && pressePapiers->mimeData() != precedente)
        precedente->clear();
    precedente = donnees;
    if (pressePapiersAUneImage())
        return true;
    interactions.erreur(nullptr, QStringLiteral("Ne peut ouvrir le Presse-papiers"));
    return false;
}

void Programme::captureecran(std::function<void(const ImagesEcrans&)> suite,
                             std::function<void()> echec) {
    suiteCapture = std::move(suite);
    echecCapture = std::move(echec);
    capteur->capturer();
}

void Programme::preparerCapture() {
    capteur->preparer();
    Form2->preparer();
}

namespace {

// The picture the clipboard gets after a whole-screen grab: the screen the
// pointer is on, where the user started the capture; the primary screen's
// when the grabber did not read that one.
int imagePourLePressePapiers(const ImagesEcrans& images) {
    for (const QScreen* ecran : {ecranDuPointeur(), QGuiApplication::primaryScreen()})
        for (int i = 0; ecran && i < images.size(); ++i)
            if (images[i].ecran == ecran->name() && !images[i].image.isNull())
                return i;
    for (int i = 0; i < images.size(); ++i)
        if (!images[i].image.isNull())
            return i;
    return -1;
}

} // namespace

void Programme::captureRecue(const ImagesEcrans& images) {
    const int choisie = imagePourLePressePapiers(images);
    if (choisie < 0) {
        captureRatee(QStringLiteral("L'image de l'écran n'a pas pu être lue"));
        return;
    }
    auto suite = std::move(suiteCapture);
    auto echec = std::move(echecCapture);
    suiteCapture = nullptr;
    echecCapture = nullptr;
    if (!suite)
        return;
    // The image goes through the clipboard, as every grab does; the clipboard
    // and the frozen screen then share its pixels.
    if (!versPressePapiers(images[choisie].image)) {
        echec();
        return;
    }
    ImagesEcrans ecrans = images;
    ecrans[choisie].image = QGuiApplication::clipboard()->image();
    suite(ecrans);
}

void Programme::captureRatee(const QString& message) {
    auto echec = std::move(echecCapture);
    suiteCapture = nullptr;
    echecCapture = nullptr;
    interactions.erreur(nullptr, message);
    if (echec)
        echec();
}

void preparerApplication() {
    grandsBlocsHorsDuTas();
    cadresDuCompositeur();
    nommerApplication();
    // The installed desktop entry's name: the desktop shows its icon and name
    // for the windows, and on Wayland it is the windows' application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.ostralune.Zonograf"));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication::setQuitOnLastWindowClosed(false);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    traduireQt();
    QFont police;
    police.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                        QStringLiteral("DejaVu Sans")});
    police.setPixelSize(11);
    QApplication::setFont(police);
}
