// SPDX-License-Identifier: MIT
// The map's routes and its edits by key and by number, on flight group records.
#include "map/map_edits.h"
#include "map/map_fixtures.h"
#include "map/map_painter.h"
#include "map/map_paths.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

using maptest::group;

TEST(MapPathsTest, RouteVisitsUsedPointsInFileOrder)
{
    struct Case {
        std::vector<int> used;
        std::vector<PathLeg> legs;
    } cases[] = {
        // Two start points to waypoint 1, the waypoints in order (waypoint 3 not used), hyperspace.
        {{0, 2, 4, 5, 7, 13}, {{0, 4}, {2, 4}, {4, 5}, {5, 7}, {7, 13}}},
        // No waypoints: the start point jumps out; the rendezvous and briefing points are no part.
        {{0, 12, 13, 14}, {{0, 13}}},
        // Waypoints only, from the later ones in file order whatever their coordinates.
        {{6, 11}, {{6, 11}}},
        // Nothing to fly to: no route.
        {{0, 1, 12}, {}},
    };
    for (const Case& c : cases) {
        FlightGroupRecord fg = newFlightGroup();
        for (int p : c.used)
            fg.setPointEnabled(p, 1);
        EXPECT_EQ(groupPath(fg), c.legs) << c.used.size();
    }
    // A used word other than 1 is not in use, as the map draws it.
    FlightGroupRecord fg = newFlightGroup();
    fg.setPointEnabled(0, 1);
    fg.setPointEnabled(4, 2);
    EXPECT_TRUE(groupPath(fg).empty());
}

TEST(MapPathsTest, LegLengthIsInSpaceAndTheTooltipNamesIt)
{
    const FlightGroupRecord fg = group("Alpha", 0, {{0, 0, 0, 0}, {4, 480, 640, 0}, {5, 480, 640, 1920}});
    EXPECT_DOUBLE_EQ(legLength(fg, {0, 4}), 5.0);
    EXPECT_DOUBLE_EQ(legLength(fg, {4, 5}), 12.0);
    EXPECT_EQ(legTooltip(fg, {0, 4}), "Alpha: Start Point 1 to Waypoint 1, 5.00 units");
    EXPECT_DOUBLE_EQ(planeDistance({1, 1}, {4, 5}), 5.0);
    EXPECT_EQ(kindOfPoint(3), PointKind::Start);
    EXPECT_EQ(kindOfPoint(11), PointKind::Waypoint);
    EXPECT_EQ(kindOfPoint(12), PointKind::Rendezvous);
    EXPECT_EQ(kindOfPoint(13), PointKind::Hyperspace);
    EXPECT_EQ(kindOfPoint(14), PointKind::Briefing);
}

TEST(MapPathsTest, AltitudeTickFollowsTheHiddenAxis)
{
    MapView v;
    v.Reset();   // X/Y, 10 units: a pixel for each 0.2 units of Z
    const FlightGroupRecord fg = group("A", 0, {{0, 0, 0, 160}, {1, 0, 0, -64}, {2, 0, 0, 16000}, {3, 320, 0, 0}});
    EXPECT_EQ(altitudeTick(v, fg, 0), 5);
    EXPECT_EQ(altitudeTick(v, fg, 1), -2);
    EXPECT_EQ(altitudeTick(v, fg, 2), 12);   // at most 12
    EXPECT_EQ(altitudeTick(v, fg, 3), 0);
    v.Axis = kPlaneYZ;   // X is hidden
    EXPECT_EQ(altitudeTick(v, fg, 3), 10);
}

TEST(MapEditsTest, NudgeSnapAndPositionsTouchOnlyTheirCoordinates)
{
    std::vector<FlightGroupRecord> groups{group("A", 0, {{0, 100, -200, 300}, {4, 0, 0, 0}}),
                                     group("B", 1, {{4, 32700, 10, 10}})};
    const auto before = groups;
    MapView v;
    v.Reset();
    v.Axis = kPlaneXZ;
    const std::vector<MapPointRef> both{{0, 0}, {1, 4}};
    nudgePoints(groups, both, v, 0.5, -0.05);   // 80 and -8 stored units on X and Z
    FlightGroupRecord a = before[0], b = before[1];
    a.setX(0, 180);
    a.setZ(0, 292);
    b.setX(4, 32767);   // held at the 16-bit range
    b.setZ(4, 2);
    EXPECT_EQ(groups[0], a);
    EXPECT_EQ(groups[1], b);

    EXPECT_EQ(snapToGrid(100, 0.5), 80);
    EXPECT_EQ(snapToGrid(-121, 0.5), -160);
    EXPECT_EQ(snapToGrid(-120, 0.5), -160);   // a half of the step goes to the even line
    EXPECT_EQ(snapToGrid(32767, 5.0), 32767);

    // One point: the given axes take the values. Several: they move by them.
    groups = before;
    setPointPositions(groups, std::vector<MapPointRef>{{0, 0}}, {std::int16_t(800), std::nullopt, std::int16_t(-16)});
    a = before[0];
    a.setX(0, 800);
    a.setZ(0, -16);
    EXPECT_EQ(groups[0], a);
    EXPECT_EQ(groups[1], before[1]);
    groups = before;
    setPointPositions(groups, both, {std::nullopt, std::int16_t(160), std::nullopt});
    EXPECT_EQ(groups[0].Y(0), -40);
    EXPECT_EQ(groups[1].Y(4), 170);
    EXPECT_EQ(groups[0].X(0), 100);

    groups = before;
    setPointsUsed(groups, both, false);
    EXPECT_EQ(groups[0].PointEnabled(0), 0);
    EXPECT_EQ(groups[0].X(0), 100);   // the coordinates stay, as the file keeps them
    EXPECT_EQ(groups[0].PointEnabled(4), 1);
}

} // namespace
} // namespace vornak
