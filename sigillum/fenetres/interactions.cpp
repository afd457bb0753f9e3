#include "interactions.h"

#include "dialogue.h"
#include "dialoguefichiers.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QGridLayout>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTimer>

namespace {
// A message box at least as wide as its title needs.
void elargirPourTitre(QMessageBox& boite) {
    auto* grille = qobject_cast<QGridLayout*>(boite.layout());
    if (!grille)
        return;
    const int largeur =
        largeurPourTitre(boite.windowTitle()) - 2 * grille->contentsMargins().left();
    grille->addItem(new QSpacerItem(largeur, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                    grille->rowCount(), 0, 1, grille->columnCount());
}
} // namespace

void Interactions::message(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                           const QString& texte) {
    QMessageBox boite(icone, titre, texte, QMessageBox::Ok, parent);
    elargirPourTitre(boite);
    boite.exec();
}

QMessageBox::StandardButton Interactions::question(QWidget* parent, const QString& titre,
                                                   const QString& texte,
                                                   QMessageBox::StandardButtons boutons) {
    QMessageBox boite(QMessageBox::Question, titre, texte, boutons, parent);
    // The first button is the default one.
    for (auto b : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (boutons.testFlag(b)) {
            boite.setDefaultButton(b);
            break;
        }
    // Esc and the close box abandon the question: without a Cancel button
    // Qt would take them for "No". A hidden Cancel button answers them.
    if (!boutons.testFlag(QMessageBox::Cancel)) {
        QPushButton* abandon = boite.addButton(QMessageBox::Cancel);
        abandon->hide();
        boite.setEscapeButton(abandon);
    }
    elargirPourTitre(boite);
    boite.exec();
    return boite.standardButton(boite.clickedButton());
}

std::optional<QColor> Interactions::couleur(QWidget* parent, const QColor& initiale) {
    const QColor c = QColorDialog::getColor(initiale, parent);
    if (!c.isValid())
        return std::nullopt;
    return c;
}

QString messageAvecPoint(const QString& message) {
    // A full stop is added when the last character sorts after '.', as
    // letters and digits do.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void Interactions::erreur(QWidget* parent, const QString& messageErreur) {
    message(parent, QMessageBox::Critical, QApplication::applicationName(),
            messageAvecPoint(messageErreur));
}

void Interactions::messageSansProprietaire(QWidget* principale, QMessageBox::Icon icone,
                                           const QString& titre, const QString& texte) {
    // Shown without modality, so that the other windows take input meanwhile.
    auto* boite = new QMessageBox(icone, titre, texte, QMessageBox::Ok);
    elargirPourTitre(*boite);
    boite->setAttribute(Qt::WA_DeleteOnClose);
    boite->setWindowModality(Qt::NonModal);
    if (principale)
        garderAuDessus(boite, principale);
    QEventLoop boucle;
    QObject::connect(boite, &QObject::destroyed, &boucle, &QEventLoop::quit);
    boite->show();
    boucle.exec();
}

namespace {

std::optional<QString> nomChoisi(QFileDialog& dialogue) {
    dialogueEnFrancais(dialogue);
    if (dialogue.exec() != QDialog::Accepted || dialogue.selectedFiles().isEmpty())
        return std::nullopt;
    return dialogue.selectedFiles().constFirst();
}
} // namespace

std::optional<QString> Interactions::nomOuverture(QWidget* parent, const QString& propose) {
    QFileDialog dialogue(parent);
    dialogue.setAcceptMode(QFileDialog::AcceptOpen);
    dialogue.setFileMode(QFileDialog::AnyFile); // a name that does not exist is accepted
    if (!propose.isEmpty())
        dialogue.selectFile(propose);
    return nomChoisi(dialogue);
}

std::optional<QString> Interactions::nomEnregistrement(QWidget* parent, const QString& propose) {
    QFileDialog dialogue(parent);
    dialogue.setAcceptMode(QFileDialog::AcceptSave);
    dialogue.setFileMode(QFileDialog::AnyFile);
    dialogue.setOption(QFileDialog::DontConfirmOverwrite); // replaced without a question
    if (!propose.isEmpty())
        dialogue.selectFile(propose);
    return nomChoisi(dialogue);
}

bool Interactions::imprimanteInstallee() {
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

namespace {
// The platform's print dialog with the printer, its properties and the number
// of copies only: Qt's dialog shows its page range ("Pages de", "Pages", the
// page set) whatever its options say, so that group is hidden once shown.
class DialogueImpression : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

protected:
    void showEvent(QShowEvent* event) override {
        QPrintDialog::showEvent(event);
        if (auto* plage = findChild<QWidget*>(QStringLiteral("gbPrintRange")))
            plage->hide();
    }
};
} // namespace

bool Interactions::dialogueImpression(QWidget* parent, QPrinter& imprimante) {
    DialogueImpression dialogue(&imprimante, parent);
    dialogue.setOptions(QAbstractPrintDialog::PrintShowPageSize |
                        QAbstractPrintDialog::PrintCollateCopies);
    // Every page is printed.
    imprimante.setPrintRange(QPrinter::AllPages);
    return dialogue.exec() == QDialog::Accepted;
}

void Interactions::terminer() {
    // Queued, so that the running handler ends first. exit() rather than
    // quit(): quit() first asks every window to close, and the main window's
    // close box runs the quit command, which would start over.
    if (finDemandee)
        return;
    finDemandee = true;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}
