// SPDX-License-Identifier: MIT
#pragma once
// The pair of lists behind every trigger and every order target: a "Depends On" list of the ten
// variable types and, beside it, the list of things of the chosen type, whose position is the
// stored variable. This file holds the rules; the widgets only show them.
#include "mission/trigger.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct MissionFile;

// What the lists need from the mission, taken when a dialog opens: the label of every flight
// group (all of them, up to the 256 a mission holds) and the six IFF display names.
struct TriggerSnapshot {
    std::vector<std::string> flightGroupLabels;
    std::array<std::string, 6> iffNames;
    int numFlightGroups() const { return int(flightGroupLabels.size()); }
    bool operator==(const TriggerSnapshot&) const = default;
};

TriggerSnapshot takeTriggerSnapshot(const MissionFile& mission);

// The longest texts a mission can give the lists: IFF names of all 12 characters, and one flight
// group label of the largest count (255), such an IFF name, the craft type with the longest name,
// a name of all 12 characters and the player's mark. Each name is a capital and wide lower-case
// letters. The lists are made wide enough for these.
TriggerSnapshot longestTriggerSnapshot();
// Every entry that the variable list can show for any of the named types, with the texts of
// longestTriggerSnapshot.
std::vector<std::string> longestVariableListItems(std::string_view rawPrefix);

// The raw items of variable type 8: the flight group dialog's arrival and departure rows use
// "Item 0".."Item 255", its order targets and the other dialogs "Items 0".."Items 255".
inline constexpr std::string_view kRawItemPrefix = "Item ";
inline constexpr std::string_view kRawItemsPrefix = "Items ";

inline constexpr int kNumVariableTypes = 10;

// The items of the variable list for a variable type, in order; item n stands for variable n.
// A type without a name (10 and above) has no items.
std::vector<std::string> variableListItems(int variableType, const TriggerSnapshot& snapshot,
                                           std::string_view rawPrefix);

// The four lists of one trigger as stored numbers: condition ("must ..."), variable type,
// variable and amount.
struct TriggerValues {
    int condition = 0;
    int type = 0;
    int variable = 0;
    int amount = 0;
    bool operator==(const TriggerValues&) const = default;
};

TriggerValues triggerToValues(const TriggerRecord& t);
// Each value kept as one byte.
TriggerRecord valuesToTrigger(const TriggerValues& v);

} // namespace vornak
