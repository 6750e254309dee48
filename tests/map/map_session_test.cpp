// SPDX-License-Identifier: MIT
// One opening of the map driven by mouse events: opening, dragging one point or a selection,
// rubber bands, panning, the wheel, and the map's own undo history.
#include "map/map_session.h"
#include "map/map_fixtures.h"
#include "map/map_paths.h"
#include "mission/mission.h"
#include "support/flight_groups.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

using maptest::group;
using testutil::missionWith;

// Alpha and Beta with two waypoints and one; the set of all points is active, so the opening
// centres on Alpha's waypoint 2 at (1, 1).
class MapSessionTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        maptest::needGui();
        m = missionWith({group("Alpha", 1, {{4, 0, 0, 0}, {5, 160, 160, 55}}),
                     group("Beta", 0, {{4, -320, 0, 0}})});
        MapPointSets sets;
        sets.Sets[1].Points.fill(true);
        sets.Active = 1;
        s.Open(m, sets, false);
        s.pickPointByColour = GetParam();
    }
    QPointF at(int group, int point) const { return s.View.PointToScreen(s.FlightGroups[std::size_t(group)], point); }

    MissionFile m;
    MapSession s;
};

TEST_P(MapSessionTest, OpeningCentresOnTheFirstGroup)
{
    EXPECT_EQ(s.View.Current, 0);
    EXPECT_EQ(s.View.Offset, (std::array<double, 3>{-4.0, -4.0, -5.0}));
    EXPECT_EQ(s.IffNames[0], "Rebel");

    MapSession empty;
    MapPointSets sets;
    empty.Open(missionWith({}), sets, true);
    EXPECT_EQ(empty.View.Current, -1);
    EXPECT_EQ(empty.View.Offset, (std::array<double, 3>{-5.0, -5.0, -5.0}));
    EXPECT_EQ(empty.PointSets.Sets[0].Name, "Start Point 1");
    EXPECT_TRUE(empty.View.VisiblePoints[0]);
    EXPECT_FALSE(empty.View.VisiblePoints[4]);
}

TEST_P(MapSessionTest, DragMovesExactlyTheTwoShownCoordinatesInOneUndoStep)
{
    const FlightGroupRecord before = s.FlightGroups[0];
    const QPointF from = at(0, 5);
    ASSERT_TRUE(s.Press(Qt::LeftButton, from, false).repaint);
    ASSERT_TRUE(s.Dragging());
    s.Move(from + QPointF(10, 0));
    s.Move({96, 212.25});   // (2.5, 7.5) units into the view: (-1.5, 3.5)
    s.Release(Qt::LeftButton);
    EXPECT_FALSE(s.Dragging());
    FlightGroupRecord expected = before;
    expected.setX(5, -240);
    expected.setY(5, 560);
    EXPECT_EQ(s.FlightGroups[0], expected);
    EXPECT_EQ(s.FlightGroups[1], m.FlightGroups[1]);
    ASSERT_EQ(s.History().count(), 1);
    s.History().undo();
    EXPECT_EQ(s.FlightGroups[0], before);
    s.History().redo();
    EXPECT_EQ(s.FlightGroups[0], expected);
}

TEST_P(MapSessionTest, DragAndTypedValuesStopAtTheSixteenBitRange)
{
    s.Press(Qt::LeftButton, at(0, 5), false);
    s.View.Offset[0] = 200;   // as if the view had moved far to the right
    s.Move({384, 0});
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.FlightGroups[0].X(5), 32767);
}

TEST_P(MapSessionTest, PressOnEmptyMapChangesNothing)
{
    const auto before = s.FlightGroups;
    const MapReaction r = s.Press(Qt::LeftButton, {5, 5}, false);
    EXPECT_FALSE(r.currentChanged);
    EXPECT_FALSE(s.Dragging());
    s.Move({50, 60});
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.FlightGroups, before);
    EXPECT_EQ(s.History().count(), 0);
    EXPECT_EQ(s.View.Current, 0);
}

