#include "fenetreprincipale.h"

#include "apropos.h"
#include "dessins.h"
#include "dialoguerecherche.h"
#include "disposition.h"
#include "interactions.h"
#include "jauge.h"
#include "panetext.h"
#include "programme.h"
#include "volet.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>

TForm1::TForm1(Programme& programme) : p(programme) {
    setWindowTitle(QStringLiteral("Sigillum"));
    setWindowIcon(dessins::iconeProgramme());
    auto* client = new QWidget(this);
    client->setAutoFillBackground(true);
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Button));
    client->setPalette(pal);
    setCentralWidget(client);
    creerControles(client);
    creerMenu();
    resize(clientLargeur, clientHauteur + menuBar()->sizeHint().height());
    // Smaller, the frames would overlap the buttons, the logo and each other.
    setMinimumSize(size());
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->availableGeometry().center() - rect().center());
    connect(qApp, &QApplication::focusChanged, this, &TForm1::majActions);
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
        presseTexte = lirePressePapiers();
        majActions();
    });
    presseTexte = lirePressePapiers();
    majActions();
}

TForm1::~TForm1() {
    // Children are destroyed after this body: none of their signals, nor the
    // application's, may reach the window any more.
    disconnect(qApp, nullptr, this, nullptr);
    disconnect(QApplication::clipboard(), nullptr, this, nullptr);
    Saisie->disconnect(this);
    Resultat->disconnect(this);
    delete FindDialog1;
}

void TForm1::creerControles(QWidget* client) {
    // Frames first, so that the controls over them are on top.
    GroupBox2 = new QGroupBox(client);
    GroupBox2->setGeometry(8, 3, 185, 47);
    GroupBox1 = new QGroupBox(QStringLiteral("Fenêtre de saisie"), client);
    GroupBox1->setGeometry(8, 57, 593, 169);
    GroupBox3 = new QGroupBox(QStringLiteral("Fenêtre de résultat"), client);
    GroupBox3->setGeometry(8, 219, 593, 169);

    Image1 = new QLabel(client);
    Image1->setGeometry(352, 4, 249, 49);
    Image1->setPixmap(dessins::logo());
    Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Image1->setAccessibleName(QStringLiteral("Logo de Sigillum"));

    Gauge1 = new BarreJauge(client);
    Gauge1->setGeometry(200, 16, 145, 17);
    Gauge1->setAccessibleName(QStringLiteral("Progression"));
    Gauge1->hide();

    Buttoncrypte = new QPushButton(QStringLiteral("Crypter"), client);
    Buttoncrypte->setGeometry(16, 16, 81, 25);
    Buttoncrypte->setEnabled(false);
    Buttondecrypte = new QPushButton(QStringLiteral("Décrypter"), client);
    Buttondecrypte->setGeometry(104, 16, 81, 25);
    Buttondecrypte->setEnabled(false);
    connect(Buttoncrypte, &QPushButton::clicked, this, &TForm1::ButtoncrypteClick);
    connect(Buttondecrypte, &QPushButton::clicked, this, &TForm1::ButtondecrypteClick);

    Saisie = creerPane(client, QRect(16, 72, 577, 145));
    Resultat = creerPane(client, QRect(16, 232, 577, 145));
    // Each pane is named by its frame's caption, which is not its label.
    Saisie->setAccessibleName(GroupBox1->title());
    Resultat->setAccessibleName(GroupBox3->title());
    connect(Saisie, &QTextEdit::textChanged, this, &TForm1::SaisieChange);
    connect(Resultat, &QTextEdit::textChanged, this, &TForm1::ResultatChange);

    setTabOrder(Saisie, Resultat);
    setTabOrder(Resultat, Buttoncrypte);
    setTabOrder(Buttoncrypte, Buttondecrypte);
    for (QWidget* w : {static_cast<QWidget*>(GroupBox1), static_cast<QWidget*>(GroupBox2),
                       static_cast<QWidget*>(GroupBox3), static_cast<QWidget*>(Gauge1)})
        w->setFocusPolicy(Qt::NoFocus);
}

