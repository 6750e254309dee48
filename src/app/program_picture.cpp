// SPDX-License-Identifier: MIT
#include "app/program_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vornak {

namespace {

struct Colour {
    float r, g, b;
};

constexpr Colour rgbColour(int r, int g, int b)
{
    return {float(r), float(g), float(b)};
}

Colour mix(Colour a, Colour b, float t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

struct Point {
    float x, y;
};

float distance2(Point a, Point b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

float distanceBetween(Point a, Point b)
{
    return std::sqrt(distance2(a, b));
}

float segmentDistance2(Point p, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float length2 = dx * dx + dy * dy;
    const float t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    return distance2(p, {a.x + t * dx, a.y + t * dy});
}

// A colour that runs through stops at rising positions from 0 to 1, as a painter's gradient does.
struct Stop {
    float at;
    Colour colour;
};

template <size_t N>
Colour gradientAt(const Stop (&stops)[N], float t)
{
    const Stop* previous = stops;
    for (const Stop& s : stops) {
        if (t <= s.at)
            return s.at > previous->at ? mix(previous->colour, s.colour, (t - previous->at) / (s.at - previous->at))
                                       : s.colour;
        previous = &s;
    }
    return previous->colour;
}

// A box in units.
struct Box {
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;

    void take(Point p)
    {
        left = std::min(left, p.x);
        top = std::min(top, p.y);
        right = std::max(right, p.x);
        bottom = std::max(bottom, p.y);
    }
    Box grown(float by) const { return {left - by, top - by, right + by, bottom + by}; }
};

// What a shape shows beside its inside: an outline of `penWidth` units centred on its edge.
struct Outline {
    float penWidth = 0;
    Colour pen{};
};

class Canvas {
public:
    Canvas(QImage& image, float dpr) : image_(image), dpr_(dpr) {}

    // A shape over what is painted: `distance` is its signed distance at a point (negative
    // inside, in units) and `fill` the colour of its inside there; `box` holds the shape and its
    // outline. Each pixel is covered as far as its centre lies inside the edge: a one-pixel ramp
    // across the edge smooths it.
    template <class distanceBetween, class Fill>
    void paint(const Box& box, const Outline& outline, distanceBetween distance, Fill fill)
    {
        const int x0 = std::max(0, int(std::floor(box.left * dpr_)));
        const int x1 = std::min(image_.width(), int(std::ceil(box.right * dpr_)));
        const int y0 = std::max(0, int(std::floor(box.top * dpr_)));
        const int y1 = std::min(image_.height(), int(std::ceil(box.bottom * dpr_)));
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            for (int x = x0; x < x1; ++x) {
                const Point p{(x + 0.5f) / dpr_, (y + 0.5f) / dpr_};
                const float d = distance(p);
                const float inside = cover(-d);
                const float onPen = outline.penWidth > 0 ? cover(outline.penWidth / 2 - std::abs(d)) : 0.0f;
                if (inside <= 0 && onPen <= 0)
                    continue;
                Colour c{float(qRed(line[x])), float(qGreen(line[x])), float(qBlue(line[x]))};
                if (inside > 0)
                    c = mix(c, fill(p), inside);
                if (onPen > 0)
                    c = mix(c, outline.pen, onPen);
                line[x] = qRgb(int(c.r + 0.5f), int(c.g + 0.5f), int(c.b + 0.5f));
            }
        }
    }

    // The width of a device pixel in units.
    float pixel() const { return 1 / dpr_; }

    void fillRect(float left, float top, float width, float height, QRgb colour)
    {
        const int x0 = std::max(0, int(std::lround(left * dpr_)));
        const int x1 = std::min(image_.width(), int(std::lround((left + width) * dpr_)));
        const int y0 = std::max(0, int(std::lround(top * dpr_)));
        const int y1 = std::min(image_.height(), int(std::lround((top + height) * dpr_)));
        for (int y = y0; y < y1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image_.scanLine(y));
            std::fill(line + x0, line + std::max(x0, x1), colour);
        }
    }

private:
    // How much of a pixel lies inside, from its centre's distance inside the edge in units.
    float cover(float inside) const { return std::clamp(inside * dpr_ + 0.5f, 0.0f, 1.0f); }

    QImage& image_;
    float dpr_;
};

void paintDisc(Canvas& canvas, Point centre, float radius, const Outline& outline, auto fill)
{
    Box box;
    box.take(centre);
    canvas.paint(box.grown(radius + outline.penWidth), outline, [&](Point p) { return distanceBetween(p, centre) - radius; },
                 fill);
}

// A convex polygon, its corners in order either way round.
void paintConvex(Canvas& canvas, const std::vector<Point>& corners, const Outline& outline, Colour fill)
{
    struct Edge {
        Point from;
        float nx, ny; // the outward normal
    };
    Point middle{0, 0};
    for (Point c : corners)
        middle = {middle.x + c.x / corners.size(), middle.y + c.y / corners.size()};
    std::vector<Edge> edges;
    Box box;
    for (size_t i = 0; i < corners.size(); ++i) {
        const Point a = corners[i], b = corners[(i + 1) % corners.size()];
        const float length = distanceBetween(a, b);
        Edge e{a, (b.y - a.y) / length, (a.x - b.x) / length};
        if ((middle.x - a.x) * e.nx + (middle.y - a.y) * e.ny > 0)
            e = {a, -e.nx, -e.ny};
        edges.push_back(e);
        box.take(a);
    }
    canvas.paint(
        box.grown(outline.penWidth), outline,
        [&](Point p) {
            float d = -1e9f;
            for (const Edge& e : edges)
                d = std::max(d, (p.x - e.from.x) * e.nx + (p.y - e.from.y) * e.ny);
            return d;
        },
        [&](Point) { return fill; });
}

// Lines `width` units thick with round ends, each a run of points.
void paintStrokes(Canvas& canvas, const std::vector<std::vector<Point>>& lines, float width, Colour colour)
{
    // A pixel is measured only against the segments that come near it: one farther than two
    // pixels beyond the stroke's edge can neither be the nearest one where the stroke shows nor
    // make it show where it does not.
    struct Segment {
        Point a, b;
        Box reach;
    };
    const float reach = width / 2 + 2 * canvas.pixel();
    std::vector<Segment> segments;
    Box box;
    for (const auto& line : lines) {
        for (Point p : line)
            box.take(p);
        for (size_t i = 1; i < line.size(); ++i) {
            Box ends;
            ends.take(line[i - 1]);
            ends.take(line[i]);
            segments.push_back({line[i - 1], line[i], ends.grown(reach)});
        }
    }
    std::vector<const Segment*> row; // the segments that reach the row being painted
    float rowY = -1e9f;
    canvas.paint(
        box.grown(width), {},
        [&](Point p) {
            if (p.y != rowY) {
                rowY = p.y;
                row.clear();
                for (const Segment& s : segments)
                    if (p.y >= s.reach.top && p.y <= s.reach.bottom)
                        row.push_back(&s);
            }
            float d2 = 1e18f;
            for (const Segment* s : row)
                if (p.x >= s->reach.left && p.x <= s->reach.right)
                    d2 = std::min(d2, segmentDistance2(p, s->a, s->b));
            return std::sqrt(d2) - width / 2;
        },
        [&](Point) { return colour; });
}

// The sky darkening upwards, and stars from a fixed sequence so that the picture is the same at
// every start: single units, a few of them doubled.
void paintSky(QImage& image, Canvas& canvas, int width, int height)
{
    const Colour top = rgbColour(6, 8, 22), bottom = rgbColour(18, 22, 48);
    for (int y = 0; y < image.height(); ++y) {
        const Colour c = mix(top, bottom, image.height() > 1 ? float(y) / (image.height() - 1) : 0.0f);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + image.width(), qRgb(int(c.r + 0.5f), int(c.g + 0.5f), int(c.b + 0.5f)));
    }
    unsigned seed = 12345;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) & 0x7fff;
    };
    for (int i = 0; i < width * height / 180; ++i) {
        const int x = int(next() % width);
        const int y = int(next() % height);
        const int b = 120 + int(next() % 136);
        const int size = (next() % 10 == 0) ? 2 : 1;
        canvas.fillRect(x, y, size, size, qRgb(b, b, std::min(255, b + 20)));
    }
}

