// SPDX-License-Identifier: MIT
#include "fgedit/global_goals_values.h"

namespace vornak {

GlobalGoalsWorkingCopy CopyGlobalGoals(const TGlobalGoals& goals)
{
    GlobalGoalsWorkingCopy c;
    for (int i = 0; i < 3; ++i) {
        const TGlobalGoalSet s = goals.Set(i);
        c.sets[std::size_t(i)] = {s.Trigger1(), s.Trigger2(), s.TriggersOr()};
    }
    c.shown = -1;
    return c;
}

GoalSetValues SwitchGoalSet(GlobalGoalsWorkingCopy& copy, const GoalSetValues& shown, int next)
{
    if (copy.shown >= 0 && copy.shown < 3) {
        auto& s = copy.sets[std::size_t(copy.shown)];
        s.trigger1 = ValuesToTrigger(shown.triggers[0]);
        s.trigger2 = ValuesToTrigger(shown.triggers[1]);
        s.triggersOr = shown.orChecked ? 1 : 0;
    }
    if (next < 0 || next >= 3)
        next = 0;
    copy.shown = next;
    const auto& s = copy.sets[std::size_t(next)];
    GoalSetValues v;
    v.orChecked = s.triggersOr == 1;
    v.triggers[0] = TriggerToValues(s.trigger1);
    v.triggers[1] = TriggerToValues(s.trigger2);
    return v;
}

void StoreGlobalGoals(GlobalGoalsWorkingCopy copy, const GoalSetValues& shown, int selected,
                      TGlobalGoals& goals)
{
    SwitchGoalSet(copy, shown, selected);
    for (int i = 0; i < 3; ++i) {
        TGlobalGoalSet s = goals.Set(i);
        const auto& w = copy.sets[std::size_t(i)];
        s.setTrigger1(w.trigger1);
        s.setTrigger2(w.trigger2);
        s.setTriggersOr(w.triggersOr);
        goals.setSet(i, s);
    }
}

} // namespace vornak
