// Draws the glyphs of the standard button kinds and writes them as 16-colour
// BMP files: 36 pixels wide, two 18-pixel pictures side by side (normal, then
// disabled), olive background. Run once; the files are kept with the sources.
//
//   makeglyphs <output folder> [<preview png>]
//
// Each picture is built from simple shapes (thick segments, discs, ring arcs,
// polygons), shaded on its lower-right side and outlined in black. The disabled
// picture is the classic embossed look: grey where the normal picture has a
// solid pixel, white one pixel right and down from it.
#include <QGuiApplication>
#include <QImage>
#include <QLineF>
#include <QPainter>
#include <QPolygonF>
#include <QString>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The 16 colours of the strips.
const QRgb Palette[16] = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
enum Colour : uchar {
    Black,
    Maroon,
    Green,
    Olive,
    Navy,
    Purple,
    Teal,
    Grey,
    Silver,
    Red,
    Lime,
    Yellow,
    Blue,
    Fuchsia,
    Aqua,
    White
};

const double Pi = 3.14159265358979323846;

using Shape = std::function<bool(QPointF)>;

// A picture under construction: one palette index per pixel.
class Picture {
public:
    Picture(int w, int h) : w(w), h(h), px(std::size_t(w * h), Olive) {}

    uchar at(int x, int y) const {
        return x < 0 || y < 0 || x >= w || y >= h ? uchar(Olive) : px[std::size_t(y * w + x)];
    }
    void set(int x, int y, uchar c) { px[std::size_t(y * w + x)] = c; }

    // Fills a shape (tested at pixel centres) with `fill`, and its pixels on
    // the lower-right border with `shade`.
    void paint(const Shape& inside, uchar fill, uchar shade) {
        auto in = [&](int x, int y) { return inside(QPointF(x + 0.5, y + 0.5)); };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (in(x, y))
                    set(x, y, !in(x + 1, y) || !in(x, y + 1) || !in(x + 1, y + 1) ? shade : fill);
    }
    // Draws a black line round everything painted so far.
    void outline() {
        std::vector<uchar> old = px;
        auto filled = [&](int x, int y) {
            return x >= 0 && y >= 0 && x < w && y < h && old[std::size_t(y * w + x)] != Olive;
        };
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (!filled(x, y) &&
                    (filled(x - 1, y) || filled(x + 1, y) || filled(x, y - 1) || filled(x, y + 1)))
                    set(x, y, Black);
    }

    const int w, h;

private:
    std::vector<uchar> px;
};

double distanceToSegment(QPointF p, QPointF a, QPointF b) {
    const QPointF ab = b - a;
    const double len2 = QPointF::dotProduct(ab, ab);
    double t = len2 > 0 ? QPointF::dotProduct(p - a, ab) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return QLineF(p, a + t * ab).length();
}

// A thick polyline through `points`.
Shape stroke(std::vector<QPointF> points, double radius) {
    return [points, radius](QPointF p) {
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
            if (distanceToSegment(p, points[i], points[i + 1]) <= radius)
                return true;
        return false;
    };
}

Shape disc(QPointF c, double r) {
    return [c, r](QPointF p) { return QLineF(p, c).length() <= r; };
}

Shape polygon(QPolygonF poly) {
    return [poly](QPointF p) { return poly.containsPoint(p, Qt::OddEvenFill); };
}

Shape rect(double x0, double y0, double x1, double y1) {
    return [=](QPointF p) { return p.x() >= x0 && p.x() <= x1 && p.y() >= y0 && p.y() <= y1; };
}

// Part of a ring between radii r0 and r1, from angle a0 to a1 (degrees,
// clockwise from east on the screen).
Shape arc(QPointF c, double r0, double r1, double a0, double a1) {
    return [=](QPointF p) {
        const double d = QLineF(p, c).length();
        double a = std::atan2(p.y() - c.y(), p.x() - c.x()) * 180 / Pi;
        if (a < 0)
            a += 360;
        return d >= r0 && d <= r1 && a >= a0 && a <= a1;
    };
}

// Arrowhead at angle `at` on a circle of radius r about c, pointing clockwise.
Shape arrowhead(QPointF c, double r, double at, double half, double length) {
    const double a = at * Pi / 180;
    const QPointF n(std::cos(a), std::sin(a));
    const QPointF t(-std::sin(a), std::cos(a));
    const QPointF base = c + r * n;
    return polygon(QPolygonF({base + half * n, base - half * n, base + length * t}));
}

Shape both(Shape a, Shape b) {
    return [a, b](QPointF p) { return a(p) || b(p); };
}

Picture checkMark(int h, QPointF offset = {0, 0}) {
    Picture pic(18, h);
    pic.paint(
        stroke({QPointF(3.5, 9) + offset, QPointF(7, 12.8) + offset, QPointF(14.5, 4.2) + offset},
               1.45),
        Lime, Green);
    pic.outline();
    return pic;
}

Picture cross() {
    Picture pic(18, 18);
    pic.paint(
        both(stroke({{4.5, 4.5}, {13.5, 13.5}}, 1.5), stroke({{13.5, 4.5}, {4.5, 13.5}}, 1.5)), Red,
        Maroon);
    pic.outline();
    return pic;
}

