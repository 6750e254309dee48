// SPDX-License-Identifier: MIT
#pragma once
// Drawing the mission map: the grid picture, every drawn point of every flight group as a dot or,
// with relative dot sizing, start points as craft shapes; and finding what a click hits, by colour
// (each object drawn in a colour of its own on a hidden picture) or by distance.
#include "map/map_view.h"
#include "mission/flight_group.h"

#include <QImage>
#include <QLineF>
#include <QPoint>
#include <QPolygon>
#include <QRect>

#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QPainter;

namespace vornak {

// One point of one flight group.
struct MapPointRef {
    int group = -1;
    int point = -1;
    bool operator==(const MapPointRef&) const = default;
    auto operator<=>(const MapPointRef&) const = default;
};

// Whether PaintMap draws the flight group at all: its IFF is shown, or it is the selected group and
// one of the "current ship" options asks for it. A group whose IFF has no colour is never drawn.
bool groupDrawn(const MapView& view, const FlightGroupRecord& fg, int group);
// Whether the filters show the point of a drawn group wherever the view stands: used (or, with
// "Show Disabled", out of use and drawn ghosted), and in the active set (or every point of the
// selected group under "Show All for Current").
bool pointShown(const MapView& view, const FlightGroupRecord& fg, int group, int point);
// A point out of use that "Show Disabled" draws: in a dimmed colour, without the marks of paths.
bool pointGhosted(const MapView& view, const FlightGroupRecord& fg, int point);
// The dimmed colour of a ghosted point: distinct from its IFF's and from the grid's reds.
QRgb ghostColour(QRgb colour);
// Whether PaintMap draws the point of a drawn group: shown, and inside the view.
bool pointDrawn(const MapView& view, const FlightGroupRecord& fg, int group, int point);

// The drawn groups in the order of forEachDrawnPoint, once for the ghosted points (with "Show
// Disabled") and once for the rest: f(ghosts, group, record).
template <class F>
void forEachDrawnGroup(const MapView& view, std::span<const FlightGroupRecord> groups, F&& f)
{
    for (const bool ghosts : {true, false}) {
        if (ghosts && !view.ShowDisabled)
            continue;
        for (int g = 0; g < int(groups.size()); ++g)
            if (groupDrawn(view, groups[std::size_t(g)], g))
                f(ghosts, g, groups[std::size_t(g)]);
    }
}

// Every object PaintMap draws, in drawing order: f(group, point). Ghosted points come first, so
// every point in use lies over them (many points out of use rest at the origin).
template <class F>
void forEachDrawnPoint(const MapView& view, std::span<const FlightGroupRecord> groups, F&& f)
{
    forEachDrawnGroup(view, groups, [&](bool ghosts, int g, const FlightGroupRecord& fg) {
        for (int p = 0; p < kMapPoints; ++p)
            if (pointGhosted(view, fg, p) == ghosts && pointDrawn(view, fg, g, p))
                f(g, p);
    });
}

// A drawn object and the pixel its point is drawn at (PointToScreen, rounded).
struct DrawnPoint {
    MapPointRef ref;
    QPoint at;
    bool ghosted = false;
};
// The objects forEachDrawnPoint visits, in its order, with their pixels: worked out in one pass over
// the records' bytes, for the thousands of points a paint lays down.
void drawnPoints(const MapView& view, std::span<const FlightGroupRecord> groups, std::vector<DrawnPoint>& out);

// A start point drawn as its craft, seen from the side the plane shows, nose toward waypoint 1.
struct CraftShape {
    QPoint Nose;
    QPoint Tail;
    QPolygon Body;        // four corners
    QPolygon Heading;     // tail corner, nose, other tail corner
    QPoint LabelAt;       // the label's left edge, and its middle height
    QPoint LeaderFrom;
    QPoint LeaderTo;
};
// The shape of the start point, or nothing where it would be a dot (too small, no dimensions).
std::optional<CraftShape> startPointShape(const MapView& view, const FlightGroupRecord& fg, int point);

// The label beside a point: the group's name, " - " and the point's short name.
std::string pointLabel(const FlightGroupRecord& fg, int point);
// "Alpha: Waypoint 2 (1.50, -3.25)": the group, the point and its coordinates on the shown plane;
// ", not in use" follows for a ghosted point.
std::string pointTooltip(const MapView& view, const FlightGroupRecord& fg, int point);
// The names of the points 0..14 in the point lists.
std::string pointName(int point);

// The labels' font: the painter's default, drawn without smoothing, as the game's own screens
// draw text (and several times faster when thousands of labels are shown).
void useMapFont(QPainter& p);

// Redraws the grid picture (the paint box's size) from the plane, the zoom and the offsets. The
// picture has PixelRatio screen pixels to each of the box's; it is drawn in the box's units.
void drawGridPicture(const MapView& view, QImage& grid);

// Draws the map: the grid picture, then every drawn point. Keeps the grid picture, redrawn only
// when the view changes, and the texts of the labels between paints. Keeps the composed picture
// too, with everything it was painted from: a paint of the same view (the pointer's position
// aside), flight groups, selection, band and ruler returns it as it stands. While only the
// selection, the band or the ruler change, the picture of the points is kept under them.
class MapCanvas {
public:
    // The composed picture of the paint box; selected points are framed in white, and a rubber
    // band, while one is drawn, is a dotted white rectangle.
    // A ruler, while one is drawn, is a yellow line (in the box's pixels) with its length in
    // display units at its end.
    const QImage& PaintMap(const MapView& view, std::span<const FlightGroupRecord> groups,
                           std::span<const MapPointRef> selected = {}, std::optional<QRect> band = {},
                           std::optional<QLineF> ruler = {});
    const QImage& grid() const { return grid_; }
    // The grid picture for the view, redrawn only when the view changed since the last call.
    const QImage& GridFor(const MapView& view);
    const QImage& picture() const { return picture_; }

