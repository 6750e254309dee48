// SPDX-License-Identifier: MIT
// The map's view: transforms, the view's edges, scrolling, zooming, planes, centring and panning.
#include "map/map_view.h"
#include "map/map_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace vornak {
namespace {

MapView openedView()
{
    MapView v;
    v.Reset();
    return v;
}

QPoint rounded(QPointF p) { return {roundPixel(p.x()), roundPixel(p.y())}; }

TEST(MapViewTest, RoundPixelRoundsHalfToEvenAndHoldsTheFarEdges)
{
    // What std::nearbyint gives within 2^24 of the origin, on halves, near them and at random;
    // the far edges beyond, and 0 for what is not a number.
    auto expected = [](double v) {
        constexpr double kFar = double(1 << 24);
        return std::isnan(v) ? 0 : int(std::nearbyint(std::clamp(v, -kFar, kFar)));
    };
    std::vector<double> values{0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 2.5, -2.5, 141.5, 0.49999999999999994,
                               -0.49999999999999994, 16777215.5, 16777216.5, -16777216.5, 1e300, -1e300,
                               std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()};
    std::mt19937_64 rng(5);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::ldexp(double(rng() % (1u << 30)) - double(1u << 29), -int(rng() % 40));
        values.insert(values.end(), {v, std::trunc(v) + 0.5, std::nextafter(std::trunc(v) + 0.5, 0.0)});
    }
    for (const double v : values)
        ASSERT_EQ(roundPixel(v), expected(v)) << v;
}

TEST(MapViewTest, MapToScreenAndBackOnEachPlane)
{
    struct Case {
        int axis;
        int x, y, z;      // stored
        QPoint pixel;     // at zoom 90, every offset -5, 384 x 283
    } cases[] = {
        {kPlaneXY, 0, 0, 0, {192, 142}},          // the centre; 141.5 rounds to even
        {kPlaneXY, -800, -800, 999, {0, 0}},      // the top-left corner
        {kPlaneXY, 800, 800, -999, {384, 283}},   // larger values right and down, not flipped
        {kPlaneXY, 80, -80, 0, {211, 127}},
        {kPlaneXZ, 80, 999, -80, {211, 127}},     // Z is the vertical axis
        {kPlaneYZ, 999, 80, -80, {211, 127}},     // Y across, Z down
    };
    for (const Case& c : cases) {
        MapView v = openedView();
        v.Axis = c.axis;
        const FlightGroupRecord fg = maptest::group("A", 0, {{0, c.x, c.y, c.z}});
        EXPECT_EQ(rounded(v.PointToScreen(fg, 0)), c.pixel) << c.axis << ' ' << c.x << ' ' << c.y << ' ' << c.z;
    }
    MapView v = openedView();
    v.ScreenToMap({384, 0});
    EXPECT_DOUBLE_EQ(v.CursorH, 5.0);
    EXPECT_DOUBLE_EQ(v.CursorV, -5.0);
    v.ScreenToMap({96, 212.25});
    EXPECT_DOUBLE_EQ(v.CursorH, -2.5);
    EXPECT_DOUBLE_EQ(v.CursorV, 2.5);
}

TEST(MapViewTest, ScalesFollowThePaintBoxSize)
{
    MapView v = openedView();
    v.SetBoxSize(768, 566);
    EXPECT_DOUBLE_EQ(v.ScaleH, 76.8);
    EXPECT_DOUBLE_EQ(v.ScaleV, 56.6);
    EXPECT_EQ(rounded(v.MapToScreen(0, 0)), QPoint(384, 283));
    v.SetZoom(80);
    EXPECT_DOUBLE_EQ(v.ScaleH, 768.0 / 20);
}

TEST(MapViewTest, InViewIsStrictOnBothShownAxes)
{
    struct Case {
        int axis;
        int x, y, z;
        bool inside;
    } cases[] = {
        {kPlaneXY, -800, 0, 0, false},   // exactly on the left edge
        {kPlaneXY, -799, 0, 0, true},
        {kPlaneXY, 799, 799, 0, true},
        {kPlaneXY, 800, 0, 0, false},    // the right edge
        {kPlaneXY, 0, -800, 0, false},   // the top edge
        {kPlaneXY, 0, 0, 30000, true},   // the hidden axis does not count
        {kPlaneXZ, 0, 30000, 799, true},
        {kPlaneXZ, 0, 0, 800, false},
        {kPlaneYZ, 30000, 0, 0, true},
        {kPlaneYZ, 0, -800, 0, false},
    };
    for (const Case& c : cases) {
        MapView v = openedView();
        v.Axis = c.axis;
        EXPECT_EQ(v.InView(c.x, c.y, c.z), c.inside) << c.axis << ' ' << c.x << ' ' << c.y << ' ' << c.z;
    }
}

