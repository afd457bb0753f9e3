// The capture program's arithmetic: scaling, layout, zone, band, quit panel,
// whole numbers.
#include "conversion.h"
#include "geometrie.h"

#include <QTest>

#include <cmath>
#include <utility>
#include <vector>

class TestGeometrie : public QObject {
    Q_OBJECT
private slots:
    // MulDiv multiplies then divides with rounding half away from zero: 5 × 1 / 2 = 2.5 gives 3
    // and −5 gives −3. The product must not overflow: 2,000,000,000 × 4 is beyond int, yet the
    // quotient of 1,000,000,000 fits. A divisor of 0 gives −1.
    void mulDiv_data() {
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("c");
        QTest::addColumn<int>("attendu");
        QTest::newRow("exact") << 500 << 1024 << 800 << 640;
        QTest::newRow("half up") << 5 << 1 << 2 << 3;
        QTest::newRow("half away from zero") << -5 << 1 << 2 << -3;
        // 612 × 1280 / 800 = 979.2, so it rounds down to 979.
        QTest::newRow("below half") << 612 << 1280 << 800 << 979;
        QTest::newRow("no overflow") << 2000000000 << 4 << 8 << 1000000000;
        QTest::newRow("divisor 0") << 7 << 3 << 0 << -1;
    }
    void mulDiv() {
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(int, c);
        QFETCH(int, attendu);
        QCOMPARE(MulDiv(a, b, c), attendu);
    }

    // Sizes come from the scaled edges, so that neighbours stay adjacent.
    void scaleRect_data() {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<QRect>("concu");
        QTest::addColumn<QRect>("attendu");
        QTest::newRow("800: unchanged")
            << 800 << QRect(505, 82, 100, 273) << QRect(505, 82, 100, 273);
        QTest::newRow("1024: Panel2")
            << 1024 << QRect(505, 82, 100, 273) << QRect(646, 105, 128, 349);
        QTest::newRow("1280: BBcopyr")
            << 1280 << QRect(505, 356, 20, 15) << QRect(808, 570, 32, 24);
        // At 640: left 585 × 0.8 = 468 and right 605 × 0.8 = 484 give width 16; top 284.8 → 285
        // and bottom 296.8 → 297 give height 12.
        QTest::newRow("640: BBexit") << 640 << QRect(585, 356, 20, 15) << QRect(468, 285, 16, 12);
        // Scaling the width alone gives 62 × 1.28 = 79.36, so 79. Scaling the edges gives left 19
        // × 1.28 → 24 and right 81 × 1.28 → 104, so the width is 80. A neighbour starting at 81
        // then begins exactly at 104.
        QTest::newRow("1024: width from edges")
            << 1024 << QRect(19, 11, 62, 25) << QRect(24, 14, 80, 32);
    }
    void scaleRect() {
        QFETCH(int, ecran);
        QFETCH(QRect, concu);
        QFETCH(QRect, attendu);
        QCOMPARE(::scaleRect(concu, ecran, 800), attendu);
    }

    // Font heights in pixels become points, are scaled, raised to 7 points
    // for the listed controls, and go back to pixels.
    void fonts_data() {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<bool>("plancher");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("pixels");
        QTest::newRow("800, Arial 11") << 800 << -11 << true << 8 << 11;
        // At 800 the 11-pixel height is 8 points, and 8 × 1024 / 800 = 10.24 gives 10;
        // pixelsFromPoints then turns 10 into 13.
        QTest::newRow("1024, Arial 11") << 1024 << -11 << true << 10 << 13;
        QTest::newRow("1280, Arial 11") << 1280 << -11 << true << 13 << 17;
        // 8 × 640 / 800 = 6.4 gives 6, which the floor raises to 7, shown as 9 pixels; without the
        // floor, 6 points are 8 pixels.
        QTest::newRow("640, Arial 11, raised") << 640 << -11 << true << 7 << 9;
        QTest::newRow("640, Arial 11, not raised") << 640 << -11 << false << 6 << 8;
        QTest::newRow("800, Label1 Arial 7, raised") << 800 << -7 << true << 7 << 9;
        QTest::newRow("1280, BBcopyr Arial 12") << 1280 << -12 << false << 14 << 19;
        // A very wide screen is not capped: 8 × 9.6 = 76.8 gives 77 points.
        QTest::newRow("7680, Arial 11") << 7680 << -11 << true << 77 << 103;
    }
    void fonts() {
        QFETCH(int, ecran);
        QFETCH(int, hauteur);
        QFETCH(bool, plancher);
        QFETCH(int, points);
        QFETCH(int, pixels);
        const int p = scaleFontPoints(pointsFromHeight(hauteur), ecran, 800,
                                      plancher ? MinimumFontPoints : 0);
        QCOMPARE(p, points);
        QCOMPARE(pixelsFromPoints(p), pixels);
    }