TEST_P(MapSessionTest, RubberBandSelectionDragsAsOne)
{
    // The band around Alpha's waypoint 1 and Beta's waypoint 1, not Alpha's waypoint 2.
    const QPointF a = at(0, 4), b = at(1, 4);
    s.Press(Qt::LeftButton, {b.x() - 15, b.y() - 15}, false);
    s.Move({a.x() + 10, a.y() + 10});
    EXPECT_TRUE(s.RubberBand().has_value());
    s.Release(Qt::LeftButton);
    EXPECT_FALSE(s.RubberBand().has_value());
    EXPECT_EQ(s.Selection(), (std::vector<MapPointRef>{{0, 4}, {1, 4}}));

    // Dragging Beta's waypoint takes Alpha's along by the same amount; Beta becomes current.
    const MapReaction r = s.Press(Qt::LeftButton, b, false);
    EXPECT_TRUE(r.currentChanged);
    EXPECT_EQ(s.View.Current, 1);
    s.View.ScreenToMap(b);
    const double h = s.View.CursorH, v = s.View.CursorV;
    s.Move(b + QPointF(38.4, 56.6));   // one unit right, two down
    s.Release(Qt::LeftButton);
    const int dx = roundToRaw((h + 1) * 160) - (-320), dy = roundToRaw((v + 2) * 160) - 0;
    EXPECT_EQ(s.FlightGroups[1].X(4), -320 + dx);
    EXPECT_EQ(s.FlightGroups[0].X(4), 0 + dx);
    EXPECT_EQ(s.FlightGroups[0].Y(4), 0 + dy);
    EXPECT_EQ(s.FlightGroups[0].X(5), 160);
    EXPECT_EQ(s.History().count(), 1);
    s.History().undo();
    EXPECT_EQ(s.FlightGroups, m.FlightGroups);
}

TEST_P(MapSessionTest, PointsAFilterHidesLeaveTheSelectionAndStayPut)
{
    // Everything selected, then Beta's IFF and Alpha's waypoint 1 are filtered out.
    s.Press(Qt::LeftButton, {1, 1}, false);
    s.Move({383, 282});
    s.Release(Qt::LeftButton);
    ASSERT_EQ(s.Selection().size(), 3u);
    s.View.IffVisible[0] = false;
    s.View.VisiblePoints[4] = false;
    const QPointF from = at(0, 5);
    s.Press(Qt::LeftButton, from, false);
    s.Move(from + QPointF(38.4, 0));
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.Selection(), (std::vector<MapPointRef>{{0, 5}}));
    EXPECT_NE(s.FlightGroups[0].X(5), m.FlightGroups[0].X(5));
    EXPECT_EQ(s.FlightGroups[0].X(4), m.FlightGroups[0].X(4));
    EXPECT_EQ(s.FlightGroups[1], m.FlightGroups[1]);
    // Shown again, they are not selected again by themselves.
    s.View.IffVisible[0] = true;
    EXPECT_FALSE(s.DropHiddenFromSelection());
    EXPECT_EQ(s.Selection().size(), 1u);
}

TEST_P(MapSessionTest, CancellingADragPutsItsPointsBackAndKeepsEarlierSteps)
{
    const QPointF from = at(0, 5);
    s.Press(Qt::LeftButton, from, false);
    s.Move(from + QPointF(20, 20));
    s.Release(Qt::LeftButton);
    const auto afterFirst = s.FlightGroups;
    EXPECT_TRUE(s.HasEdits());
    s.Press(Qt::LeftButton, at(0, 5), false);
    s.Move(at(0, 5) + QPointF(30, 0));
    EXPECT_NE(s.FlightGroups, afterFirst);
    EXPECT_TRUE(s.CancelDrag());
    EXPECT_FALSE(s.Dragging());
    EXPECT_EQ(s.FlightGroups, afterFirst);
    s.Move(from + QPointF(60, 0));   // the button is still held: nothing follows it
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.FlightGroups, afterFirst);
    EXPECT_EQ(s.History().count(), 1);
    EXPECT_FALSE(s.CancelDrag());
    s.History().undo();
    EXPECT_FALSE(s.HasEdits());
}

