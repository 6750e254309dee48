// SPDX-License-Identifier: MIT
#pragma once
// Looks a battle over before it reaches a player: every mission it names is in the mission folder,
// and its picture and galaxy square lie inside what the game shows. It only reports.
#include "base/verify_findings.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace vornak {

struct BattleFile;

// The galaxy picture the square is drawn on, in its own pixels.
inline constexpr int kGalaxyPictureWidth = 186;
inline constexpr int kGalaxyPictureHeight = 77;

// The findings, errors first. Mission files are looked up in `missionFolder` without regard to case.
std::vector<Finding> verifyBattle(const BattleFile& battle, const std::filesystem::path& missionFolder);

// Whether the galaxy text is four whole numbers separated by blanks, nothing else.
bool isGalaxySquareText(std::string_view text);

} // namespace vornak
