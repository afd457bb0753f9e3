// Writes Sigillum's icon for the desktop's icon theme: PNG files at the usual
// sizes and, when Qt's SVG module is there, a scalable SVG, under DIR/hicolor.
//   icones_sigillum DIR NAME
#include "dessins.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>

#ifdef AVEC_SVG
#include <QSvgGenerator>
#endif

#include <cstdio>

namespace {

bool ecrirePng(const QString& dossier, const QString& nom, int cote) {
    const QString chemin = QStringLiteral("%1/hicolor/%2x%2/apps").arg(dossier).arg(cote);
    QPixmap image(cote, cote);
    image.fill(Qt::transparent);
    QPainter g(&image);
    dessins::dessinerSceau(g, QRectF(0.5, 0.5, cote - 1, cote - 1));
    g.end();
    return QDir().mkpath(chemin) && image.save(chemin + u'/' + nom + u".png"_qs, "PNG");
}

bool ecrireSvg([[maybe_unused]] const QString& dossier, [[maybe_unused]] const QString& nom) {
#ifdef AVEC_SVG
    const QString chemin = dossier + u"/hicolor/scalable/apps"_qs;
    if (!QDir().mkpath(chemin))
        return false;
    QSvgGenerator svg;
    svg.setFileName(chemin + u'/' + nom + u".svg"_qs);
    svg.setSize(QSize(64, 64));
    svg.setViewBox(QRect(0, 0, 64, 64));
    svg.setTitle(QStringLiteral("Sigillum"));
    QPainter g(&svg);
    dessins::dessinerSceau(g, QRectF(1, 1, 62, 62));
    return g.end();
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fputs("usage: icones_sigillum DIR NAME\n", stderr);
        return 2;
    }
    const QString dossier = QString::fromLocal8Bit(argv[1]);
    const QString nom = QString::fromLocal8Bit(argv[2]);
    for (const int cote : {16, 22, 24, 32, 48, 64, 128, 256})
        if (!ecrirePng(dossier, nom, cote))
            return 1;
    return ecrireSvg(dossier, nom) ? 0 : 1;
}