Picture questionMark() {
    Picture pic(18, 18);
    const QPointF c(9, 6.2);
    Shape hook = [c](QPointF p) {
        const double d = QLineF(p, c).length();
        double a = std::atan2(p.y() - c.y(), p.x() - c.x()) * 180 / Pi;
        if (a < 0)
            a += 360;
        return d >= 1.8 && d <= 4.4 && (a >= 170 || a <= 80);
    };
    pic.paint(both(hook, both(rect(7.9, 8.6, 10.5, 11.6), disc({9.2, 14.6}, 1.6))), Aqua, Teal);
    pic.outline();
    return pic;
}

Picture noEntry() {
    Picture pic(18, 18);
    const QPointF c(9, 9);
    pic.paint(disc(c, 5.0), White, Silver);
    pic.paint(both(arc(c, 4.6, 7.0, 0, 360), stroke({{5.6, 5.6}, {12.4, 12.4}}, 1.3)), Red, Maroon);
    pic.outline();
    return pic;
}

Picture door() {
    Picture pic(18, 18);
    pic.paint(rect(6, 1, 16, 17), Silver, Grey); // frame
    pic.paint(rect(8, 3, 14, 17), Navy, Navy);   // opening
    pic.paint(polygon(QPolygonF({{2, 4}, {7.5, 1.5}, {7.5, 17}, {2, 15}})), Maroon, Maroon);
    pic.paint(disc({3.8, 9.5}, 0.9), Yellow, Yellow); // knob
    pic.outline();
    return pic;
}

Picture circularArrows() {
    Picture pic(18, 18);
    const QPointF c(9, 9);
    Shape upper = both(arc(c, 4.0, 6.0, 195, 305), arrowhead(c, 5.0, 305, 3.4, 4.0));
    Shape lower = both(arc(c, 4.0, 6.0, 15, 125), arrowhead(c, 5.0, 125, 3.4, 4.0));
    pic.paint(both(upper, lower), Lime, Green);
    pic.outline();
    return pic;
}

Picture runner() {
    Picture pic(18, 18);
    const double r = 1.0;
    Shape body = stroke({{10.5, 6.5}, {8.5, 11}}, 1.25);
    Shape arms = both(stroke({{10.2, 7.3}, {13, 9}, {14.5, 8}}, r),
                      stroke({{10.2, 7.3}, {7.2, 7.6}, {5.5, 9.5}}, r));
    Shape legs = both(stroke({{8.5, 11}, {11.5, 13}, {11.5, 16}}, r),
                      stroke({{8.5, 11}, {6.5, 14}, {3.2, 14.2}}, r));
    pic.paint(both(disc({12, 3.5}, 1.9), both(body, both(arms, legs))), Lime, Green);
    pic.outline();
    return pic;
}

Picture doubleCheck() {
    Picture pic(18, 19);
    Shape first = stroke({{1.8, 8}, {4.8, 11.2}, {10.8, 3.8}}, 1.25);
    Shape second = stroke({{6.2, 12}, {9.2, 15.2}, {16, 6.8}}, 1.25);
    pic.paint(first, Lime, Green);
    pic.paint(second, Lime, Green);
    pic.outline();
    return pic;
}

// Whether a pixel shows in the disabled picture: all but the background and the
// light details (white, silver, yellow), which stay open.
bool solid(uchar c) {
    return c != Olive && c != White && c != Silver && c != Yellow;
}

// Strip of the normal picture and its embossed disabled form.
QImage strip(const Picture& pic) {
    QImage img(pic.w * 2, pic.h, QImage::Format_Indexed8);
    img.setColorCount(16);
    for (int i = 0; i < 16; ++i)
        img.setColor(i, Palette[i]);
    img.fill(Olive);
    auto shape = [&](int x, int y) { return solid(pic.at(x, y)); };
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            img.setPixel(x, y, pic.at(x, y));
            uchar d = Olive;
            if (shape(x, y))
                d = Grey;
            else if (shape(x - 1, y - 1))
                d = White;
            img.setPixel(pic.w + x, y, d);
        }
    return img;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: makeglyphs <output folder> [<preview png>]\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    const std::vector<std::pair<const char*, Picture>> glyphs = {
        {"BBCOK", checkMark(18)},  {"BBCCANCEL", cross()},         {"BBCHELP", questionMark()},
        {"BBCYES", checkMark(18)}, {"BBCNO", noEntry()},           {"BBCCLOSE", door()},
        {"BBCABORT", cross()},     {"BBCRETRY", circularArrows()}, {"BBCIGNORE", runner()},
        {"BBCALL", doubleCheck()}};
    QImage preview(36 * 8 + 16, int(glyphs.size()) * 20 * 8, QImage::Format_RGB32);
    preview.fill(Qt::white);
    QPainter p(&preview);
    int row = 0;
    for (const auto& [name, pic] : glyphs) {
        const QImage img = strip(pic);
        const QString file = dir + QLatin1Char('/') + QLatin1String(name) + QLatin1String(".bmp");
        if (!img.save(file, "BMP")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
        p.drawImage(QRect(8, row * 160 + 4, img.width() * 8, img.height() * 8), img);
        ++row;
    }
    p.end();
    if (argc > 2)
        preview.save(QString::fromLocal8Bit(argv[2]));
    return 0;
}
