// SPDX-License-Identifier: MIT
// The check run after saving: craft at the start, craft per group, the player's group.
#include "mission/mission_check.h"

#include "mission/mission.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

FlightGroupRecord group(const char* name, int ships, int type = 1, int player = 0)
{
    FlightGroupRecord fg = newFlightGroup();   // arrives at once: delay 0:00, "always" with no variable
    fg.setName(name);
    fg.setNumShips(std::uint8_t(ships));
    fg.setShipType(std::uint8_t(type));
    fg.setPlayerPosition(std::uint8_t(player));
    return fg;
}

const std::vector<std::string> kArenaWarning = {
    "WARNING:  Number of ships created at start exceeds maximum (28).  Only 28 ships can be in the",
    "          mission arena concurrently.  More can be created and used, so long as they do not",
    "          cause the number of ships in the arena to go over 28.  Attempting to have more ships",
    "          in the arena will cause the last ships to be created to be absent."};

} // namespace

TEST(MissionCheck, NewMissionHasNoPlayer)
{
    MissionFile m;
    makeNewMission(m);
    EXPECT_EQ(runMissionCheck(m), std::vector<std::string>{"ERROR:  No flight group/position is specified for the player."});
}

TEST(MissionCheck, CraftAtTheStart)
{
    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, group("P", 1, 5, 1));
    appendFlightGroup(m, group("A", 9));
    appendFlightGroup(m, group("B", 9));
    appendFlightGroup(m, group("C", 9));   // 28 at the start
    EXPECT_TRUE(runMissionCheck(m).empty());

    // A group joined by AND to a second trigger that is not "always" does not arrive at once,
    // nor does one with a delay; OR makes the second trigger irrelevant.
    auto late = group("L", 5);
    auto t = late.Arrival2();
    t.setCondition(2);
    late.setArrival2(t);
    appendFlightGroup(m, late);
    auto delayed = group("D", 5);
    delayed.setArrivalSeconds(1);
    appendFlightGroup(m, delayed);
    EXPECT_TRUE(runMissionCheck(m).empty());

    m.FlightGroups[4].setArrivalOr(1);   // now 33 at the start
    EXPECT_EQ(runMissionCheck(m), kArenaWarning);
}

TEST(MissionCheck, LargeGroupsAndPlayers)
{
    MissionFile m;
    makeNewMission(m);
    auto alpha = group("Alpha", 10, 1, 1);
    alpha.setArrivalMinutes(1);
    appendFlightGroup(m, alpha);
    auto beta = group("TwelveChars!", 12, 5, 2);
    beta.setArrivalMinutes(1);
    appendFlightGroup(m, beta);
    const std::vector<std::string> expected = {
        "WARNING:  The flight group X-Wing \"Alpha\" has more than 9 ships.  The additional ships",
        "          will not be numbered properly in the CMD.",
        "WARNING:  The flight group TIE Fighter \"TwelveChars!\" has more than 9 ships.  The additional ships",
        "          will not be numbered properly in the CMD.",
        "ERROR:  More than one flight group/position specified for the player."};
    EXPECT_EQ(runMissionCheck(m), expected);
}
