// SPDX-License-Identifier: MIT
#pragma once
// What a dialog of a mission hands back, and where in the mission it goes. A dialog runs on a
// const mission and returns the part of it that it made (one flight group, one message, the
// goals, the header, ...), or nothing on Cancel or when no byte changed; its window stores the
// part as one change through the part's place.
#include "mission/mission.h"

#include <functional>
#include <optional>
#include <vector>

namespace vornak {

template <class Part> struct MissionPlace {
    // The part as `mission` holds it; nothing when the mission has no such place (a flight group
    // index past the end of its list).
    std::function<std::optional<Part>(const MissionFile&)> read;
    // Puts `part` in its place of `mission`, which has that place.
    std::function<void(MissionFile&, const Part&)> store;
};

// The header and the flight groups together: the player's flight group dialog moves the player
// from one group to another and sets the header's word for what follows an ejection.
struct HeaderAndFlightGroups {
    MissionHeader Header;
    std::vector<FlightGroupRecord> FlightGroups;
    bool operator==(const HeaderAndFlightGroups&) const = default;
};

// The header and the briefing's event table together: the briefing options set the header's
// officers and the table's reset time and three words.
struct HeaderAndEventTable {
    MissionHeader Header;
    BriefingEvents Events;
    bool operator==(const HeaderAndEventTable&) const = default;
};

MissionPlace<FlightGroupRecord> flightGroupPlace(int index);
MissionPlace<MissionMessage> messagePlace(int index);
MissionPlace<GlobalGoalsRecord> globalGoalsPlace();
MissionPlace<MissionHeader> headerPlace();
MissionPlace<std::vector<FlightGroupRecord>> flightGroupsPlace();
MissionPlace<BriefingEvents> eventTablePlace();
MissionPlace<HeaderAndFlightGroups> headerAndFlightGroupsPlace();
MissionPlace<HeaderAndEventTable> headerAndEventTablePlace();

// Stores `result` in its place of `mission`, when there is a result and the mission has the
// place. Returns whether it stored it.
template <class Part>
bool storeResult(MissionFile& mission, const MissionPlace<Part>& place, const std::optional<Part>& result)
{
    if (!result || !place.read(mission))
        return false;
    place.store(mission, *result);
    return true;
}

} // namespace vornak
