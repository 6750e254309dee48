// SPDX-License-Identifier: MIT
// The briefing map without its dialog: the opening view, what is shown and hit, dragging and
// panning, inheriting start points, the briefing flags, and the picture with its shared grid.
#include "briefing/briefing_map.h"

#include "map/map_fixtures.h"
#include "mission/mission.h"
#include "support/flight_groups.h"

#include <gtest/gtest.h>

using namespace vornak;
using maptest::group;

namespace {

using testutil::missionWith;

// Where a stored briefing point shows in the paint box.
QPointF pixelOf(const MapView& v, double unitsX, double unitsY)
{
    return v.MapToScreen(int(std::lround(unitsX * 256)), int(std::lround(unitsY * 256)));
}

// The alpha byte is masked off, so a colour compares directly with a 0xRRGGBB number.
QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

// The span is 256 minus the zoom, so zoom 246 shows 10 units and the corner lies 5 units left of
// and above the centre: (10, -5) opens at (5, -10). A group at 127 would give 122, but the edge at
// 128 holds the corner at 118.
TEST(BriefingMap, OpeningCentresOnTheFirstGroupInUse)
{
    const struct {
        const char* name;
        std::vector<FlightGroupRecord> groups;
        double left, top;
    } cases[] = {
        {"in use at (10, -5)", {group("A", 1, {{14, 2560, -1280, 0}})}, 5, -10},
        {"not in use", {group("A", 1, {})}, -5, -5},
        {"no groups", {}, -5, -5},
        {"held inside the map's edge", {group("A", 1, {{14, 127 * 256, 0, 0}})}, 118, -5},
    };
    for (const auto& c : cases) {
        BriefingMapSession s;
        s.Open(missionWith(c.groups));
        EXPECT_EQ(s.View.Zoom, 246) << c.name;
        EXPECT_EQ(s.View.Span, 10) << c.name;
        EXPECT_EQ(s.View.OffH(), c.left) << c.name;
        EXPECT_EQ(s.View.OffV(), c.top) << c.name;
        // Being current does not need an enabled briefing point: the first group is current even
        // when the view falls back to the map's centre. With no groups the index is -1.
        EXPECT_EQ(s.View.Current, c.groups.empty() ? -1 : 0) << c.name;
    }
}

TEST(BriefingMap, ZoomStepsKeepTheCentre)
{
    BriefingMapSession s;
    s.Open(missionWith({}));
    s.View.SetZoom(247);
    EXPECT_EQ(s.View.Span, 9);
    // The span shrinks about the centre, here 0, so both corners become minus half of 9. Scroll
    // positions count half units, which turns -4.5 into -9.
    EXPECT_EQ(s.View.OffH(), -4.5);
    EXPECT_EQ(s.View.OffV(), -4.5);
    EXPECT_EQ(s.View.ScrollPositions(), QPoint(-9, -9));
    s.View.SetZoom(0);   // the whole map: the edges hold it inside 128
    EXPECT_EQ(s.View.Span, 256);
    EXPECT_EQ(s.View.OffH(), -128);
}

TEST(BriefingMap, ShownAndHitOnlyWhereFiltersFlagsAndViewAllow)
{
    FlightGroupRecord rebel = group("Rebel", 0, {{14, 0, 0, 0}});
    FlightGroupRecord imperial = group("Imp", 1, {{14, 0, 0, 0}});
    FlightGroupRecord flagTwo = group("Two", 0, {{14, 0, 0, 0}});
    // Point 14 is the briefing point. Its flag must be 1 to be shown, so 2 hides the group.
    flagTwo.setPointEnabled(14, 2);
    // The view is centred on the first group at 0 and reaches 5 units to the right, so 6 units
    // lies beyond it.
    FlightGroupRecord outside = group("Far", 0, {{14, 6 * 256, 0, 0}});
    FlightGroupRecord odd = group("Odd", 7, {{14, 0, 0, 0}});
    BriefingMapSession s;
    s.Open(missionWith({rebel, imperial, flagTwo, outside, odd}));
    const std::vector<bool> expected{true, true, false, false, false};
    for (std::size_t g = 0; g < expected.size(); ++g)
        EXPECT_EQ(briefingPointShown(s.View, s.FlightGroups[g]), expected[g]) << g;

    // The last group hit wins; hiding the Imperials makes them impossible to hit.
    s.View.ScreenToMap(pixelOf(s.View, 0, 0));
    // The hit test uses the pointer position that ScreenToMap left in the view, so that call must
    // come first. Groups 2 and 4 lie at the same point and come later in the list, but they are
    // not shown and so cannot win over group 1.
    EXPECT_EQ(briefingPointHit(s.View, s.FlightGroups), 1);
    s.View.IffVisible[1] = false;
    EXPECT_FALSE(briefingPointShown(s.View, s.FlightGroups[1]));
    EXPECT_EQ(briefingPointHit(s.View, s.FlightGroups), 0);
}

TEST(BriefingMap, HitReachesTwoPixelsEachWay)
{
    BriefingMapSession s;
    s.Open(missionWith({group("A", 0, {{14, 0, 0, 0}})}));
    const QPointF centre = pixelOf(s.View, 0, 0);
    // Each axis is compared on its own with the limit included: (2, 2) hits although it is further
    // than 2 pixels away on the diagonal.
    const struct {
        double dx, dy;
        bool hit;
    } cases[] = {{0, 0, true}, {2, 2, true}, {-2, -2, true}, {2.1, 0, false}, {0, -2.1, false}};
    for (const auto& c : cases) {
        s.View.ScreenToMap(centre + QPointF(c.dx, c.dy));
        EXPECT_EQ(briefingPointHit(s.View, s.FlightGroups) == 0, c.hit) << c.dx << "," << c.dy;
    }
}

TEST(BriefingMap, DragMovesTheBriefingPointToThePointer)
{
    BriefingMapSession s;
    s.Open(missionWith({group("A", 0, {}), group("B", 1, {{14, 0, 0, 0}})}));
    // Group A has no briefing point but is current at first, so the press on B below is a real
    // change.
    EXPECT_EQ(s.View.Current, 0);
    BriefingMapReaction r = s.Press(Qt::LeftButton, pixelOf(s.View, 0, 0));
    EXPECT_TRUE(r.currentChanged);
    EXPECT_EQ(s.View.Current, 1);
    EXPECT_TRUE(s.Dragging());
    EXPECT_FALSE(s.SelectGroup(0));   // ignored while dragging
    EXPECT_EQ(s.View.Current, 1);
    // The point takes the pointer's position in stored numbers: 3.25 * 256 is 832 and 1.5 * 256 is
    // 384.
    r = s.Move(pixelOf(s.View, 3.25, 1.5));
    EXPECT_TRUE(r.repaint);
    EXPECT_EQ(s.FlightGroups[1].X(14), 832);
    EXPECT_EQ(s.FlightGroups[1].Y(14), 384);
    s.Release(Qt::LeftButton);
    EXPECT_FALSE(s.Dragging());
    s.Move(pixelOf(s.View, 0, 0));
    EXPECT_EQ(s.FlightGroups[1].X(14), 832);
    // A press on nothing starts no drag.
    EXPECT_FALSE(s.Press(Qt::LeftButton, pixelOf(s.View, -4, -4)).currentChanged);
    EXPECT_FALSE(s.Dragging());
}

TEST(BriefingMap, RightButtonPansToThePointerInHalfUnits)
{
    BriefingMapSession s;
    s.Open(missionWith({}));
    // The pressed point becomes the centre after rounding each coordinate to the nearest half: 2.3
    // to 2.5 and -1.2 to -1. The corner is 5 units less.
    const BriefingMapReaction r = s.Press(Qt::RightButton, pixelOf(s.View, 2.3, -1.2));
    EXPECT_TRUE(r.viewMoved);
    EXPECT_EQ(s.View.OffH(), -2.5);   // centre 2.5
    EXPECT_EQ(s.View.OffV(), -6.0);   // centre -1
    s.Release(Qt::RightButton);
    EXPECT_FALSE(s.Move(pixelOf(s.View, 4, 4)).viewMoved);
}

// Start point 0 counts 160 to the unit and briefing point 14 counts 256, so inheriting multiplies
// by 1.6: 160 becomes 256 and -320 becomes -512. The enabled flag is copied along, which turns off
// the second group's briefing point although it was on before.
TEST(BriefingMap, InheritAndFlags)
{
    std::vector<FlightGroupRecord> groups{group("A", 0, {{0, 160, -320, 0}}), group("B", 0, {{14, 5, 5, 0}})};
    groups[1].setPointEnabled(0, 0);
    groups[1].setX(0, 1);   // 1/160 of a unit: 1.6, rounded to 2
    inheritStartPoints(groups);
    EXPECT_EQ(groups[0].X(14), 256);
    EXPECT_EQ(groups[0].Y(14), -512);
    EXPECT_EQ(groups[0].PointEnabled(14), 1);
    EXPECT_EQ(groups[1].X(14), 2);
    EXPECT_EQ(groups[1].PointEnabled(14), 0);

    // Reading the flags takes 3 as set, while writing them back stores plain 0 or 1.
    groups[1].setPointEnabled(14, 3);
    EXPECT_EQ(briefingFlags(groups), (std::vector<bool>{true, true}));
    setBriefingFlags(groups, {false, true});
    EXPECT_EQ(groups[0].PointEnabled(14), 0);
    EXPECT_EQ(groups[1].PointEnabled(14), 1);
}

TEST(BriefingMap, AtPixelRatio2EachGroupLandsAtTwiceItsCoordinates)
{
    maptest::needGui();
    BriefingMapSession s;
    s.Open(missionWith({group("Imp", 1, {{14, 0, 0, 0}})}));
    BriefingMapCanvas canvas;
    const QImage plain = canvas.Paint(s.View, s.FlightGroups);
    s.View.PixelRatio = 2;
    const QImage sharp = canvas.Paint(s.View, s.FlightGroups);
    ASSERT_EQ(sharp.size(), QSize(768, 566));
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
    const QPoint p = pixelOf(s.View, 0, 0).toPoint();
    // The offsets cover the middle of the square, two of its corners, the first pixel beyond it
    // and a spot below, so a shape drawn at the wrong scale shows up.
    for (const QPoint d : {QPoint(0, 0), QPoint(-2, -2), QPoint(1, 1), QPoint(2, 2), QPoint(0, 8)})
        EXPECT_EQ(at(sharp, (p.x() + d.x()) * 2, (p.y() + d.y()) * 2), at(plain, p.x() + d.x(), p.y() + d.y()))
            << d.x() << ',' << d.y();
    EXPECT_EQ(at(sharp, p.x() * 2, p.y() * 2), 0xFF0000u);
    // The view starts at -5, so 5.5 units from the left is 0.5. The pixel is rounded before
    // doubling, as the line has to lie at twice its plain position. Row 300 is row 150 of the
    // plain picture.
    EXPECT_EQ(at(sharp, roundPixel(38.4 * 5.5) * 2, 300), 0x400000u);   // a half-unit line
}

TEST(BriefingMap, PictureShowsTheGridAndEachGroupAsASquare)
{
    maptest::needGui();
    BriefingMapSession s;
    s.Open(missionWith({group("Imp", 1, {{14, 0, 0, 0}})}));
    BriefingMapCanvas canvas;
    QImage image = canvas.Paint(s.View, s.FlightGroups);
    ASSERT_EQ(image.size(), QSize(384, 283));
    // The group at (0, 0): a 4 x 4 square from 2 pixels up and left of its point, in red.
    const QPoint p = pixelOf(s.View, 0, 0).toPoint();
    EXPECT_EQ(at(image, p.x() - 2, p.y() - 2), 0xFF0000u);
    EXPECT_EQ(at(image, p.x() + 1, p.y() + 1), 0xFF0000u);
    // The square covers offsets -2 to 1, so 2 is the first pixel outside.
    EXPECT_NE(at(image, p.x() + 2, p.y() + 2), 0xFF0000u);
    bool labelled = false;   // its name, to the right
    // The search begins 4 pixels to the right, past the square, so that the square's own red
    // cannot pass for a label.
    for (int x = p.x() + 4; x < p.x() + 40; ++x)
        for (int y = p.y() - 12; y < p.y() + 4; ++y)
            labelled = labelled || at(image, x, y) == 0xFF0000u;
    EXPECT_TRUE(labelled);

    // At the opening zoom, lines every half unit, brighter on whole units; at 230 and below only
    // every 5 units. A row clear of horizontal lines and labels is looked at.
    const int y = 150;
    // 384 pixels over 10 units make 38.4 pixels a unit, and 5 units from the left edge at -5 is
    // the line at 0.
    EXPECT_EQ(at(image, roundPixel(38.4 * 5), y), 0x800000u);     // 0.0
    EXPECT_EQ(at(image, roundPixel(38.4 * 5.5), y), 0x400000u);   // 0.5
    s.View.SetZoom(230);
    // Zoom 230 spans 26 units. The offset is set by hand after SetZoom, putting the left edge at
    // -13.5, so 4.5 units in is -9 and 0.5 units in is -13.
    s.View.Offset = {-13.5, -13.5, 0};
    image = canvas.Paint(s.View, {});
    const double scale = 384.0 / 26;
    EXPECT_EQ(at(image, roundPixel(scale * 4.5), y), 0x800000u);   // -9: the lines run -14, -9, -4 ...
    EXPECT_EQ(at(image, roundPixel(scale * 0.5), y), 0u);         // -13: no line
    // The same pixel that held a line must now be black, which shows that the canvas follows the
    // view and does not keep its earlier grid.
    s.View.GridOn = false;
    image = canvas.Paint(s.View, {});
    EXPECT_EQ(at(image, roundPixel(scale * 4.5), y), 0u);
}
