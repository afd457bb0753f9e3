// The image commands: "Inverser", "Enregistrer" with its names, filters and
// formats, its dialog in French, the files it writes, and the mouse wheel.
#include "enregistreur.h"

#include "imagefichiers.h"
#include "lecturedialogue.h"
#include "sansprivileges.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QProcess>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QWheelEvent>

#include <csignal>
#include <cstdio>
#include <jerror.h>
#include <jpeglib.h>
#include <sys/resource.h>

namespace {

// A main window showing a zone of 120 × 90 taken from (10, 20).
struct BancZone : Banc {
    QImage zone = ecranTest().copy(10, 20, 120, 90);
    BancZone() {
        if (!armer())
            qFatal("no overlay");
        glisser({10, 20}, {130, 110});
        if (!relacher({130, 110}))
            qFatal("no main window");
    }
    // "Enregistrer" with the dialog answering `nom` with the filter entry.
    void enregistrer(const QString& nom, int filtre) {
        interactions.choix.enqueue(DialogueEnregistrement{nom, filtre});
        f1->BBenregistrer->click();
    }
};

QByteArray lire(const QString& nom) {
    QFile f(nom);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool ecrire(const QString& nom, const QByteArray& octets) {
    QFile f(nom);
    return f.open(QIODevice::WriteOnly) && f.write(octets) == octets.size();
}

// Mean difference of the channels, 0 to 255.
double ecartMoyen(const QImage& a, const QImage& b) {
    double somme = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            somme += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
                     std::abs(qBlue(p) - qBlue(q));
        }
    return somme / (3.0 * a.width() * a.height());
}

} // namespace

class TestImages : public QObject {
    Q_OBJECT
private slots:
    void init() { QGuiApplication::clipboard()->clear(); }

    // Twice gives the image back; the clipboard keeps the zone as taken.
    void inversion() {
        BancZone b;
        b.f1->BBinverse->click();
        QImage inverse = b.zone;
        inverse.invertPixels();
        QCOMPARE(b.f1->Image1->Picture(), inverse);
        QCOMPARE(Banc::pressePapiers(), b.zone);
        b.f1->BBinverse->click();
        QCOMPARE(b.f1->Image1->Picture(), b.zone);
    }

    // After another program put text on the clipboard, the commands do nothing.
    void clipboardWithText() {
        BancZone b;
        QGuiApplication::clipboard()->setText(QStringLiteral("texte"));
        b.f1->BBinverse->click();
        QCOMPARE(b.f1->Image1->Picture(), b.zone);
        b.interactions.choix.enqueue(DialogueEnregistrement{QStringLiteral("/tmp/x"), 1});
        b.f1->BBenregistrer->click();
        QCOMPARE(b.interactions.proposes.size(), 0);
    }

