#include "kindglyphs.h"

#include <array>

// The resources live in a static library: register them before the first read.
// Q_INIT_RESOURCE must be used outside any namespace.
static void InitButtonResources() {
    static const bool done = [] {
        Q_INIT_RESOURCE(buttons);
        return true;
    }();
    (void)done;
}

namespace buttons {

namespace {

const char* const Names[KindCount] = {"",         "BBCOK",     "BBCCANCEL", "BBCHELP",
                                      "BBCYES",   "BBCNO",     "BBCCLOSE",  "BBCABORT",
                                      "BBCRETRY", "BBCIGNORE", "BBCALL"};

// One slot per kind; the slot of bkCustom stays empty.
std::array<QImage, KindCount>& KindGlyphs() {
    static std::array<QImage, KindCount> table;
    return table;
}

} // namespace

QString KindGlyphName(TBitBtnWithColorKind kind) {
    if (kind < bkCustom || kind > bkAll)
        return {};
    return QString::fromLatin1(Names[kind]);
}

const QImage& KindGlyph(TBitBtnWithColorKind kind) {
    static const QImage none;
    if (kind <= bkCustom || kind > bkAll)
        return none;
    QImage& slot = KindGlyphs()[std::size_t(kind)];
    if (slot.isNull()) {
        InitButtonResources();
        slot.load(QStringLiteral(":/zonograf/buttons/%1.bmp").arg(KindGlyphName(kind)), "BMP");
    }
    return slot;
}

} // namespace buttons
