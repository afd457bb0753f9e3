#include "programme.h"

#include "accessibilite.h"
#include "capteur.h"
#include "decorations.h"
#include "ecranfige.h"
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
    // moment, and making it again would delay the zone's showing.
    libererAuMasquage(Form1, [this] { return this->capture.etat == 0; });
    libererAuMasquage(Form2);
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

void Programme::captureecran(std::function<void(const QImage&)> suite,
                             std::function<void()> echec) {
    suiteCapture = std::move(suite);
    echecCapture = std::move(echec);
    capteur->capturer();
}

void Programme::preparerCapture() {
    capteur->preparer();
}

void Programme::captureRecue(const ImagesEcrans& images) {
    const QScreen* principal = QGuiApplication::primaryScreen();
    const QImage image = imageDe(images, principal ? principal->name() : QString());
    if (image.isNull()) {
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
    // and the overlay then share its pixels.
    if (!versPressePapiers(image)) {
        echec();
        return;
    }
    suite(QGuiApplication::clipboard()->image());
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
