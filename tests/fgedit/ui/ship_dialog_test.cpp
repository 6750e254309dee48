// SPDX-License-Identifier: MIT
// The flight group dialog driven through its controls, and editFlightGroup as the mission window
// calls it.
#include "fgedit/ui/editors.h"
#include "fgedit/ui/formation_picker_dialog.h"
#include "fgedit/ui/order_picker_dialog.h"
#include "fgedit/pickers_values.h"
#include "fgedit/ui/ship_dialog.h"
#include "fgedit/ui/ship_picker_dialog.h"
#include "fgedit/fgedit_fixtures.h"
#include "fgedit/fgedit_widgets.h"
#include "mission/vocabulary.h"
#include "support/scripted_ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>

#include <gtest/gtest.h>

using namespace vornak;
using fgtest::clickOk;
using fgtest::control;
using fgtest::listValue;
using fgtest::pick;

namespace {

// Tests the flight group dialog at two levels. Through editFlightGroup, the ScriptedUi callback
// plays the user, its return value stands for the dialog's result, and storeResult then writes the
// outcome into the mission and tells whether any byte changed. Other tests build a ShipDialog
// directly and call loadFlightGroup with a record and a trigger snapshot before they use its
// controls. The callback and the scripted answers have to be set before the call or click that
// opens a dialog. This fixture keeps the scripted interface together with a mission of three
// flight groups, numbered 0 to 2.
struct Editing {
    testutil::ScriptedUi ui;
    MissionFile mission = fgtest::missionWith(3);
};

} // namespace

TEST(ShipDialog, ControlsCarryTheirNames)
{
    ShipDialog d;
    EXPECT_EQ(d.windowTitle(), "Ship Editor");
    const auto* notebook = control<QTabWidget>(d, "Notebook");
    QStringList tabs;
    for (int i = 0; i < notebook->count(); ++i)
        tabs << notebook->tabText(i);
    // The order matters as well as the names: the invalid coordinate test expects Navigation at
    // index 6.
    EXPECT_EQ(tabs, QStringList({"General", "Win Cond", "Arrival", "Departure", "Arr/Dep", "Orders", "Navigation",
                                 "Unknown"}));
    // The returned pointers are dropped in these loops; looking a control up by name and widget
    // class is itself the check.
    for (const char* n : {"FGName", "Pilot", "Cargo", "Special", "SpecShip", "NumShips", "Waves", "BonusScore", "Min",
                          "Sec", "OrdSpeed", "Rep1", "Rep2"})
        control<QLineEdit>(d, n);
    for (const char* n : {"Status", "Missile", "Beam", "ShipType", "Side", "Skill", "Form", "Markings", "PriModify",
                          "PriCond", "SecModify", "SecCond", "ScrModify", "ScrCond", "BonModify", "BonCond", "Level",
                          "Depend1", "Percent1", "Param1", "Action1", "Depend2", "Percent2", "Param2", "Action2",
                          "Stop", "DepartDepend", "DepartPercent", "DepartParam", "DepartAction", "ArrMom",
                          "AltArrMom", "DepMom", "AltDepMom", "OrderSelector", "OrderList", "OrdDepend1",
                          "OrdDepend4", "TargParam1", "TargParam4"})
        control<QComboBox>(d, n);
    for (const char* n : {"RandomSpShip", "Radio", "P1", "P15"})
        control<QCheckBox>(d, n);
    for (const char* n : {"AndButton", "OrButton", "ArrType1", "ArrType2", "AltArrType1", "AltArrType2", "DepType1",
                          "DepType2", "AltDepType1", "AltDepType2"})
        control<QRadioButton>(d, n);
    for (const char* n : {"OKBtn", "CancelBtn", "HelpBtn", "OrdBtn", "ShipPickBtn", "FormBtn", "ClrNavBtn"})
        control<QPushButton>(d, n);
    control<QLabel>(d, "OrderHintText");
    // The temporary byte array lives until the end of the full expression, so the pointer from
    // constData() stays valid for the whole lookup.
    for (int i = 1; i <= 21; ++i)
        control<QLineEdit>(d, QStringLiteral("Unk%1").arg(i).toLatin1().constData());
    EXPECT_EQ(control<QCheckBox>(d, "P13")->text(), "Rendezvous Pt");
    EXPECT_EQ(control<QCheckBox>(d, "P5")->text(), "Waypoint 1");
    EXPECT_EQ(control<QLabel>(d, "Rep1Label")->text(), "Num 1 Repeats - Unkown Function");
    const auto* grid = control<QTableWidget>(d, "NavGrid");
    // Rows count from 0 while the point check boxes count from 1, so row 2 belongs to P3 and row
    // 14 to P15.
    EXPECT_EQ(grid->rowCount(), 15);
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_EQ(control<QLineEdit>(d, "FGName")->maxLength(), 12);
}

