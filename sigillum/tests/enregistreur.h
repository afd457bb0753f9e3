// Interactions for tests: records every message box instead of showing it,
// answers questions and the colour dialog from queues set by the test.
#pragma once

#include "fenetreprincipale.h"
#include "interactions.h"
#include "motsdepasse.h"
#include "panetext.h"
#include "programme.h"

#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QQueue>
#include <QRadioButton>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <functional>

struct MessageVu {
    QMessageBox::Icon icone;
    QString titre;
    QString texte;
    bool fenetreActive;    // whether the main window was enabled when it was shown
    QWidget* proprietaire; // the window it was shown over
};

class Enregistreur : public Interactions {
public:
    QList<MessageVu> messages;
    QQueue<QMessageBox::StandardButton> reponses;
    QList<QMessageBox::StandardButtons> boutonsQuestions;
    std::optional<QColor> couleurChoisie;
    QWidget* fenetre = nullptr;

    void message(QWidget* parent, QMessageBox::Icon icone, const QString& titre,
                 const QString& texte) override {
        messages.append({icone, titre, texte, fenetre ? fenetre->isEnabled() : true, parent});
    }
    QMessageBox::StandardButton question(QWidget* parent, const QString& titre,
                                         const QString& texte,
                                         QMessageBox::StandardButtons boutons) override {
        boutonsQuestions << boutons;
        messages.append(
            {QMessageBox::Question, titre, texte, fenetre ? fenetre->isEnabled() : true, parent});
        return reponses.isEmpty() ? QMessageBox::Cancel : reponses.dequeue();
    }
    std::optional<QColor> couleur(QWidget*, const QColor&) override { return couleurChoisie; }

    // File dialogs: answered from queues (none: cancelled); proposals recorded.
    QQueue<std::optional<QString>> nomsOuverture, nomsEnregistrement;
    QStringList proposes;
    bool vraisDialoguesFichier = false; // the platform's dialogs, answered by the test
    std::optional<QString> nomOuverture(QWidget* parent, const QString& propose) override {
        proposes << propose;
        if (vraisDialoguesFichier)
            return Interactions::nomOuverture(parent, propose);
        return nomsOuverture.isEmpty() ? std::nullopt : nomsOuverture.dequeue();
    }
    std::optional<QString> nomEnregistrement(QWidget* parent, const QString& propose) override {
        proposes << propose;
        if (vraisDialoguesFichier)
            return Interactions::nomEnregistrement(parent, propose);
        return nomsEnregistrement.isEmpty() ? std::nullopt : nomsEnregistrement.dequeue();
    }

    // Printing: whether a printer exists, the print dialog's answer, and a
    // hook run before each job (to direct it to a file).
    bool imprimante = true;
    bool impressionConfirmee = true;
    int dialoguesImpression = 0;
    std::function<void(QPrinter&)> avantTravail;
    bool imprimanteInstallee() override { return imprimante; }
    bool vraiDialogueImpression = false; // the platform's dialog, answered by the test
    bool dialogueImpression(QWidget* parent, QPrinter& imprimante) override {
        ++dialoguesImpression;
        if (vraiDialogueImpression)
            return Interactions::dialogueImpression(parent, imprimante);
        return impressionConfirmee;
    }
    void preparerTravail(QPrinter& p) override {
        if (avantTravail)
            avantTravail(p);
    }

    int fins = 0;          // times the program was told to end
    bool vraieFin = false; // the platform's ending, for tests running the event loop
    void terminer() override {
        ++fins;
        if (vraieFin)
            Interactions::terminer();
    }

    void messageSansProprietaire(QWidget*, QMessageBox::Icon icone, const QString& titre,
                                 const QString& texte) override {
        messages.append({icone, titre, texte, fenetre ? fenetre->isEnabled() : true, nullptr});
    }

    QStringList textes() const {
        QStringList t;
        for (const MessageVu& m : messages)
            t << m.texte;
        return t;
    }
};

// Types a text into a widget one key at a time, any character included.
inline void taper(QWidget* w, const QString& texte) {
    for (const QChar c : texte)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A pane's text as the commands read it (a long line whole).
inline QString texteDe(const QTextEdit* pane) {
    return panetext::depuisCodes(panetext::versCodes(*pane->document()));
}

// "Crypter" through its dialogs: "Sans mot de passe" when mdp is empty, else
// the password typed in the mode dialog and again in the confirmation.
inline void crypterParLesDialogues(Programme& prog, const QString& mdp) {
    prog.Form1->Buttoncrypte->click();
    if (mdp.isEmpty()) {
        prog.PasswordDlg->OKBtn->click();
        return;
    }
    prog.PasswordDlg->RadioButton2->click();
    taper(prog.PasswordDlg->Password, mdp);
    prog.PasswordDlg->OKBtn->click();
    taper(prog.PasswordDlg2->Password, mdp);
    prog.PasswordDlg2->OKBtn->click();
}

// The program's forms for one test, with recorded interactions, the main
// window shown. Create it in init(), delete it in cleanup().
struct Banc {
    Enregistreur ui;
    Programme prog{ui};
    TForm1* f = prog.Form1;

    Banc() {
        ui.fenetre = f;
        f->show();
    }
    bool pret() { return QTest::qWaitForWindowExposed(f); }
};

// Base of the editor's test classes: a fresh bench for every test function.
class BancTest : public QObject {
protected:
    Banc* banc = nullptr;
    Enregistreur* ui = nullptr;
    Programme* prog = nullptr;
    TForm1* f = nullptr;

    bool monter() {
        banc = new Banc;
        ui = &banc->ui;
        prog = &banc->prog;
        f = banc->f;
        return banc->pret();
    }
    void demonter() {
        delete banc;
        banc = nullptr;
    }
};

// Messages of the cipher commands.
namespace messages {
inline const QString termineC = QStringLiteral("Cryptage terminé");
inline const QString termineD = QStringLiteral("Décryptage terminé");
inline const QString pasCrypte = QStringLiteral("Ce texte n'a pas été crypté avec Sigillum");
inline const QString incorrect =
    QStringLiteral("Ce code est incorrect. Veuillez le saisir à nouveau");
inline const QString differents =
    QStringLiteral("Vos 2 codes ne correspondent pas.Opération annulée");
} // namespace messages
