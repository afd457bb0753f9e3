// Prints the text that the RTF reader gets from each file named, as UTF-8:
// a tool for comparing the reader with other programs by hand.
//   rtftexte a.rtf [b.rtf ...]
#include "rtf.h"

#include <QFile>
#include <QGuiApplication>
#include <QTextDocument>

#include <cstdio>

int main(int argc, char** argv) {
    // No window: any machine, with or without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    int statut = 0;
    for (int i = 1; i < argc; ++i) {
        QFile f(QString::fromLocal8Bit(argv[i]));
        QTextDocument doc;
        QString erreur;
        if (!f.open(QIODevice::ReadOnly) || !rtf::lire(f.readAll(), doc, &erreur)) {
            std::fprintf(stderr, "%s: %s\n", argv[i], qPrintable(erreur));
            statut = 1;
            continue;
        }
        QString texte = doc.toPlainText();
        texte.replace(QChar::LineSeparator, u'\n');
        std::fputs(texte.toUtf8().constData(), stdout);
        std::fputs("\n", stdout);
    }
    return statut;
}