TEST(ShipDialog, CancelLeavesTheRecordAsItWas)
{
    Editing e;
    e.mission.FlightGroups[1] = fgtest::randomFlightGroup(3);
    // A copy, not a reference, so that a change to the mission's record would show up in the
    // comparison below.
    const FlightGroupRecord before = e.mission.FlightGroups[1];
    // Answers the confirmation that ClrNavBtn asks for, so the points really are cleared in the
    // dialog before it is cancelled.
    e.ui.yesNo = {true};
    e.ui.onDialog = [&](QDialog& d) {
        control<QLineEdit>(d, "FGName")->setText("Changed");
        control<QLineEdit>(d, "OrdSpeed")->setText("30");
        // Switching orders after editing the speed makes the dialog keep an edited order of its
        // own, which Cancel has to drop too.
        control<QComboBox>(d, "OrderSelector")->setCurrentIndex(2);
        control<QPushButton>(d, "ClrNavBtn")->click();
        control<QPushButton>(d, "HelpBtn")->click();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(e.mission, flightGroupPlace(1), editFlightGroup(nullptr, e.mission, 1)));
    EXPECT_EQ(e.mission.FlightGroups[1].bytes, before.bytes);
    EXPECT_EQ(e.ui.helpContexts, std::vector<int>{115});
    // Groups run from 0 to 2, so index 3 is one past the end. The count below stays at 1 because
    // no dialog is opened for it.
    EXPECT_FALSE(storeResult(e.mission, flightGroupPlace(3), editFlightGroup(nullptr, e.mission, 3)));   // no such flight group
    EXPECT_EQ(e.ui.dialogsRun, 1);
}

TEST(ShipDialog, OkWithoutChangesSetsOnlyTheOrderFlags)
{
    Editing e;
    // Random records put varied values in the fields, so a field that does not survive loading and
    // storing shows up as a byte difference. The trace names the seed that failed.
    for (unsigned seed : {11u, 12u, 13u}) {
        SCOPED_TRACE(seed);
        e.mission.FlightGroups[0] = fgtest::randomFlightGroup(seed);
        const FlightGroupRecord before = e.mission.FlightGroups[0];
        e.ui.onDialog = clickOk;
        EXPECT_TRUE(storeResult(e.mission, flightGroupPlace(0), editFlightGroup(nullptr, e.mission, 0)));
        // Compared with the whole record rather than single fields, so a byte changed outside the
        // order flags fails as well.
        EXPECT_EQ(e.mission.FlightGroups[0].bytes, fgtest::withOrderFlags(before).bytes);
        // Accepted again: no byte changes, so the caller has nothing to rebuild.
        EXPECT_FALSE(storeResult(e.mission, flightGroupPlace(0), editFlightGroup(nullptr, e.mission, 0)));
    }
    // Neither loading nor accepting these records may bring up a message.
    EXPECT_TRUE(e.ui.shown.empty());
}

