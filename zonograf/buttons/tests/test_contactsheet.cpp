// Writes a picture of every kind of button in every state, on two face
// colours, into the build folder, for a person to look at.
#include "bitbtnwithcolor.h"
#include "kindglyphs.h"

#include <QDir>
#include <QPainter>
#include <QTest>

using namespace buttons;

namespace {

// Sizes in pixels; each button is drawn 8 right and 4 down inside its cell, under the two header
// lines of 16 pixels.
const int CellW = 92, CellH = 34, LabelW = 96, HeaderH = 36;

struct Column {
    const char* label;
    QColor face;
    bool pressed, active, enabled;
};

// The first four columns leave the face invalid so the buttons keep their own colour; the last
// four use the light blue face.
const Column Columns[] = {
    {"normal", QColor(), false, false, true},
    {"pressed", QColor(), true, false, true},
    {"focused", QColor(), false, true, true},
    {"disabled", QColor(), false, false, false},
    {"normal", QColor(180, 218, 255), false, false, true},
    {"pressed", QColor(180, 218, 255), true, false, true},
    {"focused", QColor(180, 218, 255), false, true, true},
    {"disabled", QColor(180, 218, 255), false, false, false},
};

// One button as the capture program or a dialog would have it.
void Setup(TBitBtnWithColor& b, int row, const Column& c) {
    // Row 0 is a captioned button, row 1 a one-letter caption, and each row r from 2 shows kind r
    // - 1.
    if (row == 0)
        b.SetCaption(QStringLiteral("Capture"));
    else if (row == 1)
        b.SetCaption(QStringLiteral("X"));
    else
        b.SetKind(TBitBtnWithColorKind(row - 1));
    if (c.face.isValid())
        b.SetColor(row == 1 ? QColor(Qt::red) : c.face);
    b.SetButtonStyle(c.active);
    b.setEnabled(c.enabled);
}

QString RowLabel(int row) {
    if (row == 0)
        return QStringLiteral("custom");
    if (row == 1)
        return QStringLiteral("custom red");
    return KindGlyphName(TBitBtnWithColorKind(row - 1));
}

} // namespace

class TestContactSheet : public QObject {
    Q_OBJECT
private slots:
    void writeSheet() {
        // Two custom rows, then one row for each kind from bkOK to bkAll.
        const int rows = 2 + (bkAll - bkOK + 1);
        const int columns = int(std::size(Columns));
        QImage sheet(LabelW + columns * CellW, HeaderH + rows * CellH, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        QPainter p(&sheet);
        p.setPen(Qt::black);
        for (int c = 0; c < columns; ++c) {
            p.drawText(QRect(LabelW + c * CellW, 2, CellW, 16), Qt::AlignCenter,
                       QString::fromLatin1(Columns[c].label));
            p.drawText(QRect(LabelW + c * CellW, 18, CellW, 16), Qt::AlignCenter,
                       Columns[c].face.isValid() ? QStringLiteral("$FFDAB4")
                                                 : QStringLiteral("face"));
        }
        for (int r = 0; r < rows; ++r) {
            p.setPen(Qt::black);
            p.drawText(QRect(4, HeaderH + r * CellH, LabelW - 8, CellH),
                       Qt::AlignVCenter | Qt::AlignLeft, RowLabel(r));
            for (int c = 0; c < columns; ++c) {
                // A new button per cell keeps one cell's caption, kind, colour or state from
                // carrying into the next.
                TBitBtnWithColor b;
                Setup(b, r, Columns[c]);
                // Saving the painter undoes the translation, so every cell is placed from the
                // sheet's origin.
                p.save();
                p.translate(LabelW + c * CellW + 8, HeaderH + r * CellH + 4);
                b.PaintButton(p, Columns[c].pressed, Columns[c].active);
                p.restore();
            }
        }
        p.end();
        // BUTTONS_SHEET_DIR comes from the build and names the folder the sheet is written to.
        const QString file = QDir(QStringLiteral(BUTTONS_SHEET_DIR))
                                 .filePath(QStringLiteral("buttons_contact_sheet.png"));
        QVERIFY(sheet.save(file));
        // Reading the file back checks it holds an image of the sheet's size.
        QImage back(file);
        QCOMPARE(back.size(), sheet.size());
        qInfo("contact sheet: %s", qPrintable(file));
    }
};

QTEST_MAIN(TestContactSheet)
#include "test_contactsheet.moc"
