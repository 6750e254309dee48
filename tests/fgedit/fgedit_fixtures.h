// SPDX-License-Identifier: MIT
#pragma once
// Records for the editor tests: random bytes everywhere, with the few on/off bytes that the
// editors write only as 0 or 1 (AND/OR, by-mothership, point flags, radio, random special ship)
// held at 0 or 1, so that a record opened and accepted unchanged must come back byte for byte.
#include "mission/flight_group.h"
#include "mission/message.h"
#include "mission/mission.h"

#include <random>

namespace fgtest {

inline vornak::FlightGroupRecord randomFlightGroup(unsigned seed)
{
    std::mt19937 rng(seed);
    vornak::FlightGroupRecord fg;
    for (auto& b : fg.bytes)
        b = std::uint8_t(rng());
    // Texts with something after their terminator.
    fg.bytes[5] = 0;
    fg.bytes[12 + 3] = 0;
    fg.setArrivalOr(rng() & 1);
    fg.setArrivalByMothership(rng() & 1);
    fg.setAltArrivalByMothership(rng() & 1);
    fg.setDepartureByMothership(rng() & 1);
    fg.setAltDepartureByMothership(rng() & 1);
    fg.setObeysRadio(rng() & 1);
    for (int p = 0; p < vornak::FlightGroupRecord::kNumPoints; ++p)
        fg.setPointEnabled(p, rng() & 1);
    fg.setRandomSpecial(0);
    return fg;
}

// The record as an accepted dialog writes it back: both flag words of every order are 1.
inline vornak::FlightGroupRecord withOrderFlags(vornak::FlightGroupRecord fg)
{
    for (int i = 0; i < vornak::FlightGroupRecord::kNumOrders; ++i) {
        auto o = fg.Orders(i);
        o.setTargets12Flag(1);
        o.setTargets34Flag(1);
        fg.setOrders(i, o);
    }
    return fg;
}

// A mission of `n` flight groups named FG0, FG1, ...
inline vornak::MissionFile missionWith(int n)
{
    vornak::MissionFile m;
    vornak::makeNewMission(m);
    for (int i = 0; i < n; ++i) {
        auto fg = vornak::newFlightGroup();
        fg.setName("FG" + std::to_string(i));
        vornak::appendFlightGroup(m, fg);
    }
    return m;
}

} // namespace fgtest
