// SPDX-License-Identifier: MIT
#pragma once
// The meaning of a battle's text groups and the rules that edit them:
//   group 0: battle name, cutscene name
//   group 1: the two battle title lines, the two cutscene title lines
//   group 2: pictureName, system name, galaxy square ("x1 y1 x2 y2" in galaxy picture pixels)
//   group 3: one mission file name per mission (no folder, no extension), then one empty string
//   group 4 + i: mission i's description, one string per line, then one empty string
// Files from elsewhere may hold fewer strings; reading a missing string gives "", and storing one
// first adds the empty groups and strings in front of it.
#include "battle/lfd_file.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

namespace vornak {

inline constexpr int kMaxMissions = kMaxGroupStrings - 3;           // 252: 4 + missions groups
inline constexpr int kMaxDescriptionLines = kMaxGroupStrings - 1;   // 254 and the trailing ""
inline constexpr const char* kDefaultPictureName = "batlbmp";
inline constexpr const char* kDefaultGalaxyText = "60 60 80 75";

// (TBattleTexts) The seven single-line edits of the "General" page.
struct BattleTexts {
    std::string Name;      // group 0 string 0, "Battle Name"
    std::string CutName;   // group 0 string 1, "Cutscene Name"
    std::string Title1;    // group 1 string 0, "Battle Titles"
    std::string Title2;    // group 1 string 1
    std::string Cut1;      // group 1 string 2, "Cutscene Titles"
    std::string Cut2;      // group 1 string 3
    std::string System;    // group 2 string 1, "System Name"
    bool operator==(const BattleTexts&) const = default;
};

// A new battle: RMAP header "RMAP"/"Resource" with Length 32, in-memory directory entries "TEXT"
// (named by `caption` in lower case) and "DELT" "batlbmp", a blank white 91 x 75 picture encoded,
// and the groups: two empty strings; four empty strings; "batlbmp", "", "60 60 80 75"; one
// empty string (no missions).
void makeNewBattle(BattleFile& battle, std::string_view caption);

// String `index` of group `group`; "" when the battle has no such string.
std::string groupText(const BattleFile& battle, int group, int index);
// Replaces string `index` of group `group`, first adding empty groups and empty strings as needed.
void setGroupText(BattleFile& battle, int group, int index, std::string_view text);

BattleTexts getBattleTexts(const BattleFile& battle);          // groups to the seven edits
// The seven edits to groups: a group whose texts differ from `t` is stored with all its edits
// (filled out to its strings of the arrangement); a group whose texts are those of `t` is left
// as it is, however few strings it holds.
void setBattleTexts(BattleFile& battle, const BattleTexts& t);

std::string galaxyText(const BattleFile& battle);               // group 2 string 2
void setGalaxyText(BattleFile& battle, std::string_view text);

// Missions: group 3 without its last string.
int missionCount(const BattleFile& battle);
std::vector<std::string> missionNames(const BattleFile& battle);
bool isMissionIndex(const BattleFile& battle, int i);           // 0 <= i <= strings of group 3 - 2

// ShowDescription: every string of group 4 + i except the last; empty unless i is a mission index.
std::vector<std::string> missionDescription(const BattleFile& battle, int i);
// StoreDescription: for a mission index only, group 4 + i becomes `lines` and one empty string.
void storeMissionDescription(BattleFile& battle, int i, const std::vector<std::string>& lines);

// A description line as the memo shows it: one stored string on one memo line. The control
// characters 1 to 31 that a string may hold show as symbols, a line feed as U+21B5, a tab as
// U+21E5 and any other c as U+2400 + c, so a line keeps its place and its bytes;
// shownDescriptionLine and storedDescriptionLine undo each other for every string the file can
// hold.
QString shownDescriptionLine(std::string_view stored);
// The bytes of a memo line: those symbols (and U+240A, U+2409) become their control characters,
// any other character its Latin-1 byte ("?" beyond Latin-1).
std::string storedDescriptionLine(const QString& shown);

// Exchanges missions k and k - 1 (up) or k and k + 1 (down): both their names and their whole
// description groups. False (nothing changed) for the first mission up, the last down, or a k
// that is not a mission.
bool moveMissionUp(BattleFile& battle, int k);
bool moveMissionDown(BattleFile& battle, int k);

// The mission name for a chosen .tie file: its name without folder and last four characters,
// case unchanged.
std::string missionNameFromFile(std::string_view path);
// "" when one more mission fits, otherwise the refusal text.
std::string checkAddMission(const BattleFile& battle);
// Appends mission `name` (group 3's trailing empty string becomes the name and a new empty string
// follows) with a description group of one empty string at 4 + its index. Returns its index, or
// -1 when checkAddMission refuses.
int addMissionToBattle(BattleFile& battle, std::string_view name);
// Removes mission k's name and description group; false when k is not a mission.
bool deleteMissionFromBattle(BattleFile& battle, int k);

} // namespace vornak
