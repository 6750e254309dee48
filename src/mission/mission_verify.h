// SPDX-License-Identifier: MIT
#pragma once
// Looks a mission over before it reaches a player: the game's own limits (which the file format
// lets a mission pass), the three rules of the check at save, references to flight groups that do
// not exist, triggers that can never fire or always fire, craft left without orders, and a
// briefing or texts the game cannot show as meant. It only reports; it never changes the mission.
#include "base/verify_findings.h"

#include <vector>

namespace vornak {

struct MissionFile;

inline constexpr int kGameMaxFlightGroups = 48;
inline constexpr int kGameMaxMessages = 16;
inline constexpr int kMaxTagCharacters = 39;
inline constexpr int kMaxCaptionBytes = 160;    // a caption or title string
inline constexpr int kMaxQuestionBytes = 1024;  // a question with its answer

// The findings, errors first, each kind in the order of the checks. Without `withCheckRules` the
// three rules of the check at save are left out (a save that ran the check has reported them).
std::vector<Finding> verifyMissionFile(const MissionFile& mission, bool withCheckRules = true);

// Objects that fly no orders: containers, mines, buoys, satellites, asteroid fields and planets.
bool isInertObject(int shipType);

} // namespace vornak
