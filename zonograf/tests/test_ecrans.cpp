// The capture program on a desktop of two screens of different sizes and
// scales, side by side: A, 1920 × 1080 at scale 1, and B to its right,
// 1280 × 1024 device pixels at scale 2 (640 × 512 logical). The frozen screen
// on each, a zone on either, the keys wherever the pointer is, the quit panel
// on the pointer's screen. Offscreen, with a fixed picture for each screen.
#include "enregistreur.h"

#include "bitbtnwithcolor.h"
#include "ecranfige.h"
#include "fenetreprincipale.h"
#include "geometrie.h"
#include "programme.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QFile>
#include <QPointer>
#include <QScrollArea>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {

QImage ecranA() {
    return ecranTest(QSize(1920, 1080));
}
QImage ecranB() {
    return ecranTest(QSize(1280, 1024), 1);
}

// A picture's pixels, whatever its device-pixel ratio.
QImage pixels(QImage i) {
    i.setDevicePixelRatio(1);
    return i;
}

// What a widget shows, in device pixels.
QImage rendu(QWidget* w) {
    return pixels(w->grab().toImage().convertToFormat(QImage::Format_RGB32));
}

} // namespace

class TestEcrans : public QObject {
    Q_OBJECT
private slots:
    void init() {
        QGuiApplication::clipboard()->clear();
        QCursor::setPos(960, 540);
    }

    void twoScreens() {
        const QList<QScreen*> ecrans = QGuiApplication::screens();
        QCOMPARE(ecrans.size(), 2);
        QCOMPARE(ecrans[1]->geometry(), QRect(1920, 0, 640, 512));
        QCOMPARE(ecrans[1]->devicePixelRatio(), 2.0);
    }

    // Every screen frozen, each in a window of its own over it ("Form2"),
    // showing its own picture at its own device resolution.
    void everyScreenFrozen() {
        Banc b;
        b.capteur->image = ecranA();
        QVERIFY(b.armer());
        QCOMPARE(b.f2->nombreDeVolets(), 2);
        for (int i = 0; i < 2; ++i) {
            TVoletEcran* v = b.f2->volet(i);
            QVERIFY(v->isVisible());
            QCOMPARE(v->windowTitle(), QStringLiteral("Form2"));
            QCOMPARE(v->ecran(), QGuiApplication::screens().at(i));
            QCOMPARE(v->geometry(), v->ecran()->geometry());
            QCOMPARE(v->cursor().shape(), Qt::CrossCursor);
            QCOMPARE(rendu(v->Image1), i == 0 ? ecranA() : ecranB());
        }
        QVERIFY(!b.f2->Ppop->isVisible());
    }

    // A zone on either screen is the very device pixels of that screen's
    // picture, kept to the screen of the press.
    void zoneOnEitherScreen_data() {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<QPoint>("appui");
        QTest::addColumn<QPoint>("fin");
        QTest::addColumn<QRect>("zone");
        QTest::newRow("A") << 0 << QPoint(101, 51) << QPoint(300, 200) << QRect(101, 51, 199, 149);
        QTest::newRow("B, odd device pixels")
            << 1 << QPoint(101, 51) << QPoint(300, 200) << QRect(101, 51, 199, 149);
        QTest::newRow("A, over onto B: kept to A")
            << 0 << QPoint(1700, 500) << QPoint(2300, 700) << QRect(1700, 500, 220, 200);
        QTest::newRow("B, over onto A: kept to B")
            << 1 << QPoint(301, 101) << QPoint(-250, 30) << QRect(0, 30, 301, 71);
        QTest::newRow("B, below its bottom")
            << 1 << QPoint(1000, 900) << QPoint(1291, 1077) << QRect(1000, 900, 280, 124);
    }
    void zoneOnEitherScreen() {
        QFETCH(int, ecran);
        QFETCH(QPoint, appui);
        QFETCH(QPoint, fin);
        QFETCH(QRect, zone);
        Banc b;
        b.capteur->image = ecranA();
        QVERIFY(b.armer());
        b.glisser(appui, fin, ecran);
        QVERIFY(b.relacher(fin));
        const QImage attendu = (ecran == 0 ? ecranA() : ecranB()).copy(zone);
        QCOMPARE(Banc::pressePapiers(), attendu);
        QCOMPARE(pixels(b.f1->Image1->Picture()), attendu);
        QCOMPARE(b.f1->Image1->Picture().devicePixelRatio(), ecran == 0 ? 1.0 : 2.0);
        QCOMPARE(b.programme->capture.gauche, zone.x());
        QCOMPARE(b.programme->capture.haut, zone.y());
    }

