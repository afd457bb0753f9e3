// The main window: two rich-text panes, the cipher buttons, the gauge, the
// menu and the editing actions.
#pragma once

#include "panefile.h"
#include "volet.h"

#include <QMainWindow>
#include <QPointer>
#include <QPrinter>
#include <memory>
#include <optional>

class Programme;
class QAction;
class TDialogueRecherche;
class QGroupBox;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QTextEdit;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(Programme& programme);
    ~TForm1() override;

    // Difference between the outer size that the layout rule reads and the
    // client size (below the menu bar): the frame, title bar and menu bar of
    // the window this layout was drawn for, kept fixed so that the panes land
    // on the same pixels whatever the window manager draws around them.
    static constexpr int cadreLargeur = 6;
    static constexpr int cadreHauteur = 55;
    static constexpr int clientLargeur = 609;
    static constexpr int clientHauteur = 393;
    // The panes' font size, in points.
    static constexpr double taillePanes = 8;

    QLabel* Image1;
    QProgressBar* Gauge1;
    QGroupBox* GroupBox2;
    QGroupBox* GroupBox1;
    QPushButton* Buttoncrypte;
    QPushButton* Buttondecrypte;
    PaneTexte* Saisie;
    QGroupBox* GroupBox3;
    PaneTexte* Resultat;

    QAction* Nouveau1;
    QAction* Ouvrir1;
    QAction* Enregistrersous1;
    QAction* Imprimer1;
    QAction* Quitter1;
    QAction* EditUndo1;
    QAction* EditCut1;
    QAction* EditCopy1;
    QAction* EditPaste1;
    QAction* EditDelete1;
    QAction* EditSelectAll1;
    QAction* Chercher2;
    QAction* Crypter1;
    QAction* Dcrypter1;
    QAction* Couleurdefond1;
    QAction* Dispositiondesfentres1;
    QAction* Aproposde1;

    // The background colour of the window and its frames.
    QColor couleurFond() const;

    // The input pane's text as the cipher's codes.
    QByteArray codesSaisie() const;
    // Replaces a pane's whole text (its change handling follows).
    void ecrirePane(PaneTexte* pane, const QString& texte);
    // The same for the input pane, as one step of its undo history: the
    // user's text comes back with "Défaire".
    void ecrireSaisie(const QString& texte);
    void ecrireResultat(const QString& texte);
    // Replaces the input pane's text by its upper-case form, if it differs.
    void majusculesSaisie();

    // The gauge of a cipher run: shown at a value, moved, hidden at 0. Each
    // change shows at once.
    void montrerProgression(int valeur);
    void progression(int valeur);
    void cacherProgression();
    // The message of a text that holds no ciphertext of the program.
    void signalerPasCrypte();
    // The message of a deciphered text with unreadable codes.
    void signalerDommages(qint64 illisibles, qint64 ligne);
    // The error of a command stopped for lack of memory.
    void signalerManqueMemoire();

    // File and print operations of the commands. Each shows its own error
    // box and returns false when it fails.
    bool ecrireFichier(QTextEdit* pane, const QString& nom);
    bool lireFichier(const QString& nom, bool* enRtf = nullptr);
    void lireFichierEnFond(const QString& nom);
    bool imprimerPane(QTextEdit* pane);
    // The save dialog, proposing the name last chosen in it.
    std::optional<QString> choisirNomEnregistrement();
    // The file name last chosen in the open dialog.
    QString nomOuverture() const { return fichierOuvert; }
    // The file named on the command line, read into the input pane as the
    // open dialog's choice is. The open dialog proposes its name; the save
    // dialog too when it was RTF, else the same name ending in ".rtf": a
    // pane is written as RTF, and a plain-text file must not be overwritten
    // with it unawares. In the background (enFond), the window disabled
    // meanwhile, it is read while the window is drawn and answers: a large
    // file takes a while.
    void ouvrirAuDemarrage(const QString& nom, bool enFond = false);
    // The printer and settings chosen in the print dialog, kept for the run.
    QPrinter& imprimante();
    bool panesVides() const;
    void viderPanes();

    // The find dialog while it is open.
    QPointer<TDialogueRecherche> FindDialog1;

public slots:
    void SaisieChange();
    void ResultatChange();
    void pasdetexte();
    void FormResize();
    void Dispositiondesfentres1Click();
    void Couleurdefond1Click();

    // Encryption and decryption commands.
    void ButtoncrypteClick();
    void Crypter1Click();
    void ButtondecrypteClick();
    void Dcrypter1Click();

    // File, print, search and About commands.
    void Nouveau1Click();
    void Ouvrir1Click();
    void enregistrersous1Click();
    void Quitter1Click();
    void Imprimer1Click();
    void Chercher2Click();
    void Aproposde1Click();
    void FindDialog1Find();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* objet, QEvent* event) override;

private:
    void creerControles(QWidget* client);
    void creerMenu();
    void creerActionsEdition(QMenu* menu);
    PaneTexte* creerPane(QWidget* client, const QRect& rect);
    QTextEdit* paneActive() const;
    void majActions();
    static bool lirePressePapiers();
    // The input pane takes the document read, or the error box says why not.
    bool finirLecture(const QString& nom, panefile::Lecture lecture,
                      std::unique_ptr<QTextDocument> doc);
    bool raccourciEdition(QTextEdit* pane, QKeyEvent* touche);

    Programme& p;
    QColor dernierChoixCouleur = Qt::black;
    QTextEdit* dernierePane = nullptr;
    bool presseTexte = false; // the clipboard holds text
    QString fichierOuvert;
    QString fichierEnregistre;
    std::unique_ptr<QPrinter> printer;
};
