#include "programme.h"

#include "accessibilite.h"
#include "apropos.h"
#include "dialoguesdechoix.h"
#include "fenetreprincipale.h"
#include "motsdepasse.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

struct Programme::Proprietaire {
    std::unique_ptr<TForm1> Form1;
    std::unique_ptr<TOKBottomDlg> OKBottomDlg;
    std::unique_ptr<TOkBottomdlg1> OkBottomdlg1;
    std::unique_ptr<TPasswordDlg> PasswordDlg;
    std::unique_ptr<TPasswordDlg1> PasswordDlg1;
    std::unique_ptr<TPasswordDlg2> PasswordDlg2;
    std::unique_ptr<TAboutBox> AboutBox;
};

namespace {
// Creates a form owned by proprietaire and returns it.
template <class Forme> Forme* creer(std::unique_ptr<Forme>& proprietaire, Programme& programme) {
    proprietaire = std::make_unique<Forme>(programme);
    return proprietaire.get();
}
} // namespace

Programme::Programme(Interactions& interactions)
    : interactions(interactions), formes(std::make_unique<Proprietaire>()) {
    // The forms are created in this order, hidden; the first is the main window.
    Form1 = creer(formes->Form1, *this);
    OKBottomDlg = creer(formes->OKBottomDlg, *this);
    OkBottomdlg1 = creer(formes->OkBottomdlg1, *this);
    PasswordDlg = creer(formes->PasswordDlg, *this);
    PasswordDlg1 = creer(formes->PasswordDlg1, *this);
    PasswordDlg2 = creer(formes->PasswordDlg2, *this);
    AboutBox = creer(formes->AboutBox, *this);
}

Programme::~Programme() = default;

void preparerApplication() {
    // The name only: a display name would be appended to every window title.
    QApplication::setApplicationName(QStringLiteral("Sigillum"));
    // The installed desktop entry's name: the desktop shows its icon and name
    // for the windows, and on Wayland it is the windows' application id.
    QGuiApplication::setDesktopFileName(QStringLiteral("fr.ostralune.Sigillum"));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Qt's own buttons and dialogs in French ("&Oui", "&Non", "Annuler").
    static QTranslator traduction;
    if (traduction.isEmpty() &&
        traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduction);
    // The window font: a sans-serif face with a character height of 11 pixels.
    // Its name is the one a pane file states: the face that stands for it here
    // is the window's, whether text takes it from the window or from a file
    // (this system has no MS Sans Serif, and would pick another face).
    const QStringList remplacantes = {QStringLiteral("Liberation Sans"), QStringLiteral("Arial"),
                                      QStringLiteral("DejaVu Sans")};
    for (const char* nom : {"MS Sans Serif", "Microsoft Sans Serif"})
        QFont::insertSubstitutions(QString::fromLatin1(nom), remplacantes);
    QFont police;
    police.setFamilies(QStringList{QStringLiteral("MS Sans Serif")} + remplacantes);
    police.setPixelSize(11);
    QApplication::setFont(police);
    installerAccessibilite();
}
