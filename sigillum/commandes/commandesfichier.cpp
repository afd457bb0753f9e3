// File and print commands of the main window.
#include "fenetreprincipale.h"

#include "chargement.h"
#include "dialoguesdechoix.h"
#include "impressionvolet.h"
#include "interactions.h"
#include "occupation.h"
#include "panefile.h"
#include "programme.h"
#include "rtf.h"
#include "volet.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QTextEdit>
#include <memory>

namespace {

const QString titre = QStringLiteral("Sigillum");
const QString invite = QStringLiteral("Voulez-vous d'abord enregistrer les modifications ?");

} // namespace

bool TForm1::panesVides() const {
    return Saisie->document()->isEmpty() && Resultat->document()->isEmpty();
}

void TForm1::viderPanes() {
    ecrirePane(Saisie, QString());
    ecrirePane(Resultat, QString());
}

void TForm1::Nouveau1Click() {
    if (panesVides()) {
        viderPanes();
        return;
    }
    const auto reponse = p.interactions.question(
        this, titre, invite, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (reponse == QMessageBox::Yes) {
        enregistrersous1Click();
        p.etat.apres = Apres::nouveau;
    } else if (reponse == QMessageBox::No) {
        viderPanes();
    }
}

void TForm1::Ouvrir1Click() {
    p.etat.apres = Apres::rien;
    const std::optional<QString> nom = p.interactions.nomOuverture(this, fichierOuvert);
    if (!nom)
        return;
    fichierOuvert = *nom;
    if (panesVides()) {
        lireFichier(fichierOuvert);
        return;
    }
    // Only "Oui" and "Non" are offered; Esc or the close box abandon the
    // command and the pane keeps its text.
    const auto reponse =
        p.interactions.question(this, titre, invite, QMessageBox::Yes | QMessageBox::No);
    if (reponse == QMessageBox::Yes) {
        enregistrersous1Click();
        p.etat.apres = Apres::ouvrir;
    } else if (reponse == QMessageBox::No) {
        lireFichier(fichierOuvert);
    }
}

namespace {
// The name proposed for saving a pane read from the file nom (see
// ouvrirAuDemarrage). A plain-text file already named ".rtf" gets its folder
// alone.
QString nomEnRtf(const QString& nom, bool enRtf) {
    if (enRtf)
        return nom;
    const QFileInfo info(nom);
    const QString dossier = nom.left(nom.size() - info.fileName().size());
    const QString base =
        info.completeBaseName().isEmpty() ? info.fileName() : info.completeBaseName();
    const QString rtf = dossier + base + QStringLiteral(".rtf");
    if (info.exists() && QFileInfo(rtf).canonicalFilePath() == info.canonicalFilePath())
        return dossier.isEmpty() ? QStringLiteral("./") : dossier;
    return rtf;
}
} // namespace

void TForm1::ouvrirAuDemarrage(const QString& nom, bool enFond) {
    fichierOuvert = nom;
    if (enFond) {
        lireFichierEnFond(nom);
        return;
    }
    bool enRtf = false;
    lireFichier(nom, &enRtf);
    fichierEnregistre = nomEnRtf(nom, enRtf);
}

void TForm1::enregistrersous1Click() {
    p.OkBottomdlg1->preparer(!Saisie->document()->isEmpty(), !Resultat->document()->isEmpty());
    setEnabled(false);
    p.OkBottomdlg1->show();
}

void TForm1::Quitter1Click() {
    p.etat.apres = Apres::rien;
    if (panesVides()) {
        p.interactions.terminer();
        return;
    }
    const auto reponse = p.interactions.question(
        this, titre, invite, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    if (reponse == QMessageBox::Yes) {
        enregistrersous1Click();
        p.etat.apres = Apres::quitter;
    } else if (reponse == QMessageBox::No) {
        p.interactions.terminer();
    }
}

std::optional<QString> TForm1::choisirNomEnregistrement() {
    std::optional<QString> nom =
        p.interactions.nomEnregistrement(p.OkBottomdlg1, fichierEnregistre);
    if (nom)
        fichierEnregistre = *nom;
    return nom;
}

bool TForm1::ecrireFichier(QTextEdit* pane, const QString& nom) {
    const QString impossible = QStringLiteral("Impossible de créer le fichier %1").arg(nom);
    // The file is replaced only once the new one is whole. A read-only file
    // (no write permission at all) is refused, even to the superuser.
    const QFileInfo info(nom);
    constexpr auto ecriture =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther; // mode bits, not access()
    const bool lectureSeule =
        info.exists() && (!info.isWritable() || !(info.permissions() & ecriture));
    QSaveFile fichier(nom);
    if (nom.isEmpty() || info.isDir() || lectureSeule || !fichier.open(QIODevice::WriteOnly)) {
        p.interactions.erreur(p.OkBottomdlg1, impossible);
        return false;
    }
    const QByteArray donnees = rtf::ecrire(*pane->document());
    if (fichier.write(donnees) != donnees.size() || !fichier.commit()) {
        p.interactions.erreur(p.OkBottomdlg1, QStringLiteral("Erreur à l'enregistrement du flux"));
        return false;
    }
    return true;
}

bool TForm1::lireFichier(const QString& nom, bool* enRtf) {
    // Read apart: the pane keeps its text until the file is read whole.
    panefile::Lecture lecture;
    std::unique_ptr<QTextDocument> doc;
    {
        CurseurOccupe occupe;
        doc = lireDocument(nom, Saisie->document()->defaultFont(), lecture, enRtf);
    }
    return finirLecture(nom, lecture, std::move(doc));
}

void TForm1::lireFichierEnFond(const QString& nom) {
    // As while a dialog is up: nothing acts on the pane about to be replaced.
    setEnabled(false);
    auto* chargement = new ChargementFichier(nom, Saisie->document()->defaultFont(), this);
    connect(chargement, &ChargementFichier::fini, this,
            [this, chargement, nom](panefile::Lecture lecture, QTextDocument* doc, bool enRtf) {
                std::unique_ptr<QTextDocument> lu(doc);
                chargement->deleteLater();
                setEnabled(true);
                fichierEnregistre = nomEnRtf(nom, enRtf);
                finirLecture(nom, lecture, std::move(lu));
                if (!focusWidget())
                    Saisie->setFocus();
            });
}

bool TForm1::finirLecture(const QString& nom, panefile::Lecture lecture,
                          std::unique_ptr<QTextDocument> doc) {
    if (lecture != panefile::Lecture::reussie) {
        QWidget* parent = isEnabled() ? static_cast<QWidget*>(this) : p.OkBottomdlg1;
        p.interactions.erreur(parent, panefile::message(lecture, nom));
        return false;
    }
    Saisie->remplacerDocument(doc.release());
    return true;
}

QPrinter& TForm1::imprimante() {
    if (!printer)
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

bool TForm1::imprimerPane(QTextEdit* pane) {
    QPrinter& cible = imprimante();
    p.interactions.preparerTravail(cible);
    if (imprimerDocument(*pane->document(), cible))
        return true;
    p.interactions.erreur(
        p.OKBottomDlg, QStringLiteral("Impossible d'imprimer sur « %1 »").arg(cible.printerName()));
    return false;
}

void TForm1::Imprimer1Click() {
    p.OKBottomDlg->preparer(!Saisie->document()->isEmpty(), !Resultat->document()->isEmpty());
    setEnabled(false);
    p.OKBottomDlg->show();
}
