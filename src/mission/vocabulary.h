// SPDX-License-Identifier: MIT
#pragma once
// The fixed display texts and craft dimensions of mission files. Every number in a mission record
// that stands for a named thing (craft type, order, trigger condition, a variable's group) is shown
// by one of these texts, found by using the stored value as a zero-based index. The dialog lists
// among them are loaded into their drop-down controls in this order, so that an item's position is
// the stored value. The same text may appear at several codes. Callers check the range: a code past
// the end of a table has no text.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace vornak::MissionVocabulary {

// One row per craft type, by FlightGroupRecord::ShipType (the game's 91 codes):
// - name: flight group labels, variable lists, check messages, the ship picker and the briefing;
// - dialogName: the flight group dialog's own craft type list, the same texts except at some codes;
// - mapLabel: the short name drawn on the briefing map;
// - lengthFront, lengthBack: the two parts of the craft's length (the shown length is their sum),
//   drawn ahead of and behind its position on the map;
// - width, height. All four dimensions zero means the game gives the craft no size.
struct CraftType {
    std::string_view name;
    std::string_view dialogName;
    std::string_view mapLabel;
    float lengthFront;
    float lengthBack;
    float width;
    float height;
};

inline constexpr std::array<CraftType, 91> CraftTypes{{
    {"None", "None", "None", 0.0f, 0.0f, 0.0f, 0.0f}, // 0
    {"X-Wing", "X-Wing", "X-W", 7.5f, 7.5f, 11.25f, 5.5f}, // 1
    {"Y-Wing", "Y-Wing", "Y-W", 10.0f, 10.0f, 9.0f, 2.25f}, // 2
    {"A-Wing", "A-Wing", "A-W", 5.0f, 5.0f, 6.25f, 3.75f}, // 3
    {"B-Wing", "B-Wing", "B-W", 7.5f, 7.5f, 18.0f, 27.0f}, // 4
    {"TIE Fighter", "TIE Fighter", "T/F", 5.0f, 5.0f, 10.0f, 13.75f}, // 5
    {"TIE Interceptor", "TIE Interceptor", "T/I", 5.0f, 5.0f, 8.0f, 8.0f}, // 6
    {"TIE Bomber", "TIE Bomber", "T/B", 5.0f, 5.0f, 10.0f, 7.5f}, // 7
    {"TIE Advanced", "TIE Advanced", "T/A", 5.0f, 5.0f, 5.5f, 5.5f}, // 8
    {"TIE Defender", "TIE Defender", "T/D", 5.0f, 5.0f, 11.25f, 11.25f}, // 9
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 10
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 11
    {"Missile Boat", "Missile Boat", "MIS", 7.5f, 7.5f, 19.25f, 8.5f}, // 12
    {"T-Wing", "T-Wing", "T-W", 5.0f, 5.0f, 8.75f, 5.0f}, // 13
    {"Z-95 Headhunter", "Z-95 Headhunter", "Z-95", 7.5f, 7.5f, 13.25f, 3.75f}, // 14
    {"R-41 Starchaser", "R-41 Starchaser", "R-41", 7.5f, 7.5f, 13.25f, 3.75f}, // 15
    {"Assault Gunboat", "Assault Gunboat", "GUN", 7.5f, 7.5f, 22.5f, 12.5f}, // 16
    {"Tyderian Shuttle", "Tyderian Shuttle", "SHU", 10.0f, 10.0f, 35.0f, 50.0f}, // 17
    {"Escort Shuttle", "Escort Shuttle", "E/S", 15.0f, 15.0f, 38.5f, 42.75f}, // 18
    {"Patrol Craft", "Patrol Craft", "SPC", 75.0f, 75.0f, 75.0f, 93.75f}, // 19
    {"Scout Craft", "Scout Craft", "SCT", 50.0f, 50.0f, 62.5f, 50.0f}, // 20
    {"Transport", "Transport", "TRN", 10.0f, 10.0f, 10.0f, 7.5f}, // 21
    {"Assault Transport", "Assault Transport", "ATR", 23.5f, 23.5f, 33.75f, 22.5f}, // 22
    {"Escort Transport", "Escort Transport", "ETR", 23.5f, 23.5f, 28.0f, 22.5f}, // 23
    {"Tug", "Tug", "TUG", 2.5f, 2.5f, 2.75f, 3.25f}, // 24
    {"Combat Utility Vehicle", "Combat Utility Vehicle", "CUV", 7.5f, 7.5f, 9.25f, 7.5f}, // 25
    {"Container A", "Container A", "CN/A", 37.5f, 37.5f, 41.5f, 25.0f}, // 26
    {"Container B", "Container B", "CN/B", 27.5f, 27.5f, 70.75f, 47.0f}, // 27
    {"Container C", "Container C", "CN/C", 37.5f, 37.5f, 28.0f, 28.0f}, // 28
    {"Container D", "Container D", "CN/D", 25.0f, 25.0f, 50.0f, 43.75f}, // 29
    {"Heavy Lifter", "Heavy Lifter", "HLF", 12.5f, 12.5f, 11.0f, 13.75f}, // 30
    {"*Bulk Barge", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 31
    {"Freighter", "Freighter", "FRT", 50.0f, 50.0f, 66.75f, 33.25f}, // 32
    {"Cargo Ferry", "Cargo Ferry", "CARG", 45.0f, 45.0f, 67.5f, 56.25f}, // 33
    {"Modular Conveyor", "Modular Conveyor", "CNVYR", 75.0f, 75.0f, 93.75f, 56.25f}, // 34
    {"Con Transport", "Container Transport", "CTRNS", 50.0f, 50.0f, 50.0f, 50.0f}, // 35
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 36
    {"Muurian Transport", "Muurian Transport", "MUTR", 20.0f, 20.0f, 40.0f, 15.0f}, // 37
    {"Corellian Transport", "Corellian Transport", "CORT", 12.5f, 12.5f, 18.75f, 3.0f}, // 38
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 39
    {"Corvette", "Corvette", "CRV", 75.0f, 75.0f, 66.75f, 33.25f}, // 40
    {"Modified Corvette", "Modified Corvette", "M/CRV", 75.0f, 75.0f, 75.0f, 37.5f}, // 41
    {"Nebulon-B Frigate", "Nebulon-B Frigate", "FRG", 200.0f, 200.0f, 100.0f, 250.0f}, // 42
    {"Modified Frigate", "Modified Frigate", "M/FRG", 125.0f, 125.0f, 125.0f, 93.75f}, // 43
    {"C-3 Passenger Liner", "C-3 Passenger Liner", "LINER", 200.0f, 200.0f, 150.0f, 100.0f}, // 44
    {"Carrack Cruiser", "Carrack Cruiser", "CRKC", 175.0f, 175.0f, 87.5f, 87.5f}, // 45
    {"Strike Cruiser", "Strike Cruiser", "STRKC", 225.0f, 225.0f, 168.75f, 56.25f}, // 46
    {"Escort Carrier", "Escort Carrier", "ESC", 250.0f, 250.0f, 125.0f, 187.5f}, // 47
    {"Dreadnaught", "Dreadnaught", "DREAD", 300.0f, 300.0f, 225.0f, 150.0f}, // 48
    {"Calamari Cruiser", "Calamari Cruiser", "CRS", 650.0f, 650.0f, 487.5f, 162.5f}, // 49
    {"Light Calamari", "Light Calamari", "CRL", 250.0f, 250.0f, 187.5f, 62.5f}, // 50
    {"Interdictor", "Interdictor", "INT", 300.0f, 300.0f, 300.0f, 150.0f}, // 51
    {"Victory SD", "Victory SD", "VSD", 450.0f, 450.0f, 450.0f, 225.0f}, // 52
    {"Star Destroyer", "Star Destroyer", "ISD", 1000.0f, 600.0f, 1000.0f, 600.0f}, // 53
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 54
    {"Container E", "Container E", "CN/E", 20.0f, 20.0f, 40.0f, 25.0f}, // 55
    {"Container F", "Container F", "CN/F", 25.0f, 25.0f, 43.75f, 37.5f}, // 56
    {"Container G", "Container G", "CN/G", 12.5f, 12.5f, 15.5f, 15.5f}, // 57
    {"Container H", "Container H", "CN/H", 10.0f, 10.0f, 15.0f, 7.5f}, // 58
    {"Container I", "Container I", "CN/I", 20.0f, 20.0f, 45.0f, 45.0f}, // 59
    {"Platform A", "Platform A", "PLT/1", 125.0f, 125.0f, 250.0f, 93.75f}, // 60
    {"Platform B", "Platform B", "PLT/2", 125.0f, 125.0f, 250.0f, 93.75f}, // 61
    {"Platform C", "Platform C", "PLT/3", 125.0f, 125.0f, 250.0f, 125.0f}, // 62
    {"Platform D", "Platform D", "PLT/4", 125.0f, 125.0f, 250.0f, 93.75f}, // 63
    {"Platform E", "Platform E", "PLT/5", 125.0f, 125.0f, 250.0f, 125.0f}, // 64
    {"Platform F", "Platform F", "PLT/6", 125.0f, 125.0f, 250.0f, 125.0f}, // 65
    {"Asteroid Research Station", "Asteroid Research Station", "AST/R", 0.0f, 0.0f, 0.0f, 0.0f}, // 66
    {"Asteroid Laser Cannon", "Asteroid Laser Cannon", "AST/L", 0.0f, 0.0f, 0.0f, 0.0f}, // 67
    {"Asteroid Missile Launcher", "Asteroid Missile Launcher", "AST/M", 0.0f, 0.0f, 0.0f, 0.0f}, // 68
    {"X/7 Factory Station", "X/7 Factory Station", "FAC/1", 250.0f, 250.0f, 416.75f, 750.0f}, // 69
    {"Satellite 1", "Comm Satellite 1", "SAT/1", 2.5f, 2.5f, 2.5f, 2.5f}, // 70
    {"Satellite 2", "Comm Satellite 2", "SAT/2", 2.5f, 2.5f, 2.5f, 2.5f}, // 71
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 72
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 73
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 74
    {"Mine A", "Mine A", "MINE/A", 2.5f, 2.5f, 2.5f, 2.5f}, // 75
    {"Mine B", "Mine B", "MINE/B", 2.5f, 2.5f, 2.5f, 2.5f}, // 76
    {"Mine C", "Mine C", "MINE/C", 2.5f, 2.5f, 2.5f, 2.5f}, // 77
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 78
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 79
    {"Probe A", "Probe A", "PROBE/A", 2.5f, 2.5f, 2.5f, 2.5f}, // 80
    {"Probe B", "Probe B", "PROBE/B", 2.5f, 2.5f, 2.5f, 2.5f}, // 81
    {"Unk", "None", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 82
    {"Buoy 1", "Nav Buoy A", "BUOY/1", 2.5f, 2.5f, 2.5f, 2.5f}, // 83
    {"Buoy 2", "Nav Bouy B", "BUOY/2", 2.5f, 2.5f, 2.5f, 2.5f}, // 84
    {"Unk85", "Unk 85", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 85
    {"Asteroid Field", "Asteroid Field", "AST FLD", 0.0f, 0.0f, 0.0f, 0.0f}, // 86
    {"Planet", "Planet", "PLNT", 0.0f, 0.0f, 0.0f, 0.0f}, // 87
    {"Unk88", "Unk 88", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 88
    {"Unk89", "Unk 89", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 89
    {"Unk90", "Unk 90", "UNK", 0.0f, 0.0f, 0.0f, 0.0f}, // 90
}};

// One column of the craft table in code order, for the lists built from it (a drop-down's items,
// a name table): craftColumn(&CraftType::dialogName).
template <class Field>
constexpr std::array<Field, CraftTypes.size()> craftColumn(Field CraftType::*field)
{
    std::array<Field, CraftTypes.size()> column{};
    for (std::size_t i = 0; i < CraftTypes.size(); ++i)
        column[i] = CraftTypes[i].*field;
    return column;
}

// Order names, by FlightGroupOrder::Order: the order list of the flight group dialog.
inline constexpr std::array<std::string_view, 40> OrderNames{
    "Hold Station", // 0
    "Go Home I", // 1
    "Circle", // 2
    "Circle and Evade", // 3
    "Rendezvous", // 4
    "Awaiting Boarding (Disabled) I", // 5
    "Awaiting Boarding (Disabled) II", // 6
    "Attack Target", // 7
    "Attack Escorters", // 8
    "Protect", // 9
    "Escort", // 10
    "Disable Target", // 11
    "Board and Give Cargo", // 12
    "Board and Take Cargo", // 13
    "Board and Exchange Cargo", // 14
    "Board and Capture", // 15
    "Board and Contact", // 16
    "Pick Up Craft", // 17
    "Drop Off Craft", // 18
    "Wait I", // 19
    "Wait II", // 20
    "Patrol Loop", // 21
    "Await Return", // 22
    "Await Launch", // 23
    "Patrol and Protect I", // 24
    "Patrol and Protect II", // 25
    "Patrol and Attack", // 26
    "Patrol and Disable", // 27
    "Hold Steady I", // 28
    "Go Home II", // 29
    "Hold Steady II", // 30
    "Board I", // 31
    "Board II", // 32
    "Hold Steady III", // 33
    "Hold Steady IV", // 34
    "Go Home III", // 35
    "Evade Waypoint I", // 36
    "Evade Waypoint II", // 37
    "Rendezvous II", // 38
    "Awaiting Boarding (Disabled) III", // 39
};

// Caption beside an order's first parameter.
inline constexpr std::array<std::string_view, 40> OrderParam1Labels{
    "Meaningless", // 0
    "Meaningless", // 1
    "Number of Loops", // 2
    "Number of Loops", // 3
    "Number of dockings to wait for", // 4
    "Number of dockings to wait for", // 5
    "Number of dockings to wait for", // 6
    "Meaningless", // 7
    "Meaningless", // 8
    "Meaningless", // 9
    "Meaningless", // 10
    "Meaningless", // 11
    "Docking Time - (x5 seconds)", // 12
    "Docking Time - (x5 seconds)", // 13
    "Docking Time - (x5 seconds)", // 14
    "Docking Time - (x5 seconds)", // 15
    "Docking Time - (x5 seconds)", // 16
    "Docking Time - (x5 seconds)", // 17
    "Meaningless", // 18
    "Time to Wait - (x5 seconds)", // 19
    "Time to Wait - (x5 seconds)", // 20
    "Number of Loops", // 21
    "Meaningless", // 22
    "Meaningless", // 23
    "Meaningless", // 24
    "Meaningless", // 25
    "Meaningless", // 26
    "Meaningless", // 27
    "Time to Wait - (x5 seconds)", // 28
    "Meaningless", // 29
    "Time to Wait - (x5 seconds)", // 30
    "Docking Time - (x5 seconds)", // 31
    "Docking Time - (x5 seconds)", // 32
    "Meaningless", // 33
    "Meaningless", // 34
    "Meaningless", // 35
    "Meaningless", // 36
    "Meaningless", // 37
    "Meaningless", // 38
    "Meaningless", // 39
};

// Caption beside an order's second parameter.
inline constexpr std::array<std::string_view, 40> OrderParam2Labels{
    "Meaningless", // 0
    "Meaningless", // 1
    "Meaningless", // 2
    "Meaningless", // 3
    "Meaningless", // 4
    "Meaningless", // 5
    "Meaningless", // 6
    "Meaningless", // 7
    "Meaningless", // 8
    "Meaningless", // 9
    "Meaningless", // 10
    "Meaningless", // 11
    "Number of docking ops to do", // 12
    "Number of docking ops to do", // 13
    "Number of docking ops to do", // 14
    "Number of docking ops to do", // 15
    "Number of docking ops to do", // 16
    "Number of docking ops to do", // 17
    "# of Flight Group to Drop Off", // 18
    "Meaningless", // 19
    "Meaningless", // 20
    "Meaningless", // 21
    "Meaningless", // 22
    "Meaningless", // 23
    "Meaningless", // 24
    "Meaningless", // 25
    "Meaningless", // 26
    "Meaningless", // 27
    "Meaningless", // 28
    "Meaningless", // 29
    "Meaningless", // 30
    "Number of docking ops to do", // 31
    "Number of docking ops to do", // 32
    "Meaningless", // 33
    "Meaningless", // 34
    "Meaningless", // 35
    "Meaningless", // 36
    "Meaningless", // 37
    "Meaningless", // 38
    "Meaningless", // 39
};

// One-line explanation shown under the order list.
inline constexpr std::array<std::string_view, 40> OrderDescriptions{
    "The flight group is stationary, but not disabled.", // 0
    "The flight group returns to its mothership or enters hyperspace.", // 1
    "The flight group circles through its waypoints and fires at its targets.", // 2
    "The flight group circles through its waypoints, fires at targets, and evades enemy fire.", // 3
    "The flight group flies to its rendezvous point and waits for X number of dockings.", // 4
    "The flight group is disabled.", // 5
    "The flight group is disabled.", // 6
    "The flight group attacks its targets.", // 7
    "The flight group attacks flight groups with orders to escort.", // 8
    "The flight group attacks flight groups attacking its target.", // 9
    "The flight group escorts its targets.", // 10
    "The flight group disables its targets.", // 11
    "The flight group boards its targets and gives its cargo.  Targets must be stationary.", // 12
    "The flight group boards its targets and takes their cargo.  Targets must be stationary.", // 13
    "The flight group boards its targets and exchanges cargo.  Targets must be stationary.", // 14
    "The flight group boards its targets and captures them.  Targets must be disabled.", // 15
    "The flight group boards its target and contacts it.  Targets must be disabled.", // 16
    "The flight group picks up its target.  Targets must be stationary.", // 17
    "The flight group drops off the indicated flight group.  See help file for more info.", // 18
    "The flight group waits for the specified amount of time.", // 19
    "The flight group waits for the specified amount of time.", // 20
    "The starship circles through its waypoints and fires at its targets.", // 21
    "The starship waits for all flight groups with it specified as mothership to reboard itself.", // 22
    "The starship waits until all flight groups with it designated mothership arrive.", // 23
    "The starship flies through its waypoints and fires at craft that have attacked its targets.", // 24
    "The starship flies through its waypoints and fires at craft that have attacked its targets.", // 25
    "The starship flies through its waypoints and attacks its targets.", // 26
    "The starship flies through its waypoints and disables its targets.", // 27
    "The starship waits the specified amount of time.", // 28
    "The starship enters hyperspace.", // 29
    "The starship waits the specified amount of time.", // 30
    "The starship boards its targets.  Targets must be stopped.", // 31
    "The starship boards its targets and repairs their systems.  Targets must be stopped.", // 32
    "The starship sits still and shoots at its targets.", // 33
    "The starship sits still and shoots at its targets.", // 34
    "The starship enters hyperspace.", // 35
    "The starship circles waypoint one.", // 36
    "The starship circles waypoint one.", // 37
    "The starship flies to waypoint one and rendezvouses with other craft.", // 38
    "The starship is disabled.", // 39
};

// Flight group Status byte names for ordinary craft.
inline constexpr std::array<std::string_view, 9> ShipStatuses{
    "Normal", // 0
    "2X Missiles", // 1
    "1/2 Missiles", // 2
    "Shields Down", // 3
    "1/2 Shields", // 4
    "Lasers Out", // 5
    "Hyperdrive Off", // 6
    "Shields Off, Recharging", // 7
    "Shields Added", // 8
};

// Status byte names for craft type 87 (Planet).
inline constexpr std::array<std::string_view, 9> PlanetTypes{
    "Gray Planet", // 0
    "Light Gray w/ Moon", // 1
    "Red Crescent", // 2
    "Large Orange Planet", // 3
    "Large Red Planet", // 4
    "Green & White Planet", // 5
    "Green Crescent w/ Moon", // 6
    "Purple Planet w/ Moon", // 7
    "Gray Planet", // 8
};

// Status byte names for craft type 86 (Asteroid Field).
inline constexpr std::array<std::string_view, 9> AsteroidSizes{
    "XXX-Large", // 0
    "XX-Large", // 1
    "X-Large", // 2
    "Large", // 3
    "Medium-Large", // 4
    "Medium", // 5
    "Small", // 6
    "Teeny", // 7
    "XXX-Large", // 8
};

// Flight group dialog list for the Missile field.
inline constexpr std::array<std::string_view, 8> Warheads{
    "None", // 0
    "Heavy Bomb", // 1
    "Heavy Rocket", // 2
    "Concussion Missile", // 3
    "Torpedo", // 4
    "Adv. Concussion Missile", // 5
    "Adv. Torpedo", // 6
    "Mag Pulse Torp", // 7
};

// Flight group dialog list for the Beam field.
inline constexpr std::array<std::string_view, 4> Beams{
    "None", // 0
    "Tractor Beam", // 1
    "Jammer Beam", // 2
    "Decoy Beam", // 3
};

// Flight group dialog list for the Skill field.
inline constexpr std::array<std::string_view, 6> PilotSkills{
    "Rookie", // 0
    "Novice", // 1
    "Veteran", // 2
    "Officer", // 3
    "Ace", // 4
    "Top Ace (Invincible)", // 5
};

// Flight group dialog list for the Markings field.
inline constexpr std::array<std::string_view, 4> MarkingColors{
    "Red", // 0
    "Gold", // 1
    "Blue", // 2
    "Black", // 3
};

// Flight group dialog list for the Formation field; also the formation picker.
inline constexpr std::array<std::string_view, 13> Formations{
    "Vic", // 0
    "Finger Four", // 1
    "Line Astern", // 2
    "Line Abreast", // 3
    "Echelon Right", // 4
    "Echelon Left", // 5
    "Double Astern", // 6
    "Diamond", // 7
    "Stacked", // 8
    "High X", // 9
    "Vic Abreast", // 10
    "High Vic", // 11
    "Reverse High Vic", // 12
};

// Flight group dialog list for the Difficulty field.
inline constexpr std::array<std::string_view, 6> ArrivalDifficulties{
    "All Levels", // 0
    "Easy Only", // 1
    "Medium Only", // 2
    "Hard Only", // 3
    "Better Than Easy", // 4
    "Less Than Hard", // 5
};

// Flight group dialog list for the StopCondition field.
inline constexpr std::array<std::string_view, 6> StopConditions{
    "none", // 0
    "its shields are down", // 1
    "unknown", // 2
    "it is out of missiles", // 3
    "it's hull is at 50% strength", // 4
    "it is attacked", // 5
};

// Trigger condition names, by TriggerRecord::Condition, shown after "must" in every trigger editor.
inline constexpr std::array<std::string_view, 24> TriggerConditions{
    "always", // 0
    "be created", // 1
    "be destroyed", // 2
    "be attacked", // 3
    "be captured", // 4
    "be identified", // 5
    "be boarded", // 6
    "be docked with", // 7
    "be disabled", // 8
    "have survived", // 9
    "none", // 10
    "---", // 11
    "have completed its mission", // 12
    "have completed its primary mission", // 13
    "have failed its primary mission", // 14
    "have completed its secondary mission", // 15
    "have failed its secondary mission", // 16
    "have completed its bonus mission", // 17
    "have failed its bonus mission", // 18
    "be dropped off", // 19
    "be reinforced", // 20
    "have started to be captured", // 21
    "be blasted to 50% hull strength", // 22
    "run out of missiles", // 23
};

// Goal condition names, by FlightGroupGoal::Condition, shown after "of this flight group must" in
// the flight group dialog's goal lists.
inline constexpr std::array<std::string_view, 24> GoalConditions{
    "Always", // 0
    "arrive", // 1
    "be destroyed", // 2
    "be attacked", // 3
    "be captured", // 4
    "be identified", // 5
    "be boarded", // 6
    "be docked with", // 7
    "be disabled", // 8
    "have survived", // 9
    "none", // 10
    "---", // 11
    "have completed its mission", // 12
    "have completed its Primary Mission", // 13
    "have failed its Primary Mission", // 14
    "have completed its Secondary Mission", // 15
    "have failed its Secondary Mission", // 16
    "have completed its Bonus Mission", // 17
    "have failed its Bonus Mission", // 18
    "be dropped off", // 19
    "be reinforced", // 20
    "have started to be captured", // 21
    "be blasted to 50% hull", // 22
    "run out of missiles", // 23
};

// Condition names the mission goals view shows after "must".
inline constexpr std::array<std::string_view, 24> SummaryConditions{
    "Always", // 0
    "arrive", // 1
    "be destroyed", // 2
    "be attacked", // 3
    "be captured", // 4
    "be identified", // 5
    "be boarded", // 6
    "be docked with", // 7
    "be disabled", // 8
    "have survived", // 9
    "none", // 10
    "---", // 11
    "have completed mission", // 12
    "---", // 13
    "---", // 14
    "---", // 15
    "---", // 16
    "---", // 17
    "---", // 18
    "be dropped off", // 19
    "be reinforced", // 20
    "is begun to be captured", // 21
    "be blasted to 50% hull", // 22
    "run out of missiles", // 23
};

// Trigger amounts, by TriggerRecord::Amount, in the flight group dialog and the message editor.
inline constexpr std::array<std::string_view, 10> TriggerAmounts{
    "100% of all", // 0
    "75% of all", // 1
    "50% of all", // 2
    "25% of all", // 3
    "At least one of all", // 4
    "All but one of all", // 5
    "The special craft in", // 6
    "---", // 7
    "---", // 8
    "The player's craft in", // 9
};

// Trigger amounts in the global goals dialog and the mission goals view (codes 7 and 8 named).
inline constexpr std::array<std::string_view, 10> GlobalTriggerAmounts{
    "100% of all", // 0
    "75% of all", // 1
    "50% of all", // 2
    "25% of all", // 3
    "At least one of all", // 4
    "All but one of all", // 5
    "The special craft in", // 6
    "All non-special craft in", // 7
    "All non-player craft in", // 8
    "The player's craft in", // 9
};

// Goal amounts, by FlightGroupGoal::Amount, in the flight group dialog.
inline constexpr std::array<std::string_view, 5> GoalAmounts{
    "100 percent", // 0
    "50 percent", // 1
    "At least one", // 2
    "All but one", // 3
    "The special craft in", // 4
};

// Goal amounts as the mission goals view shows them; codes 5 to 9 are never written by an editor.
inline constexpr std::array<std::string_view, 10> SummaryGoalAmounts{
    "100% of all", // 0
    "50% of all", // 1
    "At least one of all", // 2
    "All but one of all", // 3
    "The special craft in", // 4
    "---", // 5
    "---", // 6
    "---", // 7
    "---", // 8
    "---", // 9
};

// Variable types, by TriggerRecord::VariableType and the order target types.
inline constexpr std::array<std::string_view, 10> TriggerVariableTypes{
    "None", // 0
    "Flight Group", // 1
    "Ship Type", // 2
    "Ship Category", // 3
    "Object Category", // 4
    "IFF Code", // 5
    "Ship Orders", // 6
    "Global", // 7
    "?\?-8-?\?", // 8 (question marks escaped so that no compiler reads a trigraph)
    "Miscellaneous", // 9
};

// Variables of variable type 3 (Ship Category).
inline constexpr std::array<std::string_view, 7> ShipCategories{
    "Starfighters", // 0
    "Transport Craft", // 1
    "Freighter Craft", // 2
    "Starships", // 3
    "Utility Craft", // 4
    "Platforms", // 5
    "Mines", // 6
};

// Variables of variable type 4 (Object Category).
inline constexpr std::array<std::string_view, 3> ObjectCategories{
    "Space Craft", // 0
    "Weapons", // 1
    "Satellites", // 2
};

// Variables of variable type 6 (Ship Orders); some texts repeat.
inline constexpr std::array<std::string_view, 30> OrderGroups{
    "Stationary Craft", // 0
    "Craft Returning to Base", // 1
    "Non-evading Craft", // 2
    "Craft Flying in Formation", // 3
    "Rendezvousing Craft", // 4
    "Disabled Craft", // 5
    "Craft Awaiting Boarding", // 6
    "Craft on Free Patrol", // 7
    "Craft Attacking Escorts", // 8
    "Craft Attacking in Response", // 9
    "Escorting Fighters", // 10
    "Craft Attempting to Disable", // 11
    "Craft Delivering Cargo", // 12
    "Craft Seizing Cargo", // 13
    "Craft Exchanging Cargo", // 14
    "Capturing Craft", // 15
    "Craft Destroying Cargo", // 16
    "Craft Picking Up Cargo", // 17
    "Craft Seizing Cargo", // 18
    "Waiting Fighters", // 19
    "Waiting Starships", // 20
    "Patrolling Starships", // 21
    "Starships Waiting for Returning Craft", // 22
    "Starships Waiting to Dispatch Craft", // 23
    "Starships Waiting for Boarding Craft", // 24
    "Starships Waiting for Boarding Craft to Appear", // 25
    "Craft on Free Patrol", // 26
    "Craft Attempting to Disable", // 27
    "Craft Attempting to Disable", // 28
    "Starships Returning to Base", // 29
};

// Variables of variable type 7 (Global).
inline constexpr std::array<std::string_view, 11> GlobalGroups{
    "Unknown", // 0
    "Player's Craft", // 1
    "Unknown", // 2
    "Unknown", // 3
    "Unknown", // 4
    "Unknown", // 5
    "Unknown", // 6
    "All special craft", // 7
    "All non-special craft", // 8
    "Player's Craft", // 9
    "All non-player craft", // 10
};

// Variables of variable type 9 (Miscellaneous); some texts repeat.
inline constexpr std::array<std::string_view, 55> MiscGroups{
    "Rookie Flown Craft", // 0
    "Novice Flown Craft", // 1
    "Veteran Flown Craft", // 2
    "Officer Flown Craft", // 3
    "Ace Flown Craft", // 4
    "Top Ace Flown Craft", // 5
    "Stationary Craft", // 6
    "Craft Returning to Base", // 7
    "Non-evading Craft", // 8
    "Craft Flying in Formation", // 9
    "Rendezvousing Craft", // 10
    "Disabled Craft", // 11
    "Craft Awaiting Boarding", // 12
    "Craft on Free Patrol", // 13
    "Craft Attacking Escorts", // 14
    "Craft Attacking in Response", // 15
    "Escorting Fighters", // 16
    "Craft Attempting to Disable", // 17
    "Craft Delivering Cargo", // 18
    "Craft Seizing Cargo", // 19
    "Craft Exchanging Cargo", // 20
    "Capturing Craft", // 21
    "Craft Destroying Cargo", // 22
    "Craft Picking Up Cargo", // 23
    "Craft Seizing Cargo", // 24
    "Waiting Fighters", // 25
    "Waiting Starships", // 26
    "Patrolling Starships", // 27
    "Starships Waiting for Returning Craft", // 28
    "Starships Waiting to Dispatch Craft", // 29
    "Starships Waiting for Boarding Craft", // 30
    "Starships Waiting for Boarding Craft to Appear", // 31
    "Craft on Free Patrol", // 32
    "Craft Attempting to Disable", // 33
    "Craft Attempting to Disable", // 34
    "Starships Returning to Base", // 35
    "Rebel Craft", // 36
    "Imperial Craft", // 37
    "---", // 38
    "Space Craft", // 39
    "Weapons", // 40
    "Satellites", // 41
    "---", // 42
    "---", // 43
    ",---", // 44
    "---", // 45
    "Starfighters", // 46
    "Transport Craft", // 47
    "Utility Craft", // 48
    "Freighter Craft", // 49
    "Starships", // 50
    "Platforms", // 51
    "---", // 52
    "---", // 53
    "Mines", // 54
};

// Short names of a flight group's points, by point index.
inline constexpr std::array<std::string_view, 15> PointAbbrevs{
    "SP1", // 0
    "SP2", // 1
    "SP3", // 2
    "SP4", // 3
    "WP1", // 4
    "WP2", // 5
    "WP3", // 6
    "WP4", // 7
    "WP5", // 8
    "WP6", // 9
    "WP7", // 10
    "WP8", // 11
    "RNDV", // 12
    "HYP", // 13
    "BRF", // 14
};

// The ship picker's category list.
inline constexpr std::array<std::string_view, 13> PickerCategories{
    "Imperial Starfighters", // 0
    "Rebel Starfighters", // 1
    "Medium Size Cruisers", // 2
    "Rebel Capital Ships", // 3
    "Imperial Capital Ships", // 4
    "Utility Craft", // 5
    "Shuttles & Transports", // 6
    "Freighters", // 7
    "Containers", // 8
    "Platforms", // 9
    "Mines, Satellites, Probes, Buoys", // 10
    "Misc Objects", // 11
    "All Craft", // 12
};
// Craft types with their own status tables.
inline constexpr int kCraftAsteroidField = 86;
inline constexpr int kCraftPlanet = 87;

// The texts naming a flight group's Status byte for the given craft type: planets and asteroid
// fields use their own lists, every other craft the ship statuses.
constexpr const std::array<std::string_view, 9>& statusNames(int craftType)
{
    if (craftType == kCraftPlanet)
        return PlanetTypes;
    if (craftType == kCraftAsteroidField)
        return AsteroidSizes;
    return ShipStatuses;
}

// The item of a "Ship Type" variable list: the craft name in the plural ("TIE Fighters").
// craftType must be a valid index of CraftTypes.
inline std::string shipTypeVariableName(int craftType)
{
    std::string name(CraftTypes[static_cast<std::size_t>(craftType)].name);
    name += 's';
    return name;
}

// The length the ship picker shows: both length parts together. craftType must be in range.
constexpr float craftLength(int craftType)
{
    const CraftType& craft = CraftTypes[static_cast<std::size_t>(craftType)];
    return craft.lengthFront + craft.lengthBack;
}

// Whether the game gives the craft type any size; all four dimensions zero means none.
constexpr bool hasSizeData(int craftType)
{
    const CraftType& craft = CraftTypes[static_cast<std::size_t>(craftType)];
    return craft.lengthFront != 0.0f || craft.lengthBack != 0.0f || craft.width != 0.0f ||
           craft.height != 0.0f;
}

} // namespace vornak::MissionVocabulary
