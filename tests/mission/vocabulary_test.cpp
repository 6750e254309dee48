// SPDX-License-Identifier: MIT
#include "mission/vocabulary.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace vornak {
namespace {

namespace V = MissionVocabulary;

// Every table has one entry per code the game's files can hold for it; the sizes are fixed at
// compile time so that a list built from a table has exactly these many items.
static_assert(V::CraftTypes.size() == 91);
// Names, parameter labels and descriptions are parallel tables indexed by the same order code, so
// they must grow together.
static_assert(V::OrderNames.size() == 40 && V::OrderParam1Labels.size() == 40);
static_assert(V::OrderParam2Labels.size() == 40 && V::OrderDescriptions.size() == 40);
static_assert(V::PointAbbrevs.size() == 15);
// The status tables for ships, planets and asteroids share one size, and so one array type. That
// lets statusNames return a reference to whichever fits the craft.
static_assert(V::ShipStatuses.size() == 9 && V::PlanetTypes.size() == 9);
static_assert(V::AsteroidSizes.size() == 9);
static_assert(V::Warheads.size() == 8 && V::Beams.size() == 4 && V::PilotSkills.size() == 6);
static_assert(V::MarkingColors.size() == 4 && V::Formations.size() == 13);
static_assert(V::ArrivalDifficulties.size() == 6 && V::StopConditions.size() == 6);
// One set of 24 condition codes has three phrasings: for triggers, for goals and for the summary.
static_assert(V::TriggerConditions.size() == 24 && V::GoalConditions.size() == 24);
static_assert(V::SummaryConditions.size() == 24);
static_assert(V::TriggerAmounts.size() == 10 && V::GlobalTriggerAmounts.size() == 10);
// Goals have five amounts, while the summary table has ten entries and fills unused codes with
// "---".
static_assert(V::GoalAmounts.size() == 5 && V::SummaryGoalAmounts.size() == 10);
static_assert(V::TriggerVariableTypes.size() == 10 && V::ShipCategories.size() == 7);
static_assert(V::ObjectCategories.size() == 3 && V::OrderGroups.size() == 30);
// Of the 55 miscellaneous entries, 30 repeat the order groups, from code 6 to code 35.
static_assert(V::GlobalGroups.size() == 11 && V::MiscGroups.size() == 55);
static_assert(V::PickerCategories.size() == 13);

// Tables are usable in constant expressions.
static_assert(V::CraftTypes[5].name == "TIE Fighter");
// The length is the sum of the two parts, 1000 + 600. These values are exact in a float, so plain
// equality holds.
static_assert(V::craftLength(53) == 1600.0f);

// The craft table's columns, as the lists built from them see them.
constexpr auto CraftNames = V::craftColumn(&V::CraftType::name);
// craftColumn takes a pointer to a member and gathers that field from every craft into an array,
// with the craft code still as the index. Being constexpr, the columns are built at compile time.
constexpr auto FlightGroupCraftList = V::craftColumn(&V::CraftType::dialogName);
constexpr auto CraftAbbrevs = V::craftColumn(&V::CraftType::mapLabel);
// Length is stored as a front and a back part, so the two columns have to be read together.
constexpr auto CraftLengthA = V::craftColumn(&V::CraftType::lengthFront);
constexpr auto CraftLengthB = V::craftColumn(&V::CraftType::lengthBack);
constexpr auto CraftWidth = V::craftColumn(&V::CraftType::width);
constexpr auto CraftHeight = V::craftColumn(&V::CraftType::height);
static_assert(CraftNames.size() == 91 && CraftHeight.size() == 91);

// Checks chosen entries of a table against their texts. N comes from the array, and the table's
// name is passed in just for the failure messages.
template <std::size_t N>
void expectEntries(const char* table, const std::array<std::string_view, N>& values,
                   std::initializer_list<std::pair<std::size_t, std::string_view>> cases)
{
    for (const auto& [index, text] : cases) {
        // A bad index ends this helper before the read below could leave the array. The calling
        // test goes on, because ASSERT returns from the function it stands in.
        ASSERT_LT(index, N) << table;
        EXPECT_EQ(values[index], text) << table << "[" << index << "]";
    }
}

TEST(MissionVocabulary, CraftNamesKeepTheGamesOwnTexts)
{
    expectEntries("CraftNames", CraftNames,
                  {{0, "None"}, {5, "TIE Fighter"}, {31, "*Bulk Barge"}, {35, "Con Transport"},
                   {52, "Victory SD"}, {53, "Star Destroyer"}, {83, "Buoy 1"}, {84, "Buoy 2"},
                   {85, "Unk85"}, {86, "Asteroid Field"}, {87, "Planet"}, {88, "Unk88"},
                   {90, "Unk90"}});
    // The unnamed craft codes all carry the same text.
    for (std::size_t code : {10, 11, 36, 39, 54, 72, 73, 74, 78, 79, 82}) {
        // For an unnamed code the three text columns differ: "Unk" as the name, "None" in the
        // dialog's list and "UNK" on the map.
        EXPECT_EQ(CraftNames[code], "Unk") << code;
        EXPECT_EQ(FlightGroupCraftList[code], "None") << code;
        EXPECT_EQ(CraftAbbrevs[code], "UNK") << code;
        EXPECT_FALSE(V::hasSizeData(code)) << code;
    }
    // The loop above proves that the listed codes are unnamed; this count proves that no other
    // code is. The whole text is compared, so "Unk85" does not count.
    std::size_t unknowns = 0;
    for (auto name : CraftNames)
        unknowns += name == "Unk";
    EXPECT_EQ(unknowns, 11u);
}

TEST(MissionVocabulary, FlightGroupCraftListDiffersOnlyWhereTheDialogNamesCraftItsOwnWay)
{
    expectEntries("FlightGroupCraftList", FlightGroupCraftList,
                  {{31, "None"}, {35, "Container Transport"}, {70, "Comm Satellite 1"},
                   {71, "Comm Satellite 2"}, {83, "Nav Buoy A"}, {84, "Nav Bouy B"},
                   {85, "Unk 85"}, {88, "Unk 88"}, {89, "Unk 89"}, {90, "Unk 90"}});
    // Counting the differences covers the rows not listed above: an unintended change in another
    // row raises the total.
    std::size_t differing = 0;
    for (std::size_t i = 0; i < CraftNames.size(); ++i)
        differing += CraftNames[i] != FlightGroupCraftList[i];
    // 11 "Unk" codes, *Bulk Barge, Con Transport, two satellites, two buoys, Unk85..Unk90.
    EXPECT_EQ(differing, 21u);
}

TEST(MissionVocabulary, CraftAbbrevsAndDimensions)
{
    expectEntries("CraftAbbrevs", CraftAbbrevs,
                  {{5, "T/F"}, {14, "Z-95"}, {34, "CNVYR"}, {80, "PROBE/A"}, {86, "AST FLD"},
                   {87, "PLNT"}});
    // Expected sizes in the order front, back, width, height. The fractions are quarters and
    // halves, which a float holds exactly, so EXPECT_EQ needs no tolerance.
    struct Size { int code; float a, b, w, h; };
    for (const Size& s : {Size{1, 7.5f, 7.5f, 11.25f, 5.5f}, Size{4, 7.5f, 7.5f, 18.0f, 27.0f},
                          Size{53, 1000.0f, 600.0f, 1000.0f, 600.0f},
                          Size{69, 250.0f, 250.0f, 416.75f, 750.0f},
                          Size{90, 0.0f, 0.0f, 0.0f, 0.0f}}) {
        EXPECT_EQ(CraftLengthA[s.code], s.a) << s.code;
        EXPECT_EQ(CraftLengthB[s.code], s.b) << s.code;
        EXPECT_EQ(CraftWidth[s.code], s.w) << s.code;
        EXPECT_EQ(CraftHeight[s.code], s.h) << s.code;
    }
    // Only the Star Destroyer has two different length parts.
    for (std::size_t i = 0; i < CraftLengthA.size(); ++i)
        EXPECT_EQ(CraftLengthA[i] == CraftLengthB[i], i != 53) << i;
    // Two equal parts of 7.5 give 15.
    EXPECT_EQ(V::craftLength(1), 15.0f);
    EXPECT_TRUE(V::hasSizeData(24));
    // Code 66 is not one of the unnamed codes, so a craft can have a name and still lack size
    // data. Code that draws or measures craft should ask hasSizeData and not test the name.
    EXPECT_FALSE(V::hasSizeData(66));
}

// Each row holds one craft's texts and sizes together: a row moved to another code, or a field
// taken from a neighbour, shows in whole rows of craft the game's texts describe.
TEST(MissionVocabulary, EachCraftRowDescribesOneCraft)
{
    // The braces below fill CraftType by position: name, dialog name, map label, front, back,
    // width, height. Swapping two members of the same type would still compile, and these rows
    // would then fail.
    struct Row { std::size_t code; V::CraftType craft; };
    for (const Row& row : {
             Row{0, {"None", "None", "None", 0.0f, 0.0f, 0.0f, 0.0f}},
             Row{5, {"TIE Fighter", "TIE Fighter", "T/F", 5.0f, 5.0f, 10.0f, 13.75f}},
             Row{14, {"Z-95 Headhunter", "Z-95 Headhunter", "Z-95", 7.5f, 7.5f, 13.25f, 3.75f}},
             Row{35, {"Con Transport", "Container Transport", "CTRNS", 50.0f, 50.0f, 50.0f, 50.0f}},
             Row{53, {"Star Destroyer", "Star Destroyer", "ISD", 1000.0f, 600.0f, 1000.0f, 600.0f}},
             Row{70, {"Satellite 1", "Comm Satellite 1", "SAT/1", 2.5f, 2.5f, 2.5f, 2.5f}},
             Row{84, {"Buoy 2", "Nav Bouy B", "BUOY/2", 2.5f, 2.5f, 2.5f, 2.5f}},
             Row{87, {"Planet", "Planet", "PLNT", 0.0f, 0.0f, 0.0f, 0.0f}}}) {
        // The row is read from the table itself and not through the columns, so a mistake in
        // building a column cannot hide one in a row.
        const V::CraftType& got = V::CraftTypes[row.code];
        EXPECT_EQ(got.name, row.craft.name) << row.code;
        EXPECT_EQ(got.dialogName, row.craft.dialogName) << row.code;
        EXPECT_EQ(got.mapLabel, row.craft.mapLabel) << row.code;
        EXPECT_EQ(got.lengthFront, row.craft.lengthFront) << row.code;
        EXPECT_EQ(got.lengthBack, row.craft.lengthBack) << row.code;
        EXPECT_EQ(got.width, row.craft.width) << row.code;
        EXPECT_EQ(got.height, row.craft.height) << row.code;
    }
}

TEST(MissionVocabulary, OrdersKeepDoubleSpacesAndRepeats)
{
    // Texts are compared character by character, so the numerals that tell the "Awaiting Boarding"
    // orders apart count too.
    expectEntries("OrderNames", V::OrderNames,
                  {{0, "Hold Station"}, {5, "Awaiting Boarding (Disabled) I"},
                   {12, "Board and Give Cargo"}, {39, "Awaiting Boarding (Disabled) III"}});
    expectEntries("OrderParam1Labels", V::OrderParam1Labels,
                  {{4, "Number of dockings to wait for"}, {12, "Docking Time - (x5 seconds)"},
                   {19, "Time to Wait - (x5 seconds)"}, {39, "Meaningless"}});
    expectEntries("OrderParam2Labels", V::OrderParam2Labels,
                  {{17, "Number of docking ops to do"}, {18, "# of Flight Group to Drop Off"}});
    // The two blanks after a full stop are part of the text. Codes 36 and 37 share one
    // description, so a description cannot be used to find its order code.
    expectEntries("OrderDescriptions", V::OrderDescriptions,
                  {{12, "The flight group boards its targets and gives its cargo.  Targets must "
                        "be stationary."},
                   {18, "The flight group drops off the indicated flight group.  See help file "
                        "for more info."},
                   {22, "The starship waits for all flight groups with it specified as "
                        "mothership to reboard itself."},
                   {36, "The starship circles waypoint one."},
                   {37, "The starship circles waypoint one."}});
}

TEST(MissionVocabulary, StatusTablesAndTheirChoiceByCraftType)
{
    EXPECT_EQ(V::ShipStatuses[8], "Shields Added");
    EXPECT_EQ(V::ShipStatuses[7], "Shields Off, Recharging");
    EXPECT_EQ(V::PlanetTypes[0], "Gray Planet");
    // The first and last entries carry the same text, here and in the asteroid sizes. A lookup
    // from text to code would be ambiguous; the code has to be kept.
    EXPECT_EQ(V::PlanetTypes[8], "Gray Planet");
    EXPECT_EQ(V::PlanetTypes[5], "Green & White Planet");
    EXPECT_EQ(V::AsteroidSizes[0], "XXX-Large");
    EXPECT_EQ(V::AsteroidSizes[8], "XXX-Large");
    EXPECT_EQ(V::AsteroidSizes[7], "Teeny");

    // Addresses are compared, not contents: statusNames must hand out the table itself, without a
    // copy.
    EXPECT_EQ(&V::statusNames(87), &V::PlanetTypes);
    EXPECT_EQ(&V::statusNames(86), &V::AsteroidSizes);
    // 85 and 88 lie on either side of the two special codes and catch a range that is one too
    // wide; 0 and 90 are the ends of the craft table.
    for (int other : {0, 5, 53, 85, 88, 90})
        EXPECT_EQ(&V::statusNames(other), &V::ShipStatuses) << other;
}

TEST(MissionVocabulary, FlightGroupAttributeLists)
{
    // Most of these checks include the last index, where an entry dropped or added in the middle
    // of a table would show.
    expectEntries("Warheads", V::Warheads, {{5, "Adv. Concussion Missile"}, {7, "Mag Pulse Torp"}});
    expectEntries("Beams", V::Beams, {{3, "Decoy Beam"}});
    expectEntries("PilotSkills", V::PilotSkills, {{5, "Top Ace (Invincible)"}});
    expectEntries("MarkingColors", V::MarkingColors, {{0, "Red"}, {3, "Black"}});
    expectEntries("Formations", V::Formations, {{1, "Finger Four"}, {12, "Reverse High Vic"}});
    expectEntries("ArrivalDifficulties", V::ArrivalDifficulties, {{5, "Less Than Hard"}});
    expectEntries("StopConditions", V::StopConditions,
                  {{0, "none"}, {2, "unknown"}, {4, "it's hull is at 50% strength"}});
}

TEST(MissionVocabulary, ConditionPhrasings)
{
    // Code 10 reads "none" and code 11 "---": the two are different entries and must not be
    // merged.
    expectEntries("TriggerConditions", V::TriggerConditions,
                  {{0, "always"}, {1, "be created"}, {10, "none"}, {11, "---"},
                   {13, "have completed its primary mission"},
                   {22, "be blasted to 50% hull strength"}});
    // The goal phrasing differs from the trigger phrasing even for the same code, such as "arrive"
    // against "be created" at 1, and in capitals. One table cannot stand in for the other.
    expectEntries("GoalConditions", V::GoalConditions,
                  {{0, "Always"}, {1, "arrive"}, {13, "have completed its Primary Mission"},
                   {22, "be blasted to 50% hull"}});
    expectEntries("SummaryConditions", V::SummaryConditions,
                  {{12, "have completed mission"}, {21, "is begun to be captured"}});
    // Both ends are included, six codes in all. The trigger table does have a text at 13, so a gap
    // in the summary does not mean that the code is unused elsewhere.
    for (std::size_t code = 13; code <= 18; ++code)
        EXPECT_EQ(V::SummaryConditions[code], "---") << code;
    // The trigger and summary phrasings agree from 2 to 11 and at 19, 20, 23.
    for (std::size_t code : {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 19, 20, 23})
        EXPECT_EQ(V::TriggerConditions[code], V::SummaryConditions[code]) << code;
}

TEST(MissionVocabulary, AmountLists)
{
    for (std::size_t code = 0; code < 10; ++code) {
        // The two amount lists differ at these codes alone: the global list has texts of its own
        // there, and the plain list has "---". The other eight codes must agree.
        if (code == 7 || code == 8) {
            EXPECT_EQ(V::TriggerAmounts[code], "---");
        } else {
            EXPECT_EQ(V::TriggerAmounts[code], V::GlobalTriggerAmounts[code]) << code;
        }
    }
    EXPECT_EQ(V::GlobalTriggerAmounts[7], "All non-special craft in");
    EXPECT_EQ(V::GlobalTriggerAmounts[8], "All non-player craft in");
    // Together with the loop above, this fixes the text at code 9 for the global list as well.
    EXPECT_EQ(V::TriggerAmounts[9], "The player's craft in");

    expectEntries("GoalAmounts", V::GoalAmounts,
                  {{0, "100 percent"}, {1, "50 percent"}, {4, "The special craft in"}});
    // The summary words the shared amounts in its own way, "100% of all" where the goal list says
    // "100 percent". Both read the same at code 4.
    expectEntries("SummaryGoalAmounts", V::SummaryGoalAmounts,
                  {{0, "100% of all"}, {1, "50% of all"}, {3, "All but one of all"},
                   {4, "The special craft in"}, {5, "---"}, {9, "---"}});
}

TEST(MissionVocabulary, VariableLists)
{
    // The backslashes keep the question marks from forming trigraphs: a compiler that honours them
    // would read two question marks and a hyphen as a tilde.
    expectEntries("TriggerVariableTypes", V::TriggerVariableTypes,
                  {{0, "None"}, {2, "Ship Type"}, {8, "?\?-8-?\?"}, {9, "Miscellaneous"}});
    // The same text spelled with character codes, 3F being the question mark. It shows that the
    // table holds seven plain characters, whatever the compiler does with trigraphs.
    EXPECT_EQ(V::TriggerVariableTypes[8], std::string_view("\x3F\x3F-8-\x3F\x3F"));
    expectEntries("ShipCategories", V::ShipCategories, {{0, "Starfighters"}, {6, "Mines"}});
    expectEntries("ObjectCategories", V::ObjectCategories, {{2, "Satellites"}});
    // Codes 13 and 18 share a text, so the group's name does not tell which order it stands for.
    expectEntries("OrderGroups", V::OrderGroups,
                  {{13, "Craft Seizing Cargo"}, {18, "Craft Seizing Cargo"},
                   {25, "Starships Waiting for Boarding Craft to Appear"},
                   {26, "Craft on Free Patrol"}, {28, "Craft Attempting to Disable"},
                   {29, "Starships Returning to Base"}});
    // "Unknown" and "Player's Craft" each stand at two codes, so these texts cannot be turned back
    // into a code either.
    expectEntries("GlobalGroups", V::GlobalGroups,
                  {{0, "Unknown"}, {1, "Player's Craft"}, {6, "Unknown"},
                   {7, "All special craft"}, {9, "Player's Craft"}, {10, "All non-player craft"}});
    // The comma at code 44 is part of the expected text, unlike the plain dashes at 43 and 45. For
    // the repeated part, the order group at index 13 is the miscellaneous entry at 19.
    expectEntries("MiscGroups", V::MiscGroups,
                  {{0, "Rookie Flown Craft"}, {5, "Top Ace Flown Craft"}, {37, "Imperial Craft"},
                   {38, "---"}, {43, "---"}, {44, ",---"}, {45, "---"}, {48, "Utility Craft"},
                   {49, "Freighter Craft"}, {53, "---"}, {54, "Mines"}});
    // From code 6 to 35 the miscellaneous list repeats the order groups.
    for (std::size_t i = 0; i < V::OrderGroups.size(); ++i)
        EXPECT_EQ(V::MiscGroups[i + 6], V::OrderGroups[i]) << i;
}

TEST(MissionVocabulary, PointsAndPickerCategories)
{
    // The waypoints run from code 4 to code 11, so waypoint n has code n + 3. The rendezvous,
    // hyperspace and briefing points follow them.
    expectEntries("PointAbbrevs", V::PointAbbrevs,
                  {{0, "SP1"}, {4, "WP1"}, {11, "WP8"}, {12, "RNDV"}, {13, "HYP"}, {14, "BRF"}});
    expectEntries("PickerCategories", V::PickerCategories,
                  {{6, "Shuttles & Transports"}, {10, "Mines, Satellites, Probes, Buoys"},
                   {12, "All Craft"}});
}

TEST(MissionVocabulary, ShipTypeVariableNamesArePlural)
{
    // The plural is the game's name with an "s" added, without exceptions, hence "Nones". Codes 10
    // and 90 show that the name column is used: the dialog's texts would give "Nones" and "Unk
    // 90s".
    EXPECT_EQ(V::shipTypeVariableName(5), "TIE Fighters");
    EXPECT_EQ(V::shipTypeVariableName(0), "Nones");
    EXPECT_EQ(V::shipTypeVariableName(10), "Unks");
    EXPECT_EQ(V::shipTypeVariableName(90), "Unk90s");
}

TEST(MissionVocabulary, NoTextHasStrayBlanks)
{
    // A generic lambda, because the tables have different sizes and so different types.
    auto check = [](const char* table, const auto& values) {
        for (std::size_t i = 0; i < values.size(); ++i) {
            std::string_view t = values[i];
            EXPECT_FALSE(t.empty()) << table << "[" << i << "]";
            // EXPECT lets the test go on after a failure, and reading the front or back of an
            // empty view is undefined, so the empty case is kept out here.
            if (!t.empty()) {
                // Just the two ends are tested; double blanks inside a text, as in the order
                // descriptions, are allowed.
                EXPECT_NE(t.front(), ' ') << table << "[" << i << "]";
                EXPECT_NE(t.back(), ' ') << table << "[" << i << "]";
            }
        }
    };
    // The tables are listed by hand, so a new text table is covered only once a line is added
    // here.
    check("CraftNames", CraftNames);
    check("FlightGroupCraftList", FlightGroupCraftList);
    check("CraftAbbrevs", CraftAbbrevs);
    check("OrderNames", V::OrderNames);
    check("OrderDescriptions", V::OrderDescriptions);
    check("TriggerConditions", V::TriggerConditions);
    check("MiscGroups", V::MiscGroups);
    check("OrderGroups", V::OrderGroups);
}

} // namespace
} // namespace vornak
