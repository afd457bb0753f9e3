// The image commands of the main window: "Inverser", "Enregistrer" and the
// mouse wheel.
#include "fenetreprincipale.h"
#include "imagefichiers.h"
#include "programme.h"

#include "bitbtnwithcolor.h"

#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

// The commands act on the zone taken, never on the banner or a blank picture,
// and only while the clipboard still holds an image (another program may
// have replaced it: then they do nothing, as designed).
bool TForm1::zonePrise() {
    if (!zoneAffichee()) {
        programme.interactions.message(
            this, QMessageBox::Warning, QStringLiteral("Avertissement"),
            QStringLiteral("Aucune zone capturée : cliquez sur « Capture », puis tracez une "
                           "zone sur l'écran."));
        return false;
    }
    return pressePapiersAUneImage();
}

void TForm1::BBinverseClick() {
    PanelCopyright->hide();
    if (!zonePrise())
        return;
    // Every channel c becomes 255 - c; the clipboard keeps the zone as taken.
    Image1->Bitmap().invertPixels();
    Image1->PictureChanged();
}

void TForm1::BBenregistrerClick() {
    PanelCopyright->hide();
    if (!zonePrise())
        return;
    if (nomfichier.isEmpty()) {
        if (!programme.interactions.enregistrerSous(this, SaveDialog1))
            return;
        nomfichier = SaveDialog1.nom;
        if (nomfichier.isEmpty())
            return;
    }
    enregistrer();
    // Whatever ended it, the next "Enregistrer" asks for a name again.
    nomfichier.clear();
    nomcourt.clear();
}

void TForm1::enregistrer() {
    // The last component of the name: a name without a dot there gets the
    // extension of the filter entry.
    nomcourt = nomfichier.mid(nomfichier.lastIndexOf(QLatin1Char('/')) + 1);
    if (!nomcourt.contains(QLatin1Char('.')))
        nomfichier += SaveDialog1.filtre == 2 ? QStringLiteral(".bmp") : QStringLiteral(".jpg");
    nomcourt.clear();
    const QString extension = nomfichier.right(3);
    if (extension != QLatin1String("bmp") && extension != QLatin1String("jpg")) {
        SaveDialog1.nom.clear();
        programme.interactions.message(
            this, QMessageBox::Warning, QStringLiteral("Avertissement"),
            QStringLiteral("Pas de point dans le nom, SVP,\nni d'extension autre que jpg ou bmp"));
        return;
    }
    if (!remplacer())
        return;
    ecrireImage();
}

// Asks before replacing a file; false (and no name proposed next time) on "Non".
bool TForm1::remplacer() {
    if (!QFileInfo::exists(nomfichier))
        return true;
    const auto r = programme.interactions.question(
        this, QStringLiteral("Confirmation"),
        nomfichier + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"),
        QMessageBox::Yes | QMessageBox::No);
    if (r != QMessageBox::No)
        return true;
    SaveDialog1.nom.clear();
    return false;
}

void TForm1::ecrireImage() {
    QString erreur;
    QImage image = Image1->Picture();
    image.setDevicePixelRatio(1);
    const QByteArray octets =
        nomfichier.endsWith(QLatin1String("bmp")) ? encoderBmp(image) : encoderJpeg(image, erreur);
    if (octets.isEmpty() || !ecrireFichier(nomfichier, octets, erreur)) {
        programme.interactions.erreur(this, erreur);
        return;
    }
    // Next time the dialog proposes the same name without its extension.
    SaveDialog1.nom = nomfichier.left(nomfichier.size() - 4);
    BBquitter->setFocus();
}

void TForm1::wheelEvent(QWheelEvent* event) {
    roue(event->angleDelta().y());
    event->accept();
}

void TForm1::roue(int angle) {
    // Whole notches of 120; a touchpad's small turns add up.
    fRoue += angle;
    while (fRoue <= -120) {
        fRoue += 120;
        FormMouseWheelDown();
    }
    while (fRoue >= 120) {
        fRoue -= 120;
        FormMouseWheelUp();
    }
}

void TForm1::FormMouseWheelDown() {
    QScrollBar* b = ScrollBox1->verticalScrollBar();
    b->setValue(b->value() + 25);
}

void TForm1::FormMouseWheelUp() {
    QScrollBar* b = ScrollBox1->verticalScrollBar();
    b->setValue(b->value() - 25);
}