TEST_P(MapSessionTest, FrameAllShowsEveryShownPointWholeAcrossTheRange)
{
    // Points at the ends of the stored range and in between; a hidden IFF's point is left out.
    MissionFile wide = missionWith({group("Far", 1, {{4, -32768, 32767, 0}, {5, 32767, -32768, 0}, {6, 0, 0, 0}}),
                             group("Near", 0, {{4, 1600, 800, 0}}), group("Hid", 2, {{4, 30000, 30000, 0}})});
    for (const QSize box : {QSize(384, 283), QSize(1920, 1080)}) {
        s.View.SetBoxSize(box.width(), box.height());
        s.Open(wide, s.PointSets, false);
        s.View.IffVisible[2] = false;
        ASSERT_TRUE(s.FrameAll());
        int drawn = 0;
        forEachDrawnPoint(s.View, s.FlightGroups, [&](int g, int p) {
            const QPointF at = s.View.PointToScreen(s.FlightGroups[std::size_t(g)], p);
            EXPECT_GE(at.x() - 2, 0) << g << ',' << p;
            EXPECT_LE(at.x() + 2, box.width());
            EXPECT_GE(at.y() - 2, 0);
            EXPECT_LE(at.y() + 2, box.height());
            ++drawn;
        });
        EXPECT_EQ(drawn, 4);
        EXPECT_LT(s.View.Zoom, 0);   // zoomed out past zoom 0

        // Frame Selection fits the two near points closely.
        s.Press(Qt::LeftButton, s.View.PointToScreen(s.FlightGroups[1], 4), false);
        s.Release(Qt::LeftButton);
        s.Press(Qt::LeftButton, s.View.PointToScreen(s.FlightGroups[0], 6), true);
        s.Release(Qt::LeftButton);
        ASSERT_TRUE(s.FrameSelection());
        EXPECT_GT(s.View.Zoom, 80);
        EXPECT_TRUE(s.View.InView(s.FlightGroups[0], 6));
        EXPECT_TRUE(s.View.InView(s.FlightGroups[1], 4));
    }
    MapSession empty;
    empty.Open(missionWith({}), s.PointSets, false);
    const auto offsets = empty.View.Offset;
    EXPECT_FALSE(empty.FrameAll());
    EXPECT_EQ(empty.View.Offset, offsets);
}

TEST_P(MapSessionTest, StepsGiveEachStateUpToWhereTheHistoryStands)
{
    // The steps keep what they changed; each step's flight groups are nonetheless all of them.
    ASSERT_TRUE(s.Edit(QStringLiteral("Move Beta"), [](std::vector<FlightGroupRecord>& g) { g[1].setX(4, 800); }));
    ASSERT_TRUE(s.Edit(QStringLiteral("Add Gamma"),
                       [](std::vector<FlightGroupRecord>& g) { g.push_back(group("Gamma", 2, {{4, 480, 0, 0}})); }));
    ASSERT_TRUE(s.Edit(QStringLiteral("Move Alpha"), [](std::vector<FlightGroupRecord>& g) { g[0].setY(5, -96); }));
    const std::vector<FlightGroupRecord> last = s.FlightGroups;
    s.History().undo();
    const auto steps = s.Steps();
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_EQ(steps[0].first, "Move Beta");
    ASSERT_EQ(steps[0].second.size(), 2u);
    EXPECT_EQ(steps[0].second[1].X(4), 800);
    EXPECT_EQ(steps[0].second[0], m.FlightGroups[0]);
    EXPECT_EQ(steps[1].second, s.FlightGroups);
    ASSERT_EQ(steps[1].second.size(), 3u);
    s.History().undo();
    EXPECT_EQ(s.FlightGroups.size(), 2u);
    s.History().redo();
    s.History().redo();
    EXPECT_EQ(s.FlightGroups, last);
    while (s.History().canUndo())
        s.History().undo();
    EXPECT_EQ(s.FlightGroups, m.FlightGroups);
}