    // The window is centred for its scaled size.
    void centring_data() {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<QPoint>("attendu");
        QTest::newRow("800 x 600") << QSize(800, 600) << QPoint(94, 113);
        QTest::newRow("1024 x 768") << QSize(1024, 768) << QPoint(121, 145);
        QTest::newRow("1280 x 1024") << QSize(1280, 1024) << QPoint(151, 213);
        QTest::newRow("640 x 480") << QSize(640, 480) << QPoint(76, 91);
    }
    void centring() {
        QFETCH(QSize, ecran);
        QFETCH(QPoint, attendu);
        QCOMPARE(centredWindow(ecran, QSize(612, 374)), attendu);
    }

    void layout_data() {
        QTest::addColumn<int>("ecran");
        QTest::addColumn<QRect>("image3");
        QTest::addColumn<QRect>("image2");
        QTest::addColumn<QPoint>("pconfig");
        QTest::addColumn<QRect>("copyright");
        QTest::newRow("800") << 800 << QRect(124, 165, 248, 42) << QRect(534, 21, 41, 41)
                             << QPoint(68, 68) << QRect(124, 93, 248, 186);
        QTest::newRow("1024") << 1024 << QRect(159, 211, 317, 54) << QRect(683, 26, 52, 52)
                              << QPoint(86, 87) << QRect(159, 119, 317, 238);
        QTest::newRow("1280") << 1280 << QRect(199, 264, 397, 67) << QRect(854, 33, 65, 65)
                              << QPoint(108, 108) << QRect(199, 149, 397, 297);
        QTest::newRow("640") << 640 << QRect(99, 133, 198, 33) << QRect(427, 17, 33, 33)
                             << QPoint(54, 54) << QRect(99, 75, 198, 149);
    }
    void layout() {
        QFETCH(int, ecran);
        QFETCH(QRect, image3);
        QFETCH(QRect, image2);
        QFETCH(QPoint, pconfig);
        QFETCH(QRect, copyright);
        // s scales a rectangle drawn for an 800-wide screen to this row's width, as the window
        // itself does.
        const auto s = [ecran](const QRect& r) { return ::scaleRect(r, ecran, 800); };
        const QRect sb = s({0, 0, 496, 372});
        // The inputs are the scaled scroll box size, the window width scaled from 612, the top of
        // the scaled (505, 82, 100, 273) rectangle, one scaled rectangle and one scaled size, all
        // built the way the window builds them.
        const WindowLayout l =
            layoutWindow(sb.size(), MulDiv(612, ecran, 800), s({505, 82, 100, 273}).y(),
                         s({16, 32, 259, 42}), s({120, 128, 361, 237}).size());
        QCOMPARE(l.image3, image3);
        QCOMPARE(l.image2, image2);
        QCOMPARE(l.pconfig, pconfig);
        QCOMPARE(l.panelCopyright, copyright);
    }

    // The three labels are centred across the 248-wide panel: label1 at (248 − 150) / 2 = 49,
    // label2 at (248 − 60) / 2 = 94 and label7 at (248 − 80) / 2 = 84. Label1 is also centred down
    // it at (186 − 60) / 2 = 63.
    void copyrightLabels() {
        const CopyrightLabels c =
            layoutCopyright(QSize(248, 186), QSize(150, 60), QSize(60, 14), QSize(80, 30));
        QCOMPARE(c.label1, QPoint(49, 63));
        QCOMPARE(c.label2, QPoint(94, 14));
        QCOMPARE(c.label7, QPoint(84, 126));
    }

