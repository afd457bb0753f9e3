#include "impression.h"

#include <cmath>
#include <cstdint>

namespace {

// Truncated toward zero and kept within a range every painter takes.
int tronque(double v) {
    constexpr double limite = 1 << 30;
    if (std::isnan(v))
        return 0;
    return int(std::trunc(std::fmax(-limite, std::fmin(limite, v))));
}

} // namespace

int margePixels(int dpi, int millimetres) {
    // The product wraps as a 32-bit integer would.
    const auto produit = std::int32_t(std::uint32_t(dpi) * std::uint32_t(millimetres));
    return int(std::lround(produit / 25.4));
}

RectangleImpression rectangleImpression(int xdpi, int ydpi, int largeurImprimable, int margegauche,
                                        int margehaute, double agrandissement, const QSize& image,
                                        const QSize& ecran) {
    RectangleImpression r{};
    r.left = margePixels(xdpi, margegauche);
    r.top = margePixels(ydpi, margehaute);
    const double large = double(largeurImprimable) * agrandissement;
    r.width = ecran.width() ? tronque(image.width() * large / ecran.width()) : 0;
    r.height = ecran.height() ? tronque(image.height() * (large * 600 / 800) / ecran.height()) : 0;
    return r;
}
