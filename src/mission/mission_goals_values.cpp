// SPDX-License-Identifier: MIT
#include "mission/mission_goals_values.h"

#include "mission/mission.h"
#include "mission/vocabulary.h"

namespace vornak {

namespace V = MissionVocabulary;

namespace {

// Flight group goals by view: primary [0], secondary [1], bonus [3], secret [2].
constexpr std::array<int, 4> kGoalIndex{0, 1, 3, 2};

std::string unknown(int value)
{
    return "Unknown (" + std::to_string(value) + ")";
}

// Looks a stored code up by position in the table. In a table of 4 names, 3 gives the last name
// and 4 gives "Unknown (4)", so a code read from a damaged file still yields text and is never
// used as an index.
template <std::size_t N>
std::string named(const std::array<std::string_view, N>& table, int value)
{
    if (value >= 0 && std::size_t(value) < N)
        return std::string(table[std::size_t(value)]);
    return unknown(value);
}

// Takes the amount by value and appends to it, so the caller's phrase becomes the start of the
// sentence.
std::string sentence(std::string amount, const std::string& target, int condition)
{
    amount += ' ';
    amount += target;
    amount += " must ";
    amount += named(V::SummaryConditions, condition);
    return amount;
}

bool shown(int condition)
{
    return condition != 0 && condition != kConditionNone;
}

} // namespace

std::string goalTargetText(const MissionFile& mission, int variableType, int variable)
{
    switch (variableType) {
    case 1:
        // A group number outside the mission still gets a target, for example "ships in Unknown
        // (7)", with the number as stored, counted from 0.
        if (variable >= 0 && variable < mission.NumFGs()) {
            const FlightGroupRecord& fg = mission.FlightGroups[std::size_t(variable)];
            return "ships in " + craftDisplayName(fg.ShipType()) + " group " + fg.Name();
        }
        return "ships in " + unknown(variable);
    case 2:
        // The stored variable is one less than the craft type code, so 0 looks up type 1. Both the
        // range test and the number shown for an unknown value use the shifted code.
        if (variable + 1 < int(V::CraftTypes.size()))
            return V::shipTypeVariableName(variable + 1);
        return unknown(variable + 1);
    case 3:
        return named(V::ShipCategories, variable);
    case 4:
        return named(V::ObjectCategories, variable);
    case 5:
        return iffDisplayName(mission, variable) + " craft";
    case 6:
        return named(V::OrderGroups, variable);
    case 9:
        return named(V::MiscGroups, variable);
    default:   // none, global groups, the unnamed type 8
        return {};
    }
}

std::string globalGoalLine(const MissionFile& mission, const TriggerRecord& goal)
{
    return sentence(named(V::GlobalTriggerAmounts, goal.Amount()),
                    goalTargetText(mission, goal.VariableType(), goal.Variable()), goal.Condition());
}

// The goal supplies only amount and condition; its target is the group that owns it, passed as
// type 1 (flight group). The flight group number is not checked here, so callers must pass an
// existing one.
std::string flightGroupGoalLine(const MissionFile& mission, int flightGroup, int goalIndex)
{
    const FlightGroupGoal goal = mission.FlightGroups[std::size_t(flightGroup)].Goals(goalIndex);
    return sentence(named(V::SummaryGoalAmounts, goal.Amount()), goalTargetText(mission, 1, flightGroup),
                    goal.Condition());
}

std::string goalJoinLine(bool triggersOr)
{
    return std::string(62, ' ') + (triggersOr ? "OR" : "AND");
}

std::vector<std::string> missionGoalLines(const MissionFile& mission, GoalsView view)
{
    std::vector<std::string> lines;
    const int v = int(view);
    // Secret goals have no global set, so that view holds flight group goals only. For the other
    // three the view's value 0 to 2 is also the set's index.
    if (view != GoalsView::Secret) {
        const GlobalGoalSet set = mission.GlobalGoals.Set(v);
        const TriggerRecord first = set.Trigger1();
        const TriggerRecord second = set.Trigger2();
        if (shown(first.Condition()))
            lines.push_back(globalGoalLine(mission, first));
        // A second goal that is left out takes the join line with it, so a first goal on its own
        // is not followed by a stray OR or AND.
        if (shown(second.Condition())) {
            lines.push_back(goalJoinLine(set.TriggersOr() == 1));
            lines.push_back(globalGoalLine(mission, second));
        }
    }
    // The flight group index differs from the view's value: Bonus is view 2 and reads global set
    // 2, but goal 3 of each flight group.
    const int goalIndex = kGoalIndex[std::size_t(v)];
    for (int i = 0; i < mission.NumFGs(); ++i)
        if (shown(mission.FlightGroups[std::size_t(i)].Goals(goalIndex).Condition()))
            lines.push_back(flightGroupGoalLine(mission, i, goalIndex));
    return lines;
}

} // namespace vornak
