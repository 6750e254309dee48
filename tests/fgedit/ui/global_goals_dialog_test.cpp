// SPDX-License-Identifier: MIT
// The global goals dialog driven through its controls, and editGlobalGoals.
#include "fgedit/ui/editors.h"
#include "fgedit/ui/global_goals_dialog.h"
#include "fgedit/fgedit_fixtures.h"
#include "fgedit/fgedit_widgets.h"
#include "support/scripted_ui.h"

#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vornak;
using fgtest::clickOk;
using fgtest::control;
using fgtest::listValue;
using fgtest::pick;

namespace {

// Reserved bytes filled, so that any write to them shows.
MissionFile missionWithGoals()
{
    MissionFile m = fgtest::missionWith(3);
    for (int s = 0; s < 3; ++s) {
        auto set = m.GlobalGoals.Set(s);
        // Adding 40 for each set keeps the values of the three sets apart, so bytes copied from
        // the wrong set show as well. The highest is 27 + 80 = 107. Byte 25 is left as the new
        // mission has it, since that is the and/or value and not reserved.
        for (int b = 8; b < 28; ++b)
            if (b != 25)
                set.bytes[std::size_t(b)] = std::uint8_t(b + 40 * s);
        m.GlobalGoals.setSet(s, set);
    }
    return m;
}

} // namespace

TEST(GlobalGoalsDialog, ANewMissionShowsNoneEverywhere)
{
    GlobalGoalsDialog d;
    MissionFile m = fgtest::missionWith(1);
    // The snapshot supplies the flight group labels and side names from which the variable lists
    // are built, so it has to come from the same mission as the goals.
    d.loadGoals(m.GlobalGoals, takeTriggerSnapshot(m));
    EXPECT_EQ(d.windowTitle(), "Global Mission Goals");
    EXPECT_EQ(fgtest::listItems(control<QComboBox>(d, "Selector")),
              QStringList({"Primary Goals", "Secondary Goals", "Bonus Goals"}));
    // "none" is condition 10 and "None" is type 0, the {10, 0, 0, 0} that a new goal trigger
    // holds. The two differ only in their first letter's case.
    for (const char* n : {"Action1", "Action2"})
        EXPECT_EQ(control<QComboBox>(d, n)->currentText(), "none");
    for (const char* n : {"Depend1", "Depend2"})
        EXPECT_EQ(control<QComboBox>(d, n)->currentText(), "None");
    EXPECT_TRUE(control<QRadioButton>(d, "AndButton")->isChecked());
    // Entries 7 and 8 are worded for goals here; the message editor shows "---" at entry 7 of the
    // same list.
    EXPECT_EQ(control<QComboBox>(d, "Percent1")->itemText(7), "All non-special craft in");
    EXPECT_EQ(control<QComboBox>(d, "Percent2")->itemText(8), "All non-player craft in");
}

TEST(GlobalGoalsDialog, SwitchingSetsKeepsEditsAndOkWritesAllThree)
{
    testutil::ScriptedUi ui;
    MissionFile m = missionWithGoals();
    const GlobalGoalsRecord before = m.GlobalGoals;
    ui.onDialog = [](QDialog& d) {
        auto* selector = control<QComboBox>(d, "Selector");
        // The type is picked before the variable because changing it rebuilds the variable list.
        // In the other order the chosen variable would be lost. Together the three picks give
        // condition 2, type 1 and variable 2.
        pick(control<QComboBox>(d, "Depend1"), 1);
        pick(control<QComboBox>(d, "Param1"), 2);
        pick(control<QComboBox>(d, "Action1"), 2);
        control<QRadioButton>(d, "OrButton")->setChecked(true);
        // Switching must replace the edited controls with the bonus goals' own values, still
        // untouched, and keep the edits of the primary goals aside.
        selector->setCurrentIndex(2);
        EXPECT_EQ(listValue(control<QComboBox>(d, "Depend1")), 0);
        EXPECT_TRUE(control<QRadioButton>(d, "AndButton")->isChecked());
        // The condition of this trigger is not picked, so its "none" stays and appears as the
        // leading 10 in the bytes expected below.
        pick(control<QComboBox>(d, "Depend2"), 5);
        pick(control<QComboBox>(d, "Param2"), 1);
        pick(control<QComboBox>(d, "Percent2"), 7);
        // The variable list is rebuilt on return, and it must follow the primary set's type 1
        // again to show the flight group instead of a side.
        selector->setCurrentIndex(0);
        EXPECT_EQ(control<QComboBox>(d, "Param1")->currentText(), "(1) Rebel None FG2");
        EXPECT_EQ(control<QComboBox>(d, "Param2")->count(), 1);   // the second trigger still "None"
        EXPECT_TRUE(control<QRadioButton>(d, "OrButton")->isChecked());
        return clickOk(d);
    };
    ASSERT_TRUE(storeResult(m, globalGoalsPlace(), editGlobalGoals(nullptr, m)));
    EXPECT_EQ(m.GlobalGoals.Set(0).Trigger1().bytes, (std::array<std::uint8_t, 4>{2, 1, 2, 0}));
    EXPECT_EQ(m.GlobalGoals.Set(0).TriggersOr(), 1);
    EXPECT_EQ(m.GlobalGoals.Set(2).Trigger2().bytes, (std::array<std::uint8_t, 4>{10, 5, 1, 7}));
    // The secondary goals were never shown, yet OK writes them too, so they must come out of the
    // working copy as they went in.
    EXPECT_EQ(m.GlobalGoals.Set(1), before.Set(1));
    for (int s = 0; s < 3; ++s)
        for (int b = 8; b < 28; ++b)
            if (b != 25) {
                EXPECT_EQ(m.GlobalGoals.Set(s).bytes[std::size_t(b)], before.Set(s).bytes[std::size_t(b)]);
            }
}

TEST(GlobalGoalsDialog, CancelAndUnchangedOkWriteNothing)
{
    testutil::ScriptedUi ui;
    MissionFile m = missionWithGoals();
    auto set = m.GlobalGoals.Set(0);
    set.setTriggersOr(2);   // shows AND and is written back as 0 once accepted
    m.GlobalGoals.setSet(0, set);
    const GlobalGoalsRecord before = m.GlobalGoals;
    ui.onDialog = [](QDialog& d) {
        EXPECT_TRUE(control<QRadioButton>(d, "AndButton")->isChecked());
        // The edit is followed by a switch, which files it in the working copy. Cancelling must
        // drop it from there as well, not just from the controls.
        pick(control<QComboBox>(d, "Action2"), 3);
        control<QComboBox>(d, "Selector")->setCurrentIndex(1);
        control<QPushButton>(d, "HelpBtn")->click();
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(m, globalGoalsPlace(), editGlobalGoals(nullptr, m)));
    EXPECT_EQ(m.GlobalGoals.bytes, before.bytes);
    EXPECT_EQ(ui.helpContexts, std::vector<int>{103});

    // Pressing OK without an edit still counts as a change the first time, because the 2 is
    // written as 0.
    ui.onDialog = clickOk;
    EXPECT_TRUE(storeResult(m, globalGoalsPlace(), editGlobalGoals(nullptr, m)));
    GlobalGoalsRecord expected = before;
    set.setTriggersOr(0);
    expected.setSet(0, set);
    EXPECT_EQ(m.GlobalGoals.bytes, expected.bytes);
    // With the and/or value now normalised, the same OK finds nothing different and reports no
    // change.
    EXPECT_FALSE(storeResult(m, globalGoalsPlace(), editGlobalGoals(nullptr, m)));
}
