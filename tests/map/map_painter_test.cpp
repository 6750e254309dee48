// SPDX-License-Identifier: MIT
// The map's pictures at known pixels, what it draws under each filter, and what a click picks.
#include "map/map_painter.h"
#include "base/qt_text.h"
#include "map/map_fixtures.h"

#include <QFontMetrics>
#include <QPainter>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

namespace vornak {
namespace {

using maptest::group;

class MapPainterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        maptest::needGui();
        view.Reset();
        view.VisiblePoints.fill(true);
    }
    const QImage& paint() { return canvas.PaintMap(view, groups); }
    int count(const QImage& image, QRgb colour, QRect area = {}) const
    {
        if (area.isNull())
            area = image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.pixel(x, y) == colour;
        return n;
    }

    MapView view;
    std::vector<FlightGroupRecord> groups;
    MapCanvas canvas;
};

TEST_F(MapPainterTest, StartPointAtTheOriginLandsAtTheCentreInItsIffColour)
{
    for (int iff = 0; iff < kMapIffs; ++iff) {
        groups = {group("Alpha", iff, {{0, 0, 0, 0}})};
        const QImage& image = paint();
        ASSERT_EQ(image.size(), QSize(384, 283));
        // The 4 x 4 dot: two pixels left and up of the point, one right and down.
        for (QPoint p : {QPoint(192, 142), QPoint(190, 140), QPoint(193, 143)})
            EXPECT_EQ(image.pixel(p), kIffColors[std::size_t(iff)]) << iff << ' ' << p.x() << ',' << p.y();
        EXPECT_NE(image.pixel(194, 142), kIffColors[std::size_t(iff)]);
        EXPECT_NE(image.pixel(192, 139), kIffColors[std::size_t(iff)]);
    }
}

TEST_F(MapPainterTest, LabelStandsRightOfItsDot)
{
    groups = {group("Alpha", 1, {{4, 0, 0, 0}})};
    const QImage& image = paint();
    const QRgb red = qRgb(255, 0, 0);
    const int h = QFontMetrics(QGuiApplication::font()).height();
    EXPECT_GT(count(image, red, QRect(196, 142 - h / 2 - 2, 80, h)), 20);   // "Alpha - WP1"
    EXPECT_EQ(count(image, red, QRect(100, 100, 88, 80)), 0);              // nothing left of the dot
}

TEST_F(MapPainterTest, LabelsAtTheEdgesAreCutNotWrapped)
{
    // Dots near the right edge, the top and the bottom: their labels run out of the picture.
    groups = {group("Rightmost", 1, {{4, 740, 0, 0}, {5, 740, -795, 0}, {6, 740, 795, 0}})};
    const QImage& image = paint();
    const QRgb red = kIffColors[1];
    EXPECT_GT(count(image, red, QRect(372, 100, 12, 80)), 10);   // the label's start, x 373 on
    EXPECT_EQ(count(image, red, QRect(0, 0, 150, 283)), 0);      // nothing came round the left
}

TEST_F(MapPainterTest, KeptLabelsFollowRenamedGroups)
{
    groups = {group("Alpha", 1, {{4, 0, 0, 0}}), group("Beta", 1, {{4, 160, 320, 0}})};
    const QImage before = paint();
    groups[0].setName("Omega");
    const QImage renamed = paint();
    MapCanvas fresh;
    EXPECT_TRUE(renamed == fresh.PaintMap(view, groups));
    EXPECT_FALSE(renamed == before);
}

TEST_F(MapPainterTest, AtPixelRatio2EveryPointLandsAtTwiceItsCoordinates)
{
    // A scaled screen: the picture has twice the pixels each way and holds the same map.
    groups = {group("Alpha", 1, {{0, 0, 0, 0}, {4, 160, 320, 0}})};
    const QImage plain = paint();
    view.PixelRatio = 2;
    const QImage sharp = paint();
    ASSERT_EQ(sharp.size(), QSize(768, 566));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    const QRgb red = kIffColors[1];
    // The dots' centres and corners, and grid lines of both kinds.
    for (const QPoint at : {QPoint(192, 142), QPoint(190, 140), QPoint(193, 143), QPoint(230, 218), QPoint(194, 142),
                            QPoint(192, 40), QPoint(211, 40), QPoint(100, 141)})
        EXPECT_EQ(sharp.pixel(at * 2), plain.pixel(at)) << at.x() << ',' << at.y();
    EXPECT_EQ(sharp.pixel(QPoint(192, 142) * 2), red);
    // The labels are written at the finer pixels too, not left at their first size.
    const int h = QFontMetrics(QGuiApplication::font()).height();
    const QRect label(196, 142 - h / 2 - 2, 80, h);
    EXPECT_GT(count(sharp, red, QRect(label.topLeft() * 2, label.size() * 2)), 2 * count(plain, red, label));
    // Back at ratio 1 the same canvas draws what a fresh one does.
    view.PixelRatio = 1;
    MapCanvas fresh;
    EXPECT_TRUE(paint() == fresh.PaintMap(view, groups));
}

