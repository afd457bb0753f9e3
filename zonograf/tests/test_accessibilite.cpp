// What a screen reader and the keyboard reach of the capture program: the
// roles and names of its windows and controls, the quit panel and the link
// pressed through the accessibility interface, the Tab order.
#include "enregistreur.h"

#include "bitbtnwithcolor.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "panneauconfig.h"
#include "programme.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <functional>

using Controle = std::function<QWidget*(Banc&)>;
Q_DECLARE_METATYPE(Controle)

namespace {

QAccessibleInterface* interfaceDe(QWidget* w) {
    return QAccessible::queryAccessibleInterface(w);
}

// Presses a control as a screen reader does.
bool presser(QWidget* w) {
    QAccessibleActionInterface* a = interfaceDe(w)->actionInterface();
    if (!a || !a->actionNames().contains(QAccessibleActionInterface::pressAction()))
        return false;
    a->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// The names of the controls that Tab reaches from the one focused, n times.
QStringList tabulations(QWidget* fenetre, int n) {
    QStringList noms;
    for (int i = 0; i < n; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* w = QApplication::focusWidget();
        noms << (w && w->window() == fenetre ? interfaceDe(w)->text(QAccessible::Name)
                                             : QStringLiteral("(hors de la fenêtre)"));
    }
    return noms;
}

} // namespace

class TestAccessibilite : public QObject {
    Q_OBJECT
private slots:
    void noms_data() {
        QTest::addColumn<Controle>("controle");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("nom");
        auto cas = [](const char* ligne, Controle c, QAccessible::Role r, const char* nom) {
            QTest::newRow(ligne) << c << int(r) << QString::fromUtf8(nom);
        };
        cas(
            "main window", [](Banc& b) { return b.f1; }, QAccessible::Window, "Zonograf");
        cas(
            "X", [](Banc& b) { return b.f1->BBexit; }, QAccessible::Button, "Quitter");
        cas(
            "©", [](Banc& b) { return b.f1->BBcopyr; }, QAccessible::Button, "À propos");
        cas(
            "Capture", [](Banc& b) { return b.f1->BBCapture; }, QAccessible::Button, "Capture");
        cas(
            "left margin", [](Banc& b) { return b.f1->Pconfig->Edit1; }, QAccessible::EditableText,
            "marge gauche (mm)");
        cas(
            "top margin", [](Banc& b) { return b.f1->Pconfig->Edit2; }, QAccessible::EditableText,
            "marge haute (mm)");
        cas(
            "enlargement", [](Banc& b) { return b.f1->Pconfig->Edit3; }, QAccessible::EditableText,
            "agrandissement (%)");
        cas(
            "captured zone", [](Banc& b) { return b.f1->Image1; }, QAccessible::Graphic,
            "Zone capturée");
        // Pictures without a name are decoration; panels without a caption
        // group other controls.
        cas(
            "banner", [](Banc& b) { return b.f1->Image3; }, QAccessible::Client, "");
        cas(
            "command column", [](Banc& b) { return b.f1->Panel2; }, QAccessible::Grouping, "");
        cas(
            "web site", [](Banc& b) { return b.f1->Label7; }, QAccessible::Link,
            "Accès au site Ostralune");
        cas(
            "notice", [](Banc& b) { return b.f1->Label2; }, QAccessible::StaticText, "Zonograf");
        // The windows' title stays "Form2"; a screen reader says what they are.
        cas(
            "frozen screen",
            [](Banc& b) -> QWidget* {
                b.f1->messageicone(WM_RBUTTONDOWN);
                return b.f2->volet(0);
            },
            QAccessible::Window, "Écran figé de Zonograf");
        cas(
            "quit panel",
            [](Banc& b) -> QWidget* {
                b.f1->messageicone(WM_RBUTTONDOWN);
                return b.f2->Ppop;
            },
            QAccessible::PushButton, "Quitter Zonograf");
    }
    void noms() {
        QFETCH(Controle, controle);
        QFETCH(int, role);
        QFETCH(QString, nom);
        Banc b;
        QAccessibleInterface* i = interfaceDe(controle(b));
        QVERIFY(i);
        QCOMPARE(int(i->role()), role);
        QCOMPARE(i->text(QAccessible::Name), nom);
        for (int i = 0; i < b.f2->nombreDeVolets(); ++i)
            QCOMPARE(b.f2->volet(i)->windowTitle(), QStringLiteral("Form2"));
    }

    // The quit panel pressed through the accessibility interface ends the
    // program, as a click does, while it is shown.
    void panneauQuitterPresse() {
        Banc b;
        b.f1->messageicone(WM_LBUTTONDOWN); // the panel hidden
        QVERIFY(presser(b.f2->Ppop));
        QCOMPARE(b.interactions.terminaisons, 0);
        b.f1->messageicone(WM_RBUTTONDOWN);
        QVERIFY(b.f2->Ppop->isVisible());
        QVERIFY(presser(b.f2->Ppop));
        QCOMPARE(b.interactions.terminaisons, 1);
    }

    void lienSuivi() {
        Banc b;
        b.f1->BBcopyr->click();
        QVERIFY(presser(b.f1->Label7));
        QCOMPARE(b.interactions.adresses, QList<QUrl>{QUrl(QString::fromLatin1(TForm1::Site))});
        QVERIFY(!presser(b.f1->Label1)); // not a link
    }

    // Tab follows the screen: the column from top to bottom, then "©" and
    // "X"; nothing invisible takes the focus. "Configurer" puts it in the
    // first margin, its text selected for typing over; Tab then goes through
    // the panel and to the two small buttons, the column being disabled.
    void tabulations() {
        Banc b;
        b.f1->messageicone(WM_LBUTTONDOWN);
        b.f1->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(b.f1));
        QTRY_COMPARE(QApplication::focusWidget(), b.f1->BBCapture);
        QCOMPARE(::tabulations(b.f1, 8),
                 QStringList({"Inverser", "Configurer", "Imprimer", "Enregistrer", "Fermer",
                              "À propos", "Quitter", "Capture"}));

        QTest::keyClick(b.f1->BBCapture, Qt::Key_Tab);
        QTest::keyClick(b.f1->BBinverse, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), b.f1->BBconfig);
        QTest::keyClick(b.f1->BBconfig, Qt::Key_Space);
        QVERIFY(b.f1->Pconfig->isVisible());
        QCOMPARE(QApplication::focusWidget(), b.f1->Pconfig->Edit1);
        QCOMPARE(b.f1->Pconfig->Edit1->selectedText(), QStringLiteral("10"));
        QCOMPARE(::tabulations(b.f1, 7),
                 QStringList({"marge haute (mm)", "agrandissement (%)", "Imprimante", "OK",
                              "À propos", "Quitter", "marge gauche (mm)"}));
    }
};

QTEST_MAIN(TestAccessibilite)
#include "test_accessibilite.moc"
