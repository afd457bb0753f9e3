// File, print, search and About commands of the main window.
#include "mainwindow.h"

void TForm1::Nouveau1Click() {}
void TForm1::Ouvrir1Click() {}
void TForm1::enregistrersous1Click() {}
void TForm1::Quitter1Click() {}
void TForm1::Imprimer1Click() {}
void TForm1::Chercher2Click() {}
void TForm1::Aproposde1Click() {}