TEST_P(MapSessionTest, NudgeAndPositionAreStepsThatUndoToTheSameBytes)
{
    s.Press(Qt::LeftButton, at(0, 5), false);
    s.Release(Qt::LeftButton);
    ASSERT_TRUE(s.Nudge(1, 0, false));    // half a unit right at zoom 90
    ASSERT_TRUE(s.Nudge(0, -1, true));    // a twentieth of a unit up
    EXPECT_EQ(s.FlightGroups[0].X(5), 240);
    EXPECT_EQ(s.FlightGroups[0].Y(5), 152);
    EXPECT_TRUE(s.SetSelectionPosition({std::nullopt, std::nullopt, std::int16_t(-3200)}));
    EXPECT_EQ(s.FlightGroups[0].Z(5), -3200);
    ASSERT_EQ(s.History().count(), 3);
    EXPECT_EQ(s.History().text(0), "Nudge Point");
    EXPECT_EQ(s.History().text(2), "Point Position");
    const auto steps = s.Steps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].second[0].X(5), 240);
    EXPECT_EQ(steps[0].second[0].Y(5), 160);
    s.History().undo();
    s.History().undo();
    s.History().undo();
    EXPECT_EQ(s.FlightGroups, m.FlightGroups);
    EXPECT_TRUE(s.Steps().empty());
    // Nothing selected: nothing to nudge.
    s.Press(Qt::LeftButton, {5, 5}, false);
    s.Release(Qt::LeftButton);
    EXPECT_FALSE(s.Nudge(1, 0, false));
}

TEST_P(MapSessionTest, SnapRulerSelectAllAndGrab)
{
    s.Snap = true;
    const QPointF from = at(0, 5);
    s.Press(Qt::LeftButton, from, false);
    s.Move(from + QPointF(30, 11));
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.FlightGroups[0].X(5) % 80, 0);   // on the half-unit grid
    EXPECT_EQ(s.FlightGroups[0].Y(5) % 80, 0);

    s.Press(Qt::LeftButton, {0, 0}, false, true);   // the ruler
    s.Move({38.4 * 3, 28.3 * 4});
    ASSERT_TRUE(s.Ruler());
    EXPECT_NEAR(planeDistance(s.Ruler()->p1(), s.Ruler()->p2()), 5.0, 1e-9);
    s.Release(Qt::LeftButton);
    EXPECT_FALSE(s.Ruler());
    EXPECT_EQ(s.History().count(), 1);

    EXPECT_TRUE(s.SelectAll());
    EXPECT_EQ(s.Selection().size(), 3u);
    EXPECT_FALSE(s.SelectAll());

    // The middle button pulls the map: the point grabbed stays under the pointer.
    s.Press(Qt::MiddleButton, {100, 100}, false);
    const double h = s.View.CursorH, v = s.View.CursorV;
    EXPECT_TRUE(s.Move({130.5, 77.25}).viewMoved);
    EXPECT_NEAR(s.View.CursorH, h, 1e-9);
    EXPECT_NEAR(s.View.CursorV, v, 1e-9);
    s.Release(Qt::MiddleButton);
    EXPECT_FALSE(s.Move({0, 0}).viewMoved);
}

TEST_P(MapSessionTest, ShiftClickAddsAndRemoves)
{
    s.Press(Qt::LeftButton, at(0, 4), false);
    s.Release(Qt::LeftButton);
    s.Press(Qt::LeftButton, at(0, 5), true);
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.Selection(), (std::vector<MapPointRef>{{0, 4}, {0, 5}}));
    s.Press(Qt::LeftButton, at(0, 4), true);
    EXPECT_FALSE(s.Dragging());
    s.Release(Qt::LeftButton);
    EXPECT_EQ(s.Selection(), (std::vector<MapPointRef>{{0, 5}}));
    EXPECT_EQ(s.History().count(), 0);   // clicks without moving change no byte
}

