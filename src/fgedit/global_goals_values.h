// SPDX-License-Identifier: MIT
#pragma once
// The global goals dialog's rules without its window: a working copy of the three goal sets, of
// which one at a time is shown, and the write-back on OK.
#include "fgedit/trigger_selector_values.h"
#include "mission/global_goals.h"

#include <array>
#include <cstdint>

namespace vornak {

// One goal set as the dialog shows it.
struct GoalSetValues {
    std::array<TriggerValues, 2> triggers{};
    bool orChecked = false;
    bool operator==(const GoalSetValues&) const = default;
};

// For each set its two triggers and its TriggersOr byte; the reserved bytes stay in the mission.
struct GlobalGoalsWorkingCopy {
    struct Set {
        TriggerRecord trigger1, trigger2;
        std::uint8_t triggersOr = 0;
    };
    std::array<Set, 3> sets{};
    int shown = -1;   // -1 before the first set has been shown
};

inline constexpr std::array<const char*, 3> kGoalSetNames{"Primary Goals", "Secondary Goals", "Bonus Goals"};

GlobalGoalsWorkingCopy copyGlobalGoals(const GlobalGoalsRecord& goals);
// The selector's change: the controls (`shown`) are stored into the set on show, if any, then set
// `next` (0..2) becomes the one on show and its controls are returned.
GoalSetValues switchGoalSet(GlobalGoalsWorkingCopy& copy, const GoalSetValues& shown, int next);
// OK: the set on show is stored once more, then every set's triggers and TriggersOr byte are
// written back; nothing else of the block changes.
void storeGlobalGoals(GlobalGoalsWorkingCopy copy, const GoalSetValues& shown, int selected,
                      GlobalGoalsRecord& goals);

} // namespace vornak