PaneTexte* TForm1::creerPane(QWidget* client, const QRect& rect) {
    auto* pane = new PaneTexte(client);
    pane->setGeometry(rect);
    pane->setAcceptRichText(true);
    pane->setTabChangesFocus(false);
    // Lines are not wrapped: a long line is held in pieces of a bounded
    // width (see morceaux.h), each shown on a line of its own.
    pane->setLineWrapMode(QTextEdit::NoWrap);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The square between the scroll bars in the colour of the pane's frame,
    // not in the window's, which the user may change.
    auto* coin = new QWidget(pane);
    coin->setAutoFillBackground(true);
    QPalette pal = coin->palette();
    pal.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    coin->setPalette(pal);
    pane->setCornerWidget(coin);
    // Without shaping a long line of Latin text lays out about twice as fast;
    // scripts that need shaping still get it. Sized in points (8 points: 11
    // pixels at 96 dots an inch), as a rich-text file states sizes, so that a
    // pane saved and opened again shows its text at the same size.
    QFont police = font();
    police.setPointSizeF(taillePanes);
    police.setStyleStrategy(QFont::PreferNoShaping);
    pane->setFont(police);
    pane->document()->setDefaultFont(police);
    pane->installEventFilter(this);
    connect(pane, &QTextEdit::selectionChanged, this, &TForm1::majActions);
    connect(pane, &QTextEdit::undoAvailable, this, &TForm1::majActions);
    connect(pane, &QTextEdit::textChanged, this, &TForm1::majActions);
    return pane;
}

void TForm1::creerMenu() {
    QMenu* fichier = menuBar()->addMenu(QStringLiteral("&Fichier"));
    Nouveau1 = fichier->addAction(QStringLiteral("&Nouveau"), this, &TForm1::Nouveau1Click);
    fichier->addSeparator();
    Ouvrir1 = fichier->addAction(QStringLiteral("&Ouvrir"), this, &TForm1::Ouvrir1Click);
    Enregistrersous1 =
        fichier->addAction(QStringLiteral("E&nregistrer..."), this, &TForm1::enregistrersous1Click);
    Enregistrersous1->setEnabled(false);
    fichier->addSeparator();
    Imprimer1 = fichier->addAction(QStringLiteral("&Imprimer"), this, &TForm1::Imprimer1Click);
    Imprimer1->setEnabled(false);
    fichier->addSeparator();
    Quitter1 = fichier->addAction(QStringLiteral("&Quitter"), this, &TForm1::Quitter1Click);

    creerActionsEdition(menuBar()->addMenu(QStringLiteral("&Edition")));

    QMenu* chercher = menuBar()->addMenu(QStringLiteral("&Chercher"));
    Chercher2 = chercher->addAction(QStringLiteral("&Chercher..."), this, &TForm1::Chercher2Click);

    QMenu* executer = menuBar()->addMenu(QStringLiteral("E&xécuter"));
    Crypter1 = executer->addAction(QStringLiteral("&Crypter"), this, &TForm1::Crypter1Click);
    Crypter1->setEnabled(false);
    Dcrypter1 = executer->addAction(QStringLiteral("&Décrypter"), this, &TForm1::Dcrypter1Click);
    Dcrypter1->setEnabled(false);

    QMenu* affichage = menuBar()->addMenu(QStringLiteral("A&ffichage"));
    Couleurdefond1 = affichage->addAction(QStringLiteral("&Couleur de fond"), this,
                                          &TForm1::Couleurdefond1Click);
    Dispositiondesfentres1 = affichage->addAction(QStringLiteral("&Disposition des fenêtres"), this,
                                                  &TForm1::Dispositiondesfentres1Click);

    QMenu* aide = menuBar()->addMenu(QStringLiteral("?"));
    Aproposde1 = aide->addAction(QStringLiteral("A propos de ..."), this, &TForm1::Aproposde1Click);
}

