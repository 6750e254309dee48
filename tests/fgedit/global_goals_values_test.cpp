// SPDX-License-Identifier: MIT
// The global goals dialog's working copy, set switch and write-back.
#include "fgedit/global_goals_values.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {
// Gives each byte a value that depends on its position, then forces the and/or value of the three
// sets to 0 or 1. The ramp could leave another number there, and storing rewrites such numbers (a
// 2 becomes 0 in the last test), which would spoil the byte-for-byte comparisons.
GlobalGoalsRecord patterned()
{
    GlobalGoalsRecord g;
    for (std::size_t i = 0; i < g.bytes.size(); ++i)
        g.bytes[i] = std::uint8_t(i * 7 + 3);
    for (int s = 0; s < 3; ++s) {
        auto set = g.Set(s);
        set.setTriggersOr(std::uint8_t(s == 1 ? 1 : 0));
        g.setSet(s, set);
    }
    return g;
}
} // namespace

TEST(GlobalGoalsModel, SwitchingSetsKeepsEdits)
{
    const GlobalGoalsRecord before = patterned();
    GlobalGoalsWorkingCopy copy = copyGlobalGoals(before);
    // No set is on screen before the first switch, so there is nothing to file and empty values
    // are passed. They must not land in set 0, as the next expectation shows.
    GoalSetValues shown = switchGoalSet(copy, {}, 0);
    EXPECT_EQ(shown.triggers[0], triggerToValues(before.Set(0).Trigger1()));
    shown.triggers[0] = {2, 1, 0, 0};
    shown.orChecked = true;
    // Leaving set 0 files its edits in the working copy under the set shown until now, and returns
    // set 2's values.
    GoalSetValues bonus = switchGoalSet(copy, shown, 2);
    EXPECT_EQ(bonus.triggers[1], triggerToValues(before.Set(2).Trigger2()));
    bonus.triggers[1] = {9, 5, 1, 4};
    // Going back is also what files the edit of set 2; without this switch it would exist only in
    // the local variable.
    const GoalSetValues primary = switchGoalSet(copy, bonus, 0);
    EXPECT_EQ(primary.triggers[0], (TriggerValues{2, 1, 0, 0}));
    EXPECT_TRUE(primary.orChecked);

    GlobalGoalsRecord after = before;
    // The set still on screen is handed over with its index, because its latest edits have not
    // been filed by a switch. The other two sets come from the working copy.
    storeGlobalGoals(copy, primary, 0, after);
    EXPECT_EQ(after.Set(0).Trigger1().bytes, (std::array<std::uint8_t, 4>{2, 1, 0, 0}));
    EXPECT_EQ(after.Set(0).TriggersOr(), 1);
    EXPECT_EQ(after.Set(2).Trigger2().bytes, (std::array<std::uint8_t, 4>{9, 5, 1, 4}));
    EXPECT_EQ(after.Set(1), before.Set(1));
    // Reserved bytes 8..24 and 26..27 of every set are untouched.
    for (int s = 0; s < 3; ++s) {
        // Starts behind the two four-byte triggers. Byte 25 is passed over because set 0's and/or
        // value changes from 0 to 1 here.
        for (int b = 8; b < 28; ++b) {
            if (b != 25) {
                EXPECT_EQ(after.Set(s).bytes[std::size_t(b)], before.Set(s).bytes[std::size_t(b)]);
            }
        }
    }
}

TEST(GlobalGoalsModel, AcceptingUnchangedKeepsEveryByte)
{
    const GlobalGoalsRecord before = patterned();
    GlobalGoalsWorkingCopy copy = copyGlobalGoals(before);
    const GoalSetValues shown = switchGoalSet(copy, {}, 0);
    GlobalGoalsRecord after = before;
    storeGlobalGoals(copy, shown, 0, after);
    EXPECT_EQ(after.bytes, before.bytes);
}

TEST(GlobalGoalsModel, AndOrOfTwoShowsAndIsWrittenAsZero)
{
    GlobalGoalsRecord g = newGlobalGoals();
    auto set = g.Set(0);
    set.setTriggersOr(2);
    g.setSet(0, set);
    GlobalGoalsWorkingCopy copy = copyGlobalGoals(g);
    const GoalSetValues shown = switchGoalSet(copy, {}, 0);
    // A stored 2 counts as AND here, while the message editor shows the same number as OR, so the
    // two must not share one conversion.
    EXPECT_FALSE(shown.orChecked);
    // A new mission's goals: both conditions "none", both types "None".
    EXPECT_EQ(shown.triggers[0], (TriggerValues{10, 0, 0, 0}));
    EXPECT_EQ(shown.triggers[1], (TriggerValues{10, 0, 0, 0}));
    storeGlobalGoals(copy, shown, 0, g);
    EXPECT_EQ(g.Set(0).TriggersOr(), 0);
}