TEST(MapViewTest, ZoomKeepsTheCentreWithinTheMapsEdges)
{
    struct Case {
        int fromZoom;
        double fromOffset;
        int toZoom;
        double offset;    // every offset afterwards
    } cases[] = {
        {90, -5.0, 99, -0.5},    // nine steps in: up by 4.5
        {99, -0.5, 90, -5.0},    // and back
        {90, -250.0, 80, -250.0},  // held at the map's edge, -250
        {90, 238.0, 99, 242.5},    // the upper edge is 250 - Span = 249: unchanged here
        {90, 240.0, 80, 230.0},    // 235 would put the view past 250: brought down by half units
    };
    for (const Case& c : cases) {
        MapView v = openedView();
        v.Zoom = c.fromZoom;
        v.Rescale();
        v.Offset.fill(c.fromOffset);
        v.SetZoom(c.toZoom);
        EXPECT_EQ(v.Zoom, c.toZoom);
        EXPECT_EQ(v.Span, 100 - c.toZoom);
        EXPECT_DOUBLE_EQ(v.OffH(), c.offset) << c.fromZoom << "->" << c.toZoom << " from " << c.fromOffset;
        EXPECT_DOUBLE_EQ(v.OffV(), c.offset);
    }
}

TEST(MapViewTest, ZoomAroundThePointerKeepsThePointUnderIt)
{
    MapView v = openedView();
    const QPointF pointer(300, 50);
    v.ScreenToMap(pointer);
    const double h = v.CursorH, vv = v.CursorV;
    v.ZoomAround(95, pointer);
    EXPECT_EQ(v.Zoom, 95);
    // The cursor is the pointer's new place, and the map point there is the one it was over.
    EXPECT_NEAR((v.CursorH - h) * v.ScaleH, 0, 1e-6);
    EXPECT_NEAR((v.CursorV - vv) * v.ScaleV, 0, 1e-6);
    EXPECT_DOUBLE_EQ(v.Offset[2], -2.5);   // the hidden axis keeps its centre
    // Notch after notch, in and out, the point stays within half a pixel of the pointer.
    for (int zoom : {99, 97, 80, 60, 91}) {
        v.ZoomAround(zoom, pointer);
        EXPECT_NEAR((h - v.OffH()) * v.ScaleH, pointer.x(), 0.5) << zoom;
        EXPECT_NEAR((vv - v.OffV()) * v.ScaleV, pointer.y(), 0.5) << zoom;
    }
}

TEST(MapViewTest, WheelStepsByOneToZeroAndByTenBeyond)
{
    MapView v = openedView();
    EXPECT_EQ(v.WheelStep(90, 2), 92);
    EXPECT_EQ(v.WheelStep(1, -3), -20);    // 0, then -10, -20
    EXPECT_EQ(v.WheelStep(-20, 2), 0);
    EXPECT_EQ(v.WheelStep(-395, -1), -400);   // the widest view
    EXPECT_EQ(v.WheelStep(98, 5), 99);
    v.SetZoom(-400);
    EXPECT_EQ(v.Span, 500);
    EXPECT_DOUBLE_EQ(gridStep(v), 50.0);   // 0.566 pixels a unit down the box: 28 pixels apart
    v.SetZoom(-100);
    EXPECT_DOUBLE_EQ(gridStep(v), 20.0);   // 1.415 pixels a unit
    v.SetBoxSize(100, 100);
    v.SetZoom(-400);
    EXPECT_DOUBLE_EQ(gridStep(v), 100.0);   // 0.2 pixels a unit
}

TEST(MapViewTest, SyncScrollBarsKeepsOffsetsInsideTheMap)
{
    struct Case {
        double offset;
        double kept;
        int position;
    } cases[] = {{-5.0, -5.0, -10}, {245.0, 240.0, 480}, {240.5, 240.0, 480}, {-260.0, -250.0, -500}, {-249.5, -249.5, -499}};
    for (const Case& c : cases) {
        MapView v = openedView();
        v.Offset.fill(c.offset);
        EXPECT_EQ(v.SyncScrollBars(), QPoint(c.position, c.position)) << c.offset;
        EXPECT_DOUBLE_EQ(v.OffH(), c.kept);
    }
    MapView v = openedView();
    v.ScrollH(-31);
    v.ScrollV(400);
    EXPECT_DOUBLE_EQ(v.Offset[0], -15.5);
    EXPECT_DOUBLE_EQ(v.Offset[1], 200.0);
    EXPECT_DOUBLE_EQ(v.Offset[2], -5.0);
}