// A planet rising at the lower right, and a twin-ion fighter seen from the front: two hexagonal
// wings on struts and the ball cockpit.
void paintPlanetAndFighter(Canvas& canvas, int width, int height)
{
    const Point planet{width * 0.86f, height * 1.25f};
    const float radius = height * 0.75f;
    const Point light{planet.x - radius * 0.3f, planet.y - radius * 0.5f};
    static constexpr Stop kPlanet[] = {{0, rgbColour(120, 150, 190)}, {0.6f, rgbColour(40, 60, 100)},
                                       {1, rgbColour(10, 14, 30)}};
    paintDisc(canvas, planet, radius, {},
              [&](Point p) { return gradientAt(kPlanet, distanceBetween(p, light) / (radius * 1.3f)); });

    const Point tie{width * 0.24f, height * 0.5f};
    const float s = height * 0.16f;
    const Outline edge{std::max(1.0f, s / 10), rgbColour(170, 178, 190)};
    for (int side : {-1, 1}) {
        const float x = tie.x + side * s * 1.6f;
        const float out = side * s * 0.35f;
        paintConvex(canvas,
                    {{x, tie.y - s * 1.9f}, {x + out, tie.y - s * 0.9f}, {x + out, tie.y + s * 0.9f},
                     {x, tie.y + s * 1.9f}, {x - out, tie.y + s * 0.9f}, {x - out, tie.y - s * 0.9f}},
                    edge, rgbColour(52, 56, 66));
        paintStrokes(canvas, {{{tie.x + side * s * 0.55f, tie.y}, {x - side * s * 0.3f, tie.y}}}, edge.penWidth,
                     edge.pen);
    }
    const Point shine{tie.x - s * 0.2f, tie.y - s * 0.2f};
    static constexpr Stop kCockpit[] = {{0, rgbColour(150, 156, 168)}, {1, rgbColour(60, 64, 74)}};
    paintDisc(canvas, tie, s * 0.62f, edge,
              [&](Point p) { return gradientAt(kCockpit, distanceBetween(p, shine) / (s * 0.8f)); });
    paintDisc(canvas, tie, s * 0.3f, edge, [](Point) { return rgbColour(20, 24, 30); });
}

