/*
 * Builds the text lines for a mission's flight groups and messages, and adds, duplicates or
 * deletes those records. Line i belongs to record i, the same numbering the commands use for
 * current. Adding is refused with a message once the count has reached kMaxAddedRecords, while a
 * current outside the list gives the default result and leaves the mission alone.
 */
#include "missionwin/mission_lists.h"

#include "mission/mission.h"

namespace vornak {

std::string MessageListLine(const TMissionMessage& message, bool shortIds)
{
    const std::string shortText = message.ShortText();
    if (!shortText.empty() && shortIds)
        return shortText;
    // Also reached when short ids are wanted but the message has none. Just one leading digit from
    // 0 to 3 is dropped, so "2Attack" gives "Attack" and "12 left" gives "2 left".
    std::string text = message.Text();
    if (!text.empty() && text[0] >= '0' && text[0] <= '3')
        text.erase(0, 1);
    return text;
}

std::vector<std::string> FlightGroupLines(const TMission& mission)
{
    std::vector<std::string> lines;
    lines.reserve(mission.FlightGroups.size());
    for (const auto& fg : mission.FlightGroups)
        lines.push_back(FlightGroupLabel(fg, mission));
    return lines;
}

std::vector<std::string> MessageLines(const TMission& mission, bool shortIds)
{
    std::vector<std::string> lines;
    lines.reserve(mission.Messages.size());
    for (const auto& m : mission.Messages)
        lines.push_back(MessageListLine(m, shortIds));
    return lines;
}

ListCommandResult NewShip(TMission& mission)
{
    if (mission.NumFGs() >= kMaxAddedRecords)
        return {false, kTooManyShips};
    AppendFlightGroup(mission, NewFlightGroup());
    return {true, {}};
}

ListCommandResult NewMessageRecord(TMission& mission)
{
    if (mission.NumMessages() >= kMaxAddedRecords)
        return {false, kTooManyMessages};
    AppendMessage(mission, NewMessage());
    return {true, {}};
}

ListCommandResult DuplicateShip(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumFGs())
        return {};
    if (mission.NumFGs() >= kMaxAddedRecords)
        return {false, kTooManyShips};
    // Taken by value because appending to the same list may move its elements, which would leave a
    // reference to the source record dangling.
    const TFlightGroup copy = mission.FlightGroups[std::size_t(current)];
    AppendFlightGroup(mission, copy);
    return {true, {}};
}

ListCommandResult DuplicateMessage(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumMessages())
        return {};
    if (mission.NumMessages() >= kMaxAddedRecords)
        return {false, kTooManyMessages};
    const TMissionMessage copy = mission.Messages[std::size_t(current)];
    AppendMessage(mission, copy);
    return {true, {}};
}

ListCommandResult DeleteShip(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumFGs())
        return {};
    DeleteFlightGroup(mission, current);
    return {true, {}};
}

ListCommandResult DeleteMessageRecord(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumMessages())
        return {};
    DeleteMessage(mission, current);
    return {true, {}};
}

} // namespace vornak
