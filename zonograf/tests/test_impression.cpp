// Printing: the page geometry, the settings panel and its OK step, and a
// real page written as PDF and looked at with pdftoppm.
#include "enregistreur.h"

#include "impression.h"
#include "panneauconfig.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

class TestImpression : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    void marges_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("mm");
        QTest::addColumn<int>("pixels");
        QTest::newRow("600 dpi, 10 mm") << 600 << 10 << 236;
        QTest::newRow("0 mm") << 600 << 0 << 0;
        QTest::newRow("negative") << 300 << -10 << -118;
        QTest::newRow("150 mm at 1200 dpi") << 1200 << 150 << 7087;
    }
    void marges() {
        QFETCH(int, dpi);
        QFETCH(int, mm);
        QFETCH(int, pixels);
        QCOMPARE(margePixels(dpi, mm), pixels);
    }

    void rectangle_data() {
        QTest::addColumn<QSize>("ecran");
        QTest::addColumn<QSize>("image");
        QTest::addColumn<double>("agrandissement");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        // Printable width 4800 pixels.
        QTest::newRow("800 x 600, 400 x 300")
            << QSize(800, 600) << QSize(400, 300) << 1.0 << 2400 << 1800;
        QTest::newRow("1280 x 1024, square")
            << QSize(1280, 1024) << QSize(640, 640) << 1.0 << 2400 << 2250;
        QTest::newRow("enlargement 0") << QSize(800, 600) << QSize(400, 300) << 0.0 << 0 << 0;
        QTest::newRow("enlargement 200")
            << QSize(800, 600) << QSize(400, 300) << 2.0 << 4800 << 3600;
        QTest::newRow("negative") << QSize(800, 600) << QSize(400, 300) << -1.0 << -2400 << -1800;
        QTest::newRow("huge") << QSize(800, 600) << QSize(400, 300) << 1000.0 << 2400000 << 1800000;
        QTest::newRow("truncated") << QSize(1920, 1080) << QSize(7, 3) << 1.0 << 17 << 10;
    }
    void rectangle() {
        QFETCH(QSize, ecran);
        QFETCH(QSize, image);
        QFETCH(double, agrandissement);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        const RectangleImpression r =
            rectangleImpression(600, 300, 4800, 10, 20, agrandissement, image, ecran);
        QCOMPARE(r.left, 236);
        QCOMPARE(r.top, 236);
        QCOMPARE(r.width, largeur);
        QCOMPARE(r.height, hauteur);
    }

    // The OK step: the texts typed, then the settings, the texts shown, the
    // beep and whether the panel closed.
    void ok_data() {
        QTest::addColumn<QStringList>("textes");
        QTest::addColumn<QStringList>("apres");
        QTest::addColumn<int>("gauche");
        QTest::addColumn<int>("haute");
        QTest::addColumn<double>("agrandissement");
        QTest::addColumn<bool>("ferme");
        QTest::addColumn<QString>("erreur");
        QTest::addColumn<int>("focus"); // 1..3: that edit, 0: "Imprimer"
        const QStringList depart{"10", "10", "100"};
        QTest::newRow("limits pass")
            << QStringList{"150", "250", "100"} << QStringList{"150", "250", "100"} << 150 << 250
            << 1.0 << true << "" << 0;
        QTest::newRow("151") << QStringList{"151", "12", "200"} << QStringList{"150", "12", "200"}
                             << 151 << 0 << 0.0 << false << "" << 1;
        QTest::newRow("251") << QStringList{"20", "251", "200"} << QStringList{"20", "250", "200"}
                             << 20 << 251 << 0.0 << false << "" << 2;
        QTest::newRow("zero and negative")
            << QStringList{"0", " -5", "-100"} << QStringList{"0", " -5", "-100"} << 0 << -5 << -1.0
            << true << "" << 0;
        QTest::newRow("enlargement 0")
            << QStringList{"10", "10", "0"} << QStringList{"10", "10", "0"} << 10 << 10 << 0.0
            << true << "" << 0;
        QTest::newRow("not a number")
            << QStringList{"10", "1,5", "100"} << QStringList{"10", "1,5", "100"} << 10 << 0 << 0.0
            << false << "'1,5' n'est pas une valeur entière correcte." << -1;
    }
    void ok() {
        QFETCH(QStringList, textes);
        QFETCH(QStringList, apres);
        QFETCH(int, gauche);
        QFETCH(int, haute);
        QFETCH(double, agrandissement);
        QFETCH(bool, ferme);
        QFETCH(QString, erreur);
        QFETCH(int, focus);
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        TPanneauConfig* p = b.f1->Pconfig;
        b.f1->BBconfig->click();
        QVERIFY(p->isVisible());
        QVERIFY(!b.f1->BBCapture->isEnabled());
        QVERIFY(!b.f1->BBquitter->isEnabled());
        QVERIFY(b.f1->BBexit->isEnabled());
        QLineEdit* edits[] = {p->Edit1, p->Edit2, p->Edit3};
        for (int i = 0; i < 3; ++i)
            edits[i]->setText(textes[i]);
        p->BBok->click();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(edits[i]->text(), apres[i]);
        QCOMPARE(b.programme->reglages.margegauche, gauche);
        QCOMPARE(b.programme->reglages.margehaute, haute);
        QCOMPARE(b.programme->reglages.agrandissement, agrandissement);
        QCOMPARE(p->isVisible(), !ferme);
        QCOMPARE(b.f1->BBimpr->isEnabled(), ferme);
        QCOMPARE(b.interactions.bips, focus > 0 ? 1 : 0);
        if (focus > 0) {
            QCOMPARE(b.f1->focusWidget(), edits[focus - 1]);
            QCOMPARE(edits[focus - 1]->selectedText(), apres[focus - 1]);
        } else if (focus == 0) {
            QCOMPARE(b.f1->focusWidget(), b.f1->BBimpr);
        }
        QCOMPARE(b.interactions.messages.isEmpty(), erreur.isEmpty());
        if (!erreur.isEmpty())
            QCOMPARE(b.interactions.messages.first().texte, erreur);
    }

    // No printer: "Configurer" shows the panel and says so; OK cannot close it.
    void noPrinter() {
        Banc b;
        b.f1->BBconfig->click();
        QVERIFY(b.f1->Pconfig->isVisible());
        QCOMPARE(b.interactions.messages.size(), 1);
        QCOMPARE(b.interactions.messages.first().texte,
                 QStringLiteral("Aucune imprimante par défaut sélectionnée."));
        b.f1->Pconfig->BBok->click();
        QVERIFY(b.f1->Pconfig->isVisible());
        QVERIFY(!b.f1->BBCapture->isEnabled());
        QVERIFY(b.f1->BBexit->isEnabled());
    }

    void printerSetUp() {
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        b.f1->BBconfig->click();
        b.f1->Pconfig->BBimprimante->click();
        QCOMPARE(b.interactions.reglages, 1);
        QCOMPARE(b.f1->focusWidget(), b.f1->Pconfig->BBok);
    }

    // The printer's set-up dialog (Qt's print dialog) says what it does: it
    // sets the printer up and prints nothing.
    void printerSetUpDialog() {
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        QString titre, bouton;
        QTimer::singleShot(0, [&] {
            QWidget* dialogue = QApplication::activeModalWidget();
            if (!dialogue)
                return;
            titre = dialogue->windowTitle();
            if (auto* boutons = dialogue->findChild<QDialogButtonBox*>())
                bouton = boutons->button(QDialogButtonBox::Ok)->text();
            dialogue->close();
        });
        Interactions reelles;
        reelles.reglageImprimante(nullptr, imprimante);
        QCOMPARE(titre, QStringLiteral("Configuration de l'impression"));
        QCOMPARE(bouton, QStringLiteral("OK"));
    }

    // Nothing to print: no job, the focus on "Fermer".
    void nothingToPrint_data() {
        QTest::addColumn<bool>("zone");
        QTest::newRow("no zone taken") << false;
        QTest::newRow("text on the clipboard") << true;
    }
    void nothingToPrint() {
        QFETCH(bool, zone);
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        if (zone) {
            QVERIFY(b.armer());
            b.glisser({10, 10}, {50, 50});
            QVERIFY(b.relacher({50, 50}));
            QGuiApplication::clipboard()->setText(QStringLiteral("texte"));
        }
        b.f1->BBimpr->click();
        QCOMPARE(b.interactions.travaux, 0);
        QVERIFY(!QFile::exists(b.interactions.pdf));
        QCOMPARE(b.f1->focusWidget(), b.f1->BBquitter);
    }

    // A real page: the zone lands at the margins, at the size of the formula.
    void printedPage() {
        const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
        if (pdftoppm.isEmpty())
            QSKIP("pdftoppm missing (poppler-utils)");
        QTemporaryDir dossier;
        Banc b;
        b.capteur->image.fill(Qt::black);
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        b.interactions.resolution = 300;
        QVERIFY(b.armer());
        b.glisser({0, 0}, {400, 200});
        QVERIFY(b.relacher({400, 200}));
        b.f1->Pconfig->Edit1->setText(QStringLiteral("20"));
        b.f1->Pconfig->Edit2->setText(QStringLiteral("30"));
        b.f1->BBimpr->click();
        QCOMPARE(b.interactions.travaux, 1);
        QVERIFY(QFile::exists(b.interactions.pdf));
        // At 72 dots per inch a pixel of the picture is a point of the page.
        QProcess p;
        p.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                           QStringLiteral("-singlefile"), b.interactions.pdf,
                           dossier.filePath(QStringLiteral("page"))});
        QVERIFY(p.waitForFinished(30000));
        const QImage page(dossier.filePath(QStringLiteral("page.png")));
        QVERIFY(!page.isNull());
        QRect noir;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                if (qGray(page.pixel(x, y)) < 64)
                    noir |= QRect(x, y, 1, 1);
        QPrinter imprimante(QPrinter::HighResolution);
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        const QRectF zone = imprimante.pageLayout().paintRect(QPageLayout::Point);
        const double largeurPoints = zone.width();
        // Margins of 20 and 30 mm from the printable area's corner; 400 of the
        // 800 pixels of the screen's width span half the printable width,
        // 200 of its 800 pixels of height 200/800 × 3/4 of that width.
        const QRectF attendu(zone.left() + 20 / 25.4 * 72, zone.top() + 30 / 25.4 * 72,
                             largeurPoints / 2, largeurPoints * 0.75 / 4);
        QVERIFY2(std::abs(noir.left() - attendu.left()) <= 2,
                 qPrintable(QString::number(noir.left())));
        QVERIFY2(std::abs(noir.top() - attendu.top()) <= 2,
                 qPrintable(QString::number(noir.top())));
        QVERIFY2(std::abs(noir.width() - attendu.width()) <= 2,
                 qPrintable(QString::number(noir.width())));
        QVERIFY2(std::abs(noir.height() - attendu.height()) <= 2,
                 qPrintable(QString::number(noir.height())));
    }

    // A huge enlargement prints without a crash.
    void hugeEnlargement() {
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        QVERIFY(b.armer());
        b.glisser({0, 0}, {100, 100});
        QVERIFY(b.relacher({100, 100}));
        b.f1->Pconfig->Edit3->setText(QStringLiteral("100000"));
        b.f1->BBimpr->click();
        QCOMPARE(b.interactions.travaux, 1);
        QVERIFY(QFile::exists(b.interactions.pdf));
        QCOMPARE(b.programme->reglages.agrandissement, 1000.0);
    }

    // The printer removed after "Configurer": the error box, no job.
    void printerRemoved() {
        QTemporaryDir dossier;
        Banc b;
        b.interactions.pdf = dossier.filePath(QStringLiteral("p.pdf"));
        b.f1->BBconfig->click();
        b.f1->Pconfig->BBok->click();
        b.interactions.disponible = false;
        b.interactions.pdf.clear();
        b.f1->BBimpr->click();
        QCOMPARE(b.interactions.travaux, 0);
        QCOMPARE(b.interactions.messages.last().texte,
                 QStringLiteral("Aucune imprimante par défaut sélectionnée."));
    }
};

QTEST_MAIN(TestImpression)
#include "test_impression.moc"
