// SPDX-License-Identifier: MIT
#pragma once
// Small missions for tests: flight groups named and counted, and a new mission holding them.
#include "mission/mission.h"

#include <cstdint>
#include <vector>

namespace testutil {

// A flight group `name` of `ships` craft of `type`, on side `iff`, at player position `player`.
inline vornak::FlightGroupRecord flightGroup(const char* name, int ships, int player = 0, int type = 5, int iff = 1)
{
    vornak::FlightGroupRecord fg = vornak::newFlightGroup();
    fg.setName(name);
    fg.setNumShips(std::uint8_t(ships));
    fg.setPlayerPosition(std::uint8_t(player));
    fg.setShipType(std::uint8_t(type));
    fg.setIFF(std::uint8_t(iff));
    return fg;
}

// A new mission holding `groups`, in order.
inline vornak::MissionFile missionWith(const std::vector<vornak::FlightGroupRecord>& groups)
{
    vornak::MissionFile m;
    vornak::makeNewMission(m);
    for (const auto& fg : groups)
        vornak::appendFlightGroup(m, fg);
    return m;
}

} // namespace testutil