    // zoneBetween orders the corners, so any drag direction gives the same zone. The release point
    // is exclusive: (5, 5) to (6, 6) is one pixel, and an equal x gives width 0.
    void zone_data() {
        QTest::addColumn<QPoint>("appui");
        QTest::addColumn<QPoint>("relache");
        QTest::addColumn<QRect>("attendu");
        QTest::newRow("down right") << QPoint(10, 20) << QPoint(110, 70) << QRect(10, 20, 100, 50);
        QTest::newRow("up left") << QPoint(110, 70) << QPoint(10, 20) << QRect(10, 20, 100, 50);
        QTest::newRow("up right") << QPoint(10, 70) << QPoint(110, 20) << QRect(10, 20, 100, 50);
        QTest::newRow("1 x 1") << QPoint(5, 5) << QPoint(6, 6) << QRect(5, 5, 1, 1);
        QTest::newRow("same x") << QPoint(5, 5) << QPoint(5, 60) << QRect(5, 5, 0, 55);
    }
    void zone() {
        QFETCH(QPoint, appui);
        QFETCH(QPoint, relache);
        QFETCH(QRect, attendu);
        // Corner and size are compared apart so that an empty zone, such as width 0, is still
        // checked for where it lies.
        const QRect z = zoneBetween(appui.x(), appui.y(), relache.x(), relache.y());
        QCOMPARE(z.topLeft(), attendu.topLeft());
        QCOMPARE(z.size(), attendu.size());
    }

    // The outline of the box less its rightmost column and bottom row, every
    // pixel once.
    void band_data() {
        QTest::addColumn<QPoint>("a");
        QTest::addColumn<QPoint>("b");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QRect>("boite");
        QTest::newRow("4 x 3") << QPoint(10, 10) << QPoint(14, 13) << 10 << QRect(10, 10, 4, 3);
        QTest::newRow("reversed") << QPoint(14, 13) << QPoint(10, 10) << 10 << QRect(10, 10, 4, 3);
        QTest::newRow("1 x 1") << QPoint(3, 3) << QPoint(4, 4) << 1 << QRect(3, 3, 1, 1);
        QTest::newRow("1 wide") << QPoint(3, 3) << QPoint(4, 9) << 6 << QRect(3, 3, 1, 6);
        QTest::newRow("2 high") << QPoint(3, 3) << QPoint(9, 5) << 12 << QRect(3, 3, 6, 2);
        // Equal x means no width, so no pixel may be drawn; a null QRect contains nothing.
        QTest::newRow("empty") << QPoint(3, 3) << QPoint(3, 9) << 0 << QRect();
        QTest::newRow("100 x 50") << QPoint(0, 0) << QPoint(100, 50) << 296 << QRect(0, 0, 100, 50);
    }
    void band() {
        QFETCH(QPoint, a);
        QFETCH(QPoint, b);
        QFETCH(int, pixels);
        QFETCH(QRect, boite);
        // One counter per pixel of a 200 × 200 grid; every point in the rows must lie inside it,
        // or the index leaves the vector.
        std::vector<int> compte(200 * 200, 0);
        for (const QRect& r : bandOutline(a, b))
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    ++compte[std::size_t(y * 200 + x)];
        int total = 0;
        for (int y = 0; y < 200; ++y)
            for (int x = 0; x < 200; ++x) {
                const int n = compte[std::size_t(y * 200 + x)];
                // Overlapping rectangles in the outline would draw a pixel twice, so each count
                // must stay at most 1.
                QVERIFY2(n <= 1, "a pixel drawn twice");
                const bool bord =
                    boite.contains(x, y) && (x == boite.left() || x == boite.right() ||
                                             y == boite.top() || y == boite.bottom());
                // A pixel is counted exactly when it lies on the box's edge; every other pixel,
                // inside or out, stays 0.
                QCOMPARE(n == 1, bord);
                total += n;
            }
        QCOMPARE(total, pixels);
    }