TEST_F(MapPainterTest, PointOnTheViewsEdgeIsNotDrawn)
{
    groups = {group("Edge", 0, {{0, -800, 0, 0}, {1, 0, 800, 0}})};
    EXPECT_EQ(count(paint(), kIffColors[0]), 0);
}

TEST_F(MapPainterTest, GridLinesByZoom)
{
    const QRgb major = qRgb(128, 0, 0), minor = qRgb(64, 0, 0), black = qRgb(0, 0, 0);
    struct Case {
        int zoom;
        int x;        // a column, at y = 280 below the last line and label
        QRgb colour;
    } cases[] = {
        {90, 0, major},     // -5.00 at the left edge
        {90, 19, minor},    // -4.5: 38.4 x 0.5 = 19.2
        {90, 192, major},   // 0
        {86, 0, major},
        {85, 0, major},
        {85, 13, black},    // 25.6 x 0.5 = 12.8: minor lines are gone at 85
        {85, 26, major},
        {70, 0, major},     // lines every 5 units from here down
        {70, 64, major},    // 0, 12.8 pixels a unit
        {70, 6, black},
        {70, 13, black},
    };
    for (const Case& c : cases) {
        view.Reset();
        view.Zoom = c.zoom;
        view.Rescale();
        view.Offset.fill(-5.0);
        groups.clear();
        EXPECT_EQ(paint().pixel(c.x, 280), c.colour) << c.zoom << " x " << c.x;
    }
    // The shown axes decide which lines are whole: on Y/Z the X offset plays no part.
    view.Reset();
    view.Axis = kPlaneYZ;
    view.Offset = {-4.5, -5.0, -5.0};
    EXPECT_EQ(paint().pixel(0, 280), major);
    EXPECT_EQ(paint().pixel(19, 280), minor);
    view.Reset();
    view.GridOn = false;
    EXPECT_EQ(count(paint(), black), 384 * 283);
}

TEST_F(MapPainterTest, GridLabelsOnlyAboveZoom88)
{
    const QRgb major = qRgb(128, 0, 0);
    // Beside the line at 0 (x 192), where the label "0.00" stands from x 182.
    for (int zoom : {90, 89, 88}) {
        view.Reset();
        view.Zoom = zoom;
        view.Rescale();
        view.Offset.fill(0.0);   // the line at 0 is the left edge, its label reaches in from x -10
        view.Offset[0] = -1.0;
        groups.clear();
        const int x = roundPixel(view.ScaleH);
        const int n = count(paint(), major, QRect(x + 1, 2, 20, 8));
        EXPECT_EQ(n > 0, zoom > 88) << zoom;
    }
}

TEST_F(MapPainterTest, GridIsRedrawnOnlyWhenTheViewChanges)
{
    groups = {group("Alpha", 0, {{0, 0, 0, 0}})};
    paint();
    const qint64 drawn = canvas.grid().cacheKey();
    groups[0].setX(0, 80);
    paint();
    EXPECT_EQ(canvas.grid().cacheKey(), drawn);
    view.ScrollH(-8);
    paint();
    EXPECT_NE(canvas.grid().cacheKey(), drawn);
}

