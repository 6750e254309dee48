// SPDX-License-Identifier: MIT
#include "pilot/pilot_rules.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

// The percentage is worked out in float, and a half goes to the even neighbour: 1 of 8 is 12.5 and
// shows 12, 3 of 8 is 37.5 and shows 38. Zero shots divide as one, so 5 for 0 gives 500%. The row
// with the largest int shows the float at work: 2147483647 becomes 2147483648 before it is
// multiplied by 100.
TEST(PilotAccuracy, RoundsInSinglePrecisionWithHalvesToEven)
{
    struct Case { long long hits, shots; const char* text; };
    const Case cases[] = {
        {1, 3, "= 33%"},   {2, 3, "= 67%"},   {0, 0, "= 0%"},     {5, 0, "= 500%"},   {-1, 3, "= -33%"},
        {1, 200, "= 0%"},  {3, 200, "= 2%"},  {5, 200, "= 2%"},   {7, 200, "= 4%"},   {1, 8, "= 12%"},
        {3, 8, "= 38%"},   {351, 629, "= 56%"}, {2147483647, 1, "= 214748364800%"},
        // Where single and double precision part: 57.5 (double 57.4999..), 117.49999 (double 117.5).
        {23, 40, "= 58%"}, {47, 40, "= 117%"}, {93, 40, "= 232%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(accuracyText(c.hits, c.shots), c.text) << c.hits << " for " << c.shots;
}

TEST(PilotAccuracy, ReadsTheFieldTexts)
{
    EXPECT_EQ(laserAccuracyText("1", "3"), "= 33%");
    EXPECT_EQ(laserAccuracyText("7", ""), "= 700%");       // shots that are not a number count as 1
    EXPECT_EQ(laserAccuracyText("7", "many"), "= 700%");
    EXPECT_EQ(laserAccuracyText("7", "0"), "= 700%");
    EXPECT_EQ(laserAccuracyText("lots", "4"), "= 0%");     // hits that are not a number count as 0
    EXPECT_EQ(laserAccuracyText("1", "4294967300"), "= 25%");   // the field keeps the low 32 bits: 4
    EXPECT_EQ(missileAccuracyText("20", "22"), "= 91%");
    EXPECT_EQ(missileAccuracyText("3", "65536"), "= 300%");  // 16 bits of 65536 are 0, counted as 1
    // The hits keep their low 16 bits, 65537 - 65536 = 1, so this is 1 of 2.
    EXPECT_EQ(missileAccuracyText("65537", "2"), "= 50%");
}

TEST(PilotNumbers, ParsesDecimalIntegersOnly)
{
    // An empty optional means the text is no number, which keeps it apart from a real 0.
    struct Case { const char* text; std::optional<std::uint64_t> value; };
    const Case cases[] = {
        {"12", 12},     {" 7 ", 7},       {"+5", 5},          {"-1", ~std::uint64_t(0)}, {"007", 7},
        {"", {}},       {"  ", {}},       {"-", {}},          {"1.5", {}},              {"12a", {}},
        {"0x10", {}},   {"$10", {}},      {"1 2", {}},        {"--1", {}},
        // Longer than 64 bits: the low-order 64 bits of the number, 10^20 mod 2^64.
        {"100000000000000000000", 7766279631452241920ull},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parsePilotInteger(c.text), c.value) << '"' << c.text << '"';
}

// Nothing is clamped or refused: a number too large for its field wraps, so 70000 becomes 70000 -
// 65536 = 4464 and 2147483648 turns into the lowest 32-bit value. Text that is no number stores 0.
TEST(PilotNumbers, StoringKeepsTheLowOrderBytes)
{
    EXPECT_EQ(pilotTextToU16("65535"), 65535);
    EXPECT_EQ(pilotTextToU16("65536"), 0);
    EXPECT_EQ(pilotTextToU16("65537"), 1);
    EXPECT_EQ(pilotTextToU16("70000"), 4464);
    EXPECT_EQ(pilotTextToU16("-1"), 65535);
    EXPECT_EQ(pilotTextToU16("abc"), 0);
    EXPECT_EQ(pilotTextToI32("2147483647"), 2147483647);
    EXPECT_EQ(pilotTextToI32("2147483648"), INT32_MIN);
    EXPECT_EQ(pilotTextToI32("4294967296"), 0);
    EXPECT_EQ(pilotTextToI32("-2147483649"), INT32_MAX);
    EXPECT_EQ(pilotTextToI32("-78781"), -78781);
    EXPECT_EQ(pilotTextToI32(""), 0);
    // 16-bit fields show unsigned, 32-bit fields signed.
    EXPECT_EQ(pilotNumberText(std::uint16_t(40000)), "40000");
    EXPECT_EQ(pilotNumberText(std::int32_t(-5)), "-5");
}

TEST(PilotLists, UnlistedValueGetsAnExtraEntryAndIsKept)
{
    const PilotListChoice listed = pilotListChoice(kStatusNames, 1);
    EXPECT_EQ(listed.items, (std::vector<std::string>{"Alive", "Captured", "Killed"}));
    EXPECT_EQ(listed.index, 1);

    // 7 has no name among the three, so one entry is added at index 3 and selected; without it the
    // list could not show the stored value.
    const PilotListChoice unknown = pilotListChoice(kStatusNames, 7);
    EXPECT_EQ(unknown.items, (std::vector<std::string>{"Alive", "Captured", "Killed", "Unknown (7)"}));
    EXPECT_EQ(unknown.index, 3);

    // The index of the extra entry, or -1, hands back the stored value instead of the index, which
    // is how an unnamed 7 survives being shown and stored.
    EXPECT_EQ(pilotListValue(kStatusNames, 7, unknown.index), 7u);   // left as shown
    EXPECT_EQ(pilotListValue(kStatusNames, 7, -1), 7u);              // nothing chosen
    EXPECT_EQ(pilotListValue(kStatusNames, 7, 2), 2u);               // the user chose "Killed"
    EXPECT_EQ(pilotListValue(kStatusNames, 1, 0), 0u);

    EXPECT_EQ(pilotValueName(kRankNames, 5), "General");
    EXPECT_EQ(pilotValueName(kRankNames, 6), "Unknown (6)");
    EXPECT_EQ(pilotValueName(kSecretOrderNames, 9), "The Emperor's Reach");
    EXPECT_EQ(pilotValueName(kLastMsnCompleteNames, 8), "Mission 8");
}

TEST(PilotDerived, TrainingPatchFromLevelSix)
{
    // EXPECT_STREQ compares characters; EXPECT_EQ on two char pointers would compare addresses.
    EXPECT_STREQ(trainingPatchText(0), "No");
    EXPECT_STREQ(trainingPatchText(5), "No");
    EXPECT_STREQ(trainingPatchText(6), "Yes");
    EXPECT_STREQ(trainingPatchText(12), "Yes");
}

TEST(PilotDerived, ChamberMedalByMissionsCompleted)
{
    // Indexed by the number of missions completed: one gives Bronze, two or three Silver, four and
    // up Gold.
    const char* expected[] = {"None", "Bronze", "Silver", "Silver", "Gold", "Gold", "Gold", "Gold", "Gold"};
    for (int n = 0; n <= 8; ++n)
        EXPECT_STREQ(chamberMedalText(n), expected[n]) << n;
}

TEST(PilotDerived, TotalShipsDestroyedCountsAllSeventyIn16Bits)
{
    PilotRecord p;
    p.setShipKills(0, 3);
    p.setShipKills(69, 4);   // the counter that the list does not name still counts
    EXPECT_EQ(totalShipsDestroyed(p), 7);
    p.setShipKills(10, 40000);
    // 3 + 4 + 40000 = 40007 is above 32767, so it reads as -25529; the second 40000 makes 80007,
    // which wraps to 14471 and reads positive again.
    EXPECT_EQ(totalShipsDestroyed(p), std::int16_t(40007 - 65536));   // shown as a signed number
    p.setShipKills(11, 40000);
    EXPECT_EQ(totalShipsDestroyed(p), 80007 - 65536);
}

TEST(PilotDerived, TotalScoreAddsTrainingChamberAndBattleScoresIn32Bits)
{
    PilotRecord p;
    // The last craft, mission and battle are set, so a loop that stops one short of an end loses a
    // term.
    p.setTrainingScores(11, 1);
    p.setChamberScores(11, 7, 20);
    p.setBattleScores(19, 7, 300);
    p.setBattleScores(0, 0, -4000);
    p.setScore(999999);   // the stored total itself is not part of the sum
    EXPECT_EQ(totalScore(p), 1 + 20 + 300 - 4000);
    p.setChamberScores(0, 0, INT32_MAX);
    p.setChamberScores(0, 1, INT32_MAX);
    // The expected value is built in unsigned arithmetic because signed overflow is undefined in
    // C++: twice INT32_MAX wraps to -2, and -2 - 3679 = -3681.
    EXPECT_EQ(totalScore(p), std::int32_t(std::uint32_t(INT32_MAX) * 2u + std::uint32_t(1 + 20 + 300 - 4000)));
}

} // namespace
} // namespace vornak