TEST(ShipDialog, ValuesWithoutNamesShowAsUnknownAndSurvive)
{
    Editing e;
    // The order flags are set beforehand because accepting the dialog sets them anyway; without
    // this the record would change and storeResult would return true.
    FlightGroupRecord fg = fgtest::withOrderFlags(newFlightGroup());
    fg.setShipType(93);
    fg.setFormation(20);
    fg.setStatus(12);
    fg.setIFF(9);
    fg.setArrivalMothership(200);
    // The bytes are condition, type, variable and amount. They appear below as Action1 30, Param1
    // 7 and Percent1 11, while type 1 is what makes Param1 a flight group list.
    fg.setArrival1([] { TriggerRecord t; t.bytes = {30, 1, 7, 11}; return t; }());   // flight group 7 of 3
    auto o = fg.Orders(0);
    o.setOrder(45);
    // Target slots count from 1, so slot 2 is shown by OrdDepend2 and TargParam2. Since type 14
    // has no name, target 99 has no list to be looked up in and must also survive as a bare
    // number.
    o.setTargetType(2, 14);
    o.setTarget(2, 99);
    fg.setOrders(0, o);
    e.mission.FlightGroups[2] = fg;
    e.ui.onDialog = [&](QDialog& d) {
        EXPECT_EQ(control<QComboBox>(d, "ShipType")->currentText(), "Unknown (93)");
        EXPECT_EQ(control<QComboBox>(d, "Form")->currentText(), "Unknown (20)");
        EXPECT_EQ(control<QComboBox>(d, "Status")->currentText(), "Unknown (12)");
        EXPECT_EQ(control<QComboBox>(d, "Side")->currentText(), "Unknown (9)");
        EXPECT_EQ(control<QComboBox>(d, "ArrMom")->currentText(), "Unknown (200)");
        EXPECT_EQ(control<QComboBox>(d, "Action1")->currentText(), "Unknown (30)");
        EXPECT_EQ(control<QComboBox>(d, "Percent1")->currentText(), "Unknown (11)");
        EXPECT_EQ(control<QComboBox>(d, "Param1")->currentText(), "Unknown (7)");
        EXPECT_EQ(control<QComboBox>(d, "OrderList")->currentText(), "Unknown (45)");
        EXPECT_EQ(control<QComboBox>(d, "OrdDepend2")->currentText(), "Unknown (14)");
        EXPECT_EQ(control<QComboBox>(d, "TargParam2")->currentText(), "Unknown (99)");
        // Moving between orders does not leave the unnamed entries behind in the other orders.
        auto* selector = control<QComboBox>(d, "OrderSelector");
        // The order being left has to be saved with its unnamed numbers, and the lists refilled
        // for the next order without them.
        selector->setCurrentIndex(1);
        EXPECT_EQ(control<QComboBox>(d, "OrderList")->findText("Unknown (45)"), -1);
        // Ten is the length without an extra entry; a leftover "Unknown (14)" would make it
        // eleven.
        EXPECT_EQ(control<QComboBox>(d, "OrdDepend2")->count(), 10);
        selector->setCurrentIndex(0);
        EXPECT_EQ(control<QComboBox>(d, "OrderList")->currentText(), "Unknown (45)");
        return clickOk(d);
    };
    // False is the expected success here: the dialog was accepted, but the stored bytes equal the
    // loaded ones.
    EXPECT_FALSE(storeResult(e.mission, flightGroupPlace(2), editFlightGroup(nullptr, e.mission, 2)));
    EXPECT_EQ(e.mission.FlightGroups[2].bytes, fg.bytes);
}

TEST(ShipDialog, SwitchingOrdersKeepsTheirEdits)
{
    Editing e;
    e.ui.onDialog = [&](QDialog& d) {
        auto* selector = control<QComboBox>(d, "OrderSelector");
        auto* speed = control<QLineEdit>(d, "OrdSpeed");
        selector->setCurrentIndex(1);
        // pick is used with the stored number and listValue reads it back, so these tests don't
        // depend on the row an entry happens to have.
        pick(control<QComboBox>(d, "OrderList"), 7);
        // The box shows ten times the stored speed: 70 is stored as 7, 20 as 2, and the untouched
        // 100 is 10.
        speed->setText("70");
        control<QLineEdit>(d, "Rep2")->setText("3");
        // The type goes first because changing it rebuilds the target list beside it; a target
        // chosen earlier would be lost.
        pick(control<QComboBox>(d, "OrdDepend1"), 2);
        pick(control<QComboBox>(d, "TargParam1"), 4);
        // Order 2 has to show its own values, not those just typed for order 1.
        selector->setCurrentIndex(2);
        EXPECT_EQ(speed->text(), "100");
        EXPECT_EQ(listValue(control<QComboBox>(d, "OrdDepend1")), 0);
        speed->setText("20");
        // Going back proves that order 1 was saved on leaving and reloaded, including the hint
        // text and the target list that depend on its numbers.
        selector->setCurrentIndex(1);
        EXPECT_EQ(speed->text(), "70");
        EXPECT_EQ(listValue(control<QComboBox>(d, "OrderList")), 7);
        EXPECT_EQ(control<QLabel>(d, "OrderHintText")->text(), "The flight group attacks its targets.");
        EXPECT_EQ(control<QComboBox>(d, "TargParam1")->currentText(), "TIE Fighters");
        return clickOk(d);
    };
    // ASSERT stops the test here, since the checks below mean nothing if the edit was not stored.
    ASSERT_TRUE(storeResult(e.mission, flightGroupPlace(0), editFlightGroup(nullptr, e.mission, 0)));
    const FlightGroupRecord& fg = e.mission.FlightGroups[0];
    EXPECT_EQ(fg.Orders(1).Order(), 7);
    EXPECT_EQ(fg.Orders(1).Speed(), 7);
    EXPECT_EQ(fg.Orders(1).Param2(), 3);
    EXPECT_EQ(fg.Orders(1).Target1Type(), 2);
    EXPECT_EQ(fg.Orders(1).Target1(), 4);
    EXPECT_EQ(fg.Orders(2).Speed(), 2);
    EXPECT_EQ(fg.Orders(0).Speed(), 10);
    // Accepting sets both flags in all three orders, whether or not the order was edited.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(fg.Orders(i).Targets12Flag(), 1);
        EXPECT_EQ(fg.Orders(i).Targets34Flag(), 1);
    }
}

