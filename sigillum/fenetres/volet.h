// A pane of the main window: a rich-text edit whose long lines are held in
// pieces (see morceaux.h). The pane keeps the pieces out of what the user
// does: a copy gives the line whole, a paste or a long typed line is cut,
// Backspace and Del at a cut remove the character beyond it, a line break
// typed there is a real one.
#pragma once

#include <QTextEdit>

class PaneTexte : public QTextEdit {
    Q_OBJECT
public:
    explicit PaneTexte(QWidget* parent = nullptr);

    // Replaces the whole text by plain text ('\n' at each line break), in the
    // pane's own format, without undo history, the caret at the start. Throws
    // std::bad_alloc, the pane unchanged, when memory runs short.
    void remplacerTexte(const QString& texte);
    // Shows doc (which the pane then owns) in place of the current document,
    // which is deleted, with the pane's default font; typing there takes the
    // format of doc's text (the pane's own in an empty document).
    void remplacerDocument(QTextDocument* doc);

protected:
    QMimeData* createMimeDataFromSelection() const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void suivreDocument();
    void noterChangement(int position, int enleves, int ajoutes);
    void couperApresChangement();
    bool effacerAuBord(bool avant);

    // The range touched by the changes not yet looked at.
    int changeDebut = -1;
    int changeFin = -1;
    bool enCoupe = false;
};