void TForm1::creerActionsEdition(QMenu* menu) {
    using dessins::Edition;
    auto action = [this, menu](const QString& texte, Edition image, const QKeySequence& touche) {
        QAction* a = menu->addAction(QIcon(dessins::imageEdition(image)), texte);
        a->setShortcut(touche);
        // The panes see these keys first (see eventFilter); the menu shows them.
        a->setShortcutContext(Qt::WidgetShortcut);
        return a;
    };
    EditUndo1 = action(QStringLiteral("&Défaire"), Edition::Defaire,
                       QKeySequence(Qt::ALT | Qt::Key_Backspace));
    menu->addSeparator();
    EditCut1 =
        action(QStringLiteral("&Couper"), Edition::Couper, QKeySequence(Qt::CTRL | Qt::Key_X));
    EditCopy1 =
        action(QStringLiteral("Co&pier"), Edition::Copier, QKeySequence(Qt::CTRL | Qt::Key_C));
    EditPaste1 =
        action(QStringLiteral("C&oller"), Edition::Coller, QKeySequence(Qt::CTRL | Qt::Key_V));
    EditDelete1 =
        action(QStringLiteral("&Supprimer"), Edition::Supprimer, QKeySequence(Qt::Key_Delete));
    menu->addSeparator();
    EditSelectAll1 = menu->addAction(QStringLiteral("&Tout sélectionner"));

    connect(EditUndo1, &QAction::triggered, this, [this] {
        if (QTextEdit* pane = paneActive())
            pane->undo();
    });
    connect(EditCut1, &QAction::triggered, this, [this] {
        if (QTextEdit* pane = paneActive())
            pane->cut();
    });
    connect(EditCopy1, &QAction::triggered, this, [this] {
        if (QTextEdit* pane = paneActive())
            pane->copy();
    });
    connect(EditPaste1, &QAction::triggered, this, [this] {
        if (QTextEdit* pane = paneActive())
            pane->paste();
    });
    connect(EditDelete1, &QAction::triggered, this, [this] {
        if (QTextEdit* pane = paneActive())
            pane->textCursor().removeSelectedText();
    });
    connect(EditSelectAll1, &QAction::triggered, this, [this] {
        if (QTextEdit* pane = paneActive())
            pane->selectAll();
    });
}

// The pane the editing actions work on: the focused one. While the menu is
// open the focus is in the menu, so the pane focused last counts.
QTextEdit* TForm1::paneActive() const {
    QWidget* focus = QApplication::focusWidget();
    if (focus == Saisie || focus == Resultat)
        return static_cast<QTextEdit*>(focus);
    if (focus == nullptr || focus->window() != this || qobject_cast<QMenu*>(focus) ||
        qobject_cast<QMenuBar*>(focus))
        return dernierePane;
    return nullptr;
}

// Asking the clipboard may mean a round trip to the program that owns it:
// done when its content changes, not on every key.
bool TForm1::lirePressePapiers() {
    const QMimeData* presse = QApplication::clipboard()->mimeData();
    return presse && presse->hasText();
}

void TForm1::majActions() {
    QWidget* focus = QApplication::focusWidget();
    if (focus == Saisie || focus == Resultat)
        dernierePane = static_cast<QTextEdit*>(focus);
    else if (focus && focus->window() == this && !qobject_cast<QMenuBar*>(focus))
        dernierePane = nullptr;
    QTextEdit* pane = (focus == Saisie || focus == Resultat) ? dernierePane : nullptr;
    if (!pane)
        return; // without a focused pane the actions keep their last state
    const bool selection = pane->textCursor().hasSelection();
    EditUndo1->setEnabled(pane->document()->isUndoAvailable());
    EditCut1->setEnabled(selection);
    EditCopy1->setEnabled(selection);
    EditDelete1->setEnabled(selection);
    EditPaste1->setEnabled(presseTexte);
    EditSelectAll1->setEnabled(!pane->document()->isEmpty());
}

