// SPDX-License-Identifier: MIT
// The briefing map dialog by its controls: the opening, the mouse on the map, the filters, the
// flight groups in the briefing, inheriting the start points, and the copy back on OK only.
#include "briefing/ui/briefing_map_dialog.h"

#include "map/map_fixtures.h"
#include "mission/mission.h"
#include "support/find_child.h"
#include "support/scripted_ui.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <gtest/gtest.h>

using namespace vornak;
using testutil::child;
using maptest::group;

namespace {

// Point 14 is the group's place on the briefing map and point 0 its start point. Alpha has both,
// at different places, while Beta has only point 14, so inheriting start points must treat the two
// differently.
MissionFile mission()
{
    MissionFile m;
    makeNewMission(m);
    m.Header.setIffName(2, "Pirates");
    appendFlightGroup(m, group("Alpha", 1, {{0, 160, -320, 0}, {14, 2560, -1280, 0}}));
    appendFlightGroup(m, group("Beta", 2, {{14, 0, 0, 0}}));
    return m;
}

// Delivers the event straight to the map and returns once it is handled, so a test can check the
// result on its next line. A release carries no held buttons, because Qt reports the state after
// the event.
void mouse(QWidget* map, QEvent::Type type, Qt::MouseButton button, QPointF at)
{
    QMouseEvent e(type, at, map->mapToGlobal(at), button, type == QEvent::MouseButtonRelease ? Qt::NoButton : button,
                  Qt::NoModifier);
    QApplication::sendEvent(map, &e);
}

} // namespace

TEST(BriefingMapDialog, OpensCentredOnTheFirstGroupWithEveryControl)
{
    const MissionFile m = mission();
    BriefingMapDialog d(m);
    EXPECT_EQ(d.windowTitle(), "Briefing Map");
    EXPECT_EQ(child<QWidget>(d, "Map")->size(), QSize(384, 283));
    auto* horiz = child<QScrollBar>(d, "HorizScroll");
    // The bars count two steps for each map unit of 256 stored units. Alpha's X of 2560 is 10
    // units; the left edge lies 5 units before it, at 5, which gives the bar value 10.
    EXPECT_EQ(horiz->minimum(), -256);
    EXPECT_EQ(horiz->maximum(), 256);
    EXPECT_EQ(horiz->pageStep(), 2);
    EXPECT_EQ(horiz->value(), 10);                                // left edge at 5
    EXPECT_EQ(child<QScrollBar>(d, "VertScroll")->value(), -20);  // top edge at -10
    EXPECT_EQ(child<QScrollBar>(d, "ZoomSel")->maximum(), 255);
    EXPECT_EQ(child<QScrollBar>(d, "ZoomSel")->value(), 246);
    EXPECT_EQ(child<QLabel>(d, "ZoomVal")->text(), "246");
    EXPECT_EQ(child<QCheckBox>(d, "CheckBox2")->text(), "Show Imperial");
    EXPECT_EQ(child<QCheckBox>(d, "CheckBox3")->text(), "Show Pirates");
    EXPECT_TRUE(child<QCheckBox>(d, "GridBox")->isChecked());
    auto* ships = child<QComboBox>(d, "ShipSel");
    ASSERT_EQ(ships->count(), 2);
    EXPECT_EQ(ships->itemText(0).toStdString(), flightGroupLabel(m.FlightGroups[0], m));
    EXPECT_TRUE(child<QCheckBox>(d, "ShowCurrent")->isChecked());
    EXPECT_EQ(child<QPushButton>(d, "Button1")->text(), "Edit FGs in Briefing...");
    EXPECT_EQ(child<QPushButton>(d, "InheritBtn")->text(), "Inherit Start Points...");

    // Choosing Beta centres on it; taking it out of the briefing clears its flag.
    ships->setCurrentIndex(1);
    // Beta stands at 0, so the left edge is at -5 and the bar at -10.
    EXPECT_EQ(horiz->value(), -10);
    child<QCheckBox>(d, "ShowCurrent")->setChecked(false);
    EXPECT_EQ(d.flightGroups()[1].PointEnabled(14), 0);
    // Zooming in a step keeps the centre.
    child<QScrollBar>(d, "ZoomSel")->setValue(247);
    // A higher zoom shows less of the map, so with the centre held the left edge moves inward,
    // from -5 to -4.5.
    EXPECT_EQ(horiz->value(), -9);
    EXPECT_EQ(child<QLabel>(d, "ZoomVal")->text(), "247");
}

