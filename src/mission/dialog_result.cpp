// SPDX-License-Identifier: MIT
#include "mission/dialog_result.h"

namespace vornak {

namespace {

// The place of one record of a list, by its index.
template <class Record>
MissionPlace<Record> listPlace(std::vector<Record> TMission::*list, int index)
{
    return {[list, index](const TMission& m) -> std::optional<Record> {
                const auto& records = m.*list;
                if (index < 0 || std::size_t(index) >= records.size())
                    return std::nullopt;
                return records[std::size_t(index)];
            },
            [list, index](TMission& m, const Record& r) { (m.*list)[std::size_t(index)] = r; }};
}

// The place of one member of the mission.
template <class Member> MissionPlace<Member> memberPlace(Member TMission::*member)
{
    return {[member](const TMission& m) -> std::optional<Member> { return m.*member; },
            [member](TMission& m, const Member& value) { m.*member = value; }};
}

} // namespace

MissionPlace<TFlightGroup> FlightGroupPlace(int index)
{
    return listPlace(&TMission::FlightGroups, index);
}

MissionPlace<TMissionMessage> MessagePlace(int index)
{
    return listPlace(&TMission::Messages, index);
}

MissionPlace<TGlobalGoals> GlobalGoalsPlace()
{
    return memberPlace(&TMission::GlobalGoals);
}

MissionPlace<TMissionHeader> HeaderPlace()
{
    return memberPlace(&TMission::Header);
}

MissionPlace<std::vector<TFlightGroup>> FlightGroupsPlace()
{
    return memberPlace(&TMission::FlightGroups);
}

MissionPlace<BriefingEvents> EventTablePlace()
{
    return memberPlace(&TMission::BriefingEvents);
}

MissionPlace<HeaderAndFlightGroups> HeaderAndFlightGroupsPlace()
{
    return {[](const TMission& m) -> std::optional<HeaderAndFlightGroups> { return {{m.Header, m.FlightGroups}}; },
            [](TMission& m, const HeaderAndFlightGroups& p) {
                m.Header = p.Header;
                m.FlightGroups = p.FlightGroups;
            }};
}

MissionPlace<HeaderAndEventTable> HeaderAndEventTablePlace()
{
    return {[](const TMission& m) -> std::optional<HeaderAndEventTable> { return {{m.Header, m.BriefingEvents}}; },
            [](TMission& m, const HeaderAndEventTable& p) {
                m.Header = p.Header;
                m.BriefingEvents = p.Events;
            }};
}

} // namespace vornak
