// SPDX-License-Identifier: MIT
#include "mission/global_goals.h"

namespace vornak {

// The set comes back as a copy, so a change to it reaches the record only through setSet.
GlobalGoalSet GlobalGoalsRecord::Set(int i) const
{
    GlobalGoalSet s;
    std::memcpy(s.bytes.data(), bytes.data() + 28 * recordIndex(i, 3), 28);
    return s;
}

void GlobalGoalsRecord::setSet(int i, const GlobalGoalSet& s)
{
    std::memcpy(bytes.data() + 28 * recordIndex(i, 3), s.bytes.data(), 28);
}

GlobalGoalsRecord newGlobalGoals()
{
    GlobalGoalsRecord g;
    for (int i = 0; i < 3; ++i) {
        auto s = g.Set(i);
        auto t1 = s.Trigger1();
        auto t2 = s.Trigger2();
        t1.setCondition(kConditionNone);
        t2.setCondition(kConditionNone);
        // The triggers are copies too: they go back into the set before the set goes into the
        // record, or the conditions are lost.
        s.setTrigger1(t1);
        s.setTrigger2(t2);
        g.setSet(i, s);
    }
    return g;
}

} // namespace vornak