TEST(ShipDialog, ATypeChangeRebuildsOnlyTheListBesideIt)
{
    MissionFile m = fgtest::missionWith(4);
    FlightGroupRecord fg = newFlightGroup();
    auto o = fg.Orders(0);
    for (int k = 1; k <= 4; ++k) {
        // Type 1 means flight groups, so the slots 1 to 4 point at groups 0 to 3 and each list
        // starts with four entries.
        o.setTargetType(k, 1);
        o.setTarget(k, std::uint8_t(k - 1));
    }
    fg.setOrders(0, o);
    ShipDialog d;
    d.loadFlightGroup(fg, takeTriggerSnapshot(m));
    // Slot 3 held target 2. After the type change that number is not carried over: the new list of
    // 90 entries starts at row 0, "X-Wings".
    pick(control<QComboBox>(d, "OrdDepend3"), 2);
    auto* t3 = control<QComboBox>(d, "TargParam3");
    EXPECT_EQ(t3->count(), 90);
    EXPECT_EQ(t3->currentIndex(), 0);
    EXPECT_EQ(t3->currentText(), "X-Wings");
    for (const char* other : {"TargParam1", "TargParam2", "TargParam4"}) {
        auto* list = control<QComboBox>(d, other);
        EXPECT_EQ(list->count(), 4) << other;
    }
    // The untouched slot keeps its selection as well as its length: slot 4 was loaded with target
    // 3.
    EXPECT_EQ(listValue(control<QComboBox>(d, "TargParam4")), 3);

    // The raw items: "Item " on the arrival and departure pages, "Items " for the order targets.
    struct Raw {
        const char* type;
        const char* list;
        const char* first;
    };
    for (const Raw& r : {Raw{"Depend2", "Param2", "Item 0"}, Raw{"DepartDepend", "DepartParam", "Item 0"},
                         Raw{"OrdDepend1", "TargParam1", "Items 0"}}) {
        // Type 8 lists raw numbers, one entry for each value a byte can hold, which gives 256. The
        // first entry shows which prefix the page uses.
        pick(control<QComboBox>(d, r.type), 8);
        auto* list = control<QComboBox>(d, r.list);
        EXPECT_EQ(list->count(), 256);
        EXPECT_EQ(list->currentText(), r.first);
    }
    EXPECT_EQ(control<QComboBox>(d, "Param1")->count(), 1);   // arrival 1 still "None"
}

