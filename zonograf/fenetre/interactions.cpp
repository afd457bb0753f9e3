/*
 * Gathers the program's modal dialogs (message boxes, the save dialog, the printer setup) and a
 * few desktop services behind Interactions. Each dialog runs with exec(); afterwards rendreLaMain
 * brings the parent's top-level window back to the front, so that the keyboard returns to the
 * program. The save dialog reads and updates a DialogueEnregistrement: its nom preselects the
 * file, and its filtre, counted from 1, picks the JPEG or the BMP filter.
 */
#include "interactions.h"

#include "dialoguefichiers.h"
#include "premierplan.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QUrl>

namespace {

// When a dialog closes, the window it was over takes the keyboard back and
// comes to the top: window managers pass the focus over the program's
// windows, which stay out of the taskbar (openbox to no window, xfwm4 to
// another program's).
void rendreLaMain(QWidget* parent) {
    // With no parent there is no window to bring back.
    if (parent)
        ramenerAuPremierPlan(parent->window());
}

} // namespace

void preparerReglageImprimante(QPrintDialog& dialogue) {
    // Only the page-size option is shown, since setOptions replaces every other option.
    dialogue.setOptions(QAbstractPrintDialog::PrintShowPageSize);
    // It sets the printer up; it prints nothing.
    dialogue.setWindowTitle(QStringLiteral("Configuration de l'impression"));
    // The OK button is relabelled only when a button box with an OK button is found inside the
    // dialog; otherwise the label stays as it is.
    if (auto* boutons = dialogue.findChild<QDialogButtonBox*>())
        if (QPushButton* ok = boutons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
}

void Interactions::message(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                           const QString& texte) {
    QMessageBox boite(icone, titre, texte, QMessageBox::Ok, parent);
    boite.exec();
    rendreLaMain(parent);
}

QMessageBox::StandardButton Interactions::question(QWidget* parent, const QString& titre,
                                                   const QString& texte,
                                                   QMessageBox::StandardButtons boutons) {
    QMessageBox boite(QMessageBox::Question, titre, texte, boutons, parent);
    // Checked in this order: with Yes|No|Cancel the default is Yes, with No|Cancel it is No.
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (boutons.testFlag(b)) {
            boite.setDefaultButton(b); // the first button is the default one
            break;
        }
    const auto reponse = static_cast<QMessageBox::StandardButton>(boite.exec());
    rendreLaMain(parent);
    return reponse;
}

bool Interactions::enregistrerSous(QWidget* parent, DialogueEnregistrement& dialogue) {
    const QStringList filtres{QStringLiteral("Fichiers images (*.jpg)"),
                              QStringLiteral("Fichiers images (*.bmp)")};
    QFileDialog d(parent);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setNameFilters(filtres);
    // A filtre of 1 selects the JPEG filter and 2 the BMP one; any other value falls back to the
    // JPEG filter, because value() returns its default when the index is out of range.
    d.selectNameFilter(filtres.value(dialogue.filtre - 1, filtres.first()));
    // The program asks before replacing a file; no default extension.
    d.setOption(QFileDialog::DontConfirmOverwrite);
    if (!dialogue.nom.isEmpty())
        d.selectFile(dialogue.nom);
    dialogueEnFrancais(d);
    const bool accepte = d.exec() == QDialog::Accepted;
    rendreLaMain(parent);
    // A cancelled dialog leaves dialogue unchanged.
    if (!accepte || d.selectedFiles().isEmpty())
        return false;
    dialogue.nom = d.selectedFiles().constFirst();
    // indexOf gives -1 for a filter not in the list, which becomes 0 and is then raised to 1, the
    // JPEG filter.
    dialogue.filtre = int(filtres.indexOf(d.selectedNameFilter())) + 1;
    if (dialogue.filtre < 1)
        dialogue.filtre = 1;
    return true;
}

std::unique_ptr<QPrinter> Interactions::imprimanteParDefaut() {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    // No default printer gives a null pointer, which the caller must check.
    if (info.isNull())
        return nullptr;
    // HighResolution makes the printer work at the device's own resolution rather than at the
    // screen's.
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

bool Interactions::imprimanteDisponible(const QPrinter& imprimante) {
    // A printer counts as available while the system still lists a printer of that name.
    return !QPrinterInfo::printerInfo(imprimante.printerName()).isNull();
}

void Interactions::reglageImprimante(QWidget* parent, QPrinter& imprimante) {
    QPrintDialog dialogue(&imprimante, parent);
    preparerReglageImprimante(dialogue);
    dialogue.exec();
    rendreLaMain(parent);
}

void Interactions::ouvrirUrl(const QUrl& adresse) {
    QDesktopServices::openUrl(adresse);
}

void Interactions::terminer() {
    QCoreApplication::exit(0);
}

void Interactions::bip() {
    QApplication::beep();
}

// Adds a final full stop unless the message is empty or already ends with one: "Disque plein"
// becomes "Disque plein."
QString messageAvecPoint(const QString& message) {
    if (!message.isEmpty() && !message.endsWith(QLatin1Char('.')))
        return message + QLatin1Char('.');
    return message;
}

// Error boxes always carry the critical icon and the title Zonograf.
void Interactions::erreur(QWidget* parent, const QString& messageErreur) {
    message(parent, QMessageBox::Critical, QStringLiteral("Zonograf"),
            messageAvecPoint(messageErreur));
}
