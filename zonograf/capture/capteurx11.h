// The X server's own grab of the screens. The X headers stay in capteurx11.cpp.
#pragma once

#include <QRect>
#include <QString>

#include <memory>
#include <vector>

class CapteurEcran;

// How the X server hands the pixels over: through the connection, or through
// a shared memory segment; Auto takes the segments made ready before the
// grab (during "Capture"'s pause), else chooses by the screen's size.
enum class VoieX11 { Auto, Connexion, Partage };
// The X server's grab of every monitor; none when the application does not
// run on X11.
std::unique_ptr<CapteurEcran> creerCapteurX11(VoieX11 voie = VoieX11::Auto);

// A monitor of the X screen as RandR 1.5 describes it (Qt makes a screen of
// each, of the same name): its name and its rectangle on the X screen in
// device pixels, cut to the X screen.
struct MoniteurX11 {
    QString nom;
    QRect pixels;
};
// The X screen's monitors; the whole X screen alone, under the name of Qt's
// primary screen, when the server describes none. Empty outside X11.
std::vector<MoniteurX11> moniteursX11();