TEST_F(MapPainterTest, WhatEachFilterDraws)
{
    struct Case {
        const char* what;
        int iff;
        bool iffShown, onlyCurrent, allForCurrent;
        int current;             // the selected group (this one is group 0)
        std::uint16_t used;      // the used word of the point
        bool inSet;              // the point is in the active set
        bool drawn;
        bool showDisabled = false;
    } cases[] = {
        {"shown", 1, true, false, false, -1, 1, true, true},
        {"IFF filtered", 1, false, false, false, -1, 1, true, false},
        {"only current, it", 1, false, true, false, 0, 1, true, true},
        {"only current, another", 1, true, true, false, 1, 1, true, false},
        {"all for current, filtered IFF", 1, false, false, true, 0, 1, false, true},
        {"all for current, another group", 1, true, false, true, 1, 1, false, false},
        {"not in the set", 1, true, false, false, -1, 1, false, false},
        {"used word 2", 1, true, false, false, -1, 2, true, false},
        {"IFF without colour", 7, true, true, true, 0, 1, true, false},
        {"out of use, Show Disabled", 1, true, false, false, -1, 0, true, true, true},
        {"used word 2, Show Disabled", 1, true, false, false, -1, 2, true, true, true},
        {"out of use, not in the set, Show Disabled", 1, true, false, false, -1, 0, false, false, true},
        {"out of use, IFF filtered, Show Disabled", 1, false, false, false, -1, 0, true, false, true},
    };
    for (const Case& c : cases) {
        view.Reset();
        view.VisiblePoints.fill(false);
        view.VisiblePoints[5] = c.inSet;
        std::fill(view.IffVisible.begin(), view.IffVisible.end(), c.iffShown);
        view.ShowOnlyCurrent = c.onlyCurrent;
        view.ShowAllForCurrent = c.allForCurrent;
        view.Current = c.current;
        view.ShowDisabled = c.showDisabled;
        FlightGroupRecord fg = group("G", c.iff, {{5, 0, 0, 0}});
        fg.setPointEnabled(5, c.used);
        groups = {fg};
        int drawn = 0;
        forEachDrawnPoint(view, groups, [&](int, int) { ++drawn; });
        EXPECT_EQ(drawn == 1, c.drawn) << c.what;
    }
}

TEST_F(MapPainterTest, KeptPictureIsRedrawnWhenAnythingItShowsChanged)
{
    // The canvas keeps its last picture. Each change of one input, made in place as the editor
    // makes it, gives the picture a fresh canvas paints; going back gives the first one again.
    struct Inputs {
        MapView view;
        std::vector<FlightGroupRecord> groups;
        std::vector<MapPointRef> selected;
        std::optional<QRect> band;
        std::optional<QLineF> ruler;
    };
    Inputs base{view,
                {group("Alpha", 0, {{0, 0, 0, 0}, {4, 160, 320, 0}, {5, -320, 160, 0}}),
                 group("Beta", 1, {{4, -160, -320, 0}})},
                {{0, 0}},
                {},
                {}};
    base.view.VisiblePoints[5] = false;
    base.view.ShowAllForCurrent = true;   // Alpha's waypoint 2 only while Alpha is current
    base.view.Current = 1;
    const struct Case {
        const char* what;
        void (*change)(Inputs&);
    } cases[] = {
        {"zoom", [](Inputs& in) { in.view.SetZoom(80); }},
        {"offset", [](Inputs& in) { in.view.Offset[0] += 0.5; }},
        {"plane", [](Inputs& in) { in.view.SetAxis(kPlaneYZ); }},
        {"IFF hidden", [](Inputs& in) { in.view.IffVisible[0] = false; }},
        {"IFF colour", [](Inputs& in) { in.view.IffColors[0] = qRgb(1, 2, 3); }},
        {"grid off", [](Inputs& in) { in.view.GridOn = false; }},
        {"grid labels", [](Inputs& in) { in.view.Geometry.LabelsAbove = 95; }},
        {"current group", [](Inputs& in) { in.view.Current = 0; }},
        {"only current", [](Inputs& in) { in.view.ShowOnlyCurrent = true; }},
        {"point filter", [](Inputs& in) { in.view.VisiblePoints[4] = false; }},
        {"paths", [](Inputs& in) { in.view.ShowPaths = true; }},
        {"points out of use", [](Inputs& in) { in.view.ShowDisabled = true; }},
        {"box size", [](Inputs& in) { in.view.SetBoxSize(300, 200); }},
        {"pixel ratio", [](Inputs& in) { in.view.PixelRatio = 2; }},
        {"moved point", [](Inputs& in) { in.groups[1].setX(4, -150); }},
        {"renamed", [](Inputs& in) { in.groups[0].setName("Omega"); }},
        {"group's IFF", [](Inputs& in) { in.groups[1].setIFF(2); }},
        {"point taken out of use", [](Inputs& in) { in.groups[0].setPointEnabled(4, 0); }},
        {"group added", [](Inputs& in) { in.groups.push_back(group("Gamma", 2, {{4, 480, 0, 0}})); }},
        {"selected more", [](Inputs& in) { in.selected.push_back({1, 4}); }},
        {"selection cleared", [](Inputs& in) { in.selected.clear(); }},
        {"band", [](Inputs& in) { in.band = QRect(10, 10, 50, 40); }},
        {"ruler", [](Inputs& in) { in.ruler = QLineF(20, 20, 120, 80); }},
    };
    auto paintOn = [](MapCanvas& c, const Inputs& in) -> const QImage& {
        return c.PaintMap(in.view, in.groups, in.selected, in.band, in.ruler);
    };
    MapCanvas fresh;
    const QImage first = paintOn(fresh, base).copy();
    for (const Case& c : cases) {
        Inputs in = base;
        paintOn(canvas, in);
        c.change(in);
        const QImage changed = paintOn(canvas, in).copy();
        MapCanvas other;
        EXPECT_TRUE(changed == paintOn(other, in)) << c.what;
        EXPECT_FALSE(changed == first) << c.what;
        EXPECT_TRUE(paintOn(canvas, base) == first) << c.what;
    }
    // The pointer's position alone draws nothing.
    Inputs moved = base;
    moved.view.CursorH = 3.5;
    EXPECT_TRUE(paintOn(canvas, moved) == first);
}

