#include "capteur.h"
#include "interactions.h"
#include "programme.h"
#include "wayland.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QApplication app(argc, argv);
    preparerApplication();
    suivreClicsDeLIcone();
    Interactions interactions;
    Programme programme(interactions, creerCapteur());
    return app.exec();
}
