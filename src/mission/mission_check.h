// SPDX-License-Identifier: MIT
#pragma once
// The check run after a mission is saved: craft present at the start, craft per flight group and
// the player's flight group. It only informs; it never changes the mission.
#include <string>
#include <vector>

namespace vornak {

struct MissionFile;
struct FlightGroupRecord;

// The report lines, in the order of the checks; empty when the mission passes.
std::vector<std::string> runMissionCheck(const MissionFile& mission);

// Whether a flight group is in the arena when the mission starts.
bool presentAtStart(const FlightGroupRecord& fg);

// The game's limits the check looks at.
inline constexpr int kMaxCraftAtStart = 28;    // craft in the arena at once
inline constexpr int kMaxNumberedShips = 9;    // craft of one group the CMD numbers

// The craft of every group present at the start, added up.
int craftPresentAtStart(const MissionFile& mission);
// The flight groups the player flies in, in order.
std::vector<int> playerFlightGroups(const MissionFile& mission);

} // namespace vornak
