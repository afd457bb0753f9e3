// Writes Zonograf's icon for the desktop's icon theme: its 32-pixel picture
// at the usual sizes, under DIR/hicolor. Whole multiples keep its pixels
// sharp; other sizes are smoothed.
//   icones_zonograf DIR NAME
#include "dessins.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: icones_zonograf DIR NAME\n", stderr);
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString nom = QString::fromLocal8Bit(argv[2]);
    const QImage icone = iconeZonograf();
    for (const int cote : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString chemin = QStringLiteral("%1/hicolor/%2x%2/apps").arg(dossier).arg(cote);
        const Qt::TransformationMode mode =
            cote % icone.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage image = icone.scaled(cote, cote, Qt::IgnoreAspectRatio, mode);
        if (!QDir().mkpath(chemin) || !image.save(chemin + u'/' + nom + u".png"_qs, "PNG"))
            return 1;
    }
    return 0;
}
