// SPDX-License-Identifier: MIT
#include "mission/dialog_result.h"

namespace vornak {

namespace {

// The place of one record of a list, by its index.
template <class Record>
MissionPlace<Record> listPlace(std::vector<Record> MissionFile::*list, int index)
{
    // The place holds only the member pointer and the index, not a mission, so the index is
    // checked against whichever mission is read, at that time. The store function has no range
    // check of its own: storeResult() calls read first and stores only when that gave a value.
    return {[list, index](const MissionFile& m) -> std::optional<Record> {
                const auto& records = m.*list;
                // With 3 records, indexes 0 to 2 pass, while -1 and 3 give nothing.
                if (index < 0 || std::size_t(index) >= records.size())
                    return std::nullopt;
                return records[std::size_t(index)];
            },
            [list, index](MissionFile& m, const Record& r) { (m.*list)[std::size_t(index)] = r; }};
}

// The place of one member of the mission.
template <class Member> MissionPlace<Member> memberPlace(Member MissionFile::*member)
{
    // A member exists in every mission, so read always gives a value and storeResult() depends on
    // the dialog's result alone.
    return {[member](const MissionFile& m) -> std::optional<Member> { return m.*member; },
            [member](MissionFile& m, const Member& value) { m.*member = value; }};
}

} // namespace

MissionPlace<FlightGroupRecord> flightGroupPlace(int index)
{
    return listPlace(&MissionFile::FlightGroups, index);
}

MissionPlace<MissionMessage> messagePlace(int index)
{
    return listPlace(&MissionFile::Messages, index);
}

MissionPlace<GlobalGoalsRecord> globalGoalsPlace()
{
    return memberPlace(&MissionFile::GlobalGoals);
}

MissionPlace<MissionHeader> headerPlace()
{
    return memberPlace(&MissionFile::Header);
}

// The whole list is one part, so storing it can change the number of flight groups, which
// flightGroupPlace() cannot do.
MissionPlace<std::vector<FlightGroupRecord>> flightGroupsPlace()
{
    return memberPlace(&MissionFile::FlightGroups);
}

MissionPlace<BriefingEvents> eventTablePlace()
{
    return memberPlace(&MissionFile::BriefingEvents);
}

MissionPlace<HeaderAndFlightGroups> headerAndFlightGroupsPlace()
{
    // The inner braces build the pair from copies of both members, the outer ones the optional
    // around it.
    return {[](const MissionFile& m) -> std::optional<HeaderAndFlightGroups> { return {{m.Header, m.FlightGroups}}; },
            [](MissionFile& m, const HeaderAndFlightGroups& p) {
                m.Header = p.Header;
                m.FlightGroups = p.FlightGroups;
            }};
}

MissionPlace<HeaderAndEventTable> headerAndEventTablePlace()
{
    return {[](const MissionFile& m) -> std::optional<HeaderAndEventTable> { return {{m.Header, m.BriefingEvents}}; },
            [](MissionFile& m, const HeaderAndEventTable& p) {
                m.Header = p.Header;
                m.BriefingEvents = p.Events;
            }};
}

} // namespace vornak
