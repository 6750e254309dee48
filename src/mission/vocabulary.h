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

// Craft type names, by TFlightGroup::ShipType: flight group labels, variable lists, check messages,
// the ship picker and the briefing.
inline constexpr std::array<std::string_view, 91> CraftNames{
    "None", // 0
    "X-Wing", // 1
    "Y-Wing", // 2
    "A-Wing", // 3
    "B-Wing", // 4
    "TIE Fighter", // 5
    "TIE Interceptor", // 6
    "TIE Bomber", // 7
    "TIE Advanced", // 8
    "TIE Defender", // 9
    "Unk", // 10
    "Unk", // 11
    "Missile Boat", // 12
    "T-Wing", // 13
    "Z-95 Headhunter", // 14
    "R-41 Starchaser", // 15
    "Assault Gunboat", // 16
    "Tyderian Shuttle", // 17
    "Escort Shuttle", // 18
    "Patrol Craft", // 19
    "Scout Craft", // 20
    "Transport", // 21
    "Assault Transport", // 22
    "Escort Transport", // 23
    "Tug", // 24
    "Combat Utility Vehicle", // 25
    "Container A", // 26
    "Container B", // 27
    "Container C", // 28
    "Container D", // 29
    "Heavy Lifter", // 30
    "*Bulk Barge", // 31
    "Freighter", // 32
    "Cargo Ferry", // 33
    "Modular Conveyor", // 34
    "Con Transport", // 35
    "Unk", // 36
    "Muurian Transport", // 37
    "Corellian Transport", // 38
    "Unk", // 39
    "Corvette", // 40
    "Modified Corvette", // 41
    "Nebulon-B Frigate", // 42
    "Modified Frigate", // 43
    "C-3 Passenger Liner", // 44
    "Carrack Cruiser", // 45
    "Strike Cruiser", // 46
    "Escort Carrier", // 47
    "Dreadnaught", // 48
    "Calamari Cruiser", // 49
    "Light Calamari", // 50
    "Interdictor", // 51
    "Victory SD", // 52
    "Star Destroyer", // 53
    "Unk", // 54
    "Container E", // 55
    "Container F", // 56
    "Container G", // 57
    "Container H", // 58
    "Container I", // 59
    "Platform A", // 60
    "Platform B", // 61
    "Platform C", // 62
    "Platform D", // 63
    "Platform E", // 64
    "Platform F", // 65
    "Asteroid Research Station", // 66
    "Asteroid Laser Cannon", // 67
    "Asteroid Missile Launcher", // 68
    "X/7 Factory Station", // 69
    "Satellite 1", // 70
    "Satellite 2", // 71
    "Unk", // 72
    "Unk", // 73
    "Unk", // 74
    "Mine A", // 75
    "Mine B", // 76
    "Mine C", // 77
    "Unk", // 78
    "Unk", // 79
    "Probe A", // 80
    "Probe B", // 81
    "Unk", // 82
    "Buoy 1", // 83
    "Buoy 2", // 84
    "Unk85", // 85
    "Asteroid Field", // 86
    "Planet", // 87
    "Unk88", // 88
    "Unk89", // 89
    "Unk90", // 90
};

