// SPDX-License-Identifier: MIT
#include "fgedit/global_goals_values.h"

namespace vornak {

GlobalGoalsWorkingCopy copyGlobalGoals(const GlobalGoalsRecord& goals)
{
    GlobalGoalsWorkingCopy c;
    for (int i = 0; i < 3; ++i) {
        const GlobalGoalSet s = goals.Set(i);
        c.sets[std::size_t(i)] = {s.Trigger1(), s.Trigger2(), s.TriggersOr()};
    }
    // -1 means no set is on screen yet, so the first switchGoalSet stores nothing.
    c.shown = -1;
    return c;
}

GoalSetValues switchGoalSet(GlobalGoalsWorkingCopy& copy, const GoalSetValues& shown, int next)
{
    // The set being left is saved before the next one is read, so switching to the same set
    // returns the values just shown.
    if (copy.shown >= 0 && copy.shown < 3) {
        auto& s = copy.sets[std::size_t(copy.shown)];
        s.trigger1 = valuesToTrigger(shown.triggers[0]);
        s.trigger2 = valuesToTrigger(shown.triggers[1]);
        s.triggersOr = shown.orChecked ? 1 : 0;
    }
    // A number outside 0 to 2 selects the first set.
    if (next < 0 || next >= 3)
        next = 0;
    copy.shown = next;
    const auto& s = copy.sets[std::size_t(next)];
    GoalSetValues v;
    // Only 1 shows as checked; any other value is written back as 0 when the set is left.
    v.orChecked = s.triggersOr == 1;
    v.triggers[0] = triggerToValues(s.trigger1);
    v.triggers[1] = triggerToValues(s.trigger2);
    return v;
}

void storeGlobalGoals(GlobalGoalsWorkingCopy copy, const GoalSetValues& shown, int selected,
                      GlobalGoalsRecord& goals)
{
    // Called only to save the set on screen. The copy is by value, so the caller's own is
    // unchanged.
    switchGoalSet(copy, shown, selected);
    for (int i = 0; i < 3; ++i) {
        // Starts from the record's own set, so only the triggers and their Or value are replaced.
        GlobalGoalSet s = goals.Set(i);
        const auto& w = copy.sets[std::size_t(i)];
        s.setTrigger1(w.trigger1);
        s.setTrigger2(w.trigger2);
        s.setTriggersOr(w.triggersOr);
        goals.setSet(i, s);
    }
}

} // namespace vornak