    // The pointer's events on B's window, logical pixels of scale 2, become
    // its device pixels; a drag that leaves B for A is kept to B's edge.
    void mouseEventsOnTheScaledScreen() {
        Banc b;
        QVERIFY(b.armer());
        TImageFigee* image = b.f2->volet(1)->Image1;
        QTest::mousePress(image, Qt::LeftButton, {}, QPoint(50, 25));
        QCOMPARE(b.etat(), 2);
        QCOMPARE(b.programme->capture.ecran, 1);
        QCOMPARE(b.programme->capture.xdebut, 100);
        QCOMPARE(b.programme->capture.ydebut, 50);
        QTest::mouseMove(image, QPoint(-40, 100));
        QCOMPARE(b.programme->capture.xcour, 0);
        QCOMPARE(b.programme->capture.ycour, 200);
        QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(-40, 100));
        QTRY_VERIFY(b.f1->isVisible());
        QCOMPARE(Banc::pressePapiers(), ecranB().copy(0, 50, 100, 150));
    }

    // Esc leaves the frozen screen whichever screen was pressed and
    // whichever window has the keys.
    void escapeAfterAPressOnEachScreen_data() {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<int>("clavier");
        for (int e = 0; e < 2; ++e)
            for (int c = 0; c < 2; ++c)
                QTest::addRow("press on %c, keys on %c", 'A' + e, 'A' + c) << e << c;
    }
    void escapeAfterAPressOnEachScreen() {
        QFETCH(int, ecran);
        QFETCH(int, clavier);
        Banc b;
        QVERIFY(b.armer());
        b.f2->Image1MouseDown(30, 30, ecran);
        QCOMPARE(b.etat(), 2);
        QTest::keyClick(b.f2->volet(clavier), Qt::Key_Escape);
        QTRY_VERIFY(b.f1->isVisible());
        QVERIFY(!b.f2->isVisible());
        QCOMPARE(b.etat(), 3);
    }

    // After the whole-screen grab the clipboard holds the screen the pointer
    // is on.
    void clipboardHoldsThePointersScreen_data() {
        QTest::addColumn<QPoint>("pointeur");
        QTest::addColumn<int>("ecran");
        QTest::newRow("on A") << QPoint(100, 100) << 0;
        QTest::newRow("on B") << QPoint(2000, 100) << 1;
        QTest::newRow("A, last pixel") << QPoint(1919, 1079) << 0;
    }
    void clipboardHoldsThePointersScreen() {
        QFETCH(QPoint, pointeur);
        QFETCH(int, ecran);
        Banc b;
        b.capteur->image = ecranA();
        QCursor::setPos(pointeur);
        QVERIFY(b.armer());
        QCOMPARE(Banc::pressePapiers(), ecran == 0 ? ecranA() : ecranB());
        QTest::keyClick(b.f2->volet(1), Qt::Key_Escape);
        QTRY_VERIFY(b.f1->isVisible());
        QCOMPARE(Banc::pressePapiers(), ecran == 0 ? ecranA() : ecranB());
    }

    // The quit panel on the pointer's screen, its corner at the pointer,
    // wholly on that screen.
    void quitPanelOnThePointersScreen_data() {
        QTest::addColumn<QPoint>("pointeur");
        QTest::addColumn<int>("ecran");
        QTest::addColumn<QPoint>("place"); // in the screen's window
        QTest::newRow("A") << QPoint(1000, 600) << 0 << QPoint(879, 573);
        QTest::newRow("B") << QPoint(2200, 300) << 1 << QPoint(159, 273);
        QTest::newRow("B, tray at the top right") << QPoint(2550, 10) << 1 << QPoint(509, 0);
        QTest::newRow("A, at B's edge") << QPoint(1915, 5) << 0 << QPoint(1794, 0);
    }
    void quitPanelOnThePointersScreen() {
        QFETCH(QPoint, pointeur);
        QFETCH(int, ecran);
        QFETCH(QPoint, place);
        Banc b;
        QCursor::setPos(pointeur);
        b.f1->messageicone(WM_RBUTTONDOWN);
        QVERIFY(b.f2->modeQuitter());
        QVERIFY(b.f2->Ppop->isVisible());
        QCOMPARE(b.f2->Ppop->parentWidget(), b.f2->volet(ecran));
        QCOMPARE(b.f2->Ppop->pos(), place);
        QVERIFY(b.f2->volet(ecran)->rect().contains(b.f2->Ppop->geometry()));
        for (int i = 0; i < 2; ++i)
            QCOMPARE(b.f2->volet(i)->cursor().shape(), Qt::ArrowCursor);
        // A press on the other screen closes it as a press beside it does.
        b.f2->Image1MouseDown(5, 5, 1 - ecran);
        QVERIFY(!b.f2->isVisible());
        QCOMPARE(b.interactions.terminaisons, 0);
    }

    // The main window on the screen under the pointer, scaled by that
    // screen's width and centred there; back on the same screen, it keeps the
    // place the user gave it.
    void mainWindowOnThePointersScreen_data() {
        QTest::addColumn<QPoint>("pointeur");
        QTest::addColumn<int>("m");
        QTest::addColumn<QRect>("geometrie"); // the frame's corner, the client area's size
        QTest::addColumn<int>("police"); // "Capture"'s, in pixels
        QTest::newRow("A") << QPoint(700, 500) << 1920 << QRect(226, 92, 1469, 898) << 25;
        QTest::newRow("B, fonts at 7 points")
            << QPoint(2200, 300) << 640 << QRect(1996, 107, 490, 299) << 9;
    }
    void mainWindowOnThePointersScreen() {
        QFETCH(QPoint, pointeur);
        QFETCH(int, m);
        QFETCH(QRect, geometrie);
        QFETCH(int, police);
        Banc b;
        b.f1->BBquitter->click();
        QCursor::setPos(pointeur);
        b.f1->messageicone(WM_LBUTTONDOWN);
        QVERIFY(b.f1->isVisible());
        QCOMPARE(b.f1->echelle(), m);
        QCOMPARE(QRect(b.f1->pos(), b.f1->size()), geometrie);
        QVERIFY(QGuiApplication::screenAt(pointeur)->geometry().contains(b.f1->frameGeometry()));
        QCOMPARE(b.f1->BBCapture->font().pixelSize(), police);
        QCOMPARE(b.f1->BBCapture->geometry(), scaleRect(QRect(19, 11, 62, 25), m, 800));
        QCOMPARE(b.f1->Image1->Picture().size(), b.f1->ScrollBox1->size() - QSize(5, 5));
        // Moved by the user, closed and opened again on the same screen: kept.
        b.f1->move(b.f1->pos() + QPoint(10, 7));
        const QPoint place = b.f1->pos();
        b.f1->BBquitter->click();
        b.f1->messageicone(WM_LBUTTONDOWN);
        QCOMPARE(b.f1->pos(), place);
    }

    // Taken from one screen to the other, the window is scaled again, its
    // blank picture with it; a zone shown keeps its pixels.
    void mainWindowGoesToTheOtherScreen() {
        Banc b;
        QCursor::setPos(700, 500);
        b.f1->messageicone(WM_LBUTTONDOWN);
        QCOMPARE(b.f1->echelle(), 1920);
        b.f1->BBquitter->click();
        QCursor::setPos(2200, 300);
        b.f1->messageicone(WM_LBUTTONDOWN);
        QCOMPARE(b.f1->echelle(), 640);
        QCOMPARE(b.f1->size(), QSize(490, 299));
        QCOMPARE(b.f1->Image1->Picture().size(), QSize(392, 293));
        QCOMPARE(b.f1->Image1->Picture().pixel(3, 3), qRgb(193, 231, 255));
        // A zone taken on A while the window was on B: shown on A, at 1 : 1.
        QVERIFY(b.armer());
        b.glisser({100, 100}, {300, 250}, 0);
        QCursor::setPos(300, 250);
        QVERIFY(b.relacher({300, 250}));
        QCOMPARE(b.f1->echelle(), 1920);
        QVERIFY(QRect(0, 0, 1920, 1080).contains(b.f1->frameGeometry()));
        QCOMPARE(pixels(b.f1->Image1->Picture()),
                 ecranTest(QSize(800, 800)).copy(100, 100, 200, 150));
    }

    // The windows are made during "Capture"'s pause, before the grab, and go
    // with the memory they held once the frozen screen is hidden.
    void windowsMadeDuringThePause() {
        Banc b(100);
        b.f1->messageicone(WM_LBUTTONDOWN);
        b.f1->BBCapture->click();
        QCOMPARE(b.capteur->preparations, 1);
        QCOMPARE(b.capteur->appels, 0);
        QCOMPARE(b.f2->nombreDeVolets(), 2);
        QPointer<TVoletEcran> a = b.f2->volet(0), v = b.f2->volet(1);
        QVERIFY(v->testAttribute(Qt::WA_WState_Created));
        QVERIFY(!v->isVisible());
        QTRY_VERIFY(b.f2->isVisible());
        QCOMPARE(b.f2->volet(0), a.data());
        QCOMPARE(b.f2->volet(1), v.data());
        QTest::keyClick(b.f2->volet(1), Qt::Key_Escape);
        QTRY_VERIFY(!a && !v);
        QCOMPARE(b.f2->nombreDeVolets(), 0);
    }

    // A grab that fails after the pause: the windows made for it go.
    void windowsGoWhenTheGrabFails() {
        Banc b(50);
        b.capteur->enPanne = true;
        b.f1->messageicone(WM_LBUTTONDOWN);
        b.f1->BBCapture->click();
        QPointer<TVoletEcran> v = b.f2->volet(1);
        QVERIFY(v);
        QTRY_VERIFY(b.f1->isVisible());
        QTRY_VERIFY(!v);
        QVERIFY(!b.f2->isVisible());
    }
};

int main(int argc, char* argv[]) {
    // Two screens side by side, the second at scale 2.
    QTemporaryDir dossier;
    const QString config = dossier.filePath(QStringLiteral("ecrans.json"));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly))
        return 2;
    f.write(R"({"screens":[
        {"name":"A","x":0,"y":0,"width":1920,"height":1080,"logicalDpi":96,"logicalBpp":32,"dpr":1},
        {"name":"B","x":1920,"y":0,"width":640,"height":512,"logicalDpi":96,"logicalBpp":32,"dpr":2}
    ]})");
    f.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + config.toLocal8Bit());
    QApplication app(argc, argv);
    TestEcrans test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "test_ecrans.moc"
