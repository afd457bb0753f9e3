// libFuzzer target: any bytes as a pane file. Besides crashes and sanitizer
// reports, it checks that what was read survives writing and reading again.
#include "balisage.h"
#include "panefile.h"
#include "rtf.h"

#include <QGuiApplication>
#include <QTextDocument>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* donnees, std::size_t taille) {
    const QByteArray octets(reinterpret_cast<const char*>(donnees), static_cast<qsizetype>(taille));
    QTextDocument doc;
    if (!panefile::lire(octets, doc))
        return 0;
    QTextDocument relu;
    if (!rtf::lire(rtf::ecrire(doc), relu)) {
        std::fputs("our own file could not be read back\n", stderr);
        std::abort();
    }
    if (balisage::decrire(relu, true) != balisage::decrire(doc, true)) {
        std::fputs("the document changed through writing and reading\n", stderr);
        std::abort();
    }
    return 0;
}
