// SPDX-License-Identifier: MIT
#include "mission/mission_dialogs_values.h"

#include "mission/mission.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace vornak {

// ---- Text fields of the header ------------------------------------------------------------------

std::optional<std::string> StoredTextBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            return std::nullopt;
        bytes.push_back(char(c.unicode()));
    }
    return bytes;
}

bool HeaderTextFits(std::string_view stored, std::size_t width, std::string_view opened)
{
    return stored.size() < width || (stored.size() == width && stored == opened);
}

TStoredTextValidator::TStoredTextValidator(Rule rule, QObject* parent) : QValidator(parent), rule_(std::move(rule))
{
}

QValidator::State TStoredTextValidator::validate(QString& input, int&) const
{
    const auto bytes = StoredTextBytes(input);
    if (!bytes || (rule_ && !rule_(*bytes)))
        return Invalid;
    return Acceptable;
}

// ---- End of Mission Messages --------------------------------------------------------------------

EndOfMissionTexts LoadEndOfMission(const TMissionHeader& header)
{
    EndOfMissionTexts texts;
    for (int i = 0; i < kEndMessageLines; ++i)
        texts[std::size_t(i)] = header.EndMessage(i);
    return texts;
}

bool StoreEndOfMission(TMissionHeader& header, const EndOfMissionTexts& texts)
{
    const TMissionHeader before = header;
    for (int i = 0; i < kEndMessageLines; ++i)
        header.setEndMessage(i, texts[std::size_t(i)]);
    return !(header == before);
}

// ---- IFF Codes ----------------------------------------------------------------------------------

IffCodeEntry IffEntryFromStored(std::string_view stored)
{
    if (!stored.empty() && stored.front() == '1')
        return {std::string(stored.substr(1)), true};
    return {std::string(stored), false};
}

std::string IffStoredName(const IffCodeEntry& entry)
{
    return entry.hostile ? "1" + entry.name : entry.name;
}

bool IffEntryAllowed(const IffCodeEntry& entry, std::string_view openedStored)
{
    if (!entry.hostile && !entry.name.empty() && entry.name.front() == '1')
        return false;
    return HeaderTextFits(IffStoredName(entry), kIffNameWidth, openedStored);
}

IffCodeEntry IffEntryWithHostile(IffCodeEntry entry, bool hostile, std::string_view openedStored)
{
    entry.hostile = hostile;
    if (!hostile) {
        const auto lead = entry.name.find_first_not_of('1');
        entry.name.erase(0, lead == std::string::npos ? entry.name.size() : lead);
    }
    if (!HeaderTextFits(IffStoredName(entry), kIffNameWidth, openedStored))
        entry.name.resize(kIffNameMaxStored - (hostile ? 1 : 0));
    return entry;
}

IffCodes LoadIffCodes(const TMissionHeader& header)
{
    IffCodes codes;
    for (int i = 0; i < kNamedIffs; ++i)
        codes[std::size_t(i)] = IffEntryFromStored(header.IffName(kFirstNamedIff + i));
    return codes;
}

bool StoreIffCodes(TMissionHeader& header, const IffCodes& codes)
{
    const TMissionHeader before = header;
    for (int i = 0; i < kNamedIffs; ++i)
        header.setIffName(kFirstNamedIff + i, IffStoredName(codes[std::size_t(i)]));
    return !(header == before);
}

// ---- Player's Flight Group ----------------------------------------------------------------------

int StartingPlayerGroup(const TMission& mission)
{
    for (int i = mission.NumFGs() - 1; i >= 0; --i)
        if (mission.FlightGroups[std::size_t(i)].PlayerPosition() != 0)
            return i;
    return 0;
}

std::vector<std::string> PlayerGroupLines(const TMission& mission)
{
    std::vector<std::string> lines;
    lines.reserve(mission.FlightGroups.size());
    for (const auto& fg : mission.FlightGroups) {
        std::string label = FlightGroupLabel(fg, mission);
        if (fg.PlayerPosition() != 0 && !label.empty() && label.back() == '*')
            label.pop_back();
        lines.push_back(std::move(label));
    }
    return lines;
}

namespace {

// The integer of a Position text, within the range a number field holds.
std::optional<long long> positionValue(std::string_view text)
{
    const auto v = ParseInteger(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return v;
}

} // namespace

std::string RewritePositionText(std::string_view text)
{
    const auto v = positionValue(text);
    return v ? std::to_string(*v) : std::string("1");
}

PlayerFlightGroupChoice LoadPlayerFlightGroup(const TMission& mission)
{
    PlayerFlightGroupChoice c;
    c.group = StartingPlayerGroup(mission);
    const int position = c.group < mission.NumFGs() ? mission.FlightGroups[std::size_t(c.group)].PlayerPosition() : 1;
    c.position = std::to_string(position);
    c.captured = mission.Header.CapturedOnEject() == 1;
    return c;
}

bool StorePlayerFlightGroup(TMission& mission, int startingGroup, const PlayerFlightGroupChoice& choice)
{
    if (choice.group < 0 || choice.group >= mission.NumFGs())
        return false;
    const TMissionHeader headerBefore = mission.Header;
    const std::vector<TFlightGroup> groupsBefore = mission.FlightGroups;
    if (startingGroup >= 0 && startingGroup < mission.NumFGs())
        mission.FlightGroups[std::size_t(startingGroup)].setPlayerPosition(0);

    TFlightGroup& chosen = mission.FlightGroups[std::size_t(choice.group)];
    long long position = positionValue(choice.position).value_or(1);
    if (position <= 0)
        position = 1;
    if (position > chosen.NumShips())
        position = chosen.NumShips();
    chosen.setPlayerPosition(std::uint8_t(position));

    mission.Header.setCapturedOnEject(choice.captured ? 1 : 0);
    return !(mission.Header == headerBefore) || mission.FlightGroups != groupsBefore;
}

} // namespace vornak
