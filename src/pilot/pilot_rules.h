// SPDX-License-Identifier: MIT
#pragma once
// The pilot window's rules that need no window: the names of the stored values, the lists that
// show them, reading and showing numbers, and the values the window derives from the record
// (accuracy, training patch, combat medallion, totals).
#include "pilot/pilot_record.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

using PilotNames = std::span<const char* const>;

// Names of the stored values, indexed by the value.
inline constexpr std::array<const char*, 3> kStatusNames{"Alive", "Captured", "Killed"};
inline constexpr std::array<const char*, 6> kRankNames{"Flight Cadet", "Flight Officer", "Lieutenant",
                                                       "Captain",      "Commander",      "General"};
inline constexpr std::array<const char*, 3> kDifficultyNames{"Easy", "Medium", "Hard"};
inline constexpr std::array<const char*, 10> kSecretOrderNames{
    "None",                 "A First Initiate",    "In The Second Circle", "In The Third Circle",
    "In The Fourth Circle", "In The Inner Circle", "The Emperor's Hand",   "The Emperor's Eyes",
    "The Emperor's Voice",  "The Emperor's Reach"};
inline constexpr std::array<const char*, 13> kTrainingLevelNames{
    "None",    "Level 1", "Level 2", "Level 3",  "Level 4",  "Level 5", "Level 6",
    "Level 7", "Level 8", "Level 9", "Level 10", "Level 11", "Level 12"};
inline constexpr std::array<const char*, 4> kBattleStatusNames{"Not Displayed", "In Progress", "Not Completed",
                                                               "Completed"};
inline constexpr std::array<const char*, 9> kLastMsnCompleteNames{
    "None", "Mission 1", "Mission 2", "Mission 3", "Mission 4", "Mission 5", "Mission 6", "Mission 7", "Mission 8"};

// The 12 training and combat chamber craft (TrainShipSel, ChamberShipSel).
inline constexpr std::array<const char*, PilotRecord::kTrainingCraft> kTrainingCraftNames{
    "TIE Fighter",  "TIE Intercepter", "TIE Bomber",  "TIE Advanced", "Assault Gunboat", "TIE Defender",
    "Missile Boat", "No Ship (8)",     "No Ship (9)", "No Ship (10)", "No Ship (11)",    "No Ship (12)"};

// The battles (BattleSel).
inline constexpr std::array<const char*, PilotRecord::kBattles> kBattleNames{
    "Battle 1",  "Battle 2",  "Battle 3",  "Battle 4",  "Battle 5",  "Battle 6",  "Battle 7",
    "Battle 8",  "Battle 9",  "Battle 10", "Battle 11", "Battle 12", "Battle 13", "Battle 14",
    "Battle 15", "Battle 16", "Battle 17", "Battle 18", "Battle 19", "Battle 20"};

// The kill counters that ShipKillsSel names, 0 to 68; counter 69 has no entry.
inline constexpr std::array<const char*, 69> kShipKillNames{
    "X-Wing",           "Y-Wing",           "A-Wing",
    "B-Wing",           "TIE Fighter",      "TIE Interceptor",
    "TIE Bomber",       "TIE Advanced",     "TIE Defender",
    "None",             "None",             "Missile Boat",
    "T-Wing",           "Z-95 Headhunter",  "R-41 Starchaser",
    "Assault Gunboat",  "Tyderian Shuttle", "Escort Shuttle",
    "Patrol Craft",     "Scout Craft",      "Transport",
    "Assault Transport", "Escort Transport", "Tug",
    "Combat Utility Vehicle", "Container A", "Container B",
    "Container C",      "Container D",      "Heavy Lifter",
    "None",             "Freighter",        "Cargo Ferry",
    "Modular Conveyor", "Container Transport", "None",
    "Muurian Transport", "Corellian Transport", "None",
    "Corvette",         "Modified Corvette", "Nebulon-B Frigate",
    "Modified Frigate", "C-3 Passenger Liner", "Carrack Cruiser",
    "Strike Cruiser",   "Escort Carrier",   "Dreadnaught",
    "Calamari Cruiser", "Light Calamari",   "Interdictor",
    "Victory SD",       "Star Destroyer",   "None",
    "Container E",      "Container F",      "Container G",
    "Container H",      "Container I",      "Platform A",
    "Platform B",       "Platform C",       "Platform D",
    "Platform E",       "Platform F",       "None",
    "None",             "None",             "X/7 Factory Station"};