// The flight group dialog's own craft type list; same texts as CraftNames except for some codes.
inline constexpr std::array<std::string_view, 91> FlightGroupCraftList{
    "None", // 0
    "X-Wing", // 1
    "Y-Wing", // 2
    "A-Wing", // 3
    "B-Wing", // 4
    "TIE Fighter", // 5
    "TIE Interceptor", // 6
    "TIE Bomber", // 7
    "TIE Advanced", // 8
    "TIE Defender", // 9
    "None", // 10
    "None", // 11
    "Missile Boat", // 12
    "T-Wing", // 13
    "Z-95 Headhunter", // 14
    "R-41 Starchaser", // 15
    "Assault Gunboat", // 16
    "Tyderian Shuttle", // 17
    "Escort Shuttle", // 18
    "Patrol Craft", // 19
    "Scout Craft", // 20
    "Transport", // 21
    "Assault Transport", // 22
    "Escort Transport", // 23
    "Tug", // 24
    "Combat Utility Vehicle", // 25
    "Container A", // 26
    "Container B", // 27
    "Container C", // 28
    "Container D", // 29
    "Heavy Lifter", // 30
    "None", // 31
    "Freighter", // 32
    "Cargo Ferry", // 33
    "Modular Conveyor", // 34
    "Container Transport", // 35
    "None", // 36
    "Muurian Transport", // 37
    "Corellian Transport", // 38
    "None", // 39
    "Corvette", // 40
    "Modified Corvette", // 41
    "Nebulon-B Frigate", // 42
    "Modified Frigate", // 43
    "C-3 Passenger Liner", // 44
    "Carrack Cruiser", // 45
    "Strike Cruiser", // 46
    "Escort Carrier", // 47
    "Dreadnaught", // 48
    "Calamari Cruiser", // 49
    "Light Calamari", // 50
    "Interdictor", // 51
    "Victory SD", // 52
    "Star Destroyer", // 53
    "None", // 54
    "Container E", // 55
    "Container F", // 56
    "Container G", // 57
    "Container H", // 58
    "Container I", // 59
    "Platform A", // 60
    "Platform B", // 61
    "Platform C", // 62
    "Platform D", // 63
    "Platform E", // 64
    "Platform F", // 65
    "Asteroid Research Station", // 66
    "Asteroid Laser Cannon", // 67
    "Asteroid Missile Launcher", // 68
    "X/7 Factory Station", // 69
    "Comm Satellite 1", // 70
    "Comm Satellite 2", // 71
    "None", // 72
    "None", // 73
    "None", // 74
    "Mine A", // 75
    "Mine B", // 76
    "Mine C", // 77
    "None", // 78
    "None", // 79
    "Probe A", // 80
    "Probe B", // 81
    "None", // 82
    "Nav Buoy A", // 83
    "Nav Bouy B", // 84
    "Unk 85", // 85
    "Asteroid Field", // 86
    "Planet", // 87
    "Unk 88", // 88
    "Unk 89", // 89
    "Unk 90", // 90
};

// Short craft names drawn on the briefing map.
inline constexpr std::array<std::string_view, 91> CraftAbbrevs{
    "None", // 0
    "X-W", // 1
    "Y-W", // 2
    "A-W", // 3
    "B-W", // 4
    "T/F", // 5
    "T/I", // 6
    "T/B", // 7
    "T/A", // 8
    "T/D", // 9
    "UNK", // 10
    "UNK", // 11
    "MIS", // 12
    "T-W", // 13
    "Z-95", // 14
    "R-41", // 15
    "GUN", // 16
    "SHU", // 17
    "E/S", // 18
    "SPC", // 19
    "SCT", // 20
    "TRN", // 21
    "ATR", // 22
    "ETR", // 23
    "TUG", // 24
    "CUV", // 25
    "CN/A", // 26
    "CN/B", // 27
    "CN/C", // 28
    "CN/D", // 29
    "HLF", // 30
    "UNK", // 31
    "FRT", // 32
    "CARG", // 33
    "CNVYR", // 34
    "CTRNS", // 35
    "UNK", // 36
    "MUTR", // 37
    "CORT", // 38
    "UNK", // 39
    "CRV", // 40
    "M/CRV", // 41
    "FRG", // 42
    "M/FRG", // 43
    "LINER", // 44
    "CRKC", // 45
    "STRKC", // 46
    "ESC", // 47
    "DREAD", // 48
    "CRS", // 49
    "CRL", // 50
    "INT", // 51
    "VSD", // 52
    "ISD", // 53
    "UNK", // 54
    "CN/E", // 55
    "CN/F", // 56
    "CN/G", // 57
    "CN/H", // 58
    "CN/I", // 59
    "PLT/1", // 60
    "PLT/2", // 61
    "PLT/3", // 62
    "PLT/4", // 63
    "PLT/5", // 64
    "PLT/6", // 65
    "AST/R", // 66
    "AST/L", // 67
    "AST/M", // 68
    "FAC/1", // 69
    "SAT/1", // 70
    "SAT/2", // 71
    "UNK", // 72
    "UNK", // 73
    "UNK", // 74
    "MINE/A", // 75
    "MINE/B", // 76
    "MINE/C", // 77
    "UNK", // 78
    "UNK", // 79
    "PROBE/A", // 80
    "PROBE/B", // 81
    "UNK", // 82
    "BUOY/1", // 83
    "BUOY/2", // 84
    "UNK", // 85
    "AST FLD", // 86
    "PLNT", // 87
    "UNK", // 88
    "UNK", // 89
    "UNK", // 90
};

