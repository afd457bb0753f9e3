#include "programme.h"

#include "capteur.h"
#include "interactions.h"
#include "ligne.h"
#include "mainwindow.h"
#include "overlay.h"
#include "traduction.h"

#include <QApplication>
#include <QClipboard>
#include <QLocale>
#include <QMimeData>

Programme::Programme(Interactions& interactions, std::unique_ptr<CapteurEcran> capteurEcran,
                     bool capture)
    : interactions(interactions), capteur(std::move(capteurEcran)) {
    connect(capteur.get(), &CapteurEcran::capture, this, &Programme::captureRecue);
    connect(capteur.get(), &CapteurEcran::echec, this, &Programme::captureRatee);
    // The main window first (it registers the icon), then the overlay.
    form1 = std::make_unique<TForm1>(*this);
    Form1 = form1.get();
    form2 = std::make_unique<TForm2>(*this);
    Form2 = form2.get();
    Form1->demarrer(capture);
}

Programme::~Programme() = default;

bool pressePapiersAUneImage() {
    const QMimeData* donnees = QGuiApplication::clipboard()->mimeData();
    return donnees && donnees->hasImage();
}

bool Programme::versPressePapiers(const QImage& image) {
    QGuiApplication::clipboard()->setImage(image);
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

void Programme::captureRecue(const QImage& image) {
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
