// SPDX-License-Identifier: MIT
#include "mission/mission_lists.h"

#include "mission/mission.h"

namespace vornak {

std::string messageListLine(const MissionMessage& message, bool shortIds)
{
    const std::string shortText = message.ShortText();
    if (!shortText.empty() && shortIds)
        return shortText;
    // Works on a copy, so the message keeps its digit. At most one character goes: "21 left"
    // becomes "1 left", while "4 left" stays whole.
    std::string text = message.Text();
    if (!text.empty() && text[0] >= '0' && text[0] <= '3')
        text.erase(0, 1);
    return text;
}

// Line i belongs to record i with none skipped, so a row number can serve as the `current` of the
// commands below.
std::vector<std::string> flightGroupLines(const MissionFile& mission)
{
    std::vector<std::string> lines;
    lines.reserve(mission.FlightGroups.size());
    for (const auto& fg : mission.FlightGroups)
        lines.push_back(flightGroupLabel(fg, mission));
    return lines;
}

std::vector<std::string> messageLines(const MissionFile& mission, bool shortIds)
{
    std::vector<std::string> lines;
    lines.reserve(mission.Messages.size());
    for (const auto& m : mission.Messages)
        lines.push_back(messageListLine(m, shortIds));
    return lines;
}

// The limit is on the total and is tested before anything is added: 254 groups grow to 255, and
// 255 are refused with the mission untouched.
Result appendNewShip(MissionFile& mission)
{
    if (mission.NumFGs() >= kMaxAddedRecords)
        return Result::failure(kTooManyShips);
    appendFlightGroup(mission, newFlightGroup());
    return {};
}

Result newMessageRecord(MissionFile& mission)
{
    if (mission.NumMessages() >= kMaxAddedRecords)
        return Result::failure(kTooManyMessages);
    appendMessage(mission, newMessage());
    return {};
}

// The record test comes before the limit test, so with nothing selected a full mission gives
// success, not an error. Success therefore does not prove that a record was added.
Result duplicateCurrentShip(MissionFile& mission, int current)
{
    if (current < 0 || current >= mission.NumFGs())
        return {};
    if (mission.NumFGs() >= kMaxAddedRecords)
        return Result::failure(kTooManyShips);
    // A copy of its own, because a reference into the list could dangle once appending makes the
    // list grow.
    const FlightGroupRecord copy = mission.FlightGroups[std::size_t(current)];
    appendFlightGroup(mission, copy);
    return {};
}

Result duplicateMessage(MissionFile& mission, int current)
{
    if (current < 0 || current >= mission.NumMessages())
        return {};
    if (mission.NumMessages() >= kMaxAddedRecords)
        return Result::failure(kTooManyMessages);
    const MissionMessage copy = mission.Messages[std::size_t(current)];
    appendMessage(mission, copy);
    return {};
}

// An index outside the list counts as success with no change. There is no lower limit, so the last
// remaining group can be deleted too.
Result deleteCurrentShip(MissionFile& mission, int current)
{
    if (current < 0 || current >= mission.NumFGs())
        return {};
    deleteFlightGroup(mission, current);
    return {};
}

Result deleteMessageRecord(MissionFile& mission, int current)
{
    if (current < 0 || current >= mission.NumMessages())
        return {};
    deleteMessage(mission, current);
    return {};
}

} // namespace vornak
