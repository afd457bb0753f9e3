// Image lists shared by glyph size, and the program-wide cache that hands them out.
#pragma once

#include <QImage>

#include <memory>
#include <vector>

class QPainter;

namespace buttons {

// Ready-to-draw glyph images of one size, in numbered slots. A freed slot keeps
// its old image until it is reused; the lowest free slot is reused first.
class TGlyphList {
public:
    TGlyphList(int width, int height);

    int Width() const { return fWidth; }
    int Height() const { return fHeight; }
    int Count() const { return fCount; }                  // live images
    int SlotCount() const { return int(fImages.size()); } // slots ever made

    int TakeSlot();
    // Stores an opaque image, or one whose pixels are transparent where `mask` is
    // set (a 1-bit image of the same size, 1 = transparent).
    int AddImage(const QImage& image, const QImage* mask = nullptr);
    // Stores an image that is transparent where it has the colour `maskColor`.
    int AddMaskedImage(const QImage& image, QRgb maskColor);
    void FreeSlot(int index);
    bool SlotUsed(int index) const;

    const QImage& Image(int index) const { return fImages[std::size_t(index)]; }
    // Draws the slot's image with its top-left corner at (x, y): one call.
    void Draw(QPainter& canvas, int x, int y, int index) const;

    // Renderers that refer to this list; the cache never frees a list they hold.
    void AddHolder() { ++fHolders; }
    void RemoveHolder() { --fHolders; }
    int Holders() const { return fHolders; }

private:
    int fWidth;
    int fHeight;
    int fCount = 0;
    int fHolders = 0;
    std::vector<bool> fUsed;
    std::vector<QImage> fImages;
};

// One list per glyph size, freed as soon as nothing in it is in use.
class TGlyphCache {
public:
    TGlyphList* ListForSize(int width, int height);
    void ReleaseList(TGlyphList* list);
    bool IsEmpty() const { return fLists.empty(); }

    int ListCount() const { return int(fLists.size()); }
    int ImageCount() const; // live images in all lists

private:
    std::vector<std::unique_ptr<TGlyphList>> fLists; // in order of creation
};

// The program-wide cache, or nullptr when there is none.
TGlyphCache* SharedGlyphCache();
// Creates the program-wide cache if there is none.
TGlyphCache& EnsureSharedGlyphCache();
// Frees the program-wide cache if it holds no list.
void FreeSharedGlyphCacheIfEmpty();

} // namespace buttons
