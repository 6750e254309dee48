// SPDX-License-Identifier: MIT
#include "mission/mission_lists.h"

#include "mission/mission.h"

namespace vornak {

std::string MessageListLine(const TMissionMessage& message, bool shortIds)
{
    const std::string shortText = message.ShortText();
    if (!shortText.empty() && shortIds)
        return shortText;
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

Result NewShip(TMission& mission)
{
    if (mission.NumFGs() >= kMaxAddedRecords)
        return Result::failure(kTooManyShips);
    AppendFlightGroup(mission, NewFlightGroup());
    return {};
}

Result NewMessageRecord(TMission& mission)
{
    if (mission.NumMessages() >= kMaxAddedRecords)
        return Result::failure(kTooManyMessages);
    AppendMessage(mission, NewMessage());
    return {};
}

Result DuplicateShip(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumFGs())
        return {};
    if (mission.NumFGs() >= kMaxAddedRecords)
        return Result::failure(kTooManyShips);
    const TFlightGroup copy = mission.FlightGroups[std::size_t(current)];
    AppendFlightGroup(mission, copy);
    return {};
}

Result DuplicateMessage(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumMessages())
        return {};
    if (mission.NumMessages() >= kMaxAddedRecords)
        return Result::failure(kTooManyMessages);
    const TMissionMessage copy = mission.Messages[std::size_t(current)];
    AppendMessage(mission, copy);
    return {};
}

Result DeleteShip(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumFGs())
        return {};
    DeleteFlightGroup(mission, current);
    return {};
}

Result DeleteMessageRecord(TMission& mission, int current)
{
    if (current < 0 || current >= mission.NumMessages())
        return {};
    DeleteMessage(mission, current);
    return {};
}

} // namespace vornak