// The first column of the chamber and battle grids (rows 2 to 9), and the head of the second.
inline constexpr const char* kGridScoreHeading = "Score";
inline constexpr std::array<const char*, 8> kGridMissionLabels{"Mission 1", "Mission 2", "Mission 3", "Mission 4",
                                                               "Mission 5", "Mission 6", "Mission 7", "Mission 8"};

// The questions the pilot window asks, all with the caption kConfirmationCaption and Yes / No.
inline constexpr const char* kConfirmationCaption = "Confirmation";
inline constexpr const char* kCalculateKillsQuestion =
    "Are you sure you want to recalculate based on each ship type's kills?";
inline constexpr const char* kCalculateScoreQuestion =
    "Recalculate score based on training, combat chamber, and battle scores?";
inline constexpr const char* kSwapQuestion =
    "This function will replace the regular pilot with the backup pilot and the backup pilot with the regular "
    "pilot.  Repeating this function twice will switch the pilots back to the original state.  Are you sure you "
    "want to continue?";
inline constexpr const char* kClearQuestion = "Are you sure you want to clear all pilot data?";

// The refusal to write an empty pilot over the file that could not be read into it.
inline constexpr const char* kUnreadablePilotRefusal =
    "This pilot file could not be read, so the window holds an empty pilot.  Save it under a new name "
    "to keep the file as it is.";

// The name of a stored value; a value without a name reads "Unknown (N)".
std::string pilotValueName(PilotNames names, unsigned value);

// A drop-down list showing a stored value: the names, plus one extra entry "Unknown (N)" at the
// end when the value has no name, and the entry chosen for it.
struct PilotListChoice {
    std::vector<std::string> items;
    int index = 0;
};
PilotListChoice pilotListChoice(PilotNames names, unsigned stored);

// The value to store for a list that was shown from `stored` and now has entry `picked` chosen:
// a named entry stores its value; the extra entry, or no entry at all (-1), keeps `stored`.
unsigned pilotListValue(PilotNames names, unsigned stored, int picked);

// A decimal integer typed into a text field or grid cell (an optional sign and digits, blanks
// around it allowed): its low-order 64 bits, or nothing when the text is not an integer.
std::optional<std::uint64_t> parsePilotInteger(std::string_view text);

// A field's text as the value stored in it: the low-order bytes of the number typed, 0 for a
// text that is not an integer.
std::uint16_t pilotTextToU16(std::string_view text);
std::int32_t pilotTextToI32(std::string_view text);

// How fields are shown: 16-bit fields unsigned, 32-bit fields signed.
std::string pilotNumberText(std::uint16_t v);
std::string pilotNumberText(std::int32_t v);

// "= N%": N is hits / shots * 100 in single precision, rounded to the nearest integer with halves
// to even; shots of 0 count as 1.
std::string accuracyText(std::int64_t hits, std::int64_t shots);
// The accuracy labels from the texts of the two fields: hits that are not an integer count as 0,
// shots that are not an integer or are 0 count as 1. Lasers are 32-bit fields, missiles 16-bit.
std::string laserAccuracyText(std::string_view hitsText, std::string_view shotsText);
std::string missileAccuracyText(std::string_view hitsText, std::string_view shotsText);

// "Yes" when the training level is "Level 6" or higher, otherwise "No".
const char* trainingPatchText(unsigned level);

// The combat medallion for a craft with `completed` missions ticked: "None", "Bronze" (1),
// "Silver" (2 or 3) or "Gold" (4 or more).
const char* chamberMedalText(int completed);

// The sum of all 70 ShipKills counters, added in 16 bits and read as a signed number.
std::int16_t totalShipsDestroyed(const PilotRecord& pilot);

// The sum, in 32 bits, of the 12 training scores, the 96 combat chamber scores and the 160 battle
// scores.
std::int32_t totalScore(const PilotRecord& pilot);

} // namespace vornak