TEST_P(MapSessionTest, RightButtonPansAndWheelZooms)
{
    const MapReaction r = s.Press(Qt::RightButton, {288, 70.75}, false);
    EXPECT_TRUE(r.viewMoved);
    EXPECT_TRUE(s.View.PanDrag);
    EXPECT_EQ(s.View.Offset[0], -1.5);
    s.Release(Qt::RightButton);
    EXPECT_FALSE(s.View.PanDrag);
    EXPECT_FALSE(s.Move({0, 0}).viewMoved);

    EXPECT_TRUE(s.Wheel({192, 141.5}, 2).viewMoved);
    EXPECT_EQ(s.View.Zoom, 92);
    s.Wheel({192, 141.5}, 10);
    EXPECT_EQ(s.View.Zoom, 99);
    EXPECT_FALSE(s.Wheel({192, 141.5}, 1).viewMoved);   // already at the end of the bar
}

TEST_P(MapSessionTest, SelectingAGroupDuringADragDoesNotMoveTheView)
{
    s.Press(Qt::LeftButton, at(0, 5), false);
    const auto offsets = s.View.Offset;
    EXPECT_FALSE(s.SelectGroup(1));
    EXPECT_EQ(s.View.Offset, offsets);
    EXPECT_EQ(s.View.Current, 1);
    s.Release(Qt::LeftButton);
    EXPECT_TRUE(s.SelectGroup(1));
    EXPECT_NE(s.View.Offset, offsets);
}

TEST_P(MapSessionTest, TooltipNamesThePointUnderThePointer)
{
    EXPECT_EQ(s.TooltipAt(at(0, 5).toPoint()), "Alpha: Waypoint 2 (1.00, 1.00)");
    EXPECT_EQ(s.TooltipAt({2, 2}), "");
    // With paths shown, a leg names itself and its length in space: (1, 1, 0.34) units.
    const QPoint middle = ((at(0, 4) + at(0, 5)) / 2).toPoint();
    EXPECT_EQ(s.TooltipAt(middle), "");
    s.View.ShowPaths = true;
    EXPECT_EQ(s.TooltipAt(middle), "Alpha: Waypoint 1 to Waypoint 2, 1.46 units");
}

TEST_P(MapSessionTest, ShowDisabledLetsAPointOutOfUseBePickedAndEnabledInOneStep)
{
    // Alpha's waypoint 2 taken out of use leaves the map and the selection.
    s.Press(Qt::LeftButton, at(0, 5), false);
    s.Release(Qt::LeftButton);
    ASSERT_TRUE(s.DisableSelection());
    EXPECT_EQ(s.FlightGroups[0].PointEnabled(5), 0);
    EXPECT_TRUE(s.Selection().empty());
    s.Press(Qt::LeftButton, at(0, 5), false);
    s.Release(Qt::LeftButton);
    EXPECT_TRUE(s.Selection().empty());
    EXPECT_FALSE(s.EnableSelection());

    // Shown ghosted, it is picked, and "Enable" takes it back: only its used word changes.
    const std::vector<FlightGroupRecord> disabled = s.FlightGroups;
    s.View.ShowDisabled = true;
    s.Press(Qt::LeftButton, at(0, 5), false);
    s.Release(Qt::LeftButton);
    ASSERT_EQ(s.Selection(), (std::vector<MapPointRef>{{0, 5}}));
    ASSERT_TRUE(s.EnableSelection());
    EXPECT_EQ(s.FlightGroups, m.FlightGroups);
    ASSERT_EQ(s.History().count(), 2);
    EXPECT_EQ(s.History().text(0), "Disable Point");
    EXPECT_EQ(s.History().text(1), "Enable Point");
    EXPECT_FALSE(s.EnableSelection());   // in use already: no step
    EXPECT_EQ(s.History().count(), 2);
    s.History().undo();
    EXPECT_EQ(s.FlightGroups, disabled);
    s.History().redo();
    EXPECT_EQ(s.FlightGroups, m.FlightGroups);

    // Disabled again while shown, it stays selected; hiding the ghosts drops it.
    ASSERT_TRUE(s.DisableSelection());
    EXPECT_EQ(s.Selection(), (std::vector<MapPointRef>{{0, 5}}));
    s.View.ShowDisabled = false;
    EXPECT_TRUE(s.DropHiddenFromSelection());
    EXPECT_TRUE(s.Selection().empty());
}

INSTANTIATE_TEST_SUITE_P(Picking, MapSessionTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByColour" : "ByDistance"; });

} // namespace
} // namespace vornak
