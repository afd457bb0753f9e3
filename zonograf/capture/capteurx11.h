// The X server's own grab of the screen. The X headers stay in capteurx11.cpp.
#pragma once

#include <memory>

class CapteurEcran;

// How the X server hands the pixels over: through the connection, or through
// a shared memory segment (faster only for very large screens); Auto chooses
// by the screen's size.
enum class VoieX11 { Auto, Connexion, Partage };
// The X server's grab of the primary screen; none when the application does
// not run on X11.
std::unique_ptr<CapteurEcran> creerCapteurX11(VoieX11 voie = VoieX11::Auto);
