// One opening of the map driven by mouse events: opening, dragging one point or a selection,
// rubber bands, panning, the wheel, and the map's own undo history.
#include "map/map_session.h"
#include "map/map_fixtures.h"
#include "mission/mission.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

using maptest::group;

TMission mission(std::initializer_list<TFlightGroup> groups)
{
    TMission m;
    NewMission(m);
    for (const TFlightGroup& fg : groups)
        AppendFlightGroup(m, fg);
    return m;
}

// Alpha and Beta with two waypoints and one; the set of all points is active, so the opening
// centres on Alpha's waypoint 2 at (1, 1).
class MapSessionTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        maptest::needGui();
        m = mission({group("Alpha", 1, {{4, 0, 0, 0}, {5, 160, 160, 55}}),
                     group("Beta", 0, {{4, -320, 0, 0}})});
        TMapPointSets sets;
        sets.Sets[1].Points.fill(true);
        sets.Active = 1;
        s.Open(m, sets, false);
        s.PickByColour = GetParam();
    }
    QPointF at(int group, int point) const { return s.View.PointToScreen(s.FlightGroups[std::size_t(group)], point); }

    TMission m;
    MapSession s;
};

TEST_P(MapSessionTest, OpeningCentresOnTheFirstGroup)
{
    EXPECT_EQ(s.View.Current, 0);
    EXPECT_EQ(s.View.Offset, (std::array<double, 3>{-4.0, -4.0, -5.0}));
    EXPECT_EQ(s.IffNames[0], "Rebel");

    MapSession empty;
    TMapPointSets sets;
    empty.Open(mission({}), sets, true);
    EXPECT_EQ(empty.View.Current, -1);
    EXPECT_EQ(empty.View.Offset, (std::array<double, 3>{-5.0, -5.0, -5.0}));
    EXPECT_EQ(empty.PointSets.Sets[0].Name, "Start Point 1");
    EXPECT_TRUE(empty.View.VisiblePoints[0]);
    EXPECT_FALSE(empty.View.VisiblePoints[4]);
}

TEST_P(MapSessionTest, DragMovesExactlyTheTwoShownCoordinatesInOneUndoStep)
{
    const TFlightGroup before = s.FlightGroups[0];
    const QPointF from = at(0, 5);
    ASSERT_TRUE(s.Press(Qt::LeftButton, from, false).repaint);
    ASSERT_TRUE(s.Dragging());
    s.Move(from + QPointF(10, 0));
    s.Move({96, 212.25});   // (2.5, 7.5) units into the view: (-1.5, 3.5)
    s.Release(Qt::LeftButton);
    EXPECT_FALSE(s.Dragging());
    TFlightGroup expected = before;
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
    const int dx = RoundToRaw((h + 1) * 160) - (-320), dy = RoundToRaw((v + 2) * 160) - 0;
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
}

INSTANTIATE_TEST_SUITE_P(Picking, MapSessionTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "ByColour" : "ByDistance"; });

} // namespace
} // namespace vornak
