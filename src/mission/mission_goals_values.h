// SPDX-License-Identifier: MIT
#pragma once
// The lines of the "Mission Goals" view: the global goals and every flight group's goals of one
// kind, each as a sentence ("100% of all ships in TIE Fighter group Alpha must be destroyed"),
// with an OR or AND line between the two global goals of a set.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct MissionFile;
struct TriggerRecord;

enum class GoalsView { Primary, Secondary, Bonus, Secret };
inline constexpr std::array<std::string_view, 4> kGoalsViewNames{
    "Primary Goals", "Secondary Goals", "Bonus Goals", "Secret Goals"};

// The target a goal names, by its variable type and variable: "ships in TIE Fighter group Alpha",
// "TIE Fighters", "Starfighters", "Rebel craft", ... and nothing for types 0, 7 and 8. A value with
// no name shows as "Unknown (n)".
std::string goalTargetText(const MissionFile& mission, int variableType, int variable);

// One goal sentence: amount phrase, " ", target, " must ", condition in the summary phrasing.
// Global goals name their amount from the global goals' amount list, flight group goals from the
// goal amounts.
std::string globalGoalLine(const MissionFile& mission, const TriggerRecord& goal);
std::string flightGroupGoalLine(const MissionFile& mission, int flightGroup, int goalIndex);

// The line between the two global goals of a set: 62 spaces, then "OR" or "AND".
std::string goalJoinLine(bool triggersOr);

// Every line of a view, in order; goals whose condition is "always" (0) or "none" (10) are left out.
std::vector<std::string> missionGoalLines(const MissionFile& mission, GoalsView view);

} // namespace vornak
