// The search command of the main window and its find dialog.
#include "fenetreprincipale.h"

#include "dialogue.h"
#include "dialoguerecherche.h"
#include "interactions.h"
#include "morceaux.h"
#include "programme.h"

#include <QTextEdit>

void TForm1::Chercher2Click() {
    FindDialog1Find();
}

void TForm1::FindDialog1Find() {
    if (!FindDialog1) {
        // A dialog opened anew starts with an empty field. Without a parent
        // widget, so that it stays usable while the main window is disabled;
        // kept above it all the same.
        FindDialog1 = new TDialogueRecherche(nullptr);
        garderAuDessus(FindDialog1, this);
        connect(FindDialog1, &TDialogueRecherche::suivant, this, &TForm1::FindDialog1Find);
    }
    FindDialog1->show();
    FindDialog1->raise();
    const QString cherche = FindDialog1->FindText;
    const QTextCursor selection = Saisie->textCursor();
    const int debut = selection.hasSelection() ? selection.selectionEnd() : 0;
    const QTextCursor trouve =
        cherche.isEmpty() ? QTextCursor() : morceaux::chercher(*Saisie->document(), cherche, debut);
    if (!trouve.isNull()) {
        if (!isEnabled() || !isVisible()) {
            // The pane cannot take the focus: nothing is selected and the
            // buffer keeps its text.
            p.interactions.erreur(
                FindDialog1,
                QStringLiteral("Impossible de focaliser une fenêtre désactivée ou invisible"));
            return;
        }
        activateWindow();
        Saisie->setFocus();
        Saisie->setTextCursor(trouve);
        Saisie->ensureCursorVisible();
    } else if (!cherche.isEmpty()) {
        p.interactions.messageSansProprietaire(
            this, QMessageBox::Warning, QStringLiteral("Sigillum"),
            QStringLiteral("Recherche dans le document terminée."));
    }
    if (FindDialog1)
        FindDialog1->FindText.clear();
}
