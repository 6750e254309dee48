// SPDX-License-Identifier: MIT
#include "mission/mission_dialogs_values.h"

#include "mission/mission.h"

#include <QString>

#include <algorithm>
#include <limits>

namespace vornak {

// ---- Text fields of the header ------------------------------------------------------------------

std::optional<std::string> storedTextBytes(const QString& text)
{
    std::string bytes;
    bytes.reserve(std::size_t(text.size()));
    for (const QChar c : text) {
        // One unsuitable character refuses the whole text instead of being dropped: U+00E9 becomes
        // the byte E9, but U+20AC gives no result.
        if (c.unicode() == 0 || c.unicode() > 0xFF)
            return std::nullopt;
        bytes.push_back(char(c.unicode()));
    }
    return bytes;
}

// For a width of 12, up to 11 bytes fit, 12 fit only when equal to the opened text, and 13 never
// do.
bool headerTextFits(std::string_view stored, std::size_t width, std::string_view opened)
{
    return stored.size() < width || (stored.size() == width && stored == opened);
}

StoredTextValidator::StoredTextValidator(Rule rule, QObject* parent) : QValidator(parent), rule_(std::move(rule))
{
}

// Intermediate is never returned, so a rule must also accept the texts passed through while
// typing. With an empty rule, any text that converts to bytes is acceptable.
QValidator::State StoredTextValidator::validate(QString& input, int&) const
{
    const auto bytes = storedTextBytes(input);
    if (!bytes || (rule_ && !rule_(*bytes)))
        return Invalid;
    return Acceptable;
}

// ---- End of Mission Messages --------------------------------------------------------------------

EndOfMissionTexts loadEndOfMission(const MissionHeader& header)
{
    EndOfMissionTexts texts;
    for (int i = 0; i < kEndMessageLines; ++i)
        texts[std::size_t(i)] = header.EndMessage(i);
    return texts;
}

bool storeEndOfMission(MissionHeader& header, const EndOfMissionTexts& texts)
{
    // The whole header is compared with this copy, so the result reflects what the setters stored
    // and not whether the texts were edited.
    const MissionHeader before = header;
    for (int i = 0; i < kEndMessageLines; ++i)
        header.setEndMessage(i, texts[std::size_t(i)]);
    return !(header == before);
}

// ---- IFF Codes ----------------------------------------------------------------------------------

IffCodeEntry iffEntryFromStored(std::string_view stored)
{
    // Only one "1" is taken off: "11Red" becomes the hostile name "1Red", and iffStoredName turns
    // it back into "11Red".
    if (!stored.empty() && stored.front() == '1')
        return {std::string(stored.substr(1)), true};
    return {std::string(stored), false};
}

std::string iffStoredName(const IffCodeEntry& entry)
{
    return entry.hostile ? "1" + entry.name : entry.name;
}

bool iffEntryAllowed(const IffCodeEntry& entry, std::string_view openedStored)
{
    // Without this test the name would come back from iffEntryFromStored as hostile and one
    // character shorter.
    if (!entry.hostile && !entry.name.empty() && entry.name.front() == '1')
        return false;
    return headerTextFits(iffStoredName(entry), kIffNameWidth, openedStored);
}

IffCodeEntry iffEntryWithHostile(IffCodeEntry entry, bool hostile, std::string_view openedStored)
{
    entry.hostile = hostile;
    if (!hostile) {
        // All leading "1"s go, since any one left would be read as the marker: "11Red" becomes
        // "Red", and "111" becomes empty.
        const auto lead = entry.name.find_first_not_of('1');
        entry.name.erase(0, lead == std::string::npos ? entry.name.size() : lead);
    }
    // The marker takes one of the 11 bytes, so a hostile name is cut to 10 and another to 11. A
    // stored form that does not fit has at least 12 bytes, so resize can only shorten the name.
    if (!headerTextFits(iffStoredName(entry), kIffNameWidth, openedStored))
        entry.name.resize(kIffNameMaxStored - (hostile ? 1 : 0));
    return entry;
}

IffCodes loadIffCodes(const MissionHeader& header)
{
    IffCodes codes;
    for (int i = 0; i < kNamedIffs; ++i)
        codes[std::size_t(i)] = iffEntryFromStored(header.IffName(kFirstNamedIff + i));
    return codes;
}

bool storeIffCodes(MissionHeader& header, const IffCodes& codes)
{
    const MissionHeader before = header;
    for (int i = 0; i < kNamedIffs; ++i)
        header.setIffName(kFirstNamedIff + i, iffStoredName(codes[std::size_t(i)]));
    return !(header == before);
}

// ---- Player's Flight Group ----------------------------------------------------------------------

int startingPlayerGroup(const MissionFile& mission)
{
    // Searching from the end makes the last group win when several have a position.
    for (int i = mission.NumFGs() - 1; i >= 0; --i)
        if (mission.FlightGroups[std::size_t(i)].PlayerPosition() != 0)
            return i;
    return 0;
}

std::vector<std::string> playerGroupLines(const MissionFile& mission)
{
    std::vector<std::string> lines;
    lines.reserve(mission.FlightGroups.size());
    for (const auto& fg : mission.FlightGroups) {
        std::string label = flightGroupLabel(fg, mission);
        // The star is removed only for a group with a player position; a label of another group
        // that ends in a star keeps it.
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
    const auto v = parseInteger(text);
    if (!v || *v < std::numeric_limits<std::int32_t>::min() || *v > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return v;
}

} // namespace

// An integer outside the 32-bit range counts as no integer, so "3000000000" becomes "1".
std::string rewritePositionText(std::string_view text)
{
    const auto v = positionValue(text);
    return v ? std::to_string(*v) : std::string("1");
}

PlayerFlightGroupChoice loadPlayerFlightGroup(const MissionFile& mission)
{
    PlayerFlightGroupChoice c;
    c.group = startingPlayerGroup(mission);
    // In a mission without groups the chosen index is 0, which is not a valid element, so the
    // position falls back to 1.
    const int position = c.group < mission.NumFGs() ? mission.FlightGroups[std::size_t(c.group)].PlayerPosition() : 1;
    c.position = std::to_string(position);
    c.captured = mission.Header.CapturedOnEject() == 1;
    return c;
}

bool storePlayerFlightGroup(MissionFile& mission, int startingGroup, const PlayerFlightGroupChoice& choice)
{
    if (choice.group < 0 || choice.group >= mission.NumFGs())
        return false;
    const MissionHeader headerBefore = mission.Header;
    const std::vector<FlightGroupRecord> groupsBefore = mission.FlightGroups;
    // This must come before the chosen group is set: when both are the same group, the later call
    // has to win. Other groups with a position keep theirs.
    if (startingGroup >= 0 && startingGroup < mission.NumFGs())
        mission.FlightGroups[std::size_t(startingGroup)].setPlayerPosition(0);

    FlightGroupRecord& chosen = mission.FlightGroups[std::size_t(choice.group)];
    // Text that is no integer counts as 1. For a group of 3 ships, "-2" gives 1 and "5" gives 3.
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