// First part of a craft's length; the shown length is CraftLengthA + CraftLengthB.
inline constexpr std::array<float, 91> CraftLengthA{
    0.0f, // 0
    7.5f, // 1
    10.0f, // 2
    5.0f, // 3
    7.5f, // 4
    5.0f, // 5
    5.0f, // 6
    5.0f, // 7
    5.0f, // 8
    5.0f, // 9
    0.0f, // 10
    0.0f, // 11
    7.5f, // 12
    5.0f, // 13
    7.5f, // 14
    7.5f, // 15
    7.5f, // 16
    10.0f, // 17
    15.0f, // 18
    75.0f, // 19
    50.0f, // 20
    10.0f, // 21
    23.5f, // 22
    23.5f, // 23
    2.5f, // 24
    7.5f, // 25
    37.5f, // 26
    27.5f, // 27
    37.5f, // 28
    25.0f, // 29
    12.5f, // 30
    0.0f, // 31
    50.0f, // 32
    45.0f, // 33
    75.0f, // 34
    50.0f, // 35
    0.0f, // 36
    20.0f, // 37
    12.5f, // 38
    0.0f, // 39
    75.0f, // 40
    75.0f, // 41
    200.0f, // 42
    125.0f, // 43
    200.0f, // 44
    175.0f, // 45
    225.0f, // 46
    250.0f, // 47
    300.0f, // 48
    650.0f, // 49
    250.0f, // 50
    300.0f, // 51
    450.0f, // 52
    1000.0f, // 53
    0.0f, // 54
    20.0f, // 55
    25.0f, // 56
    12.5f, // 57
    10.0f, // 58
    20.0f, // 59
    125.0f, // 60
    125.0f, // 61
    125.0f, // 62
    125.0f, // 63
    125.0f, // 64
    125.0f, // 65
    0.0f, // 66
    0.0f, // 67
    0.0f, // 68
    250.0f, // 69
    2.5f, // 70
    2.5f, // 71
    0.0f, // 72
    0.0f, // 73
    0.0f, // 74
    2.5f, // 75
    2.5f, // 76
    2.5f, // 77
    0.0f, // 78
    0.0f, // 79
    2.5f, // 80
    2.5f, // 81
    0.0f, // 82
    2.5f, // 83
    2.5f, // 84
    0.0f, // 85
    0.0f, // 86
    0.0f, // 87
    0.0f, // 88
    0.0f, // 89
    0.0f, // 90
};

