/*
 * Holds ready-made glyph images in slots, one list per image size, and manages the single
 * program-wide cache of these lists. TakeSlot reuses the lowest free slot or appends one; AddImage
 * fills it and counts it live, while FreeSlot only clears the used flag. The cache erases a list
 * only when it has no live images and no holders, and the shared cache itself exists only between
 * EnsureSharedGlyphCache and an empty FreeSharedGlyphCacheIfEmpty.
 */
#include "glyphlist.h"

#include <QPainter>

#include <algorithm>

namespace buttons {

TGlyphList::TGlyphList(int width, int height) : fWidth(width), fHeight(height) {}

int TGlyphList::TakeSlot() {
    // With used flags {true, false, true} the slot is 1; with {true, true} it is 2 and both
    // vectors grow by one.
    const auto freeBit = std::find(fUsed.begin(), fUsed.end(), false);
    const int slot = int(freeBit - fUsed.begin());
    if (slot >= int(fUsed.size())) {
        fImages.emplace_back();
        fUsed.resize(std::size_t(slot) + 1);
    }
    fUsed[std::size_t(slot)] = true;
    return slot;
}

int TGlyphList::AddImage(const QImage& image, const QImage* mask) {
    const int slot = TakeSlot();
    if (mask) {
        // Premultiplied, so a pixel set to 0 is fully transparent; only the area both images cover
        // is masked.
        QImage masked = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QImage bits = mask->convertToFormat(QImage::Format_Mono);
        for (int y = 0; y < masked.height() && y < bits.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(masked.scanLine(y));
            for (int x = 0; x < masked.width() && x < bits.width(); ++x)
                if (bits.pixelIndex(x, y) == 1)
                    line[x] = 0;
        }
        fImages[std::size_t(slot)] = masked;
    } else {
        fImages[std::size_t(slot)] = image.convertToFormat(QImage::Format_RGB32);
    }
    ++fCount;
    return slot;
}

int TGlyphList::AddMaskedImage(const QImage& image, QRgb maskColor) {
    QImage mask(image.size(), QImage::Format_Mono);
    // All bits start at 0 (opaque); bits are set where the colour matches, alpha ignored.
    mask.fill(0);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & RGB_MASK) == (maskColor & RGB_MASK))
                mask.setPixel(x, y, 1);
    }
    return AddImage(image, &mask);
}

void TGlyphList::FreeSlot(int index) {
    // Unused or out-of-range indexes are ignored, so a slot is never counted free twice.
    if (!SlotUsed(index))
        return;
    fUsed[std::size_t(index)] = false;
    --fCount;
}

bool TGlyphList::SlotUsed(int index) const {
    return index >= 0 && index < int(fUsed.size()) && fUsed[std::size_t(index)];
}

void TGlyphList::Draw(QPainter& canvas, int x, int y, int index) const {
    // Only the range is checked, so a freed slot still draws its old image.
    if (index >= 0 && index < int(fImages.size()))
        canvas.drawImage(x, y, fImages[std::size_t(index)]);
}

TGlyphList* TGlyphCache::ListForSize(int width, int height) {
    // A new list is appended only when no list of that size exists.
    for (auto it = fLists.rbegin(); it != fLists.rend(); ++it)
        if ((*it)->Width() == width && (*it)->Height() == height)
            return it->get();
    fLists.push_back(std::make_unique<TGlyphList>(width, height));
    return fLists.back().get();
}

void TGlyphCache::ReleaseList(TGlyphList* list) {
    // Null, lists with live images and lists still held are kept.
    if (!list || list->Count() != 0 || list->Holders() != 0)
        return;
    fLists.erase(std::remove_if(fLists.begin(), fLists.end(),
                                [list](const auto& l) { return l.get() == list; }),
                 fLists.end());
}

int TGlyphCache::ImageCount() const {
    int n = 0;
    for (const auto& l : fLists)
        n += l->Count();
    return n;
}

namespace {
std::unique_ptr<TGlyphCache>& SharedCacheSlot() {
    // Resetting this pointer frees the cache; EnsureSharedGlyphCache makes a new one when needed.
    static std::unique_ptr<TGlyphCache> cache;
    return cache;
}
} // namespace

TGlyphCache* SharedGlyphCache() {
    return SharedCacheSlot().get();
}

TGlyphCache& EnsureSharedGlyphCache() {
    auto& cache = SharedCacheSlot();
    if (!cache)
        cache = std::make_unique<TGlyphCache>();
    return *cache;
}

void FreeSharedGlyphCacheIfEmpty() {
    auto& cache = SharedCacheSlot();
    if (cache && cache->IsEmpty())
        cache.reset();
}

} // namespace buttons
