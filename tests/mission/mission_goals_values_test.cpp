// SPDX-License-Identifier: MIT
// The lines of the Mission Goals view: which goals each view lists, the OR/AND line, the amount
// phrases of global and flight group goals, and the target of every variable type.
#include "mission/mission_goals_values.h"

#include "mission/mission.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// The int arguments are cut to one byte each, so values must stay within 0 to 255. In order,
// trigger(2, 1, 0, 0) means condition 2 on variable type 1, variable 0, amount 0, which reads
// "100% of all ships in" flight group 0 "must be destroyed".
TriggerRecord trigger(int condition, int type, int variable, int amount)
{
    TriggerRecord t;
    t.setCondition(std::uint8_t(condition));
    t.setVariableType(std::uint8_t(type));
    t.setVariable(std::uint8_t(variable));
    t.setAmount(std::uint8_t(amount));
    return t;
}

// The set is edited in a local and stored back whole, so fields not named here keep their values.
// The join flag can only become 1 or 0 this way; another value has to be written into the raw
// byte.
void setGlobal(MissionFile& m, int set, const TriggerRecord& first, const TriggerRecord& second, bool triggersOr)
{
    GlobalGoalSet s = m.GlobalGoals.Set(set);
    s.setTrigger1(first);
    s.setTrigger2(second);
    s.setTriggersOr(triggersOr ? 1 : 0);
    m.GlobalGoals.setSet(set, s);
}

// Starts from a fresh goal, so whatever the slot held before is replaced, not merged.
void setGoal(FlightGroupRecord& fg, int index, int condition, int amount)
{
    FlightGroupGoal g;
    g.setCondition(std::uint8_t(condition));
    g.setAmount(std::uint8_t(amount));
    fg.setGoals(index, g);
}

// With no goal set, such a group adds no line to a view; a test calls setGoal for each line it
// expects.
FlightGroupRecord group(const char* name, int type)
{
    FlightGroupRecord fg = newFlightGroup();   // every goal "none"
    fg.setName(name);
    fg.setShipType(std::uint8_t(type));
    return fg;
}

const std::string kSpaces62(62, ' ');

} // namespace

TEST(MissionGoalsText, ExampleSentence)
{
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord alpha = group("Alpha", 5);
    setGoal(alpha, 0, 2, 0);
    appendFlightGroup(m, alpha);
    // A new mission's global goals have condition 10, "none", so the flight group's goal gives the
    // only line.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Primary),
              std::vector<std::string>{"100% of all ships in TIE Fighter group Alpha must be destroyed"});
}

TEST(MissionGoalsText, NewMissionShowsNothing)
{
    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, newFlightGroup());
    for (int v = 0; v < 4; ++v)
        EXPECT_TRUE(missionGoalLines(m, GoalsView(v)).empty()) << v;
}

TEST(MissionGoalsText, JoinLineBetweenTheGlobalGoals)
{
    EXPECT_EQ(goalJoinLine(true), kSpaces62 + "OR");
    EXPECT_EQ(goalJoinLine(false), kSpaces62 + "AND");

    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, group("Alpha", 5));
    // The second trigger reads condition 9 "have survived", type 5 with variable 0 "Rebel craft",
    // and amount 7 "All non-special craft in".
    setGlobal(m, 0, trigger(2, 1, 0, 0), trigger(9, 5, 0, 7), true);
    EXPECT_EQ(missionGoalLines(m, GoalsView::Primary), (std::vector<std::string>{
        "100% of all ships in TIE Fighter group Alpha must be destroyed",
        kSpaces62 + "OR",
        "All non-special craft in Rebel craft must have survived"}));

    // Any value other than 1 joins by AND.
    setGlobal(m, 1, trigger(2, 1, 0, 0), trigger(1, 0, 0, 8), false);
    // setGlobal stores only 0 or 1, so the join value 2 is put straight into byte 25 of the set.
    GlobalGoalSet s = m.GlobalGoals.Set(1);
    s.bytes[25] = 2;
    m.GlobalGoals.setSet(1, s);
    EXPECT_EQ(missionGoalLines(m, GoalsView::Secondary)[1], kSpaces62 + "AND");
    // Variable type 0 has an empty target, so the spaces on both sides of it meet and the line
    // holds two in a row.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Secondary)[2], "All non-player craft in  must arrive");

    // A second goal of "none" or "always" gives no join line, whatever the first.
    setGlobal(m, 2, trigger(2, 1, 0, 0), trigger(10, 1, 0, 0), true);
    // Condition 10 is "none" and condition 0 below is "always"; as second goal, each drops its own
    // line and the join line with it.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Bonus).size(), 1u);
    setGlobal(m, 2, trigger(2, 1, 0, 0), trigger(0, 1, 0, 0), true);
    EXPECT_EQ(missionGoalLines(m, GoalsView::Bonus).size(), 1u);
    // A second goal alone still comes after its join line.
    setGlobal(m, 2, trigger(10, 1, 0, 0), trigger(3, 1, 0, 4), false);
    // Only the second goal decides about the join line, so here it comes first with nothing above
    // it.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Bonus), (std::vector<std::string>{
        kSpaces62 + "AND", "At least one of all ships in TIE Fighter group Alpha must be attacked"}));
}