TEST_F(MapPainterTest, ShowDisabledDrawsPointsOutOfUseDimmedAndPickable)
{
    // Waypoint 1 in use at the centre, waypoint 2 out of use two units down (y 198).
    view.GridOn = false;
    FlightGroupRecord fg = group("G", 1, {{4, 0, 0, 0}, {5, 0, 320, 0}});
    fg.setPointEnabled(5, 0);
    groups = {fg};
    const QRgb ghost = ghostColour(kIffColors[1]);
    for (const bool backwards : {true, false}) {
        view.RelativeDots = !backwards;   // both ways of laying dots down
        view.ShowDisabled = false;
        EXPECT_EQ(paint().pixel(192, 198), qRgb(0, 0, 0));
        EXPECT_EQ(count(paint(), ghost), 0);
        EXPECT_FALSE(pickPointByColour(view, groups, {192, 198}).hit);
        view.ShowDisabled = true;
        const QImage& image = paint();
        EXPECT_EQ(image.pixel(192, 198), ghost) << backwards;
        EXPECT_EQ(image.pixel(192, 142), kIffColors[1]) << backwards;
        EXPECT_GT(count(image, ghost, QRect(196, 186, 60, 24)), 10) << backwards;   // its label
        EXPECT_EQ(pickPointByColour(view, groups, {192, 198}).hit, (MapPointRef{0, 5}));
        EXPECT_EQ(pointTooltip(view, fg, 5), "G: Waypoint 2 (0.00, 2.00), not in use");
    }
    // The ghost is none of the IFF colours nor the grid's reds.
    for (const QRgb c : kIffColors)
        EXPECT_NE(ghostColour(c), c);
    EXPECT_NE(ghost, qRgb(128, 0, 0));
    EXPECT_NE(ghost, qRgb(64, 0, 0));
}

TEST_F(MapPainterTest, StartPointAsItsCraftWithHeadingMark)
{
    // A Star Destroyer (front 1.0, back 0.6, half-width 0.5 units) heading up the view.
    for (int iff : {0, 1}) {
        view.RelativeDots = true;
        groups = {group("ISD", iff, {{0, 0, 0, 0}}, 53)};
        const QImage& image = paint();
        const QRgb own = kIffColors[std::size_t(iff)];
        EXPECT_EQ(image.pixel(200, 120), own);   // the body reaches 1.0 up (y 113), 0.5 across (x 173..211)
        EXPECT_EQ(image.pixel(180, 155), own);
        EXPECT_NE(image.pixel(215, 141), own);
        const QRgb mark = iff == 0 ? qRgb(0, 0, 255) : qRgb(255, 255, 255);
        EXPECT_EQ(image.pixel(192, 113), mark);   // the nose, where the heading mark turns
        EXPECT_GT(count(image, mark), 40);
    }
    // Waypoint 1 gives the heading: to the right, the body lies across.
    groups = {group("ISD", 1, {{0, 0, 0, 0}, {4, 1600, 0, 0}}, 53)};
    const QImage& image = paint();
    EXPECT_EQ(image.pixel(225, 142), kIffColors[1]);   // 1.0 right is x 230
    EXPECT_NE(image.pixel(192, 120), kIffColors[1]);
}

TEST_F(MapPainterTest, CraftWithoutDimensionsOrTooSmallIsADot)
{
    view.RelativeDots = true;
    for (int type : {0, 5, 200}) {   // no size; a fighter, far below 2 pixels; no such type
        groups = {group("A", 0, {{0, 0, 0, 0}}, type)};
        const QImage& image = paint();
        EXPECT_EQ(image.pixel(192, 142), kIffColors[0]) << type;
        EXPECT_EQ(count(image, kIffColors[0], QRect(188, 138, 8, 8)), 16) << type;
    }
}

