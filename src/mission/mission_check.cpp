// SPDX-License-Identifier: MIT
#include "mission/mission_check.h"

#include "mission/mission.h"

namespace vornak {

// Builds report lines from a mission it only reads. The report first adds up the craft of groups
// that pass the arrival test, then looks at each group's ship count, and last counts the groups
// with a non-zero player position. The helpers keep no state, so each can be called alone and in
// any order.
bool presentAtStart(const FlightGroupRecord& fg)
{
    const TriggerRecord a1 = fg.Arrival1();
    const TriggerRecord a2 = fg.Arrival2();
    // With ArrivalOr at 1 the first trigger alone decides; otherwise both must have condition 0
    // and variable type 0. A delay of even one second rules the group out.
    return fg.ArrivalMinutes() == 0 && fg.ArrivalSeconds() == 0 && a1.Condition() == 0 && a1.VariableType() == 0
        && (fg.ArrivalOr() == 1 || (a2.Condition() == 0 && a2.VariableType() == 0));
}

int craftPresentAtStart(const MissionFile& mission)
{
    int atStart = 0;
    for (const auto& fg : mission.FlightGroups)
        if (presentAtStart(fg))
            atStart += fg.NumShips();
    return atStart;
}

std::vector<int> playerFlightGroups(const MissionFile& mission)
{
    std::vector<int> players;
    for (int i = 0; i < mission.NumFGs(); ++i)
        if (mission.FlightGroups[std::size_t(i)].PlayerPosition() != 0)
            players.push_back(i);
    return players;
}

std::vector<std::string> runMissionCheck(const MissionFile& mission)
{
    std::vector<std::string> report;

    // Exactly 28 craft pass: groups of 12, 12 and 4 bring no warning, while 12, 12 and 5 make 29
    // and do.
    if (craftPresentAtStart(mission) > kMaxCraftAtStart) {
        report.push_back("WARNING:  Number of ships created at start exceeds maximum (28).  Only 28 ships can be in the");
        report.push_back("          mission arena concurrently.  More can be created and used, so long as they do not");
        report.push_back("          cause the number of ships in the arena to go over 28.  Attempting to have more ships");
        report.push_back("          in the arena will cause the last ships to be created to be absent.");
    }

    for (const auto& fg : mission.FlightGroups) {
        if (fg.NumShips() <= kMaxNumberedShips)
            continue;
        report.push_back("WARNING:  The flight group " + craftDisplayName(fg.ShipType()) + " \"" + fg.Name()
                         + "\" has more than 9 ships.  The additional ships");
        report.push_back("          will not be numbered properly in the CMD.");
    }

    const std::size_t players = playerFlightGroups(mission).size();
    if (players == 0)
        report.push_back("ERROR:  No flight group/position is specified for the player.");
    else if (players > 1)
        report.push_back("ERROR:  More than one flight group/position specified for the player.");
    return report;
}

} // namespace vornak