TEST(MissionGoalsText, EachViewTakesItsOwnGoals)
{
    MissionFile m;
    makeNewMission(m);
    // Sets 0, 1 and 2 get conditions 2, 3 and 4 with amounts 0, 1 and 2, so each view's global
    // line differs: destroyed at 100%, attacked at 75%, captured at 50%. Condition 10 silences the
    // second trigger.
    for (int set = 0; set < 3; ++set)
        setGlobal(m, set, trigger(2 + set, 0, 0, set), trigger(10, 0, 0, 0), false);
    FlightGroupRecord a = group("Alpha", 5);
    FlightGroupRecord b = group("Beta", 1);
    // Goals by index: [0] primary, [1] secondary, [2] secret, [3] bonus.
    setGoal(a, 0, 2, 0);
    setGoal(a, 1, 4, 0);
    setGoal(a, 2, 5, 1);
    setGoal(a, 3, 6, 0);
    setGoal(b, 0, 9, 3);
    setGoal(b, 2, 8, 1);
    appendFlightGroup(m, a);
    // Placed between the two others to show that a group without goals does not end the listing.
    appendFlightGroup(m, newFlightGroup());   // no goals: no lines
    appendFlightGroup(m, b);

    // Global lines come first, then the flight groups in mission order.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Primary), (std::vector<std::string>{
        "100% of all  must be destroyed",
        "100% of all ships in TIE Fighter group Alpha must be destroyed",
        "All but one of all ships in X-Wing group Beta must have survived"}));
    EXPECT_EQ(missionGoalLines(m, GoalsView::Secondary), (std::vector<std::string>{
        "75% of all  must be attacked",
        "100% of all ships in TIE Fighter group Alpha must be captured"}));
    // Bonus pairs global set 2 with flight group goal 3, since goal 2 belongs to the secret view.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Bonus), (std::vector<std::string>{
        "50% of all  must be captured",
        "100% of all ships in TIE Fighter group Alpha must be boarded"}));
    // No global goals here; the flight group goals use the goal amounts like every other view.
    EXPECT_EQ(missionGoalLines(m, GoalsView::Secret), (std::vector<std::string>{
        "50% of all ships in TIE Fighter group Alpha must be identified",
        "50% of all ships in X-Wing group Beta must be disabled"}));
}