// "VORNAK" in stencil letters with cut corners, each letter 0.72 by 1 em, its strokes 0.19 em
// wide, in the box given in units (the letters are as tall as fits, centred upright).
void paintName(Canvas& canvas, float left, float top, float boxWidth, float boxHeight)
{
    constexpr float kWide = 0.72f, kGap = 0.36f, kStroke = 0.19f;
    constexpr int kLetters = 6;
    const float em = std::min(boxHeight * 0.6f, boxWidth / (kLetters * kWide + (kLetters - 1) * kGap));
    // The strokes' centre lines, inset by half a stroke so that the letters fill their boxes.
    constexpr float L = kStroke / 2, R = kWide - kStroke / 2, T = kStroke / 2, B = 1 - kStroke / 2;
    constexpr float C = 0.2f, M = (L + R) / 2, Bowl = 0.52f;
    auto along = [](Point a, Point b, float t) { return Point{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
    const Point kArm = along({R, T}, {L, 0.6f}, 0.55f);
    const std::vector<std::vector<Point>> letters[kLetters] = {
        {{{L, T}, {M, B}, {R, T}}},
        {{{L + C, T}, {R - C, T}, {R, T + C}, {R, B - C}, {R - C, B}, {L + C, B}, {L, B - C}, {L, T + C}, {L + C, T}}},
        {{{L, B}, {L, T}, {R - C, T}, {R, T + C}, {R, Bowl - C}, {R - C, Bowl}, {L, Bowl}}, {{M, Bowl}, {R, B}}},
        {{{L, B}, {L, T}, {R, B}, {R, T}}},
        {{{L, B}, {M, T}, {R, B}}, {along({L, B}, {M, T}, 0.35f), along({R, B}, {M, T}, 0.35f)}},
        {{{L, T}, {L, B}}, {{R, T}, {L, 0.6f}}, {kArm, {R, B}}},
    };
    const float y0 = top + (boxHeight - em) / 2;
    for (int i = 0; i < kLetters; ++i) {
        const float x0 = left + i * (kWide + kGap) * em;
        std::vector<std::vector<Point>> lines = letters[i];
        for (auto& line : lines)
            for (Point& p : line)
                p = {x0 + p.x * em, y0 + p.y * em};
        paintStrokes(canvas, lines, kStroke * em, rgbColour(235, 238, 245));
    }
}

} // namespace

QImage programPictureImage(int width, int height, qreal dpr)
{
    QImage image(QSize(width, height) * dpr, QImage::Format_RGB32);
    Canvas canvas(image, float(dpr));
    paintSky(image, canvas, width, height);
    paintPlanetAndFighter(canvas, width, height);
    paintName(canvas, width * 0.45f, height * 0.22f, width * 0.53f, height * 0.34f);

    // The line under the name, in the program's own type (made smaller where it does not fit).
    image.setDevicePixelRatio(dpr);
    const QString line = QStringLiteral("Mission editor for TIE Fighter");
    const QRectF lineBox(width * 0.45, height * 0.56, width * 0.53, height * 0.2);
    QFont font = QGuiApplication::font();
    const qreal advance = QFontMetricsF(font).horizontalAdvance(line);
    if (advance > lineBox.width()) {
        if (font.pointSizeF() > 0)
            font.setPointSizeF(font.pointSizeF() * lineBox.width() / advance);
        else
            font.setPixelSize(std::max(1, int(font.pixelSize() * lineBox.width() / advance)));
    }
    QPainter p(&image);
    p.setFont(font);
    p.setPen(QColor(175, 185, 205));
    p.drawText(lineBox, Qt::AlignLeft | Qt::AlignTop, line);
    return image;
}

} // namespace vornak