TEST_F(MapPainterTest, PickingByColourAndByDistance)
{
    // Two groups' dots on the same pixel, and two points of one group on one pixel.
    groups = {group("A", 0, {{0, 0, 0, 0}, {4, 800 - 160, 0, 0}}), group("B", 1, {{1, 0, 0, 0}}),
              group("C", 2, {{4, 320, 320, 0}, {5, 320, 320, 0}})};
    struct Case {
        QPointF pixel;
        std::optional<MapPointRef> byColour, byDistance;
    } cases[] = {
        {{192, 142}, MapPointRef{1, 1}, MapPointRef{1, 1}},    // the higher group wins
        {{269, 198}, MapPointRef{2, 5}, MapPointRef{2, 5}},    // the higher point wins
        {{201, 142}, std::nullopt, std::nullopt},               // on B's label: no pick by colour
        {{195, 142}, std::nullopt, MapPointRef{1, 1}},         // 0.078 units off: within 0.2
        {{100, 30}, std::nullopt, std::nullopt},
        {{345, 142}, MapPointRef{0, 4}, MapPointRef{0, 4}},
    };
    for (const Case& c : cases) {
        view.ScreenToMap(c.pixel);
        const PickResult r = pickPointByColour(view, groups, c.pixel.toPoint());
        EXPECT_FALSE(r.tooManyObjects);
        EXPECT_EQ(r.hit, c.byColour) << c.pixel.x() << ',' << c.pixel.y();
        EXPECT_EQ(pickByDistance(view, groups), c.byDistance) << c.pixel.x() << ',' << c.pixel.y();
    }
}

// Many groups crowded on a few units, every point used: labels and dots over one another.
std::vector<FlightGroupRecord> crowd(int groups, unsigned seed)
{
    std::vector<FlightGroupRecord> out;
    for (int g = 0; g < groups; ++g) {
        std::vector<maptest::Placed> points;
        for (int p = 0; p < 14; ++p) {
            seed = seed * 1103515245 + 12345;
            const int x = int(seed >> 8) % 1200 - 600;
            seed = seed * 1103515245 + 12345;
            const int y = int(seed >> 8) % 900 - 450;
            points.push_back({p, x, y, 0});
        }
        FlightGroupRecord fg = newFlightGroup();
        fg.setName("G" + std::to_string(g));
        fg.setIFF(std::uint8_t(g % 6));
        fg.setShipType(std::uint8_t(1 + g % 40));
        for (const auto& p : points) {
            fg.setX(p.point, std::int16_t(p.x));
            fg.setY(p.point, std::int16_t(p.y));
            fg.setPointEnabled(p.point, 1);
        }
        out.push_back(fg);
    }
    return out;
}

TEST_F(MapPainterTest, PickByShapeFindsWhatPickingByColourFinds)
{
    groups = crowd(40, 7);
    for (bool crafts : {false, true}) {
        view.RelativeDots = crafts;
        int hits = 0;
        for (int y = 40; y < 240; y += 4)
            for (int x = 60; x < 330; x += 3) {
                const PickResult byColour = pickPointByColour(view, groups, {x, y});
                ASSERT_EQ(pickByShape(view, groups, {x, y}), byColour.hit) << crafts << " at " << x << ',' << y;
                hits += byColour.hit.has_value();
            }
        EXPECT_GT(hits, 300) << crafts;   // the crowd is hit often enough to tell
    }
    EXPECT_FALSE(pickByShape(view, groups, {-1, 5}));
}

TEST_F(MapPainterTest, CrowdedDotsAndLabelsComeOutAsDrawnInOrder)
{
    // Without craft shapes the map lays its objects down last first; with relative dot sizing
    // on and only waypoints shown (all dots) it paints them first to last. Both give one picture,
    // at the plain pixels and at twice as many, also where labels run over the edges.
    // Every IFF's colour and, with "Show Disabled", the dimmed ones of points out of use; in the
    // default box and in one of many bands of lines and words of pixels.
    groups = crowd(60, 11);
    for (std::size_t g = 0; g < groups.size(); ++g)
        groups[g].setPointEnabled(int(4 + g % 8), 0);
    view.VisiblePoints.fill(false);
    for (int p = 4; p < 12; ++p)
        view.VisiblePoints[std::size_t(p)] = true;
    // With paths, the routes under the objects drawn band by band, and whole.
    for (const QSize box : {QSize(384, 283), QSize(1000, 700)})
        for (const bool ghosts : {false, true})
            for (double ratio : {1.0, 2.0}) {
                view.SetBoxSize(box.width(), box.height());
                view.ShowDisabled = ghosts;
                view.ShowPaths = ghosts;
                view.PixelRatio = ratio;
                view.RelativeDots = false;
                const QImage backwards = paint().copy();
                view.RelativeDots = true;
                MapCanvas forwards;
                EXPECT_TRUE(backwards == forwards.PaintMap(view, groups)) << box.width() << ' ' << ghosts << ' ' << ratio;
            }
}