TEST(MissionGoalsText, AmountPhrases)
{
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord a = group("Alpha", 5);
    appendFlightGroup(m, a);
    // Amount 10 is the first past the named phrases and shows its number.
    const std::pair<int, const char*> global[] = {
        {0, "100% of all"}, {3, "25% of all"}, {6, "The special craft in"}, {7, "All non-special craft in"},
        {8, "All non-player craft in"}, {9, "The player's craft in"}, {10, "Unknown (10)"}};
    for (const auto& [amount, phrase] : global)
        EXPECT_EQ(globalGoalLine(m, trigger(2, 0, 0, amount)), std::string(phrase) + "  must be destroyed");

    // Flight group goals have their own amount scale: 3 is "All but one of all" here but "25% of
    // all" for a global goal. Amounts 5 and 9 show dashes, and 10 is again the first unknown.
    const std::pair<int, const char*> goal[] = {
        {0, "100% of all"}, {1, "50% of all"}, {2, "At least one of all"}, {3, "All but one of all"},
        {4, "The special craft in"}, {5, "---"}, {9, "---"}, {10, "Unknown (10)"}};
    for (const auto& [amount, phrase] : goal) {
        // Each pass overwrites goal 0 of the group already in the mission, so only the amount
        // phrase changes between lines.
        setGoal(m.FlightGroups[0], 0, 2, amount);
        EXPECT_EQ(flightGroupGoalLine(m, 0, 0), std::string(phrase) + " ships in TIE Fighter group Alpha must be destroyed");
    }
}

TEST(MissionGoalsText, SummaryPhrasingOfConditions)
{
    MissionFile m;
    makeNewMission(m);
    // The word "must" comes before every phrase, even where the grammar suffers. Condition 13
    // shows dashes, and 24 is the first without a phrase.
    const std::pair<int, const char*> cases[] = {
        {1, "arrive"}, {9, "have survived"}, {12, "have completed mission"}, {13, "---"},
        {21, "is begun to be captured"}, {22, "be blasted to 50% hull"}, {23, "run out of missiles"},
        {24, "Unknown (24)"}};
    for (const auto& [condition, phrase] : cases)
        EXPECT_EQ(globalGoalLine(m, trigger(condition, 3, 0, 0)), std::string("100% of all Starfighters must ") + phrase);
}

TEST(MissionGoalsText, TargetsByVariableType)
{
    MissionFile m;
    makeNewMission(m);
    // The leading "1" is not displayed. A name of "1" alone falls back to the index plus one, so
    // IFF 3 shows as "IFF 4", just as the unnamed IFF 5 shows as "IFF 6".
    m.Header.setIffName(2, "1Pirates");
    m.Header.setIffName(3, "1");
    appendFlightGroup(m, group("Alpha", 5));
    appendFlightGroup(m, group("ABCDEFGHIJKL", 200));   // full name, type without a name
    struct Case {
        int type, variable;
        const char* target;
    };
    // Several rows sit on either side of a list's end: the mission has two groups, so group 2 is
    // unknown. Type 2 counts ships from zero while a group's ship type counts from one: variable 4
    // names ship type 5, "TIE Fighters", and variable 90 reports 91.
    const Case cases[] = {
        {0, 0, ""},
        {1, 0, "ships in TIE Fighter group Alpha"},
        {1, 1, "ships in Unknown (200) group ABCDEFGHIJKL"},
        {1, 2, "ships in Unknown (2)"},
        {2, 4, "TIE Fighters"},
        {2, 0, "X-Wings"},
        {2, 89, "Unk90s"},
        {2, 90, "Unknown (91)"},
        {3, 0, "Starfighters"},
        {3, 6, "Mines"},
        {3, 7, "Unknown (7)"},
        {4, 2, "Satellites"},
        {5, 0, "Rebel craft"},
        {5, 1, "Imperial craft"},
        {5, 2, "Pirates craft"},
        {5, 3, "IFF 4 craft"},
        {5, 5, "IFF 6 craft"},
        {6, 29, "Starships Returning to Base"},
        {7, 1, ""},
        {8, 77, ""},
        {9, 44, ",---"},
        {9, 54, "Mines"},
        {9, 55, "Unknown (55)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(goalTargetText(m, c.type, c.variable), c.target) << c.type << "/" << c.variable;
        // The same target must also appear unchanged inside a whole line; condition 2 and amount 0
        // keep the rest of the sentence fixed.
        const std::string line = globalGoalLine(m, trigger(2, c.type, c.variable, 0));
        EXPECT_EQ(line, "100% of all " + std::string(c.target) + " must be destroyed");
    }
}