TEST(BriefingMapDialog, DragOnTheMapAndCopyBackOnOkOnly)
{
    testutil::ScriptedUi ui;
    MissionFile m = mission();
    const MissionFile before = m;
    auto drag = [](QDialog& dialog) {
        auto& d = static_cast<BriefingMapDialog&>(dialog);
        QWidget* map = child<QWidget>(d, "Map");
        // Both ends are taken from the dialog's own view before any event is sent, so the drag
        // does not depend on hard-coded pixels.
        const QPointF from = d.session().View.MapToScreen(2560, -1280);
        const QPointF to = d.session().View.MapToScreen(832 + 2560, 384 - 1280);
        mouse(map, QEvent::MouseButtonPress, Qt::LeftButton, from);
        mouse(map, QEvent::MouseMove, Qt::LeftButton, to);
        mouse(map, QEvent::MouseButtonRelease, Qt::LeftButton, to);
        // The labels show map units: (2560 + 832) / 256 = 13.25 and (-1280 + 384) / 256 = -3.50.
        EXPECT_EQ(child<QLabel>(d, "XVal")->text(), "13.25");
        EXPECT_EQ(child<QLabel>(d, "YVal")->text(), "-3.50");
        // The dialog's groups have already moved here, before it closes, so the Cancel case below
        // really has a change to discard.
        EXPECT_EQ(d.flightGroups()[0].X(14), 2560 + 832);
    };
    ui.onDialog = [&](QDialog& d) {
        drag(d);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(m, flightGroupsPlace(), editBriefingMap(nullptr, m)));
    EXPECT_EQ(m, before);
    // The cancelled run left the mission alone, so this drag starts from 2560 again and the
    // offsets do not add up.
    ui.onDialog = [&](QDialog& d) {
        drag(d);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(storeResult(m, flightGroupsPlace(), editBriefingMap(nullptr, m)));
    EXPECT_EQ(m.FlightGroups[0].X(14), 2560 + 832);
    EXPECT_EQ(m.FlightGroups[0].Y(14), -1280 + 384);
    EXPECT_EQ(m.FlightGroups[1], before.FlightGroups[1]);
}

TEST(BriefingMapDialog, FlightGroupsInBriefingAndInheritance)
{
    testutil::ScriptedUi ui;
    // The mission passed in is a temporary that is gone after this line, so everything below
    // relies on the groups the dialog holds itself.
    BriefingMapDialog d(mission());
    ui.onDialog = [](QDialog& fgs) {
        EXPECT_EQ(fgs.windowTitle(), "Flight Groups in Briefing");
        auto* list = child<QListWidget>(fgs, "ListBox1");
        // Both groups have point 14 enabled, so both start selected; deselecting a row and
        // accepting clears that group's flag.
        EXPECT_TRUE(list->item(0)->isSelected());
        EXPECT_TRUE(list->item(1)->isSelected());
        list->item(0)->setSelected(false);
        return int(QDialog::Accepted);
    };
    child<QPushButton>(d, "Button1")->click();
    EXPECT_EQ(d.flightGroups()[0].PointEnabled(14), 0);
    EXPECT_EQ(d.flightGroups()[1].PointEnabled(14), 1);
    // Alpha is still the current ship, so its check box has to follow a change made in the other
    // dialog.
    EXPECT_FALSE(child<QCheckBox>(d, "ShowCurrent")->isChecked());

    // The answers are used in order: the first click gets No and must leave Alpha at 2560, the
    // second gets Yes.
    ui.yesNo = {false, true};
    child<QPushButton>(d, "InheritBtn")->click();
    EXPECT_EQ(d.flightGroups()[0].X(14), 2560);
    child<QPushButton>(d, "InheritBtn")->click();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].caption, "Confirmation");
    EXPECT_EQ(ui.shown[0].text, "Are you sure you want to replace the current breifing map with a copy of the start "
                                "points for each flight group?");
    // Start points are scaled by 1.6 on the way to the briefing map: 160 becomes 256 and -320
    // becomes -512.
    EXPECT_EQ(d.flightGroups()[0].X(14), 256);
    EXPECT_EQ(d.flightGroups()[0].Y(14), -512);
    EXPECT_EQ(d.flightGroups()[0].PointEnabled(14), 1);
    EXPECT_EQ(d.flightGroups()[1].PointEnabled(14), 0);   // Beta has no start point in use
    EXPECT_TRUE(child<QCheckBox>(d, "ShowCurrent")->isChecked());

    child<QPushButton>(d, "HelpBtn")->click();
    EXPECT_EQ(ui.helpContexts, std::vector<int>{119});
}
