// The display the window needs. Without one (no X server, no Wayland
// compositor, or one that refuses the connection), Qt ends the program while
// the application is being made, with an English message, abort() and a core
// dump: instead the program says so in French and ends with status 1.
#pragma once

#include <QtGlobal>

class GardeAffichage {
public:
    // While it lives, Qt's messages are kept; a fatal one ends the program
    // (status 1) with the French message. When it goes, the messages kept
    // pass on, as they would have gone.
    GardeAffichage();
    ~GardeAffichage();
    GardeAffichage(const GardeAffichage&) = delete;
    GardeAffichage& operator=(const GardeAffichage&) = delete;

private:
    static void recevoir(QtMsgType type, const QMessageLogContext& contexte,
                         const QString& message);
};