TEST_F(MapPainterTest, DrawnPointsAreTheDrawnObjectsAtTheirPixels)
{
    // Random records (flags of use other than 0 and 1, IFFs without a colour, coordinates over
    // the whole range and on the view's edges) under random views: the one pass gives what
    // forEachDrawnPoint visits, in its order, at PointToScreen rounded.
    std::mt19937 rng(3);
    auto pick = [&](int n) { return int(rng() % unsigned(n)); };
    for (int round = 0; round < 300; ++round) {
        view.Reset();
        view.SetBoxSize(50 + pick(1900), 50 + pick(1100));
        view.SetAxis(pick(3));
        view.SetZoom(view.Geometry.ZoomMin + pick(view.Geometry.ZoomMax - view.Geometry.ZoomMin + 1));
        for (double& off : view.Offset)
            off = (pick(4001) - 2000) / (pick(2) ? 8.0 : 10.0);
        for (auto& v : view.VisiblePoints)
            v = pick(3) != 0;
        for (auto& v : view.IffVisible)
            v = pick(4) != 0;
        view.ShowDisabled = pick(2);
        view.ShowAllForCurrent = pick(3) == 0;
        view.ShowOnlyCurrent = pick(4) == 0;
        groups.assign(std::size_t(1 + pick(12)), newFlightGroup());
        view.Current = pick(int(groups.size()) + 1) - 1;
        const double unit = view.Geometry.Unit;
        for (FlightGroupRecord& fg : groups) {
            fg.setIFF(std::uint8_t(pick(8)));
            for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p) {
                fg.setPointEnabled(p, std::uint16_t(pick(3) ? 1 : pick(3)));
                for (int axis = 0; axis < 3; ++axis) {
                    const double lo = view.Offset[std::size_t(axis)] * unit, hi = lo + view.Span * unit;
                    const double at = pick(5) == 0 ? (pick(2) ? lo : hi) : lo + (hi - lo) * pick(1001) / 1000.0;
                    const int raw = pick(6) == 0 ? pick(65536) - 32768 : int(std::clamp(at, -32768.0, 32767.0));
                    fg.setCoord(axis, p, std::int16_t(raw));
                }
            }
        }
        std::vector<DrawnPoint> expected;
        forEachDrawnPoint(view, groups, [&](int g, int p) {
            const FlightGroupRecord& fg = groups[std::size_t(g)];
            const QPointF s = view.PointToScreen(fg, p);
            expected.push_back({{g, p}, {roundPixel(s.x()), roundPixel(s.y())}, pointGhosted(view, fg, p)});
        });
        std::vector<DrawnPoint> drawn{{{9, 9}, {1, 1}, true}};   // what was there goes
        drawnPoints(view, groups, drawn);
        ASSERT_EQ(drawn.size(), expected.size()) << round;
        for (std::size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i].ref, expected[i].ref) << round << ' ' << i;
            ASSERT_EQ(drawn[i].at, expected[i].at) << round << ' ' << i;
            ASSERT_EQ(drawn[i].ghosted, expected[i].ghosted) << round << ' ' << i;
        }
    }
}

TEST_F(MapPainterTest, LabelsStayTrueThroughManyRenames)
{
    // Renamed groups drop their kept labels; the canvas keeps the others as they were while the
    // room of the dropped ones is given back, and every picture is a fresh canvas's.
    groups = crowd(40, 5);
    for (int round = 0; round < 12; ++round) {
        for (std::size_t g = 0; g < groups.size(); ++g)
            if ((g + std::size_t(round)) % 3 != 0)
                groups[g].setName("R" + std::to_string(round) + "-" + std::to_string(g));
        const QImage kept = paint().copy();
        MapCanvas fresh;
        ASSERT_TRUE(kept == fresh.PaintMap(view, groups)) << round;
    }
}