// Second part of a craft's length.
inline constexpr std::array<float, 91> CraftLengthB{
    0.0f, // 0
    7.5f, // 1
    10.0f, // 2
    5.0f, // 3
    7.5f, // 4
    5.0f, // 5
    5.0f, // 6
    5.0f, // 7
    5.0f, // 8
    5.0f, // 9
    0.0f, // 10
    0.0f, // 11
    7.5f, // 12
    5.0f, // 13
    7.5f, // 14
    7.5f, // 15
    7.5f, // 16
    10.0f, // 17
    15.0f, // 18
    75.0f, // 19
    50.0f, // 20
    10.0f, // 21
    23.5f, // 22
    23.5f, // 23
    2.5f, // 24
    7.5f, // 25
    37.5f, // 26
    27.5f, // 27
    37.5f, // 28
    25.0f, // 29
    12.5f, // 30
    0.0f, // 31
    50.0f, // 32
    45.0f, // 33
    75.0f, // 34
    50.0f, // 35
    0.0f, // 36
    20.0f, // 37
    12.5f, // 38
    0.0f, // 39
    75.0f, // 40
    75.0f, // 41
    200.0f, // 42
    125.0f, // 43
    200.0f, // 44
    175.0f, // 45
    225.0f, // 46
    250.0f, // 47
    300.0f, // 48
    650.0f, // 49
    250.0f, // 50
    300.0f, // 51
    450.0f, // 52
    600.0f, // 53
    0.0f, // 54
    20.0f, // 55
    25.0f, // 56
    12.5f, // 57
    10.0f, // 58
    20.0f, // 59
    125.0f, // 60
    125.0f, // 61
    125.0f, // 62
    125.0f, // 63
    125.0f, // 64
    125.0f, // 65
    0.0f, // 66
    0.0f, // 67
    0.0f, // 68
    250.0f, // 69
    2.5f, // 70
    2.5f, // 71
    0.0f, // 72
    0.0f, // 73
    0.0f, // 74
    2.5f, // 75
    2.5f, // 76
    2.5f, // 77
    0.0f, // 78
    0.0f, // 79
    2.5f, // 80
    2.5f, // 81
    0.0f, // 82
    2.5f, // 83
    2.5f, // 84
    0.0f, // 85
    0.0f, // 86
    0.0f, // 87
    0.0f, // 88
    0.0f, // 89
    0.0f, // 90
};

// Craft width; all four dimensions zero means no size data.
inline constexpr std::array<float, 91> CraftWidth{
    0.0f, // 0
    11.25f, // 1
    9.0f, // 2
    6.25f, // 3
    18.0f, // 4
    10.0f, // 5
    8.0f, // 6
    10.0f, // 7
    5.5f, // 8
    11.25f, // 9
    0.0f, // 10
    0.0f, // 11
    19.25f, // 12
    8.75f, // 13
    13.25f, // 14
    13.25f, // 15
    22.5f, // 16
    35.0f, // 17
    38.5f, // 18
    75.0f, // 19
    62.5f, // 20
    10.0f, // 21
    33.75f, // 22
    28.0f, // 23
    2.75f, // 24
    9.25f, // 25
    41.5f, // 26
    70.75f, // 27
    28.0f, // 28
    50.0f, // 29
    11.0f, // 30
    0.0f, // 31
    66.75f, // 32
    67.5f, // 33
    93.75f, // 34
    50.0f, // 35
    0.0f, // 36
    40.0f, // 37
    18.75f, // 38
    0.0f, // 39
    66.75f, // 40
    75.0f, // 41
    100.0f, // 42
    125.0f, // 43
    150.0f, // 44
    87.5f, // 45
    168.75f, // 46
    125.0f, // 47
    225.0f, // 48
    487.5f, // 49
    187.5f, // 50
    300.0f, // 51
    450.0f, // 52
    1000.0f, // 53
    0.0f, // 54
    40.0f, // 55
    43.75f, // 56
    15.5f, // 57
    15.0f, // 58
    45.0f, // 59
    250.0f, // 60
    250.0f, // 61
    250.0f, // 62
    250.0f, // 63
    250.0f, // 64
    250.0f, // 65
    0.0f, // 66
    0.0f, // 67
    0.0f, // 68
    416.75f, // 69
    2.5f, // 70
    2.5f, // 71
    0.0f, // 72
    0.0f, // 73
    0.0f, // 74
    2.5f, // 75
    2.5f, // 76
    2.5f, // 77
    0.0f, // 78
    0.0f, // 79
    2.5f, // 80
    2.5f, // 81
    0.0f, // 82
    2.5f, // 83
    2.5f, // 84
    0.0f, // 85
    0.0f, // 86
    0.0f, // 87
    0.0f, // 88
    0.0f, // 89
    0.0f, // 90
};

