#include "disposition.h"

namespace {
// Corners that never move.
constexpr int gauche = 8, haut = 57;
constexpr int decalageX = 8, decalageY = 15; // a pane inside its frame
} // namespace

DispositionPanes disposerPanes(int w, int h, bool disposition) {
    // Integer division truncating toward zero, as C++'s operator / does.
    int largeur, hauteur, gauche3, haut3;
    if (disposition) {
        largeur = w - 16;
        hauteur = (h - 104) / 2;
        haut3 = hauteur + 50;
        gauche3 = gauche;
    } else {
        largeur = (w - 32) / 2;
        hauteur = h - 114;
        gauche3 = largeur + 20;
        haut3 = haut;
    }
    DispositionPanes d;
    d.GroupBox1 = QRect(gauche, haut, largeur, hauteur);
    d.GroupBox3 = QRect(gauche3, haut3, largeur, hauteur);
    d.Saisie = QRect(gauche + decalageX, haut + decalageY, largeur - 16, hauteur - 24);
    d.Resultat = QRect(gauche3 + decalageX, haut3 + decalageY, largeur - 16, hauteur - 24);
    return d;
}
