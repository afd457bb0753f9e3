// The capture program's forms driven through their handlers: the capture
// state's transitions, the zone, the band on the overlay, the quit overlay,
// the main window's commands. Offscreen, with a fixed screen image.
#include "enregistreur.h"

#include "bitbtnwithcolor.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "geometrie.h"
#include "icone.h"
#include "panneauconfig.h"
#include "programme.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPaintEvent>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QTest>

class TestCapture : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Without a notification area the main window is shown at start.
    void startsWithTheWindowWithoutATray() {
        Banc b;
        QVERIFY(b.f1->isVisible());
        QCOMPARE(b.f1->windowTitle(), QStringLiteral("Zonograf"));
        QCOMPARE(b.f1->icone->toolTip(), QStringLiteral("Zonograf"));
        QCOMPARE(b.f1->size(), QSize(612, 374)); // the offscreen screen is 800 wide
        QVERIFY(!b.f2->isVisible());
        QCOMPARE(b.etat(), 0);
        QVERIFY(b.f1->BBCapture->hasFocus() || !b.f1->isActiveWindow());
    }

    void transitions_data() {
        QTest::addColumn<int>("depart");
        QTest::addColumn<QString>("evenement");
        QTest::addColumn<int>("arrivee");
        QTest::addColumn<bool>("overlay");
        QTest::newRow("0, Capture") << 0 << "capture" << 1 << true;
        QTest::newRow("3, Capture") << 3 << "capture" << 1 << true;
        QTest::newRow("1, press") << 1 << "press" << 2 << true;
        QTest::newRow("2, press") << 2 << "press" << 2 << true;
        QTest::newRow("1, move") << 1 << "move" << 1 << true;
        QTest::newRow("2, release") << 2 << "release" << 3 << false;
        QTest::newRow("1, release") << 1 << "release" << 1 << true;
        QTest::newRow("0, Fermer") << 0 << "fermer" << 0 << false;
        QTest::newRow("3, Fermer") << 3 << "fermer" << 0 << false;
        QTest::newRow("0, right click") << 0 << "droit" << 0 << true;
        QTest::newRow("3, right click") << 3 << "droit" << 3 << true;
    }
    void transitions() {
        QFETCH(int, depart);
        QFETCH(QString, evenement);
        QFETCH(int, arrivee);
        QFETCH(bool, overlay);
        Banc b;
        if (depart >= 1)
            QVERIFY(b.armer());
        if (depart >= 2)
            b.glisser({10, 10}, {60, 40});
        if (depart == 3)
            QVERIFY(b.relacher({60, 40}));
        QCOMPARE(b.etat(), depart);
        if (evenement == "capture") {
            b.f1->BBCapture->click();
            QTRY_VERIFY(b.f2->isVisible());
        } else if (evenement == "press") {
            b.f2->Image1MouseDown(100, 100);
        } else if (evenement == "move") {
            b.f2->Image1MouseMove(100, 100);
        } else if (evenement == "release") {
            b.f2->Image1MouseUp(100, 100);
            QTRY_VERIFY(b.f1->isVisible() || b.etat() != 3);
        } else if (evenement == "fermer") {
            b.f1->BBquitter->click();
        } else if (evenement == "droit") {
            b.f1->messageicone(WM_RBUTTONDOWN);
        }
        QCOMPARE(b.etat(), arrivee);
        QCOMPARE(b.f2->isVisible(), overlay);
    }

    // A zone is taken when the last position differs from the press point in
    // x and in y; it goes to the clipboard and into the main window.
    void zones_data() {
        QTest::addColumn<QPoint>("appui");
        QTest::addColumn<QPoint>("fin");
        QTest::addColumn<QRect>("zone"); // empty: none taken
        QTest::newRow("down right") << QPoint(10, 20) << QPoint(110, 70) << QRect(10, 20, 100, 50);
        QTest::newRow("up left") << QPoint(110, 70) << QPoint(10, 20) << QRect(10, 20, 100, 50);
        QTest::newRow("1 x 1") << QPoint(5, 5) << QPoint(6, 6) << QRect(5, 5, 1, 1);
        QTest::newRow("same x") << QPoint(5, 5) << QPoint(5, 60) << QRect();
        QTest::newRow("same y") << QPoint(5, 5) << QPoint(80, 5) << QRect();
        QTest::newRow("beyond the screen")
            << QPoint(700, 700) << QPoint(900, -50) << QRect(700, 0, 100, 700);
    }
    void zones() {
        QFETCH(QPoint, appui);
        QFETCH(QPoint, fin);
        QFETCH(QRect, zone);
        Banc b;
        QVERIFY(b.armer());
        const QImage avant = b.f1->Image1->Picture();
        b.glisser(appui, fin);
        QVERIFY(b.relacher(fin));
        QCOMPARE(b.etat(), 3);
        const QImage attendu = zone.isEmpty() ? ecranTest() : ecranTest().copy(zone);
        QCOMPARE(Banc::pressePapiers(), attendu);
        QCOMPARE(b.f1->Image1->Picture(), zone.isEmpty() ? avant : attendu);
        if (!zone.isEmpty()) {
            QCOMPARE(b.f1->Image1->size(), zone.size());
            QCOMPARE(b.programme->capture.gauche, zone.x());
            QCOMPARE(b.programme->capture.haut, zone.y());
        }
    }

    // Press and release without a move: no zone, no band, the full screen on
    // the clipboard, the focus on "Enregistrer".
    void pressAndReleaseWithoutMoving() {
        Banc b;
        QVERIFY(b.armer());
        const QImage avant = b.f1->Image1->Picture();
        b.f2->Image1MouseDown(30, 30);
        QVERIFY(b.relacher({30, 30}));
        QCOMPARE(b.etat(), 3);
        QCOMPARE(Banc::pressePapiers(), ecranTest());
        QCOMPARE(b.f1->Image1->Picture(), avant);
        QCOMPARE(b.f2->nombreDeVolets(), 0); // the still pictures went with their windows
        QCOMPARE(b.f1->focusWidget(), b.f1->BBenregistrer);
    }

    // The right button starts a selection as the left one does.
    void rightButtonSelects() {
        Banc b;
        QVERIFY(b.armer());
        QTest::mousePress(b.f2->volet(0)->Image1, Qt::RightButton, {}, {20, 20});
        QCOMPARE(b.etat(), 2);
        QCOMPARE(b.programme->capture.xdebut, 20);
    }

    // The outline is drawn in the colour that contrasts with each pixel under
    // it, exactly, over every background (mid-grey, which inverting hardly
    // changes, included); a move repaints only the old and new outlines; the
    // release leaves nothing.
    void bandOnTheOverlay_data() {
        QTest::addColumn<QImage>("ecran");
        QTest::newRow("pattern") << ecranTest();
        for (const int gris : {127, 128}) {
            QImage uni(800, 800, QImage::Format_RGB32);
            uni.fill(qRgb(gris, gris, gris));
            QTest::addRow("grey %d", gris) << uni;
        }
    }
    void bandOnTheOverlay() {
        QFETCH(QImage, ecran);
        Banc b;
        b.capteur->image = ecran;
        QVERIFY(b.armer());
        b.programme->pause = 60000;
        QVector<QRegion> peints;
        struct Espion : QObject {
            QVector<QRegion>* peints;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Paint)
                    *peints << static_cast<QPaintEvent*>(e)->region();
                return false;
            }
        } espion;
        espion.peints = &peints;
        TImageFigee* image = b.f2->volet(0)->Image1;
        image->installEventFilter(&espion);
        b.f2->Image1MouseDown(10, 10);
        b.f2->Image1MouseMove(50, 40);
        QImage attendu = ecran;
        int differents = 0;
        for (const QRect& r : bandOutline({10, 10}, {50, 40}))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    attendu.setPixel(x, y, couleurDeBande(ecran.pixel(x, y)));
                    differents += attendu.pixel(x, y) != ecran.pixel(x, y);
                }
        QCOMPARE(differents, 136); // every pixel of the outline shows
        QCOMPARE(image->grab().toImage().convertToFormat(QImage::Format_RGB32), attendu);

        peints.clear();
        b.f2->Image1MouseMove(60, 45);
        QCOMPARE(peints.size(), 1);
        QRegion contours;
        for (const QRect& r : bandOutline({10, 10}, {50, 40}) + bandOutline({10, 10}, {60, 45}))
            contours += r;
        QCOMPARE(peints.first(), contours);

        b.f2->Image1MouseUp(60, 45);
        QVERIFY(b.f2->isVisible()); // during the pause
        QCOMPARE(image->BandesTracees(), 0);
        QCOMPARE(image->grab().toImage().convertToFormat(QImage::Format_RGB32), ecran);
    }

    // Icon clicks during a pause are ignored.
    void iconClicksDuringThePauseAreIgnored() {
        Banc b(100);
        b.f1->messageicone(WM_LBUTTONDOWN);
        b.f1->BBCapture->click();
        QVERIFY(!b.f1->isVisible());
        b.f1->messageicone(WM_RBUTTONDOWN);
        b.f1->messageicone(WM_LBUTTONDOWN);
        QVERIFY(!b.f1->isVisible());
        QTRY_VERIFY(b.f2->isVisible());
        QCOMPARE(b.capteur->appels, 1);
        QCOMPARE(b.etat(), 1);
        QVERIFY(!b.f2->modeQuitter());
        // While the overlay waits for the selection, too.
        b.f1->messageicone(WM_RBUTTONDOWN);
        QCOMPARE(b.capteur->appels, 1);
    }

    // The quit overlay: the panel's bottom-right corner at the pointer; a
    // press beside it in state 0 closes it and runs "Fermer", not in state 3.
    void quitOverlay() {
        Banc b;
        QCursor::setPos(400, 300);
        b.f1->messageicone(WM_RBUTTONDOWN);
        QVERIFY(b.f2->isVisible());
        QVERIFY(b.f2->modeQuitter());
        QVERIFY(b.f2->Ppop->isVisible());
        QCOMPARE(b.f2->Ppop->geometry().bottomRight() + QPoint(1, 1), QCursor::pos());
        QCOMPARE(b.f2->curseur(), Qt::ArrowCursor);
        QCOMPARE(Banc::pressePapiers(), ecranTest());
        b.f2->Image1MouseDown(10, 10);
        QVERIFY(!b.f2->isVisible());
        QVERIFY(!b.f1->isVisible());
        QCOMPARE(b.f2->curseur(), Qt::CrossCursor);
        QCOMPARE(b.interactions.terminaisons, 0);
    }
    // After a selection, a press beside the panel (or Esc) closes the quit
    // overlay as every pop-up closes; the zone stays in the main window.
    void quitOverlayAfterASelection_data() {
        QTest::addColumn<bool>("echap");
        QTest::newRow("press beside the panel") << false;
        QTest::newRow("Esc") << true;
    }
    void quitOverlayAfterASelection() {
        QFETCH(bool, echap);
        Banc b;
        QVERIFY(b.armer());
        b.glisser({10, 10}, {40, 40});
        QVERIFY(b.relacher({40, 40}));
        b.f1->messageicone(WM_RBUTTONDOWN);
        QVERIFY(b.f2->isVisible());
        if (echap)
            QTest::keyClick(b.f2->volet(0), Qt::Key_Escape);
        else
            b.f2->Image1MouseDown(10, 10);
        QVERIFY(!b.f2->isVisible());
        QCOMPARE(b.etat(), 3);
        QVERIFY(b.f1->isVisible());
        QCOMPARE(b.f1->Image1->Picture(), ecranTest().copy(10, 10, 30, 30));
        QCOMPARE(b.interactions.terminaisons, 0);
    }

    // The panel's bottom-right corner at the pointer whenever it fits; kept
    // on the screen otherwise (a notification area at the top of the screen).
    void quitPanelOnTheScreen_data() {
        QTest::addColumn<QPoint>("pointeur");
        QTest::addColumn<QPoint>("place");
        QTest::newRow("middle") << QPoint(400, 300) << QPoint(279, 273);
        QTest::newRow("tray at the top right") << QPoint(780, 12) << QPoint(659, 0);
        QTest::newRow("top left corner") << QPoint(5, 5) << QPoint(0, 0);
        QTest::newRow("bottom right corner") << QPoint(799, 799) << QPoint(678, 772);
    }
    void quitPanelOnTheScreen() {
        QFETCH(QPoint, pointeur);
        QFETCH(QPoint, place);
        Banc b;
        QCursor::setPos(pointeur);
        b.f1->messageicone(WM_RBUTTONDOWN);
        QVERIFY(b.f2->modeQuitter());
        QCOMPARE(b.f2->Ppop->pos(), place);
        QVERIFY(b.f2->Ppop->parentWidget()->rect().contains(b.f2->Ppop->geometry()));
    }
    void quitPanelEndsTheProgram() {
        Banc b;
        b.f1->messageicone(WM_RBUTTONDOWN);
        QTest::mouseClick(b.f2->Ppop, Qt::LeftButton);
        QCOMPARE(b.interactions.terminaisons, 1);
        QVERIFY(!b.f1->icone->isVisible());
    }

    // Esc ends a selection as a press and release without a move would.
    void escapeOnTheOverlay_data() {
        QTest::addColumn<bool>("presse");
        QTest::newRow("armed") << false;
        QTest::newRow("dragging") << true;
    }
    void escapeOnTheOverlay() {
        QFETCH(bool, presse);
        Banc b;
        QVERIFY(b.armer());
        if (presse)
            b.glisser({10, 10}, {70, 70});
        QTest::keyClick(b.f2->volet(0), Qt::Key_Escape);
        QTRY_VERIFY(b.f1->isVisible());
        QVERIFY(!b.f2->isVisible());
        QCOMPARE(b.etat(), 3);
        QCOMPARE(Banc::pressePapiers(), ecranTest());
    }

    // A grab the server refuses: the error box, and the window comes back.
    void refusedGrab() {
        Banc b;
        b.capteur->enPanne = true;
        QVERIFY(!b.armer());
        QCOMPARE(b.interactions.messages.size(), 1);
        QCOMPARE(b.interactions.messages.first().icone, QMessageBox::Critical);
        QCOMPARE(b.interactions.messages.first().titre, QStringLiteral("Zonograf"));
        QCOMPARE(b.interactions.messages.first().texte,
                 QStringLiteral("Le serveur d'affichage a refusé la capture de l'écran."));
        QVERIFY(b.f1->isVisible());
        QCOMPARE(b.etat(), 0);
        b.f1->messageicone(WM_RBUTTONDOWN);
        QVERIFY(!b.f2->isVisible());
        QCOMPARE(b.interactions.messages.size(), 2);
    }

    // Another program takes the clipboard during the pause after the release:
    // the main window keeps its image.
    void clipboardTakenDuringThePause() {
        Banc b(50);
        QVERIFY(b.armer());
        const QImage avant = b.f1->Image1->Picture();
        b.glisser({10, 10}, {40, 40});
        b.f2->Image1MouseUp(40, 40);
        QGuiApplication::clipboard()->setText(QStringLiteral("autre"));
        QTRY_VERIFY(b.f1->isVisible());
        QCOMPARE(b.f1->Image1->Picture(), avant);
        QCOMPARE(b.etat(), 3);
    }

    void captureReadsTheMargins() {
        Banc b;
        b.f1->Pconfig->Edit1->setText(QStringLiteral(" 25"));
        b.f1->Pconfig->Edit2->setText(QStringLiteral("-3"));
        QVERIFY(b.armer());
        QCOMPARE(b.programme->reglages.margegauche, 25);
        QCOMPARE(b.programme->reglages.margehaute, -3);
        QCOMPARE(b.programme->reglages.agrandissement, 1.0);
    }
    void captureStopsAtAWrongMargin() {
        Banc b;
        b.f1->Pconfig->Edit2->setText(QStringLiteral("dix"));
        QVERIFY(!b.armer());
        QCOMPARE(b.interactions.messages.size(), 1);
        QCOMPARE(b.interactions.messages.first().texte,
                 QStringLiteral("'dix' n'est pas une valeur entière correcte."));
        QVERIFY(b.f1->isVisible());
        QCOMPARE(b.capteur->appels, 0);
    }

    // "Fermer" blackens the image and hides the window; a left click paints
    // the image in the window colour, keeping its size, with the banner.
    void fermerThenLeftClick() {
        Banc b;
        QVERIFY(b.armer());
        b.glisser({10, 10}, {210, 110});
        QVERIFY(b.relacher({210, 110}));
        b.f1->BBquitter->click();
        QVERIFY(!b.f1->isVisible());
        QCOMPARE(b.etat(), 0);
        const QSize noir = b.f1->ScrollBox1->size() - QSize(5, 5);
        QCOMPARE(b.f1->Image1->Picture().size(), noir);
        QCOMPARE(b.f1->Image1->Picture().pixel(3, 3), qRgb(0, 0, 0));
        b.f1->messageicone(WM_LBUTTONDOWN);
        QVERIFY(b.f1->isVisible());
        QVERIFY(b.f1->Image3->isVisible());
        QCOMPARE(b.f1->Image1->Picture().size(), noir);
        QCOMPARE(b.f1->Image1->Picture().pixel(3, 3), qRgb(193, 231, 255));
    }
    void leftClickOverAZone() {
        Banc b;
        QVERIFY(b.armer());
        b.glisser({10, 10}, {210, 110});
        QVERIFY(b.relacher({210, 110}));
        b.f1->messageicone(WM_LBUTTONDOWN);
        QCOMPARE(b.f1->Image1->Picture().size(), QSize(200, 100));
        QCOMPARE(b.f1->Image1->Picture().pixel(199, 99), qRgb(193, 231, 255));
        QVERIFY(!b.f2->Ppop->isVisible());
    }

    void copyrightPanel() {
        Banc b;
        b.f1->BBcopyr->click();
        QVERIFY(b.f1->PanelCopyright->isVisible());
        QVERIFY(b.f1->Label1->text().contains(QStringLiteral("Version")));
        QCOMPARE(b.f1->Label7->text(), QStringLiteral("Accès au site\nOstralune"));
        QTest::mouseClick(b.f1->Label7, Qt::LeftButton);
        QCOMPARE(b.interactions.adresses, QList<QUrl>{QUrl(QString::fromLatin1(TForm1::Site))});
        QVERIFY(b.f1->PanelCopyright->isVisible());
        QTest::mouseClick(b.f1->Image3, Qt::LeftButton);
        QVERIFY(!b.f1->PanelCopyright->isVisible());
        for (auto* commande :
             {b.f1->BBinverse, b.f1->BBenregistrer, b.f1->BBimpr, b.f1->BBconfig}) {
            b.f1->BBcopyr->click();
            commande->click();
            QVERIFY(!b.f1->PanelCopyright->isVisible());
        }
    }

    // A window minimised by the window manager comes back, restored, by every
    // road that shows it: it stays out of the taskbar, so nothing else can
    // bring it back.
    void minimisedWindowComesBack_data() {
        QTest::addColumn<QString>("chemin");
        QTest::newRow("left click on the icon") << "icone";
        QTest::newRow("capture asked, selection ended") << "selection";
        QTest::newRow("capture asked, Esc") << "echap";
        QTest::newRow("capture asked, grab refused") << "refus";
    }
    void minimisedWindowComesBack() {
        QFETCH(QString, chemin);
        Banc b;
        b.f1->messageicone(WM_LBUTTONDOWN);
        b.f1->setWindowState(b.f1->windowState() | Qt::WindowMinimized);
        QVERIFY(b.f1->isMinimized());
        if (chemin == "icone") {
            b.f1->messageicone(WM_LBUTTONDOWN);
        } else {
            b.capteur->enPanne = chemin == "refus";
            b.f1->capturerSurDemande();
            if (chemin != "refus") {
                QTRY_VERIFY(b.f2->isVisible());
                if (chemin == "echap") {
                    QTest::keyClick(b.f2->volet(0), Qt::Key_Escape);
                } else {
                    b.glisser({10, 10}, {60, 60});
                    b.f2->Image1MouseUp(60, 60);
                }
            }
        }
        QTRY_VERIFY(b.f1->isVisible());
        QVERIFY(!b.f1->isMinimized());
        QVERIFY(!b.f2->isVisible());
    }

    // Without a notification area the window is the way back: "Fermer"
    // minimises it (it is in the taskbar then). When an area comes, the icon
    // takes over and a minimised window leaves the taskbar; when the area
    // goes, a hidden window comes back.
    void withoutANotificationArea() {
        Banc b;
        b.zoneDeNotification(false);
        QVERIFY(b.f1->isVisible());
        QVERIFY(!b.f1->icone->presente());
        QVERIFY(b.armer());
        b.glisser({10, 10}, {60, 60});
        QVERIFY(b.relacher({60, 60}));
        b.f1->BBquitter->click();
        QCOMPARE(b.etat(), 0);
        QVERIFY(b.f1->isVisible());
        QVERIFY(b.f1->isMinimized());
        QCOMPARE(b.f1->Image1->Picture().pixel(3, 3), qRgb(0, 0, 0));
        b.zoneDeNotification(true);
        QVERIFY(b.f1->icone->presente());
        QVERIFY(!b.f1->isVisible());
        b.zoneDeNotification(false);
        QVERIFY(b.f1->isVisible());
        QVERIFY(!b.f1->isMinimized());
        QVERIFY(b.f1->Image3->isVisible());
        // With the area back, "Fermer" hides the window again.
        b.zoneDeNotification(true);
        b.f1->BBquitter->click();
        QVERIFY(!b.f1->isVisible());
    }

    // The icon goes into a notification area only once there is one: Qt is
    // not asked to make it before (on Wayland it would decide then, for the
    // whole run, that there is none).
    // The icon offers its menu ("Capture", "Quitter Zonograf") only where the
    // notification area shows it instead of passing the right click on.
    void hostsThatShowMenus_data() {
        QTest::addColumn<bool>("parLeBus");
        QTest::addColumn<QString>("bureaux");
        QTest::addColumn<bool>("menu");
        QTest::newRow("X tray on XFCE") << false << "XFCE" << false;
        QTest::newRow("X tray, no desktop named") << false << "" << false;
        QTest::newRow("XFCE's panel") << true << "XFCE" << true;
        QTest::newRow("GNOME") << true << "GNOME" << true;
        QTest::newRow("Ubuntu's GNOME") << true << "ubuntu:GNOME" << true;
        QTest::newRow("Cinnamon") << true << "X-Cinnamon" << true;
        QTest::newRow("no desktop named") << true << "" << true;
        QTest::newRow("Plasma") << true << "KDE" << false;
        QTest::newRow("Plasma, lower case") << true << "kde" << false;
        QTest::newRow("sway") << true << "sway" << false;
        QTest::newRow("sway among others") << true << "wlroots:sway" << false;
        QTest::newRow("a name that holds KDE") << true << "KDEish" << true;
    }
    void hostsThatShowMenus() {
        QFETCH(bool, parLeBus);
        QFETCH(QString, bureaux);
        QFETCH(bool, menu);
        QCOMPARE(hoteMontreLesMenus(parLeBus, bureaux), menu);
    }

    // The icon's menu: "Capture" starts a capture as the window's button
    // does, "Quitter Zonograf" ends the program as the quit panel does.
    void iconMenu() {
        Banc b;
        auto* menu = b.f1->findChild<QMenu*>(QStringLiteral("MenuIcone"));
        QVERIFY(menu);
        const QList<QAction*> actions = menu->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions[0]->text(), QStringLiteral("Capture"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Quitter Zonograf"));
        actions[0]->trigger();
        QTRY_VERIFY(b.f2->isVisible());
        QCOMPARE(b.etat(), 1);
        QVERIFY(!b.f1->isVisible());
        b.f2->Image1MouseDown(10, 10);
        b.f2->Image1MouseUp(10, 10);
        QTRY_VERIFY(b.f1->isVisible());
        QCOMPARE(b.interactions.terminaisons, 0);
        actions[1]->trigger();
        QCOMPARE(b.interactions.terminaisons, 1);
        QVERIFY(!b.f1->isVisible());
        QVERIFY(!b.f1->icone->isVisible());
    }

    void iconMadeWhenTheAreaComes() {
        bool zone = false;
        QObject parent;
        IconeNotification icone(QIcon(), QStringLiteral("Zonograf"), &parent, [&] { return zone; });
        QSignalSpy changements(&icone, &IconeNotification::zoneChangee);
        icone.show();
        QVERIFY(icone.isVisible());
        QVERIFY(!icone.presente());
        QVERIFY(!icone.findChild<QSystemTrayIcon*>());
        zone = true;
        icone.verifier();
        QVERIFY(icone.presente());
        auto* qt = icone.findChild<QSystemTrayIcon*>();
        QVERIFY(qt);
        QVERIFY(qt->isVisible());
        QCOMPARE(qt->toolTip(), QStringLiteral("Zonograf"));
        QCOMPARE(changements.size(), 1);
        QCOMPARE(changements.first().first().toBool(), true);
        icone.verifier(); // nothing changed
        QCOMPARE(changements.size(), 1);
        zone = false;
        icone.verifier();
        QVERIFY(!icone.presente());
        QCOMPARE(changements.size(), 2);
        icone.hide();
        QVERIFY(!qt->isVisible());
    }

    // A capture asked from outside (the command line) runs as "Capture" does,
    // from wherever the program is; not while the print settings panel is
    // open (the window shows why) nor during a capture.
    void captureOnRequest_data() {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<bool>("capture");
        QTest::newRow("only the icon") << "icone" << true;
        QTest::newRow("window with a zone") << "zone" << true;
        QTest::newRow("quit overlay") << "quitter" << true;
        QTest::newRow("print settings panel open") << "panneau" << false;
        QTest::newRow("wrong margin") << "marge" << false;
    }
    void captureOnRequest() {
        QFETCH(QString, avant);
        QFETCH(bool, capture);
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        b.f1->BBquitter->click();
        if (avant == "zone") {
            QVERIFY(b.armer());
            b.glisser({10, 10}, {60, 60});
            QVERIFY(b.relacher({60, 60}));
        } else if (avant == "quitter") {
            b.f1->messageicone(WM_RBUTTONDOWN);
        } else if (avant == "panneau") {
            b.f1->messageicone(WM_LBUTTONDOWN);
            b.f1->BBconfig->click();
        } else if (avant == "marge") {
            b.f1->Pconfig->Edit1->setText(QStringLiteral("dix"));
        }
        const int appels = b.capteur->appels;
        b.f1->capturerSurDemande();
        if (capture) {
            QTRY_VERIFY(b.f2->isVisible());
            QVERIFY(!b.f2->modeQuitter());
            QVERIFY(!b.f1->isVisible());
            QCOMPARE(b.etat(), 1);
            QCOMPARE(b.capteur->appels, appels + 1);
            // Asked again during the capture: nothing more.
            b.f1->capturerSurDemande();
            QCOMPARE(b.capteur->appels, appels + 1);
        } else {
            QVERIFY(b.f1->isVisible());
            QVERIFY(!b.f2->isVisible());
            QCOMPARE(b.capteur->appels, appels);
        }
    }

    // Started with a capture asked: the overlay, without the window first.
    void startedWithACapture() {
        Banc b(0, true);
        QVERIFY(!b.f1->isVisible());
        QTRY_VERIFY(b.f2->isVisible());
        QCOMPARE(b.etat(), 1);
        QVERIFY(!b.f1->isVisible());
    }

    // The commands act on the zone taken, never on the banner or the blank
    // picture the window shows without one: they say so, and write, print or
    // change nothing.
    void commandsWithoutAZone_data() {
        QTest::addColumn<QString>("avant");
        QTest::addColumn<QString>("commande");
        for (const char* avant : {"start", "left click over a zone", "capture then Esc"})
            for (const char* commande : {"Inverser", "Enregistrer", "Imprimer"})
                QTest::addRow("%s, %s", avant, commande) << avant << commande;
    }
    void commandsWithoutAZone() {
        QFETCH(QString, avant);
        QFETCH(QString, commande);
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        b.f1->messageicone(WM_LBUTTONDOWN);
        if (avant == "left click over a zone") {
            QVERIFY(b.armer());
            b.glisser({10, 10}, {60, 60});
            QVERIFY(b.relacher({60, 60}));
            b.f1->messageicone(WM_LBUTTONDOWN);
        } else if (avant == "capture then Esc") {
            QVERIFY(b.armer());
            QTest::keyClick(b.f2->volet(0), Qt::Key_Escape);
            QTRY_VERIFY(b.f1->isVisible());
            QCOMPARE(b.etat(), 3);
        }
        const QImage image = b.f1->Image1->Picture();
        const QString nom = dossier.filePath(QStringLiteral("zone.bmp"));
        b.interactions.choix.enqueue(DialogueEnregistrement{nom, 2});
        auto* bouton = commande == "Inverser"      ? b.f1->BBinverse
                       : commande == "Enregistrer" ? b.f1->BBenregistrer
                                                   : b.f1->BBimpr;
        bouton->click();
        QCOMPARE(b.interactions.messages.size(), 1);
        const MessageVu& m = b.interactions.messages.first();
        QCOMPARE(m.icone, QMessageBox::Warning);
        QCOMPARE(m.titre, QStringLiteral("Avertissement"));
        QCOMPARE(m.texte, QStringLiteral("Aucune zone capturée : cliquez sur « Capture », puis "
                                         "tracez une zone sur l'écran."));
        QCOMPARE(b.f1->Image1->Picture(), image);
        QVERIFY(b.interactions.proposes.isEmpty());
        QVERIFY(!QFile::exists(nom));
        QCOMPARE(b.interactions.travaux, 0);
        QVERIFY(!QFile::exists(b.interactions.pdf));
    }

    // A capture left with Esc keeps the zone taken before: the commands act
    // on it.
    void zoneKeptAfterARefusedCapture() {
        Banc b;
        QVERIFY(b.armer());
        b.glisser({10, 10}, {60, 60});
        QVERIFY(b.relacher({60, 60}));
        b.f1->BBCapture->click();
        QTRY_VERIFY(b.f2->isVisible());
        QTest::keyClick(b.f2->volet(0), Qt::Key_Escape);
        QTRY_VERIFY(b.f1->isVisible());
        b.f1->BBinverse->click();
        QImage attendu = ecranTest().copy(10, 10, 50, 50);
        attendu.invertPixels();
        QCOMPARE(b.f1->Image1->Picture(), attendu);
        QVERIFY(b.interactions.messages.isEmpty());
    }

    void exitRemovesTheIcon() {
        Banc b;
        b.f1->icone->show();
        b.f1->BBexit->click();
        QVERIFY(!b.f1->icone->isVisible());
        QVERIFY(!b.f1->isVisible());
        QCOMPARE(b.interactions.terminaisons, 1);
    }
    void closeBoxEndsTheProgram() {
        Banc b;
        b.f1->close();
        QCOMPARE(b.interactions.terminaisons, 1);
    }
};

QTEST_MAIN(TestCapture)
#include "test_capture.moc"