TEST(ShipDialog, StatusListIsRelabelledForPlanetsAndAsteroids)
{
    ShipDialog d;
    FlightGroupRecord fg = newFlightGroup();
    // Status 3 stays selected throughout the test, so the same number can be read under three sets
    // of labels.
    fg.setStatus(3);
    d.loadFlightGroup(fg, takeTriggerSnapshot(fgtest::missionWith(1)));
    auto* status = control<QComboBox>(d, "Status");
    auto* caption = control<QLabel>(d, "StatusLabel");
    auto* type = control<QComboBox>(d, "ShipType");
    pick(type, 87);
    EXPECT_EQ(caption->text(), "Planet Type");
    EXPECT_EQ(status->currentText(), "Large Orange Planet");
    pick(type, 86);
    EXPECT_EQ(caption->text(), "Asteroid Size");
    EXPECT_EQ(status->currentText(), "Large");
    pick(type, 1);
    EXPECT_EQ(caption->text(), "Status");
    EXPECT_EQ(status->currentText(), "Shields Down");
    // Relabelling must not alter the stored number: 3 read "Large Orange Planet", then "Large",
    // and now "Shields Down".
    EXPECT_EQ(listValue(status), 3);
}

TEST(ShipDialog, OrderPickerTranslatesItsItems)
{
    // The picker's wording can differ from the dialog's own list: "Wait" gives code 19, shown
    // there as "Wait I", and "Board" gives 31, shown as "Board I".
    const struct {
        const char* item;
        int code;
        const char* name;
    } cases[] = {{"Disable Target", 11, "Disable Target"}, {"Wait", 19, "Wait I"}, {"Board", 31, "Board I"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        testutil::ScriptedUi ui;
        ShipDialog d;
        d.loadFlightGroup(newFlightGroup(), takeTriggerSnapshot(fgtest::missionWith(1)));
        // Set before the picker runs, to show that taking over an order code leaves the other
        // fields of the order alone.
        control<QLineEdit>(d, "OrdSpeed")->setText("40");
        ui.onDialog = [&](QDialog& picker) {
            auto* list = control<QListWidget>(picker, "OrdSel");
            EXPECT_EQ(list->currentRow(), 0);
            const auto found = list->findItems(QString::fromLatin1(c.item), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            // value(0) gives a null pointer on an empty result instead of reading past the end, so
            // a missing item shows as failed checks.
            list->setCurrentItem(found.value(0));
            return clickOk(picker);
        };
        // The click runs the scripted picker to its end before it returns, so the chosen order can
        // be read from the list right away.
        control<QPushButton>(d, "OrdBtn")->click();
        auto* orders = control<QComboBox>(d, "OrderList");
        EXPECT_EQ(listValue(orders), c.code);
        EXPECT_EQ(orders->currentText(), c.name);
        EXPECT_EQ(control<QLabel>(d, "OrderHintText")->text().toStdString(),
                  MissionVocabulary::OrderDescriptions[std::size_t(c.code)]);
        EXPECT_EQ(control<QLineEdit>(d, "OrdSpeed")->text(), "40");
    }
}

TEST(ShipDialog, ShipPickerStartsAtTieFighterAndSetsTheCraftType)
{
    testutil::ScriptedUi ui;
    ShipDialog d;
    FlightGroupRecord fg = newFlightGroup();
    // Type 40 differs from the picker's starting type 5, which shows that the picker does not open
    // on the current craft.
    fg.setShipType(40);
    fg.setStatus(2);
    d.loadFlightGroup(fg, takeTriggerSnapshot(fgtest::missionWith(1)));
    struct Choice {
        int category;
        const char* item;
        int code;
    };
    // "Unk" occurs several times in category 12, and value(0) below takes one match; that is
    // enough because those rows all give type 82.
    for (const Choice& c : {Choice{11, "Planet", 87}, Choice{12, "Unk", 82}, Choice{5, "Heavy Lifter", 30}}) {
        SCOPED_TRACE(c.item);
        ui.onDialog = [&](QDialog& picker) {
            // Checked on each pass, so the category picked the time before must not be remembered
            // either.
            EXPECT_EQ(control<QComboBox>(picker, "ShipCategory")->currentIndex(), 0);
            // The cast is valid because ShipPickBtn opens a ShipPickerDialog; another dialog type
            // here would make it undefined behaviour.
            EXPECT_EQ(static_cast<ShipPickerDialog&>(picker).pickedType(), 5);
            control<QComboBox>(picker, "ShipCategory")->setCurrentIndex(c.category);
            auto* list = control<QListWidget>(picker, "ShipType");
            list->setCurrentItem(list->findItems(QString::fromLatin1(c.item), Qt::MatchExactly).value(0));
            return clickOk(picker);
        };
        control<QPushButton>(d, "ShipPickBtn")->click();
        EXPECT_EQ(listValue(control<QComboBox>(d, "ShipType")), c.code);
    }
    // Planet was picked first and relabelled the list; Cancel keeps the selection.
    pick(control<QComboBox>(d, "ShipType"), 87);
    ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    control<QPushButton>(d, "ShipPickBtn")->click();
    EXPECT_EQ(listValue(control<QComboBox>(d, "ShipType")), 87);
    EXPECT_EQ(control<QLabel>(d, "StatusLabel")->text(), "Planet Type");
    // The status loaded as 2 has outlived the type changes and is again shown with its planet
    // label.
    EXPECT_EQ(control<QComboBox>(d, "Status")->currentText(), "Red Crescent");
}

TEST(ShipDialog, FormationPickerOpensOnTheCurrentFormation)
{
    testutil::ScriptedUi ui;
    ShipDialog d;
    FlightGroupRecord fg = newFlightGroup();
    fg.setFormation(8);
    d.loadFlightGroup(fg, takeTriggerSnapshot(fgtest::missionWith(1)));
    ui.onDialog = [](QDialog& picker) {
        EXPECT_EQ(picker.windowTitle(), "Flight Group Formation");
        // Unlike the ship and order pickers, this one starts from the dialog's current value,
        // formation 8.
        EXPECT_EQ(control<QComboBox>(picker, "FormSel")->currentText(), "Stacked");
        EXPECT_EQ(control<FormationPictureBox>(picker, "FormBox")->formation(), 8);
        // Changing the selection must update the picture at once, before OK, and the new formation
        // reaches the dialog's Form list after OK.
        control<QComboBox>(picker, "FormSel")->setCurrentIndex(2);
        EXPECT_EQ(control<FormationPictureBox>(picker, "FormBox")->formation(), 2);
        return clickOk(picker);
    };
    control<QPushButton>(d, "FormBtn")->click();
    EXPECT_EQ(listValue(control<QComboBox>(d, "Form")), 2);
}

TEST(ShipDialog, ClearAllPointsAsksFirst)
{
    testutil::ScriptedUi ui;
    ShipDialog d;
    FlightGroupRecord fg = newFlightGroup();
    // Coordinates are stored in steps of 1/160, so 800 is shown as 5.00. Point index 2 is grid row
    // 2 and check box P3.
    fg.setX(2, 800);
    fg.setPointEnabled(2, 1);
    d.loadFlightGroup(fg, takeTriggerSnapshot(fgtest::missionWith(1)));
    auto* grid = control<QTableWidget>(d, "NavGrid");
    auto* p3 = control<QCheckBox>(d, "P3");
    // The answers are used up in order: the first click is refused and must change nothing, the
    // second is confirmed.
    ui.yesNo = {false, true};
    control<QPushButton>(d, "ClrNavBtn")->click();
    EXPECT_EQ(grid->item(2, 0)->text(), "5.00");
    EXPECT_TRUE(p3->isChecked());
    control<QPushButton>(d, "ClrNavBtn")->click();
    EXPECT_EQ(grid->item(2, 0)->text(), "0.00");
    EXPECT_FALSE(p3->isChecked());
    // Two entries mean that the question came up for both clicks; a refusal does not suppress it
    // the next time.
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[0].caption, "Confirmation");
    EXPECT_EQ(ui.shown[0].text, "Are you sure you want to clear all navigation points?");
}

TEST(ShipDialog, AnInvalidCoordinateKeepsTheDialogOpenAndStoresNothing)
{
    Editing e;
    e.mission.FlightGroups[1] = fgtest::randomFlightGroup(21);
    const FlightGroupRecord before = e.mission.FlightGroups[1];
    e.ui.onDialog = [&](QDialog& d) {
        auto* grid = control<QTableWidget>(d, "NavGrid");
        // A valid edit made alongside the bad one, to show that nothing is stored in part.
        control<QLineEdit>(d, "FGName")->setText("Renamed");
        grid->item(5, 1)->setText("abc");
        // The failed check leaves the dialog open, so no Accepted result comes back. The dialog
        // then turns to the Navigation tab, index 6, and selects the offending cell.
        EXPECT_NE(clickOk(d), int(QDialog::Accepted));
        EXPECT_EQ(control<QTabWidget>(d, "Notebook")->currentIndex(), 6);
        EXPECT_EQ(grid->currentRow(), 5);
        EXPECT_EQ(grid->currentColumn(), 1);
        // Accepting anyway (as a closed dialog could be) stores nothing either.
        return int(QDialog::Accepted);
    };
    EXPECT_FALSE(storeResult(e.mission, flightGroupPlace(1), editFlightGroup(nullptr, e.mission, 1)));
    EXPECT_EQ(e.mission.FlightGroups[1].bytes, before.bytes);
    ASSERT_GE(e.ui.shown.size(), 1u);
    EXPECT_EQ(e.ui.shown[0].caption, "Error");
    EXPECT_EQ(e.ui.shown[0].text, "'abc' is not a valid floating point value");

    // Cleared so that the count below covers the second run alone.
    e.ui.shown.clear();
    e.ui.onDialog = [&](QDialog& d) {
        auto* grid = control<QTableWidget>(d, "NavGrid");
        // This parses as a number but is out of range: 300 times 160 is 48000, above the 32767
        // that a signed 16-bit coordinate can hold.
        grid->item(5, 1)->setText("300");
        EXPECT_NE(clickOk(d), int(QDialog::Accepted));
        // Correcting the cell in the same dialog is enough for OK to succeed, and it adds no
        // further message.
        grid->item(5, 1)->setText("1.50");
        return clickOk(d);
    };
    EXPECT_TRUE(storeResult(e.mission, flightGroupPlace(1), editFlightGroup(nullptr, e.mission, 1)));
    ASSERT_EQ(e.ui.shown.size(), 1u);
    EXPECT_EQ(e.ui.shown[0].text, "'300' is not a valid coordinate.  Coordinates run from -204.80 to 204.79.");
    // "Renamed" is not expected here: the second dialog was loaded afresh from the record, which
    // the failed run left untouched.
    FlightGroupRecord expected = fgtest::withOrderFlags(before);
    // 1.50 times 160 is 240, and grid column 1 is Y.
    expected.setY(5, 240);
    EXPECT_EQ(e.mission.FlightGroups[1].bytes, expected.bytes);
}

TEST(ShipDialog, RandomSpecialShipDisablesThePositionAndStoresTheNumberOfShips)
{
    Editing e;
    // A reference into the mission, so the checks after storeResult read the stored record.
    FlightGroupRecord& fg = e.mission.FlightGroups[0];
    fg.setNumShips(4);
    fg.setSpecialShip(2);
    e.ui.onDialog = [&](QDialog& d) {
        auto* pos = control<QLineEdit>(d, "SpecShip");
        EXPECT_EQ(pos->text(), "2");
        EXPECT_TRUE(pos->isEnabled());
        control<QCheckBox>(d, "RandomSpShip")->setChecked(true);
        EXPECT_FALSE(pos->isEnabled());
        // Disabling a line edit blocks typing but not setText, so the box really holds 3. With the
        // random option on, that text is ignored and the number of ships, 4, is stored as the
        // position.
        pos->setText("3");
        return clickOk(d);
    };
    ASSERT_TRUE(storeResult(e.mission, flightGroupPlace(0), editFlightGroup(nullptr, e.mission, 0)));
    EXPECT_EQ(fg.SpecialShip(), 4);
    EXPECT_EQ(fg.RandomSpecial(), 1);
}

TEST(ShipDialog, ListsHoldEveryFlightGroupOfTheMission)
{
    MissionFile m = fgtest::missionWith(200);
    FlightGroupRecord fg = newFlightGroup();
    // With 200 groups the valid indexes are 0 to 199, so 150 has a name while 230 falls outside
    // and must be shown as unknown.
    fg.setDepartureMothership(150);
    fg.setAltDepartureMothership(230);
    ShipDialog d;
    d.loadFlightGroup(fg, takeTriggerSnapshot(m));
    auto* dep = control<QComboBox>(d, "DepMom");
    EXPECT_EQ(dep->count(), 200);
    EXPECT_EQ(dep->currentText(), "(1) Rebel None FG150");
    EXPECT_EQ(control<QComboBox>(d, "AltDepMom")->currentText(), "Unknown (230)");
    // Type 1 refills the list beside it with flight groups, so it has to hold all 200 as well.
    pick(control<QComboBox>(d, "Depend1"), 1);
    EXPECT_EQ(control<QComboBox>(d, "Param1")->count(), 200);
}
