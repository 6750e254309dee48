// SPDX-License-Identifier: MIT
#pragma once
// The mission-wide goals: three goal sets (primary, secondary, bonus) of two triggers each.
#include "mission/record_fields.h"
#include "mission/trigger.h"

#include <array>
#include <cstdint>

namespace vornak {

// GlobalGoalSet (TGlobalGoalSet)
struct GlobalGoalSet {
    std::array<std::uint8_t, 28> bytes{};
    VORNAK_RECORD_FIELD(TriggerRecord, Trigger1, 0)
    VORNAK_RECORD_FIELD(TriggerRecord, Trigger2, 4)
    VORNAK_U8_FIELD(TriggersOr, 25)
    bool operator==(const GlobalGoalSet&) const = default;
};
static_assert(sizeof(GlobalGoalSet) == 28);

// GlobalGoalsRecord (TGlobalGoals)
struct GlobalGoalsRecord {
    static constexpr int kPrimary = 0, kSecondary = 1, kBonus = 2;
    std::array<std::uint8_t, 84> bytes{};
    VORNAK_RECORD_FIELD(GlobalGoalSet, Primary, 0)
    VORNAK_RECORD_FIELD(GlobalGoalSet, Secondary, 28)
    VORNAK_RECORD_FIELD(GlobalGoalSet, Bonus, 56)
    GlobalGoalSet Set(int i) const;
    void setSet(int i, const GlobalGoalSet& s);
    bool operator==(const GlobalGoalsRecord&) const = default;
};
static_assert(sizeof(GlobalGoalsRecord) == 84);

// Global goals of a new mission: every trigger's condition "none", all else 0.
GlobalGoalsRecord newGlobalGoals();

} // namespace vornak
