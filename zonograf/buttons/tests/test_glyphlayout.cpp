// Placement of glyph and caption: the arithmetic alone.
#include "glyphlayout.h"

#include <QTest>

using namespace buttons;

// QTest data columns need these types registered as metatypes.
Q_DECLARE_METATYPE(buttons::TButtonLayout)
Q_DECLARE_METATYPE(buttons::TRect)

class TestGlyphLayout : public QObject {
    Q_OBJECT
private slots:
    void placement_data() {
        QTest::addColumn<TRect>("client");
        QTest::addColumn<QSize>("glyph");
        QTest::addColumn<QSize>("text");
        QTest::addColumn<TButtonLayout>("layout");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("spacing");
        QTest::addColumn<QPoint>("glyphPos");
        QTest::addColumn<TRect>("bounds");

        // A 75 x 25 button at rest: the face's content rectangle.
        const TRect face{3, 3, 72, 22};
        const QSize g16(16, 16), t40(40, 13), none(0, 0);
        // Content is 69 x 19; glyph, spacing and caption take 16 + 4 + 40 = 60, the 9 spare pixels
        // put the glyph at 3 + 5 = 8 and the text at 8 + 16 + 4 = 28; vertically the glyph sits at
        // 5 and the 13-high text at 6.
        QTest::newRow("worked example")
            << face << g16 << t40 << blGlyphLeft << -1 << 4 << QPoint(8, 5) << TRect{28, 6, 68, 19};
        // With spacing -1 the 69 - 56 = 13 spare pixels are split into three gaps of 4, putting
        // the glyph at 7 and the text at 7 + 16 + 4 = 27.
        QTest::newRow("three equal gaps") << face << g16 << t40 << blGlyphLeft << -1 << -1
                                          << QPoint(7, 5) << TRect{27, 6, 67, 19};
        QTest::newRow("no glyph") << face << none << t40 << blGlyphLeft << -1 << 4 << QPoint(18, 13)
                                  << TRect{18, 6, 58, 19};
        // Without a caption the glyph alone is centred at 30 and the text gets a zero-sized
        // rectangle just after it, at 46.
        QTest::newRow("no caption") << face << g16 << none << blGlyphLeft << -1 << 4
                                    << QPoint(30, 5) << TRect{46, 13, 46, 13};
        QTest::newRow("margin given, spacing -1")
            << face << g16 << t40 << blGlyphLeft << 2 << -1 << QPoint(5, 5) << TRect{26, 6, 66, 19};
        QTest::newRow("both given")
            << face << g16 << t40 << blGlyphLeft << 0 << 0 << QPoint(3, 5) << TRect{19, 6, 59, 19};
        // The glyph keeps a 5-pixel gap from the right edge, and the caption starts at 3 + 4 = 7.
        QTest::newRow("glyph right") << face << g16 << t40 << blGlyphRight << -1 << 4
                                     << QPoint(72 - 5 - 16, 5) << TRect{7, 6, 47, 19};
        // Top and bottom: a 75 x 60 face, content (3, 3, 72, 57), cy = 54.
        const TRect tall{3, 3, 72, 57};
        QTest::newRow("glyph top") << tall << g16 << t40 << blGlyphTop << -1 << 4
                                   << QPoint(3 + 27, 3 + 11) << TRect{18, 34, 58, 47};
        QTest::newRow("glyph bottom") << tall << g16 << t40 << blGlyphBottom << -1 << 4
                                      << QPoint(30, 3 + 54 - 11 - 16) << TRect{18, 13, 58, 26};
        QTest::newRow("top, three gaps")
            << tall << g16 << t40 << blGlyphTop << -1 << -1 << QPoint(30, 3 + 8)
            << TRect{18, 3 + 8 + 16 + 8, 58, 3 + 8 + 16 + 8 + 13};
        // Content larger than the face: negative gaps, truncated toward zero.
        QTest::newRow("caption wider than face")
            << face << none << QSize(80, 13) << blGlyphLeft << -1 << 4 << QPoint(-2, 13)
            << TRect{3 - 5, 6, 3 - 5 + 80, 19};
        // 16 + 60 = 76 in 69 gives gaps of -2 each, so glyph and caption overlap.
        QTest::newRow("wide, three gaps")
            << face << g16 << QSize(60, 13) << blGlyphLeft << -1 << -1 << QPoint(3 - 2, 5)
            << TRect{3 - 2 + 16 - 2, 6, 3 - 4 + 16 + 60, 19};
        // A 13-high glyph in a 10-high client starts at y = -1.
        QTest::newRow("tall glyph") << TRect{0, 0, 10, 10} << QSize(8, 13) << none << blGlyphLeft
                                    << -1 << 4 << QPoint(1, -1) << TRect{9, 5, 9, 5};
    }
    void placement() {
        QFETCH(TRect, client);
        QFETCH(QSize, glyph);
        QFETCH(QSize, text);
        QFETCH(TButtonLayout, layout);
        QFETCH(int, margin);
        QFETCH(int, spacing);
        QFETCH(QPoint, glyphPos);
        QFETCH(TRect, bounds);
        const TGlyphPlacement p =
            LayoutGlyphAndCaption(client, glyph, text, layout, margin, spacing);
        QCOMPARE(p.GlyphPos, glyphPos);
        QCOMPARE(p.TextBounds.ToQRect(), bounds.ToQRect());
    }
};

QTEST_APPLESS_MAIN(TestGlyphLayout)
#include "test_glyphlayout.moc"