    // The name typed, the filter entry, an existing file and the answer.
    void noms_data() {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<int>("filtre");
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("reponse");   // to the replace question
        QTest::addColumn<QString>("ecrit"); // file written, empty: none
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("propose"); // next time
        const int oui = QMessageBox::Yes, non = QMessageBox::No;
        QTest::newRow("zone, JPEG") << "zone" << 1 << false << 0 << "zone.jpg"
                                    << "jpg"
                                    << "zone";
        QTest::newRow("zone, BMP") << "zone" << 2 << false << 0 << "zone.bmp"
                                   << "bmp"
                                   << "zone";
        QTest::newRow("zone.bmp, JPEG entry") << "zone.bmp" << 1 << false << 0 << "zone.bmp"
                                              << "bmp"
                                              << "zone";
        QTest::newRow("zone.JPG refused") << "zone.JPG" << 1 << false << 0 << ""
                                          << ""
                                          << "";
        QTest::newRow("zone.jpeg refused") << "zone.jpeg" << 1 << false << 0 << ""
                                           << ""
                                           << "";
        QTest::newRow("a.b.jpg") << "a.b.jpg" << 2 << false << 0 << "a.b.jpg"
                                 << "jpg"
                                 << "a.b";
        QTest::newRow("a.b refused") << "a.b" << 1 << false << 0 << ""
                                     << ""
                                     << "";
        QTest::newRow("replaced") << "zone.jpg" << 1 << true << oui << "zone.jpg"
                                  << "jpg"
                                  << "zone";
        QTest::newRow("kept on Non") << "zone.jpg" << 1 << true << non << ""
                                     << ""
                                     << "";
        QTest::newRow("box closed: replaced")
            << "zone.bmp" << 2 << true << int(QMessageBox::Cancel) << "zone.bmp"
            << "bmp"
            << "zone";
        QTest::newRow("spaces and accents")
            << "zône d'écran" << 1 << false << 0 << "zône d'écran.jpg"
            << "jpg"
            << "zône d'écran";
        QTest::newRow("leading dot") << ".cachee.bmp" << 1 << false << 0 << ".cachee.bmp"
                                     << "bmp"
                                     << ".cachee";
    }
    void noms() {
        QFETCH(QString, tape);
        QFETCH(int, filtre);
        QFETCH(bool, existe);
        QFETCH(int, reponse);
        QFETCH(QString, ecrit);
        QFETCH(QString, format);
        QFETCH(QString, propose);
        QTemporaryDir dossier;
        const QString chemin = dossier.filePath(tape);
        const QString fichier = ecrit.isEmpty() ? QString() : dossier.filePath(ecrit);
        const QByteArray ancien("ancien contenu");
        if (existe)
            QVERIFY(ecrire(chemin, ancien));
        BancZone b;
        if (reponse)
            b.interactions.reponses.enqueue(QMessageBox::StandardButton(reponse));
        b.enregistrer(chemin, filtre);
        if (existe) {
            QCOMPARE(b.interactions.messages.first().titre, QStringLiteral("Confirmation"));
            QCOMPARE(b.interactions.messages.first().texte,
                     chemin + QStringLiteral(" existe déjà.\nVoulez-vous le remplacer ?"));
        }
        if (fichier.isEmpty()) {
            QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden).size(),
                     existe ? 1 : 0);
            if (existe)
                QCOMPARE(lire(chemin), ancien);
            else
                QCOMPARE(b.interactions.messages.last().texte,
                         QStringLiteral("Pas de point dans le nom, SVP,\n"
                                        "ni d'extension autre que jpg ou bmp"));
        } else {
            const QImage relue(fichier, format.toLatin1());
            QCOMPARE(relue.size(), b.zone.size());
            if (format == "bmp")
                QCOMPARE(relue.convertToFormat(QImage::Format_RGB32), b.zone);
            else
                QVERIFY(ecartMoyen(relue, b.zone) < 12);
            QCOMPARE(b.f1->focusWidget(), b.f1->BBquitter);
        }
        // The next "Enregistrer" asks again, proposing the name without extension.
        b.f1->BBenregistrer->click();
        QCOMPARE(b.interactions.proposes.size(), 2);
        QCOMPARE(b.interactions.proposes.last().nom,
                 propose.isEmpty() ? QString() : dossier.filePath(propose));
        QCOMPARE(b.interactions.proposes.last().filtre, filtre);
        QVERIFY(b.f1->nomfichier.isEmpty());
    }

    // A save after one "Inverser" writes the inverted image.
    void savesTheInvertedImage() {
        QTemporaryDir dossier;
        BancZone b;
        b.f1->BBinverse->click();
        b.enregistrer(dossier.filePath(QStringLiteral("inv")), 2);
        QImage inverse = b.zone;
        inverse.invertPixels();
        QCOMPARE(QImage(dossier.filePath(QStringLiteral("inv.bmp")))
                     .convertToFormat(QImage::Format_RGB32),
                 inverse);
    }

    // A write that fails leaves the former file whole and says so.
    void failedWrites_data() {
        QTest::addColumn<QString>("cas");
        QTest::newRow("read-only folder") << "lecture seule";
        QTest::newRow("a folder as name") << "dossier";
        QTest::newRow("folder gone") << "disparu";
        QTest::newRow("file system full") << "plein";
        QTest::newRow("name too long") << "long";
    }
    void failedWrites() {
        QFETCH(QString, cas);
        if (cas == "lecture seule") // the superuser writes into read-only folders
            SANS_PRIVILEGES();
        QTemporaryDir dossier;
        QString nom = dossier.filePath(QStringLiteral("zone.jpg"));
        rlimit avant{};
        bool limitee = false;
        if (cas == "lecture seule") {
            QVERIFY(ecrire(nom, "ancien"));
            QFile::setPermissions(dossier.path(), QFile::ReadOwner | QFile::ExeOwner);
            if (QFileInfo(dossier.path()).isWritable() &&
                QFile(nom + ".essai").open(QIODevice::WriteOnly))
                QSKIP("running as a user who writes into read-only folders");
        } else if (cas == "plein") {
            // Writing beyond 1 KB fails as on a full file system (the BMP
            // of the zone takes 32 KB).
            nom = dossier.filePath(QStringLiteral("zone.bmp"));
            QVERIFY(ecrire(nom, "ancien"));
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limite{1024, RLIM_INFINITY};
            QVERIFY(getrlimit(RLIMIT_FSIZE, &avant) == 0);
            limite.rlim_max = avant.rlim_max;
            QVERIFY(setrlimit(RLIMIT_FSIZE, &limite) == 0);
            limitee = true;
        } else if (cas == "long") {
            nom = dossier.filePath(QString(300, QLatin1Char('z')) + QStringLiteral(".jpg"));
        } else if (cas == "dossier") {
            QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("zone.jpg")));
        } else {
            nom = dossier.filePath(QStringLiteral("parti/zone.jpg"));
        }
        BancZone b;
        b.interactions.reponses.enqueue(QMessageBox::Yes);
        b.enregistrer(nom, 1);
        if (limitee)
            setrlimit(RLIMIT_FSIZE, &avant);
        QFile::setPermissions(dossier.path(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(b.interactions.messages.last().icone, QMessageBox::Critical);
        QCOMPARE(b.interactions.messages.last().texte,
                 QStringLiteral("Impossible de créer le fichier %1.").arg(nom));
        if (cas == "lecture seule" || cas == "plein")
            QCOMPARE(lire(nom), QByteArray("ancien"));
        QVERIFY(b.f1->nomfichier.isEmpty());
    }

    // The JPEG is the one libjpeg's own cjpeg makes of the same pixels.
    void jpegAsCjpegMakesIt() {
        const QString cjpeg = QStandardPaths::findExecutable(QStringLiteral("cjpeg"));
        if (cjpeg.isEmpty())
            QSKIP("cjpeg missing (libjpeg-turbo-progs)");
        QTemporaryDir dossier;
        const QImage image = ecranTest(QSize(333, 211));
        const QString ppm = dossier.filePath(QStringLiteral("zone.ppm"));
        QVERIFY(image.save(ppm, "PPM"));
        QProcess p;
        p.start(cjpeg, {QStringLiteral("-quality"), QStringLiteral("75"), ppm});
        QVERIFY(p.waitForFinished());
        QString erreur;
        QCOMPARE(encoderJpeg(image, erreur), p.readAllStandardOutput());
    }

    // The BMP is read by another reader than Qt.
    void bmpReadByIdentify() {
        const QString identify = QStandardPaths::findExecutable(QStringLiteral("identify"));
        if (identify.isEmpty())
            QSKIP("identify missing (imagemagick)");
        QTemporaryDir dossier;
        const QString nom = dossier.filePath(QStringLiteral("zone.bmp"));
        QString erreur;
        QVERIFY(ecrireFichier(nom, encoderBmp(ecranTest(QSize(33, 7))), erreur));
        QProcess p;
        p.start(identify,
                {QStringLiteral("-format"), QStringLiteral("%m %w %h %[pixel:p{5,3}]"), nom});
        QVERIFY(p.waitForFinished());
        const QRgb c = ecranTest(QSize(33, 7)).pixel(5, 3);
        QCOMPARE(
            QString::fromLatin1(p.readAllStandardOutput()).trimmed(),
            QStringLiteral("BMP3 33 7 srgb(%1,%2,%3)").arg(qRed(c)).arg(qGreen(c)).arg(qBlue(c)));
    }

    // libjpeg's refusal comes back as its message number, without a crash.
    void jpegError() {
        QImage large(70000, 1, QImage::Format_RGB32);
        large.fill(Qt::white);
        QString erreur;
        QVERIFY(encoderJpeg(large, erreur).isEmpty());
        QCOMPARE(erreur, QStringLiteral("Erreur JPEG #%1").arg(int(JERR_IMAGE_TOO_BIG)));
    }

    // The smallest zone in both formats.
    void onePixel() {
        QImage point(1, 1, QImage::Format_RGB32);
        point.fill(qRgb(10, 200, 30));
        QString erreur;
        const QByteArray jpeg = encoderJpeg(point, erreur);
        QVERIFY(erreur.isEmpty());
        QCOMPARE(QImage::fromData(jpeg, "JPG").size(), QSize(1, 1));
        const QByteArray bmp = encoderBmp(point);
        QCOMPARE(bmp.size(), 54 + 4);
        QCOMPARE(QImage::fromData(bmp, "BMP").pixel(0, 0), qRgb(10, 200, 30));
    }

    void bmpLayout() {
        const QByteArray b = encoderBmp(ecranTest(QSize(3, 2)));
        QCOMPARE(b.size(), 54 + 2 * 12); // rows of 9 bytes padded to 12
        QCOMPARE(b.left(2), QByteArray("BM"));
        // Bottom-up: the first row stored is the image's last one, blue first.
        const QRgb c = ecranTest(QSize(3, 2)).pixel(0, 1);
        QCOMPARE(quint8(b.at(54)), quint8(qBlue(c)));
        QCOMPARE(quint8(b.at(56)), quint8(qRed(c)));
    }

    // The save dialog in French whatever the system's locale (Qt writes sizes
    // and dates in the system's): sizes, dates and kinds of file as a French
    // desktop writes them, each column as wide as what it shows.
    void saveDialogInFrench() {
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QTemporaryDir dossier;
        QVERIFY(QDir(dossier.path()).mkdir(QStringLiteral("sous-dossier")));
        QVERIFY(ecrire(dossier.filePath(QStringLiteral("zone.jpg")), QByteArray(17664, 'x')));
        const QDateTime date =
            QFileInfo(dossier.filePath(QStringLiteral("zone.jpg"))).lastModified();
        LectureDialogue lecture;
        lireLeProchainDialogue(this, lecture);
        Interactions vraies;
        DialogueEnregistrement dialogue{dossier.filePath(QStringLiteral("zone.jpg")), 1};
        QVERIFY(!vraies.enregistrerSous(nullptr, dialogue));
        QCOMPARE(lecture.lignes.value(QStringLiteral("zone.jpg")),
                 QStringList({QStringLiteral("17,3 ko"), QStringLiteral("Fichier jpg"),
                              date.toString(QStringLiteral("dd/MM/yyyy HH:mm"))}));
        QCOMPARE(lecture.lignes.value(QStringLiteral("sous-dossier")).value(1),
                 QStringLiteral("Dossier"));
        QVERIFY(lecture.textesLarges && lecture.entetesLarges);
    }

    // A tall image scrolls 25 pixels a notch, clamped at both ends; small
    // touchpad turns add up to notches.
    void wheel() {
        Banc b;
        b.f1->messageicone(WM_LBUTTONDOWN);
        b.f1->nouvelleImage(ecranTest(QSize(300, 2000)));
        QScrollBar* v = b.f1->ScrollBox1->verticalScrollBar();
        QCOMPARE(v->value(), 0);
        b.f1->roue(-120);
        QCOMPARE(v->value(), 25);
        b.f1->roue(-240);
        QCOMPARE(v->value(), 75);
        b.f1->roue(-60);
        QCOMPARE(v->value(), 75);
        b.f1->roue(-60);
        QCOMPARE(v->value(), 100);
        b.f1->roue(120 * 4);
        QCOMPARE(v->value(), 0);
        b.f1->roue(-120 * 1000);
        QCOMPARE(v->value(), v->maximum());
        // A real wheel event over the image goes the same way.
        QWheelEvent haut(QPointF(10, 10),
                         b.f1->ScrollBox1->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                         QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(b.f1->ScrollBox1->viewport(), &haut);
        QCOMPARE(v->value(), v->maximum() - 25);
    }
};

QTEST_MAIN(TestImages)
#include "test_images.moc"
