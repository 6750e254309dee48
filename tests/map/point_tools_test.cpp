// SPDX-License-Identifier: MIT
// Points to Use, Copy Points and handing the map's copies back to the mission.
#include "map/point_tools.h"
#include "map/map_fixtures.h"
#include "mission/mission.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

using maptest::group;

// The used word counts by its low byte alone: 2 gives a ticked box, while 0x100 is non-zero but
// has a low byte of 0 and gives an empty one.
TEST(PointToolsTest, PointsToUseShowsHundredthsAndTheLowByteOfTheUsedWord)
{
    FlightGroupRecord fg = group("A", 0, {{0, 800, -1234, 1}});
    fg.setPointEnabled(1, 2);
    fg.setPointEnabled(2, 0x100);
    const PointsToUseForm f = loadPointsToUse(fg);
    // At 160 stored units to one shown unit, 800 is 5.00, -1234 is -7.7125 and 1 is 0.00625, each
    // shown to hundredths.
    EXPECT_EQ(f.Cells[0], (std::array<std::string, 3>{"5.00", "-7.71", "0.01"}));
    EXPECT_EQ(f.Cells[5][0], "0.00");
    EXPECT_TRUE(f.Used[0]);
    EXPECT_TRUE(f.Used[1]);
    EXPECT_FALSE(f.Used[2]);
    EXPECT_FALSE(f.Used[3]);
}

TEST(PointToolsTest, UnchangedCellsKeepTheirStoredValues)
{
    // 1 shows as 0.01, which would read back as 2; -1233 shows as -7.71, read back -1234.
    FlightGroupRecord fg = group("A", 0, {{0, 1, -1233, 32767}, {13, -32768, 7, 9}});
    fg.bytes[290] = 0xAB;
    const FlightGroupRecord before = fg;
    const PointsToUseForm shown = loadPointsToUse(fg);
    // The same form serves as shown and edited, so no cell differs and none may be parsed back:
    // 32767 shows as 204.79, which would return as 32766.
    EXPECT_EQ(storePointsToUse(fg, shown, shown).error, "");
    EXPECT_EQ(fg, before);
}

TEST(PointToolsTest, EditedCellsAndBoxesAreWrittenInOrder)
{
    struct Case {
        const char* text;
        int stored;
    } cases[] = {{"1.00", 160}, {" -7.71 ", -1234}, {"0.03", 5}, {"300", 32767}, {"-204.81", -32768}, {"+2", 320}};
    for (const Case& c : cases) {
        FlightGroupRecord fg = group("A", 0, {{4, 0, 0, 0}});
        const PointsToUseForm shown = loadPointsToUse(fg);
        PointsToUseForm edited = shown;
        edited.Cells[4][1] = c.text;
        ASSERT_EQ(storePointsToUse(fg, shown, edited).error, "") << c.text;
        EXPECT_EQ(fg.Y(4), c.stored) << c.text;
        EXPECT_EQ(fg.X(4), 0);
    }

    FlightGroupRecord fg = group("A", 0, {{4, 0, 0, 0}});
    fg.setPointEnabled(7, 5);
    const PointsToUseForm shown = loadPointsToUse(fg);
    PointsToUseForm edited = shown;
    edited.Used[4] = false;
    edited.Used[9] = true;
    // Valid edits stand on both sides of the bad cell, so the checks below show where storing
    // stops.
    edited.Cells[2][2] = "1.5";
    edited.Cells[3][0] = "abc";
    edited.Cells[3][1] = "2";
    // A bad cell ends the store without rolling back: the boxes and the cells of earlier points
    // stay written.
    EXPECT_EQ(storePointsToUse(fg, shown, edited).error, "'abc' is not a valid floating point value");
    EXPECT_EQ(fg.PointEnabled(4), 0);
    EXPECT_EQ(fg.PointEnabled(7), 1);   // every box is written as 1 or 0
    EXPECT_EQ(fg.PointEnabled(9), 1);
    EXPECT_EQ(fg.Z(2), 240);            // before the bad cell
    EXPECT_EQ(fg.Y(3), 0);              // after it
}

TEST(PointToolsTest, CopyPoints)
{
    auto groups = [] {
        return std::vector<FlightGroupRecord>{group("A", 0, {{0, 10, 20, 30}}),
                                         group("B", 0, {{0, 40, 50, 60}, {4, 1, 2, 3}}),
                                         group("C", 0, {{0, 70, 80, 90}})};
    };
    struct Case {
        const char* what;
        // A source of -1 makes each target group copy from its own point; otherwise the one source
        // group feeds all targets.
        int source, from, to;
        std::vector<int> targets;
        // When false, a target whose point `to` is already used is skipped, so B keeps its 1 in
        // the first case.
        bool overwrite;
        // X of point `to` in each group afterwards, and its used word
        std::array<int, 3> x;
        std::array<int, 3> used;
    } cases[] = {
        {"all groups, SP1 to WP1, keep used", -1, 0, 4, {0, 1, 2}, false, {10, 1, 70}, {1, 1, 1}},
        {"all groups, overwrite", -1, 0, 4, {0, 1, 2}, true, {10, 40, 70}, {1, 1, 1}},
        {"from B to A and C", 1, 0, 14, {0, 2}, false, {40, 0, 40}, {1, 0, 1}},
        {"unused source point still copied", 0, 9, 5, {1}, false, {0, 0, 0}, {0, 1, 0}},
        {"targets outside the list", 0, 0, 6, {-1, 3, 2}, false, {0, 0, 10}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<FlightGroupRecord> g = groups();
        copyPoints(g, c.source, c.from, c.targets, c.to, c.overwrite);
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(g[i].X(c.to), c.x[i]) << c.what << " group " << i;
            // The copied point becomes used even when its source is not: B's point 5 ends with
            // used word 1 from A's unused point 9.
            EXPECT_EQ(g[i].PointEnabled(c.to), c.used[i]) << c.what << " group " << i;
        }
    }
    // The table checks X alone; this copy covers Y and Z.
    std::vector<FlightGroupRecord> g = groups();
    copyPoints(g, 1, 0, {0}, 4, false);
    EXPECT_EQ(g[0].Y(4), 50);
    EXPECT_EQ(g[0].Z(4), 60);
}

TEST(PointToolsTest, ApplyMapEditCopiesOnlyChangedRecords)
{
    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, group("A", 0, {{0, 1, 2, 3}}));
    appendFlightGroup(m, group("B", 1, {{0, 4, 5, 6}}));
    std::vector<FlightGroupRecord> edited = m.FlightGroups;
    // The result tells whether any record differed, so an identical list gives false.
    EXPECT_FALSE(applyMapEdit(m, edited));
    edited[1].setX(0, 99);
    EXPECT_TRUE(applyMapEdit(m, edited));
    EXPECT_EQ(m.FlightGroups[1].X(0), 99);
    EXPECT_EQ(m.FlightGroups[0], edited[0]);
}

} // namespace
} // namespace vornak
