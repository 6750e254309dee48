// SPDX-License-Identifier: MIT
// The Player's Flight Group dialog: the refusal without flight groups, the starting group, the
// live rewriting of Position, and the OK rules through the entry point.
#include "mission/ui/player_flight_group_dialog.h"

#include "mission/mission.h"
#include "support/scripted_ui.h"
#include "support/typed_keys.h"
#include "support/flight_groups.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

using namespace vornak;

using testutil::typeText;

namespace {

using testutil::flightGroup;
using testutil::missionWith;

// Found by object name at any depth in the dialog; the result is null when no line edit carries
// that name, and the callers use it unchecked.
QLineEdit* position(QDialog& d)
{
    return d.findChild<QLineEdit*>("Position");
}

// This overload shares its name with the record builder brought in from testutil. The argument
// decides: a QDialog gives the combo box, a name and numbers give a flight group.
QComboBox* flightGroup(QDialog& d)
{
    return d.findChild<QComboBox*>("FlightGroup");
}

} // namespace

TEST(PlayerFGDialog, NoShipsIsRefused)
{
    testutil::ScriptedUi ui;
    MissionFile m;
    makeNewMission(m);
    // A copy of the whole mission, so the last check covers every field and not just the player's
    // position.
    const MissionFile before = m;
    EXPECT_FALSE(storeResult(m, headerAndFlightGroupsPlace(), editPlayerFlightGroup(nullptr, m)));
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(ui.shown[0].text, "There are no ships.");
    // The refusal must come before a dialog is run: one message is recorded, and the dialog count
    // stays at zero.
    EXPECT_EQ(ui.dialogsRun, 0);
    EXPECT_EQ(m, before);
}

TEST(PlayerFGDialog, OpensOnTheLaterPlayerGroup)
{
    // The arguments are name, craft count and player position, with 0 for a position left out.
    // Alpha has the player at 3 and Gamma at 2; the later group wins, so the dialog opens at index
    // 2 with "2" in Position.
    MissionFile m = missionWith({flightGroup("Alpha", 4, 3), flightGroup("Beta", 2), flightGroup("Gamma", 3, 2)});
    m.Header.setCapturedOnEject(1);
    PlayerFlightGroupDialog d(playerGroupLines(m), loadPlayerFlightGroup(m));
    EXPECT_EQ(d.windowTitle(), "Player's Flight Group");
    QStringList groups, labels, buttons;
    for (auto* g : d.findChildren<QGroupBox*>())
        groups << g->title();
    for (auto* l : d.findChildren<QLabel*>())
        labels << l->text();
    for (auto* b : d.findChildren<QPushButton*>())
        buttons << b->text();
    // Group boxes and buttons are compared as whole lists, so an extra one or another order fails.
    // The labels are just searched for the two texts.
    EXPECT_EQ(groups, (QStringList{"Player's Flight Group", "Ejection Results"}));
    EXPECT_TRUE(labels.contains("Flight Group"));
    EXPECT_TRUE(labels.contains("Position"));
    EXPECT_EQ(buttons, (QStringList{"OK", "Cancel", "&Help"}));

    ASSERT_NE(flightGroup(d), nullptr);
    ASSERT_EQ(flightGroup(d)->count(), 3);
    EXPECT_EQ(flightGroup(d)->itemText(0), "(4) Imperial TIE Fighter Alpha");
    EXPECT_EQ(flightGroup(d)->itemText(2), "(3) Imperial TIE Fighter Gamma");
    EXPECT_EQ(flightGroup(d)->currentIndex(), 2);
    EXPECT_EQ(position(d)->text(), "2");
    auto* capt = d.findChild<QRadioButton*>("CaptBtn");
    auto* resq = d.findChild<QRadioButton*>("ResqBtn");
    ASSERT_TRUE(capt && resq);
    EXPECT_EQ(capt->text(), "Player is captured after ejection");
    EXPECT_EQ(resq->text(), "Player is rescued after ejection");
    EXPECT_TRUE(capt->isChecked());

    m.Header.setCapturedOnEject(2);   // only 1 means captured
    // A second dialog is built because the changed header value has to be loaded afresh.
    PlayerFlightGroupDialog d2(playerGroupLines(m), loadPlayerFlightGroup(m));
    EXPECT_TRUE(d2.findChild<QRadioButton*>("ResqBtn")->isChecked());
}