TEST_F(MapPainterTest, LabelsCutAtTheSidesComeOutAsDrawnInOrder)
{
    // Waypoints all along the right and the left edge, at every few pixels across and down to
    // the last line: their labels run out of the picture at every offset within a word of pixels,
    // in boxes whose width is and is not a whole number of words. Laid down backwards they give
    // what painting them first to last gives, and nothing comes round to the next line.
    groups.clear();
    int n = 0;
    for (int x = 300; x < 800; x += 11)
        for (const int side : {1, -1}) {
            const int y = (n * 97) % 1599 - 799;
            if (n % 8 == 0)
                groups.push_back(group("Edge" + std::to_string(n / 8), n % 6, {}));
            const int point = 4 + n % 8;
            groups.back().setX(point, std::int16_t(side * x));
            groups.back().setY(point, std::int16_t(y));
            groups.back().setPointEnabled(point, 1);
            ++n;
        }
    view.VisiblePoints.fill(false);
    for (int p = 4; p < 12; ++p)
        view.VisiblePoints[std::size_t(p)] = true;
    for (const QSize box : {QSize(384, 283), QSize(1000, 700), QSize(333, 250)})
        for (double ratio : {1.0, 2.0}) {
            view.SetBoxSize(box.width(), box.height());
            view.PixelRatio = ratio;
            view.RelativeDots = false;
            const QImage backwards = paint().copy();
            view.RelativeDots = true;
            MapCanvas forwards;
            EXPECT_TRUE(backwards == forwards.PaintMap(view, groups)) << box.width() << ' ' << ratio;
        }
}

TEST_F(MapPainterTest, LabelsComeOutAsTheirTextsDrawnByThePainter)
{
    // Long names and short ones one after another, at many offsets within a word of pixels: each
    // label shows its own text and nothing of the one made before it, as the text drawn straight
    // onto the picture, point by point in drawing order, each dot over its label.
    groups.clear();
    for (int n = 0; n < 40; ++n) {
        const std::string name = n % 2 ? std::string(std::size_t(1 + n % 3), 'i') : std::string(std::size_t(12 - n % 5), 'W');
        groups.push_back(group(name, n % 6, {{4 + n % 8, -740 + (n * 263) % 1340, -560 + (n * 151) % 1120, 0}}));
    }
    view.GridOn = false;
    for (const double ratio : {1.0, 2.0}) {
        view.PixelRatio = ratio;
        MapCanvas canvas;
        const QImage& painted = canvas.PaintMap(view, groups);
        QImage expected(painted.size(), QImage::Format_RGB32);
        expected.setDevicePixelRatio(ratio);
        expected.fill(Qt::black);
        QPainter p(&expected);
        useMapFont(p);
        const QFontMetrics fm = p.fontMetrics();
        forEachDrawnPoint(view, groups, [&](int g, int point) {
            const FlightGroupRecord& fg = groups[std::size_t(g)];
            const QPointF s = view.PointToScreen(fg, point);
            const QPoint at(roundPixel(s.x()), roundPixel(s.y()));
            p.setPen(QColor::fromRgb(kIffColors[fg.IFF()]));
            p.drawText(QPoint(at.x() + 4, at.y() - fm.height() / 2 - 2 + fm.ascent()), fromGameText(pointLabel(fg, point)));
            p.fillRect(QRect(at.x() - 2, at.y() - 2, 4, 4), QColor::fromRgb(kIffColors[fg.IFF()]));
        });
        p.end();
        EXPECT_TRUE(painted == expected) << ratio;
    }
}

TEST_F(MapPainterTest, BandRulerAndSelectionRedrawnOverTheKeptPointsAsTheyChange)
{
    // As while a band and then a ruler are drawn, a point picked and the points moved: every
    // step's picture is the one a fresh canvas paints.
    groups = crowd(20, 3);
    struct Step {
        std::optional<QRect> band;
        std::optional<QLineF> ruler;
        std::vector<MapPointRef> selected;
        int moveBy = 0;   // stored units right for every point of group 0
    } steps[] = {
        {QRect(40, 30, 10, 10), {}, {}},
        {QRect(40, 30, 60, 50), {}, {}},
        {QRect(40, 30, 120, 90), {}, {{0, 1}, {2, 3}}},
        {QRect(40, 30, 120, 90), {}, {{0, 1}, {2, 3}}, 40},
        {QRect(40, 30, 150, 90), {}, {{0, 1}, {2, 3}}},
        {{}, QLineF(50, 60, 90, 100), {{0, 1}}},
        {{}, QLineF(50, 60, 200, 130), {{0, 1}}},
        {{}, {}, {{0, 1}}, 40},
        {{}, {}, {}},
    };
    for (const Step& s : steps) {
        for (int point = 0; point < kMapPoints; ++point)
            groups[0].setX(point, std::int16_t(groups[0].X(point) + s.moveBy));
        const QImage& kept = canvas.PaintMap(view, groups, s.selected, s.band, s.ruler);
        MapCanvas fresh;
        EXPECT_TRUE(kept == fresh.PaintMap(view, groups, s.selected, s.band, s.ruler)) << int(&s - steps);
    }
}