// Craft height.
inline constexpr std::array<float, 91> CraftHeight{
    0.0f, // 0
    5.5f, // 1
    2.25f, // 2
    3.75f, // 3
    27.0f, // 4
    13.75f, // 5
    8.0f, // 6
    7.5f, // 7
    5.5f, // 8
    11.25f, // 9
    0.0f, // 10
    0.0f, // 11
    8.5f, // 12
    5.0f, // 13
    3.75f, // 14
    3.75f, // 15
    12.5f, // 16
    50.0f, // 17
    42.75f, // 18
    93.75f, // 19
    50.0f, // 20
    7.5f, // 21
    22.5f, // 22
    22.5f, // 23
    3.25f, // 24
    7.5f, // 25
    25.0f, // 26
    47.0f, // 27
    28.0f, // 28
    43.75f, // 29
    13.75f, // 30
    0.0f, // 31
    33.25f, // 32
    56.25f, // 33
    56.25f, // 34
    50.0f, // 35
    0.0f, // 36
    15.0f, // 37
    3.0f, // 38
    0.0f, // 39
    33.25f, // 40
    37.5f, // 41
    250.0f, // 42
    93.75f, // 43
    100.0f, // 44
    87.5f, // 45
    56.25f, // 46
    187.5f, // 47
    150.0f, // 48
    162.5f, // 49
    62.5f, // 50
    150.0f, // 51
    225.0f, // 52
    600.0f, // 53
    0.0f, // 54
    25.0f, // 55
    37.5f, // 56
    15.5f, // 57
    7.5f, // 58
    45.0f, // 59
    93.75f, // 60
    93.75f, // 61
    125.0f, // 62
    93.75f, // 63
    125.0f, // 64
    125.0f, // 65
    0.0f, // 66
    0.0f, // 67
    0.0f, // 68
    750.0f, // 69
    2.5f, // 70
    2.5f, // 71
    0.0f, // 72
    0.0f, // 73
    0.0f, // 74
    2.5f, // 75
    2.5f, // 76
    2.5f, // 77
    0.0f, // 78
    0.0f, // 79
    2.5f, // 80
    2.5f, // 81
    0.0f, // 82
    2.5f, // 83
    2.5f, // 84
    0.0f, // 85
    0.0f, // 86
    0.0f, // 87
    0.0f, // 88
    0.0f, // 89
    0.0f, // 90
};

// Order names, by TOrder::Order: the order list of the flight group dialog.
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

// Trigger condition names, by TTrigger::Condition, shown after "must" in every trigger editor.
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

// Goal condition names, by TFlightGroupGoal::Condition, shown after "of this flight group must" in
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

// Trigger amounts, by TTrigger::Amount, in the flight group dialog and the message editor.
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

// Goal amounts, by TFlightGroupGoal::Amount, in the flight group dialog.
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

// Variable types, by TTrigger::VariableType and the order target types.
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
// craftType must be a valid index of CraftNames.
inline std::string shipTypeVariableName(int craftType)
{
    std::string name(CraftNames[static_cast<std::size_t>(craftType)]);
    name += 's';
    return name;
}

// The length the ship picker shows: both length parts together. craftType must be in range.
constexpr float craftLength(int craftType)
{
    const auto i = static_cast<std::size_t>(craftType);
    return CraftLengthA[i] + CraftLengthB[i];
}

// Whether the game gives the craft type any size; all four dimensions zero means none.
constexpr bool hasSizeData(int craftType)
{
    const auto i = static_cast<std::size_t>(craftType);
    return CraftLengthA[i] != 0.0f || CraftLengthB[i] != 0.0f || CraftWidth[i] != 0.0f ||
           CraftHeight[i] != 0.0f;
}

} // namespace vornak::MissionVocabulary
