#include "programme.h"

#include "aboutbox.h"
#include "choicedialogs.h"
#include "mainwindow.h"
#include "passworddialogs.h"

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

Programme::Programme(Interactions& interactions)
    : interactions(interactions), formes(std::make_unique<Proprietaire>()) {
    // The forms are created in this order, hidden; the first is the main window.
    formes->Form1 = std::make_unique<TForm1>(*this);
    Form1 = formes->Form1.get();
    formes->OKBottomDlg = std::make_unique<TOKBottomDlg>(*this);
    OKBottomDlg = formes->OKBottomDlg.get();
    formes->OkBottomdlg1 = std::make_unique<TOkBottomdlg1>(*this);
    OkBottomdlg1 = formes->OkBottomdlg1.get();
    formes->PasswordDlg = std::make_unique<TPasswordDlg>(*this);
    PasswordDlg = formes->PasswordDlg.get();
    formes->PasswordDlg1 = std::make_unique<TPasswordDlg1>(*this);
    PasswordDlg1 = formes->PasswordDlg1.get();
    formes->PasswordDlg2 = std::make_unique<TPasswordDlg2>(*this);
    PasswordDlg2 = formes->PasswordDlg2.get();
    formes->AboutBox = std::make_unique<TAboutBox>(*this);
    AboutBox = formes->AboutBox.get();
}

Programme::~Programme() = default;

void preparerApplication() {
    QApplication::setApplicationName(QStringLiteral("Sigillum"));
    QApplication::setApplicationDisplayName(QStringLiteral("Sigillum"));
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // Qt's own buttons and dialogs in French ("&Oui", "&Non", "Annuler").
    static QTranslator traduction;
    if (traduction.isEmpty() &&
        traduction.load(QLocale(QLocale::French), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(&traduction);
    // The window font: a sans-serif face with a character height of 11 pixels.
    QFont police;
    police.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"),
                        QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    police.setPixelSize(11);
    QApplication::setFont(police);
}