// A key of an editing action belongs to its menu item, enabled or not: the
// pane never handles it itself.
bool TForm1::raccourciEdition(QTextEdit* pane, QKeyEvent* touche) {
    // The keypad's keys (Del with NumLock off) count as the main keys.
    const QKeySequence sequence(
        QKeyCombination(touche->modifiers() & ~Qt::KeypadModifier, Qt::Key(touche->key())));
    for (QAction* a : {EditUndo1, EditCut1, EditCopy1, EditPaste1, EditDelete1}) {
        if (a->shortcut() != sequence)
            continue;
        if (touche->type() == QEvent::KeyPress) {
            dernierePane = pane;
            majActions();
            if (a->isEnabled())
                a->trigger();
        }
        touche->accept();
        return true;
    }
    return false;
}

bool TForm1::eventFilter(QObject* objet, QEvent* event) {
    if ((objet == Saisie || objet == Resultat) &&
        (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride))
        return raccourciEdition(static_cast<QTextEdit*>(objet), static_cast<QKeyEvent*>(event));
    return QMainWindow::eventFilter(objet, event);
}

void TForm1::SaisieChange() {
    // Exact up to 66, all that the rules below need.
    const qsizetype l = panetext::longueur(*Saisie->document(), 66);
    Buttoncrypte->setEnabled(l >= 1);
    Crypter1->setEnabled(l >= 1);
    Buttondecrypte->setEnabled(l > 66);
    Dcrypter1->setEnabled(l > 66);
    pasdetexte();
}

void TForm1::ResultatChange() {
    pasdetexte();
}

void TForm1::pasdetexte() {
    const bool texte = !Saisie->document()->isEmpty() || !Resultat->document()->isEmpty();
    Imprimer1->setEnabled(texte);
    Enregistrersous1->setEnabled(texte);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::FormResize() {
    const QWidget* client = centralWidget();
    const DispositionPanes d = disposerPanes(client->width() + cadreLargeur,
                                             client->height() + cadreHauteur, p.etat.disposition);
    GroupBox1->setGeometry(d.GroupBox1);
    GroupBox3->setGeometry(d.GroupBox3);
    Saisie->setGeometry(d.Saisie);
    Resultat->setGeometry(d.Resultat);
}

void TForm1::Dispositiondesfentres1Click() {
    p.etat.disposition = !p.etat.disposition;
    FormResize();
}

QColor TForm1::couleurFond() const {
    return centralWidget()->palette().color(QPalette::Window);
}

void TForm1::Couleurdefond1Click() {
    const std::optional<QColor> choix = p.interactions.couleur(this, dernierChoixCouleur);
    if (!choix)
        return;
    dernierChoixCouleur = *choix;
    QWidget* client = centralWidget();
    QPalette pal = client->palette();
    pal.setColor(QPalette::Window, *choix);
    client->setPalette(pal);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A disabled window (one of the program's dialogs is up) cannot be closed.
    if (!isEnabled()) {
        event->ignore();
        return;
    }
    // Closing asks, as "Quitter" does, before text is thrown away.
    event->ignore();
    Quitter1Click();
}

// A click on the main window while one of the program's dialogs has
// disabled it activates it all the same (the window manager knows nothing of
// the disabling): the dialog, still above it, gets the keyboard back.
void TForm1::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || isEnabled() || !isActiveWindow())
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && qobject_cast<QDialog*>(w) && w->isEnabled()) {
            QTimer::singleShot(0, w, [w] {
                w->raise();
                w->activateWindow();
            });
            return;
        }
}

void TForm1::Aproposde1Click() {
    setEnabled(false);
    p.AboutBox->show();
}
