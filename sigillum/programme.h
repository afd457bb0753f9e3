// The program's forms and the state they share. The forms are created once at
// start, in a fixed order, and live until the program ends.
#pragma once

#include <memory>

class Interactions;
class TForm1;
class TOKBottomDlg;
class TOkBottomdlg1;
class TPasswordDlg;
class TPasswordDlg1;
class TPasswordDlg2;
class TAboutBox;

// What the pending save does once its file is written.
enum class Apres {
    rien,
    ouvrir,  // read the file chosen in the open dialog
    quitter, // end the program
    nouveau  // empty both panes
};

// Editor state shared by the commands.
struct EtatEditeur {
    Apres apres = Apres::rien;
    bool confirme = false;   // the encryption password was typed twice alike
    bool disposition = true; // true: panes stacked; false: side by side
};

class Programme {
public:
    explicit Programme(Interactions& interactions);
    ~Programme();
    Programme(const Programme&) = delete;
    Programme& operator=(const Programme&) = delete;

    Interactions& interactions;
    EtatEditeur etat;

    TForm1* Form1 = nullptr;
    TOKBottomDlg* OKBottomDlg = nullptr;
    TOkBottomdlg1* OkBottomdlg1 = nullptr;
    TPasswordDlg* PasswordDlg = nullptr;
    TPasswordDlg1* PasswordDlg1 = nullptr;
    TPasswordDlg2* PasswordDlg2 = nullptr;
    TAboutBox* AboutBox = nullptr;

private:
    struct Proprietaire;
    std::unique_ptr<Proprietaire> formes;
};

// Application-wide settings made once before any window exists: title,
// French translation of Qt's own texts, the window font, Qt's own dialogs.
void preparerApplication();