    void quitPanel() {
        // The panel's corner is the pointer less the panel's size: 1000 − 121 = 879 and 700 − 27 =
        // 673. Near the top left it goes negative and is not clamped here.
        QCOMPARE(quitPanelPlace(QPoint(1000, 700), QSize(121, 27)), QPoint(879, 673));
        QCOMPARE(quitPanelPlace(QPoint(10, 5), QSize(121, 27)), QPoint(-111, -22));
    }

    void clamp() {
        // The upper bound is the size itself, one past the last pixel, so y 2000 becomes 1080 and
        // x 2500 becomes 1920; negatives become 0.
        QCOMPARE(clampToScreen(QPoint(-40, 2000), QSize(1920, 1080)), QPoint(0, 1080));
        QCOMPARE(clampToScreen(QPoint(2500, 30), QSize(1920, 1080)), QPoint(1920, 30));
    }

    // The screen of a point: the one that holds it, else the nearest (the
    // part of the desktop no monitor shows).
    void screenOfAPoint_data() {
        QTest::addColumn<QVector<QRect>>("ecrans");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("attendu");
        const QVector<QRect> deux{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
        QTest::newRow("first, top left") << deux << QPoint(0, 0) << 0;
        QTest::newRow("first, last pixel") << deux << QPoint(1919, 1079) << 0;
        QTest::newRow("second, first pixel") << deux << QPoint(1920, 0) << 1;
        QTest::newRow("second, last pixel") << deux << QPoint(3199, 1023) << 1;
        // (2500, 1050) is below the second screen's 1024 rows and right of the first, so the
        // nearest screen, the second, is chosen.
        QTest::newRow("below the second: no monitor") << deux << QPoint(2500, 1050) << 1;
        QTest::newRow("left of everything") << deux << QPoint(-50, 500) << 0;
        QTest::newRow("far below right") << deux << QPoint(5000, 5000) << 1;
        const QVector<QRect> empiles{{0, 0, 1080, 1920}, {-1000, 1920, 3000, 500}};
        QTest::newRow("turned screen") << empiles << QPoint(1079, 1919) << 0;
        QTest::newRow("screen below, left of the first") << empiles << QPoint(-1000, 1920) << 1;
        // With no screens the index is −1.
        QTest::newRow("no screen") << QVector<QRect>{} << QPoint(10, 10) << -1;
    }
    void screenOfAPoint() {
        QFETCH(QVector<QRect>, ecrans);
        QFETCH(QPoint, point);
        QFETCH(int, attendu);
        QCOMPARE(ecranDuPoint(ecrans, point), attendu);
    }

    // A drag at any scale gives the very device pixels of the press and of
    // the release. Qt divides a device position by the scale and rounds it to
    // whole logical pixels (on X11); the event's own position is taken then.
    // A compositor gives fractions of a logical pixel, which scale back.
    void zoneInDevicePixels_data() {
        QTest::addColumn<double>("echelle");
        QTest::addColumn<QPoint>("appui");
        QTest::addColumn<QPoint>("relache");
        for (const double e : {1.0, 1.25, 1.5, 1.75, 2.0, 3.0})
            for (const auto& [a, r] : {std::pair{QPoint(101, 51), QPoint(300, 200)},
                                       std::pair{QPoint(333, 777), QPoint(131, 627)},
                                       std::pair{QPoint(1, 1), QPoint(2, 2)},
                                       std::pair{QPoint(1918, 1078), QPoint(1101, 999)}})
                QTest::addRow("scale %g, %d,%d to %d,%d", e, a.x(), a.y(), r.x(), r.y())
                    << e << a << r;
    }
    void zoneInDevicePixels() {
        QFETCH(double, echelle);
        QFETCH(QPoint, appui);
        QFETCH(QPoint, relache);
        const QRect attendu = zoneBetween(appui.x(), appui.y(), relache.x(), relache.y());
        // qtX11 mimics X11: the device position is divided by the scale and rounded to whole
        // logical pixels, losing the exact device pixel.
        const auto qtX11 = [echelle](const QPoint& p) {
            return QPointF(qRound(p.x() / echelle), qRound(p.y() / echelle));
        };
        const auto zone = [](const QPoint& a, const QPoint& r) {
            return zoneBetween(a.x(), a.y(), r.x(), r.y());
        };
        // X11: Qt's rounded position with the event's own.
        QCOMPARE(zone(pixelDuPointeur(qtX11(appui), echelle, appui),
                      pixelDuPointeur(qtX11(relache), echelle, relache)),
                 attendu);
        // Wayland: a fractional logical position, no native one.
        const auto wayland = [echelle](const QPoint& p) { return QPointF(p) / echelle; };
        QCOMPARE(zone(pixelDuPointeur(wayland(appui), echelle, std::nullopt),
                      pixelDuPointeur(wayland(relache), echelle, std::nullopt)),
                 attendu);
    }

    // A native position that does not belong to the event (another event's)
    // is not taken: the logical one is scaled.
    void pointerPositionOfAnotherEvent() {
        // 101 / 2 = 50.5 and 51 / 2 = 25.5 round to the event's (51, 26), so the native (101, 51)
        // is taken as it stands.
        QCOMPARE(pixelDuPointeur(QPointF(51, 26), 2.0, QPoint(101, 51)), QPoint(101, 51));
        // 151 / 2 = 75.5 rounds to 76, not 51, so this native position is refused and (51, 26) × 2
        // gives (102, 52).
        QCOMPARE(pixelDuPointeur(QPointF(51, 26), 2.0, QPoint(151, 77)), QPoint(102, 52));
        QCOMPARE(pixelDuPointeur(QPointF(51, 26), 2.0, std::nullopt), QPoint(102, 52));
        QCOMPARE(pixelDuPointeur(QPointF(201, 134), 1.5, QPoint(301, 201)), QPoint(301, 201));
        // 303 / 1.5 = 202, not 201, so the native position is refused; 201 × 1.5 = 301.5 rounds to
        // 302 and 134 × 1.5 gives 201.
        QCOMPARE(pixelDuPointeur(QPointF(201, 134), 1.5, QPoint(303, 201)), QPoint(302, 201));
    }

    // The main window's scale and place on each screen: the screen's width
    // against 800 and centred as designed, unless the window would not fit
    // the available area; then the largest scale that fits, centred there.
    void windowOnAScreen_data() {
        QTest::addColumn<QRect>("ecran");
        QTest::addColumn<QRect>("disponible");
        QTest::addColumn<int>("m");
        QTest::addColumn<QPoint>("coin");
        // As designed: nothing changes at these sizes.
        QTest::newRow("800 x 600")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << 800 << QPoint(94, 113);
        QTest::newRow("1024 x 768")
            << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 768) << 1024 << QPoint(121, 145);
        QTest::newRow("1920 x 1080, panel at the top")
            << QRect(0, 0, 1920, 1080) << QRect(0, 24, 1920, 1056) << 1920 << QPoint(226, 92);
        QTest::newRow("3840 x 2160")
            << QRect(0, 0, 3840, 2160) << QRect(0, 0, 3840, 2160) << 3840 << QPoint(452, 183);
        QTest::newRow("turned a quarter, 1080 x 1920")
            << QRect(0, 0, 1080, 1920) << QRect(0, 0, 1080, 1920) << 1080 << QPoint(127, 708);
        QTest::newRow("turned a quarter at scale 2, 540 x 960")
            << QRect(0, 0, 540, 960) << QRect(0, 0, 540, 960) << 540 << QPoint(64, 354);
        QTest::newRow("second screen, 1280 x 1024 at 1920, 0")
            << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 1024) << 1280
            << QPoint(2071, 213);
        QTest::newRow("640 x 360 at 1920, 0")
            << QRect(1920, 0, 640, 360) << QRect(1920, 0, 640, 360) << 640 << QPoint(1996, 31);
        // Too high for its width: the largest scale that fits.
        QTest::newRow("2560 x 1080")
            << QRect(0, 0, 2560, 1080) << QRect(0, 0, 2560, 1080) << 2262 << QPoint(414, 0);
        QTest::newRow("3440 x 1440")
            << QRect(0, 0, 3440, 1440) << QRect(0, 0, 3440, 1440) << 3032 << QPoint(559, 0);
        // Fits, but its designed place overlaps a panel at the bottom.
        QTest::newRow("800 x 600, panel at the bottom")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 480) << 800 << QPoint(94, 83);
    }
    void windowOnAScreen() {
        QFETCH(QRect, ecran);
        QFETCH(QRect, disponible);
        QFETCH(int, m);
        QFETCH(QPoint, coin);
        const QSize concue(612, 374);
        // The frame adds 2 columns and 23 rows, and the corner found is the frame's corner, so the
        // check below grows the scaled size by these margins.
        const QMargins cadre(1, 22, 1, 1);
        const PlaceFenetre p = placeFenetre(ecran, disponible, concue, cadre);
        QCOMPARE(p.m, m);
        QCOMPARE(p.coin, coin);
        // Wholly on the available area; one more step of scale would not fit.
        const QSize taille = scaleSize(concue, p.m, 800).grownBy(cadre);
        QVERIFY(disponible.contains(QRect(p.coin, taille)));
        // The one-step-larger check applies only when the scale was cut below the screen's width;
        // otherwise m is the width as designed.
        if (p.m < ecran.width()) {
            const QSize plus = scaleSize(concue, p.m + 1, 800).grownBy(cadre);
            QVERIFY(plus.width() > disponible.width() || plus.height() > disponible.height());
        }
    }

    // The band's colour: the opposite end of each channel, never the pixel's
    // own (mid-grey included).
    void bandColour_data() {
        QTest::addColumn<QRgb>("pixel");
        QTest::addColumn<QRgb>("bande");
        QTest::newRow("black") << qRgb(0, 0, 0) << qRgb(255, 255, 255);
        QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(0, 0, 0);
        QTest::newRow("grey 128") << qRgb(128, 128, 128) << qRgb(0, 0, 0);
        QTest::newRow("grey 127") << qRgb(127, 127, 127) << qRgb(255, 255, 255);
        QTest::newRow("window grey") << qRgb(239, 239, 239) << qRgb(0, 0, 0);
        QTest::newRow("mixed") << qRgb(127, 128, 200) << qRgb(255, 0, 0);
        QTest::newRow("light blue") << qRgb(193, 231, 255) << qRgb(0, 0, 0);
        QTest::newRow("navy") << qRgb(0, 0, 128) << qRgb(255, 255, 0);
    }
    void bandColour() {
        QFETCH(QRgb, pixel);
        QFETCH(QRgb, bande);
        QCOMPARE(couleurDeBande(pixel), bande);
        // Far from the pixel in every channel.
        for (const int decalage : {0, 8, 16}) {
            const int b = int(couleurDeBande(pixel) >> decalage & 255);
            QVERIFY(std::abs(b - int(pixel >> decalage & 255)) >= 128);
        }
    }

    // Leading blanks and a sign are accepted, trailing blanks are not, and the value must fit in
    // an int.
    void strToInt_data() {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<bool>("bon");
        QTest::addColumn<int>("valeur");
        QTest::newRow("10") << "10" << true << 10;
        QTest::newRow("blanks, sign") << "  -25" << true << -25;
        QTest::newRow("plus") << "+7" << true << 7;
        QTest::newRow("largest") << "2147483647" << true << 2147483647;
        // The smallest int is written through a long long literal, because 2147483648 alone does
        // not fit in int before it is negated.
        QTest::newRow("smallest") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("too large") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        QTest::newRow("trailing blank") << "10 " << false << 0;
        QTest::newRow("decimal") << "1.5" << false << 0;
        QTest::newRow("letters") << "dix" << false << 0;
    }
    void strToInt() {
        QFETCH(QString, texte);
        QFETCH(bool, bon);
        QFETCH(int, valeur);
        const auto n = StrToInt(texte);
        QCOMPARE(n.has_value(), bon);
        if (bon)
            QCOMPARE(*n, valeur);
    }
};

// The checks need no QApplication, so the appless main suffices.
QTEST_APPLESS_MAIN(TestGeometrie)
#include "test_geometrie.moc"