TEST(MapViewTest, ScrollBarsMoveTheShownAxesOfEachPlane)
{
    MapView v = openedView();
    v.Axis = kPlaneYZ;
    v.ScrollH(4);
    v.ScrollV(-6);
    EXPECT_EQ(v.Offset, (std::array<double, 3>{-5.0, 2.0, -3.0}));
}

TEST(MapViewTest, ChangingThePlaneCentresOnTheOrigin)
{
    MapView v = openedView();
    v.SetZoom(80);
    v.Offset = {7.0, 3.0, 1.0};
    v.SetAxis(kPlaneXZ);
    EXPECT_EQ(v.Axis, kPlaneXZ);
    EXPECT_EQ(v.Offset, (std::array<double, 3>{-10.0, -10.0, -10.0}));
}

TEST(MapViewTest, CentringUsesTheHighestUsedPointOfTheActiveSet)
{
    MapView v = openedView();
    v.VisiblePoints[0] = v.VisiblePoints[4] = v.VisiblePoints[5] = true;
    // Waypoint 2 (index 5) is shown but not used; waypoint 1 is the highest one used.
    FlightGroupRecord fg = maptest::group("A", 0, {{0, 0, 0, 0}, {4, 1600, -880, 320}, {6, 8000, 8000, 8000}});
    ASSERT_TRUE(v.CenterOn(fg));
    EXPECT_EQ(v.Offset, (std::array<double, 3>{5.0, -10.0, -5.0}));   // -10.5 rounds to even
    EXPECT_EQ(v.ScrollPositions(), QPoint(10, -20));

    v.VisiblePoints.fill(false);
    const auto before = v.Offset;
    EXPECT_FALSE(v.CenterOn(fg));
    EXPECT_EQ(v.Offset, before);

    // The map reaches every stored coordinate: -187.5 is centred on (-192.5, to the even -192).
    v.VisiblePoints[0] = true;
    fg.setX(0, -30000);
    ASSERT_TRUE(v.CenterOn(fg));
    EXPECT_DOUBLE_EQ(v.OffH(), -192.0);
    fg.setX(0, -32768);
    ASSERT_TRUE(v.CenterOn(fg));
    EXPECT_DOUBLE_EQ(v.OffH(), -210.0);
}

TEST(MapViewTest, PanningBringsThePointerToTheCentreByHalfUnits)
{
    MapView v = openedView();
    v.PanDrag = true;
    v.PanTo({288, 70.75});   // display (2.5, -2.5)
    EXPECT_DOUBLE_EQ(v.OffH(), -2.5);
    EXPECT_DOUBLE_EQ(v.OffV(), -7.5);
    v.PanTo({200, 150});     // (2.708.., -2.199..) less half the span, to the half unit
    EXPECT_DOUBLE_EQ(v.OffH(), -2.5);
    EXPECT_DOUBLE_EQ(v.OffV(), -7.0);
}

TEST(MapViewTest, StoredCoordinatesHoldAtTheSixteenBitRange)
{
    struct Case {
        double display;
        int raw;
    } cases[] = {{1.0, 160}, {0.0125, 2}, {0.015625, 2}, {-204.8, -32768}, {204.79375, 32767},
                 {300.0, 32767}, {-300.0, -32768}, {-7.7125, -1234}};
    for (const Case& c : cases)
        EXPECT_EQ(displayToRaw(c.display), c.raw) << c.display;
    EXPECT_EQ(fixedText(-5.0, 4, 2), "-5.00");
    EXPECT_EQ(fixedText(-0.001, 4, 2), "0.00");
}

TEST(MapViewTest, FirstOpeningSetsUpTwoPointSetsAndKeepsTheRest)
{
    MapPointSets sets;
    sets.Sets[0].Points[13] = true;
    sets.Sets[2].Points[2] = true;
    sets.Sets[2].Name = "Mine";
    sets.Active = 2;
    firstOpeningPointSets(sets);
    EXPECT_EQ(sets.Active, 0);
    EXPECT_EQ(sets.Sets[0].Name, "Start Point 1");
    EXPECT_TRUE(sets.Sets[0].Points[0]);
    EXPECT_TRUE(sets.Sets[0].Points[13]);
    EXPECT_EQ(sets.Sets[1].Name, "Waypoints");
    for (int p = 0; p < kMapPoints; ++p)
        EXPECT_EQ(sets.Sets[1].Points[std::size_t(p)], p >= 4 && p < 12) << p;
    EXPECT_EQ(sets.Sets[2].Name, "Mine");
    EXPECT_TRUE(sets.Sets[2].Points[2]);
}

} // namespace
} // namespace vornak
