// SPDX-License-Identifier: MIT
#pragma once
// The contents of the three pickers the flight group dialog opens: the plain-words order list,
// the ship types by category with their dimensions, and the formations.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

// ---- Order picker ----------------------------------------------------------------------------

struct OrderPickerItem {
    std::string_view text;
    int code;
};

// The picker's 27 items; the position in the list is not the order code.
inline constexpr std::array<OrderPickerItem, 27> kOrderPickerItems{{
    {"Hold Station", 0},
    {"Go Home", 1},
    {"Circle", 2},
    {"Circle and Evade", 3},
    {"Rendezvous", 4},
    {"Awaiting Boarding (Disabled)", 5},
    {"Attack Target", 7},
    {"Disable Target", 11},
    {"Attack Escorters", 8},
    {"Protect", 9},
    {"Escort", 10},
    {"Board and Capture", 15},
    {"Board and Give Cargo", 12},
    {"Board and Take Cargo", 13},
    {"Board and Exchange Cargo", 14},
    {"Board and Contact", 16},
    {"Pick Up Craft", 17},
    {"Drop Off Craft", 18},
    {"Wait", 19},
    {"Patrol Loop", 21},
    {"Patrol and Protect", 24},
    {"Patrol and Attack", 26},
    {"Patrol and Disable", 27},
    {"Await Return", 22},
    {"Await Launch", 23},
    {"Hold Steady", 28},
    {"Board", 31},
}};

inline constexpr std::string_view kOrderPickerText =
    "Below are the most commonly used and best understood orders.  The list should include just "
    "about everything you need to make a basic mission.";

// The order code the item at `position` stands for; nothing for a position outside the list.
std::optional<int> orderPickerCode(int position);

// ---- Ship picker -----------------------------------------------------------------------------

inline constexpr int kShipPickerCategories = 13;

// The craft names listed under a category (the PickerCategories), in list order.
std::vector<std::string> shipPickerItems(int category);

// What the "Ship Data" box shows for a craft type, and the type itself.
struct ShipPickerData {
    int code = 0;
    std::string name, length, width, height;
};

// The craft type whose name equals `itemText` exactly; when several share the name, the last.
// Nothing when no name matches.
std::optional<ShipPickerData> shipPickerLookup(std::string_view itemText);

// A dimension in the shortest general notation with up to 7 significant digits (15, 11.25, 1600).
std::string formatDimension(float value);

} // namespace vornak