    // A line one pixel wide, both ends drawn, cut at the picture's edges (w x h): a pixel a step
    // along the longer axis, the other moving in 16.16 fixed point. Nothing when it misses.
    struct SteppedLine {
        int x0 = 0, y0 = 0, steps = 0;
        bool xMajor = true;
        int step = 0;              // +1 or -1 along the longer axis
        std::int64_t slope = 0;    // along the other, per step
        int top = 0, bottom = 0;   // its lines
        QRgb colour = 0;
    };
    static std::optional<SteppedLine> StepLine(QPointF a, QPointF b, int w, int h, QRgb colour);
    // Writes the line's pixels on lines fromY..toY (less one) of a picture w pixels wide: drawn
    // band by band, the line has the pixels it has drawn whole.
    static void DrawStepped(QRgb* pixels, int w, const SteppedLine& line, int fromY, int toY);

private:
    struct GridKey {
        MapGeometry geometry;   // the span and the zooms at which lines and labels are drawn
        int axis, zoom, width, height;
        double offH, offV, ratio;
        bool on;
        bool operator==(const GridKey&) const = default;
    };
    // What the kept picture shows; every input of PaintMap but the pointer's display values.
    struct PaintedFrom {
        MapView view;
        std::vector<FlightGroupRecord> groups;
        std::vector<MapPointRef> selected;
        std::optional<QRect> band;
        std::optional<QLineF> ruler;
    };
    // The kept picture shows this view (the pointer aside) and these flight groups; and these
    // marks over them.
    bool showsMap(const MapView& view, std::span<const FlightGroupRecord> groups) const;
    bool showsMarks(std::span<const MapPointRef> selected, const std::optional<QRect>& band,
                    const std::optional<QLineF>& ruler) const;
    // The grid and every drawn point, into the picture.
    void paintPoints(const MapView& view, std::span<const FlightGroupRecord> groups);
    // Over them the frames of the selected points, the band and the ruler.
    void drawMarks(QPainter& p, const MapView& view, std::span<const FlightGroupRecord> groups,
                   std::span<const MapPointRef> selected, const std::optional<QRect>& band,
                   const std::optional<QLineF>& ruler);
    void drawPoints(QPainter& p, const MapView& view, std::span<const FlightGroupRecord> groups);
    // A label's text is drawn once, by QPainter in the map's font, and kept as the runs of pixels
    // it covers; each paint fills those runs in the label's colour. Thousands of labels are
    // thereby written in a fraction of the time the text engine takes to draw them each time.
    // Runs, sizes and margin are counted in the picture's own pixels, at the ratio they were made for.
    struct LabelMask {
        struct Run {
            int y, x, length;
        };
        std::vector<Run> runs;
        int width = 0, height = 0;   // the text's box with its margins
        int stride = 0;              // the picture width `pixels` were counted for
        std::vector<int> pixels;     // each pixel's distance from the label's corner
        int words = 0;               // the text's pixels again, one bit each, `words` a row
        int firstRow = 0, endRow = 0;   // the rows that hold any
        // Rows firstRow..endRow (less one) of the bits, kept together with every other label's
        // in labelBits_ from bitsAt on: a paint reads thousands of them one after another.
        std::size_t bitsAt = 0;
        std::size_t rowWords() const { return std::size_t(words) * std::size_t(endRow - firstRow); }
    };
    const std::uint64_t* labelRow(const LabelMask& mask, int y) const
    {
        return labelBits_.data() + mask.bitsAt + std::size_t(y - mask.firstRow) * std::size_t(mask.words);
    }
    // Dots and labels without craft shapes are laid down last object first, each pixel once: a
    // bit per pixel says it is taken, so what a later object covers is never written. The
    // picture is the one painting them first to last would give.
    bool layDownBackwards(const MapView& view) const;
    void drawPointsBackwards(QPainter& p, const MapView& view, std::span<const FlightGroupRecord> groups);
    // Takes the pixels of `row` (bit i is column x + i) on line y that no later object took, in
    // the ink of colour slot `slot`.
    void layRow(const std::uint64_t* row, int words, int x, int y, int slot);
    // Rows fromRow..toRow (less one) of a label whose corner is at `topLeft`, as far as it has any.
    void layLabel(const LabelMask& mask, QPoint topLeft, int fromRow, int toRow, int slot);
    // Takes the pixels of `bits` in word `word` of line y that no later object took, in the ink
    // of colour slot `slot`.
    void layWord(int y, int word, std::uint64_t bits, int slot);
    // The ink of a colour slot on line y of the band being laid down.
    std::uint64_t* inkLine(int slot, int y)
    {
        return ink_.data() + (std::ptrdiff_t(slot) * bandLines_ + (y - bandTop_)) * takenWords_;
    }
    struct Placed {
        QRect dot;
        const LabelMask* mask = nullptr;
        QPoint labelAt;
        int slot = 0;   // its colour's
    };
    // A band has at least this many lines, and as many more as keep its ink within kBandInk bytes:
    // a small picture is laid down as one band.
    static constexpr int kBandLines = 32;
    static constexpr std::size_t kBandInk = 96 * 1024;
    int bandLines_ = kBandLines;
    std::vector<Placed> placed_;                 // last object first
    std::vector<std::pair<int, int>> placedLines_;   // the first and last line of each
    std::vector<std::vector<int>> bandObjects_;  // for each band of lines, the objects over it
    std::vector<std::vector<int>> bandRoutes_;   // and the route lines that cross it
    std::vector<std::uint64_t> taken_;   // a bit per pixel of the picture
    std::vector<SteppedLine> routes_;    // this paint's route lines, drawn under the objects
    std::vector<std::uint64_t> ink_;     // per colour slot, a bit per pixel of the band it took
    std::array<QRgb, 2 * kMapIffs> slotColours_{};
    int bandTop_ = 0;
    int takenWords_ = 0;                 // words per line, two more than its pixels need
    int width_ = 0, height_ = 0;         // the picture's, in its own pixels
    std::vector<DrawnPoint> order_;   // the drawn points and their pixels
    // Each point's pixel as this paint drew it, by group * kMapPoints + point.
    static constexpr QPoint kNotDrawn{std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    std::vector<QPoint> drawnAt_;
    static constexpr int kLabelMargin = 2;   // room for glyphs that reach left of the text's start
    int labelMargin_ = kLabelMargin;         // the same, in the picture's pixels
    double labelRatio_ = 1.0;                // the pixel ratio the kept masks were made for
    struct GroupLabels {
        std::array<std::uint8_t, 12> name{};
        unsigned checked = 0;   // the paint that last compared the name
        std::array<std::optional<LabelMask>, kMapPoints> masks;
    };
    LabelMask& label(const QPainter& p, int group, const FlightGroupRecord& fg, int point);
    // The texts of new labels are drawn here one after another, by a painter kept through a paint.
    QImage labelSprite_;
    QPainter* labelPainter_ = nullptr;   // while a paint lays labels
    std::vector<std::uint64_t> spriteBits_;   // a new label's pixels, a bit each, every row
    std::vector<LabelMask::Run> spriteRuns_;  // and their runs
    // `topLeft` is in the box's units.
    void drawLabel(LabelMask& mask, QPoint topLeft, QRgb colour);

    static constexpr QRgb kBlack = 0xFF000000;
    QImage grid_;
    std::vector<std::pair<std::uint32_t, QRgb>> gridInk_;   // the grid's pixels that are not black
    bool gridSparse_ = false;                                // and they are few enough to use
    QImage picture_;
    std::optional<GridKey> gridKey_;
    PaintedFrom paintedFrom_;
    bool pictureKept_ = false;   // picture_ shows paintedFrom_
    QImage map_;                 // picture_ without the marks, while they alone change
    bool mapKept_ = false;
    std::vector<GroupLabels> labels_;
    std::vector<std::uint64_t> labelBits_;   // the kept labels' bits, and some of dropped ones
    std::size_t labelBitsLive_ = 0;          // the kept ones' words
    // The kept labels' bits alone, when dropped ones take as much room.
    void compactLabelBits();
    unsigned paints_ = 0;
    QRgb* pixels_ = nullptr;   // the picture's pixels while it is painted
};

// Picking. Both methods look at exactly the objects PaintMap draws, in its order, and the last one
// hit wins.
struct PickResult {
    std::optional<MapPointRef> hit;
    bool tooManyObjects = false;   // by colour: the 24-bit colours ran out; nothing is picked
};
// By colour: each object is drawn in its own colour on a hidden picture of the paint box's size
// (dots and craft bodies only, no labels); the colour under `pixel` names the object.
PickResult pickPointByColour(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel);
// What picking by colour finds, worked out from the shapes: the last drawn dot (4 x 4 pixels) or
// craft body that covers `pixel`. Bodies are tried by drawing them alone on a one-pixel picture.
std::optional<MapPointRef> pickByShape(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel);
// By distance: within 2 / Span display units of the cursor on both shown axes, bounds included.
std::optional<MapPointRef> pickByDistance(const MapView& view, std::span<const FlightGroupRecord> groups);
// The object whose dot is under `pixel` (within 3 pixels), for the tooltip.
std::optional<MapPointRef> pointUnder(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel);
// Every drawn object whose rounded position lies in `box`.
std::vector<MapPointRef> pointsInBox(const MapView& view, std::span<const FlightGroupRecord> groups, const QRect& box);

} // namespace vornak
