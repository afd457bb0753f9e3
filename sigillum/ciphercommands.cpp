// The main window's side of the encryption and decryption commands.
#include "mainwindow.h"

#include "cipher.h"
#include "interactions.h"
#include "panetext.h"
#include "passworddialogs.h"
#include "programme.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

QByteArray TForm1::codesSaisie() const {
    return panetext::versCodes(*Saisie->document());
}

void TForm1::ecrirePane(QTextEdit* pane, const QString& texte) {
    // A command's replacement of a whole pane is not kept in its undo history.
    pane->setPlainText(texte);
}

void TForm1::Crypter1Click() {
    ButtoncrypteClick();
}
void TForm1::Dcrypter1Click() {
    ButtondecrypteClick();
}

void TForm1::ButtoncrypteClick() {
    p.etat.confirme = false;
    setEnabled(false);
    TPasswordDlg* dlg = p.PasswordDlg;
    dlg->OKBtn->setEnabled(true);
    dlg->etatSansMotDePasse();
    dlg->Password->clear();
    p.PasswordDlg2->Password->clear();
    dlg->show();
}

void TForm1::ButtondecrypteClick() {
    const QString pasCrypte = QStringLiteral("Ce texte n'a pas été crypté avec Sigillum");
    ecrirePane(Resultat, QString());
    const QByteArray texte = codesSaisie();
    std::string_view span;
    if (cipher::extraction(std::string_view(texte.constData(), texte.size()), span) !=
        cipher::Statut::accepte) {
        p.interactions.message(this, QMessageBox::Warning, QStringLiteral("Sigillum"), pasCrypte);
        return;
    }
    const QByteArray octets(span.data(), qsizetype(span.size()));
    ecrirePane(Saisie, panetext::majuscules(panetext::depuisCodes(octets)));

    TPasswordDlg1* dlg = p.PasswordDlg1;
    const std::string_view defaut = cipher::motdepassedefaut();
    dlg->Password->setText(QString::fromLatin1(defaut.data(), qsizetype(defaut.size())));
    const QByteArray saisie = codesSaisie();
    switch (cipher::verification(std::string_view(saisie.constData(), saisie.size()), defaut)) {
    case cipher::Statut::pascrypte:
        p.interactions.message(this, QMessageBox::Warning, QStringLiteral("Sigillum"), pasCrypte);
        return;
    case cipher::Statut::accepte:
        dlg->OKBtnClick();
        return;
    case cipher::Statut::codeincorrect:
        dlg->Password->clear();
        setEnabled(false);
        dlg->show();
        return;
    }
}
