// SPDX-License-Identifier: MIT
#pragma once
// The mission-wide goals: three goal sets (primary, secondary, bonus) of two triggers each.
#include "mission/record_fields.h"
#include "mission/trigger.h"

#include <array>
#include <cstdint>

namespace vornak {

struct TGlobalGoalSet {
    std::array<std::uint8_t, 28> bytes{};
    VORNAK_RECORD_FIELD(TTrigger, Trigger1, 0)
    VORNAK_RECORD_FIELD(TTrigger, Trigger2, 4)
    VORNAK_U8_FIELD(TriggersOr, 25)
    bool operator==(const TGlobalGoalSet&) const = default;
};
static_assert(sizeof(TGlobalGoalSet) == 28);

struct TGlobalGoals {
    static constexpr int kPrimary = 0, kSecondary = 1, kBonus = 2;
    std::array<std::uint8_t, 84> bytes{};
    VORNAK_RECORD_FIELD(TGlobalGoalSet, Primary, 0)
    VORNAK_RECORD_FIELD(TGlobalGoalSet, Secondary, 28)
    VORNAK_RECORD_FIELD(TGlobalGoalSet, Bonus, 56)
    TGlobalGoalSet Set(int i) const;
    void setSet(int i, const TGlobalGoalSet& s);
    bool operator==(const TGlobalGoals&) const = default;
};
static_assert(sizeof(TGlobalGoals) == 84);

// Global goals of a new mission: every trigger's condition "none", all else 0.
TGlobalGoals NewGlobalGoals();

} // namespace vornak