TEST(PlayerFGDialog, PositionIsRewrittenAsItChanges)
{
    MissionFile m = missionWith({flightGroup("Alpha", 4)});
    PlayerFlightGroupDialog d(playerGroupLines(m), loadPlayerFlightGroup(m));
    QLineEdit* p = position(d);
    EXPECT_EQ(p->text(), "0");

    // Pairs of text set and text left: leading zeros and a plus sign go, text without a number
    // becomes "1", and a negative number stays. No range is applied at this stage.
    const std::pair<const char*, const char*> set[] = {{"007", "7"}, {"abc", "1"}, {"", "1"}, {"-2", "-2"}, {"+3", "3"}};
    for (const auto& [in, out] : set) {
        p->setText(QString::fromLatin1(in));
        EXPECT_EQ(p->text(), out) << in;
    }

    // Typed key by key: leading zeros go as they come, a letter gives "1" ready to be replaced.
    p->clear();
    // An empty field turns into "1" at once, so the typing that follows starts from "1" and not
    // from nothing.
    EXPECT_EQ(p->text(), "1");
    typeText(p, QStringLiteral("007"));
    // Had the "1" not been replaced by the first key, the field would end as "1007".
    EXPECT_EQ(p->text(), "7");
    typeText(p, QStringLiteral("x"));
    EXPECT_EQ(p->text(), "1");
    typeText(p, QStringLiteral("3"));
    // The same replacement again: the digit takes the place of the "1" that the letter left, where
    // plain insertion would give "13" or "31".
    EXPECT_EQ(p->text(), "3");
    // The choice carries Position as text; fitting it to the group's craft count comes later, at
    // OK.
    EXPECT_EQ(d.choice().position, "3");
}

TEST(PlayerFGDialog, OkClampsToTheChosenGroup)
{
    testutil::ScriptedUi ui;
    // A has 4 craft and the player at 3; B has 2. Choosing B with 3 typed gives B position 2.
    MissionFile m = missionWith({flightGroup("A", 4, 3), flightGroup("B", 2)});
    // The handler plays the user: it gets the dialog that the entry point runs, works its
    // controls, and returns the dialog's result.
    ui.onDialog = [](QDialog& d) {
        EXPECT_EQ(flightGroup(d)->currentIndex(), 0);
        flightGroup(d)->setCurrentIndex(1);
        // Choosing another group leaves Position alone. The 3 stays although B has two craft, and
        // becomes 2 when the result is made.
        EXPECT_EQ(position(d)->text(), "3");
        d.findChild<QRadioButton*>("CaptBtn")->setChecked(true);
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(storeResult(m, headerAndFlightGroupsPlace(), editPlayerFlightGroup(nullptr, m)));
    // The player moves: the old starting group goes back to position 0.
    EXPECT_EQ(m.FlightGroups[0].PlayerPosition(), 0);
    EXPECT_EQ(m.FlightGroups[1].PlayerPosition(), 2);
    EXPECT_EQ(m.Header.CapturedOnEject(), 1);

    // Two player groups: only the later, starting group loses its position.
    MissionFile two = missionWith({flightGroup("A", 4, 3), flightGroup("B", 2), flightGroup("C", 3, 1)});
    ui.onDialog = [](QDialog& d) {
        flightGroup(d)->setCurrentIndex(1);
        position(d)->setText(QStringLiteral("1"));
        return int(QDialog::Accepted);
    };
    EXPECT_TRUE(storeResult(two, headerAndFlightGroupsPlace(), editPlayerFlightGroup(nullptr, two)));
    // A keeps 3 because C, the later group with a player, was the starting one; C is cleared and B
    // takes the typed 1.
    EXPECT_EQ(two.FlightGroups[0].PlayerPosition(), 3);
    EXPECT_EQ(two.FlightGroups[1].PlayerPosition(), 1);
    EXPECT_EQ(two.FlightGroups[2].PlayerPosition(), 0);

    // Cancel, and OK without a change, leave every byte.
    const MissionFile before = two;
    ui.onDialog = [](QDialog& d) {
        flightGroup(d)->setCurrentIndex(2);
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(two, headerAndFlightGroupsPlace(), editPlayerFlightGroup(nullptr, two)));
    // B is now the later player group, so the dialog opens on B with 1. Accepting that writes the
    // same values back, and no change is reported.
    ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    EXPECT_FALSE(storeResult(two, headerAndFlightGroupsPlace(), editPlayerFlightGroup(nullptr, two)));
    EXPECT_EQ(two, before);
}

TEST(PlayerFGDialog, HelpOpensItsPage)
{
    testutil::ScriptedUi ui;
    MissionFile m = missionWith({flightGroup("A", 1)});
    PlayerFlightGroupDialog d(playerGroupLines(m), loadPlayerFlightGroup(m));
    for (auto* b : d.findChildren<QPushButton*>())
        if (b->text() == "&Help")
            b->click();
    // Comparing the whole vector also proves that one click asks for help once.
    EXPECT_EQ(ui.helpContexts, std::vector<int>{104});
}
