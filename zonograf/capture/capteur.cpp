#include "capteur.h"

#include "capteurkwin.h"
#include "capteurx11.h"
#include "copieecran.h"
#include "ecrans.h"
#include "portail.h"
#include "wayland.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTimer>

QRect ecranPrincipalPixels() {
    return pixelsSelonQt(QGuiApplication::primaryScreen());
}

QImage imageDe(const ImagesEcrans& images, const QString& ecran) {
    for (const ImageEcran& i : images)
        if (i.ecran == ecran)
            return i.image;
    return {};
}

namespace {

// Qt's own grab of each screen (the platform's way, whichever it is).
class CapteurQt : public CapteurEcran {
public:
    void capturer() override {
        ImagesEcrans images;
        for (QScreen* ecran : QGuiApplication::screens()) {
            const QPixmap image = ecran->grabWindow(0);
            if (image.isNull()) {
                emit echec(QStringLiteral("L'image de l'écran n'a pas pu être lue"));
                return;
            }
            QImage i = image.toImage().convertToFormat(QImage::Format_RGB32);
            i.setDevicePixelRatio(1);
            images.append({ecran->name(), std::move(i)});
        }
        if (images.isEmpty())
            emit echec(QStringLiteral("Aucun écran n'est connecté"));
        else
            emit capture(images);
    }
};

// A fixed picture of the desktop, answered from the event loop as a portal
// would: each screen gets its own rectangle of it, in device pixels.
class CapteurFixe : public CapteurEcran {
public:
    explicit CapteurFixe(QString fichier) : fichier(std::move(fichier)) {}
    void capturer() override {
        QTimer::singleShot(0, this, [this] {
            const QImage bureau = fichier.isEmpty()
                                      ? QImage()
                                      : QImage(fichier).convertToFormat(QImage::Format_RGB32);
            if (!fichier.isEmpty() && bureau.isNull()) {
                emit echec(QStringLiteral("Impossible de lire l'image %1").arg(fichier));
                return;
            }
            ImagesEcrans images;
            for (const QScreen* ecran : QGuiApplication::screens()) {
                const QRect r = pixelsDeLEcran(ecran);
                images.append({ecran->name(), fichier.isEmpty() ? motif(r) : bureau.copy(r)});
            }
            if (images.isEmpty())
                images.append({QString(), motif(QRect(0, 0, 800, 600))});
            emit capture(images);
        });
    }

private:
    // A pattern where every pixel tells its place on the desktop: red x,
    // green y, blue x ^ y.
    static QImage motif(const QRect& r) {
        QImage i(r.size(), QImage::Format_RGB32);
        for (int y = 0; y < i.height(); ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(i.scanLine(y));
            const int yb = r.y() + y;
            for (int x = 0; x < i.width(); ++x) {
                const int xb = r.x() + x;
                ligne[x] = qRgb(xb & 255, yb & 255, (xb ^ yb) & 255);
            }
        }
        return i;
    }
    QString fichier;
};

class CapteurEnPanne : public CapteurEcran {
public:
    explicit CapteurEnPanne(QString message) : message(std::move(message)) {}
    void capturer() override {
        QTimer::singleShot(0, this, [this] { emit echec(message); });
    }

private:
    QString message;
};

// The grabber of a Wayland desktop without a screen copy, for a program that
// cannot read the screen itself: KWin's own where KWin offers it (the portal
// when it refuses this program), else the desktop portal's.
std::unique_ptr<CapteurEcran> capteurDuBureau() {
    if (CapteurKWin::offert())
        return std::make_unique<CapteurKWin>(std::make_unique<CapteurPortail>());
    return std::make_unique<CapteurPortail>();
}

} // namespace

std::unique_ptr<CapteurEcran> creerCapteur() {
    QString choix = qEnvironmentVariable("ZONOGRAF_CAPTEUR");
    // A Wayland program cannot read the screen itself: the compositor copies
    // it when it offers that, the desktop portal otherwise.
    if (choix == QLatin1String("screencopy") || (choix.isEmpty() && surWayland())) {
        if (auto copie = CapteurCopieEcran::creer())
            return copie;
        if (!choix.isEmpty())
            return std::make_unique<CapteurEnPanne>(
                QStringLiteral("Le compositeur ne permet pas de copier l'écran"));
        return capteurDuBureau();
    }
    if (choix == QLatin1String("portail"))
        return std::make_unique<CapteurPortail>();
    if (choix == QLatin1String("kwin"))
        return std::make_unique<CapteurKWin>(std::make_unique<CapteurEnPanne>(
            QStringLiteral("KWin n'a pas fait la capture de l'écran")));
    if (choix.isEmpty())
        choix = QGuiApplication::platformName() == QLatin1String("xcb") ? QStringLiteral("x11")
                                                                        : QStringLiteral("qt");
    if (choix.startsWith(QLatin1String("x11"))) {
        const VoieX11 voie = choix == QLatin1String("x11-connexion") ? VoieX11::Connexion
                             : choix == QLatin1String("x11-partage") ? VoieX11::Partage
                                                                     : VoieX11::Auto;
        if (auto x = creerCapteurX11(voie))
            return x;
        return std::make_unique<CapteurQt>();
    }
    if (choix == QLatin1String("fixe") || choix.startsWith(QLatin1String("fixe:")))
        return std::make_unique<CapteurFixe>(choix.mid(5));
    if (choix == QLatin1String("panne"))
        return std::make_unique<CapteurEnPanne>(
            QStringLiteral("Le serveur d'affichage a refusé la capture de l'écran"));
    return std::make_unique<CapteurQt>();
}