TEST_F(MapPainterTest, SelectedPointsAreFramedAsTheirOutlineRectangle)
{
    // One frame inside the picture, one cut by its left edge.
    groups = {group("Alpha", 0, {{0, 0, 0, 0}, {4, -790, 160, 0}})};
    const QImage plain = paint().copy();
    const std::vector<MapPointRef> selected{{0, 0}, {0, 4}};
    QImage expected = plain;
    {
        QPainter p(&expected);
        p.setPen(Qt::white);
        for (const MapPointRef& ref : selected) {
            const QPointF at = view.PointToScreen(groups[0], ref.point);
            p.drawRect(roundPixel(at.x()) - 4, roundPixel(at.y()) - 4, 7, 7);
        }
    }
    EXPECT_TRUE(canvas.PaintMap(view, groups, selected) == expected);
    EXPECT_GT(count(expected, qRgb(255, 255, 255)), 28);   // the whole frame and part of the other
}

TEST_F(MapPainterTest, EverySelectedPointInViewIsFramedWhereverItsGroupIs)
{
    // A crowd with every point selected, one IFF hidden and points out of use ghosted, laid down
    // backwards and painted in order: each selected point in view is framed, drawn or not (its
    // IFF hidden), as QPainter draws the outline; points out of range are passed over.
    groups = crowd(30, 5);
    for (std::size_t g = 0; g < groups.size(); ++g)
        groups[g].setPointEnabled(int(g % 14), 0);
    std::vector<MapPointRef> selected;
    for (int g = 0; g < int(groups.size()); ++g)
        for (int point = 0; point < 15; ++point)
            selected.push_back({g, point});
    selected.push_back({int(groups.size()), 0});
    view.IffVisible[1] = false;
    view.ShowDisabled = true;
    for (const bool relative : {false, true}) {
        view.RelativeDots = relative;
        QImage expected = paint().copy();
        int framed = 0;
        {
            QPainter p(&expected);
            p.setPen(Qt::white);
            for (const MapPointRef& ref : selected)
                if (ref.group < int(groups.size()) && pointDrawn(view, groups[std::size_t(ref.group)], ref.group, ref.point)) {
                    const QPointF at = view.PointToScreen(groups[std::size_t(ref.group)], ref.point);
                    p.drawRect(roundPixel(at.x()) - 4, roundPixel(at.y()) - 4, 7, 7);
                    framed += groups[std::size_t(ref.group)].IFF() == 1;
                }
        }
        ASSERT_GT(framed, 0);   // points of the hidden IFF among them
        MapCanvas fresh;
        EXPECT_TRUE(fresh.PaintMap(view, groups, selected) == expected) << relative;
    }
}

TEST_F(MapPainterTest, DistanceToleranceIsInclusiveAndShrinksWithTheView)
{
    groups = {group("A", 0, {{0, 0, 0, 0}})};
    struct Case {
        int zoom;
        double off;
        bool hit;
    } cases[] = {{90, 0.2, true}, {90, 0.21, false}, {90, -0.2, true}, {0, 0.02, true}, {0, 0.03, false}};
    for (const Case& c : cases) {
        view.Zoom = c.zoom;
        view.Rescale();
        view.CursorH = c.off;
        view.CursorV = -c.off;
        EXPECT_EQ(pickByDistance(view, groups).has_value(), c.hit) << c.zoom << ' ' << c.off;
    }
}

TEST_F(MapPainterTest, RubberBandAndTooltip)
{
    groups = {group("Alpha", 0, {{0, 0, 0, 0}, {5, 240, -520, 999}}), group("Beta", 1, {{0, 400, 400, 0}})};
    // Waypoint 2 at (1.50, -3.25): pixel (250, 50).
    EXPECT_EQ(pointsInBox(view, groups, QRect(QPoint(260, 40), QPoint(180, 150))),
              (std::vector<MapPointRef>{{0, 0}, {0, 5}}));
    EXPECT_EQ(pointTooltip(view, groups[0], 5), "Alpha: Waypoint 2 (1.50, -3.25)");
    view.Axis = kPlaneXZ;
    EXPECT_EQ(pointTooltip(view, groups[0], 5), "Alpha: Waypoint 2 (1.50, 6.24)");
    EXPECT_EQ(pointName(12), "Rendezvous Point");
    EXPECT_EQ(pointName(14), "Breifing Point");
}

} // namespace
} // namespace vornak
