// SPDX-License-Identifier: MIT
#include "fgedit/trigger_selector_values.h"

#include "base/pick_list_values.h"
#include "mission/flight_group.h"
#include "mission/mission.h"
#include "mission/vocabulary.h"

namespace vornak {

namespace MV = MissionVocabulary;

TriggerSnapshot takeTriggerSnapshot(const MissionFile& mission)
{
    TriggerSnapshot s;
    s.flightGroupLabels.reserve(mission.FlightGroups.size());
    // Labels keep the record order, so a label's position in the list is its flight group's index.
    for (const auto& fg : mission.FlightGroups)
        s.flightGroupLabels.push_back(flightGroupLabel(fg, mission));
    for (int i = 0; i < 6; ++i)
        s.iffNames[std::size_t(i)] = iffDisplayName(mission, i);
    return s;
}

TriggerSnapshot longestTriggerSnapshot()
{
    constexpr std::size_t kFlightGroupNameWidth = 12;   // FlightGroupRecord's Name field
    // Pads to the full width with wide letters: 12 gives one 'W' and eleven 'w'. The width must be
    // at least 1, because width - 1 is unsigned and would wrap at 0.
    const auto nameOf = [](std::size_t width) { return "W" + std::string(width - 1, 'w'); };
    const std::string iff = nameOf(MissionHeader::kIffNameWidth);
    std::string_view craft;
    for (const MV::CraftType& c : MV::CraftTypes)
        if (c.name.size() > craft.size())
            craft = c.name;
    TriggerSnapshot s;
    // One label is enough, since it joins the widest form of each part: a three-digit number, a
    // full-width side name, the longest craft name and a full-width group name.
    s.flightGroupLabels = {"(255) " + iff + " " + std::string(craft) + " " + nameOf(kFlightGroupNameWidth) + "*"};
    s.iffNames = {"Rebel", "Imperial", iff, iff, iff, iff};
    return s;
}

std::vector<std::string> longestVariableListItems(std::string_view rawPrefix)
{
    const TriggerSnapshot longest = longestTriggerSnapshot();
    std::vector<std::string> all;
    // The lists are temporaries, so their strings can be moved out. The result runs through the
    // types in order.
    for (int type = 0; type < kNumVariableTypes; ++type)
        for (std::string& item : variableListItems(type, longest, rawPrefix))
            all.push_back(std::move(item));
    return all;
}

std::vector<std::string> variableListItems(int variableType, const TriggerSnapshot& snapshot,
                                           std::string_view rawPrefix)
{
    switch (variableType) {
    case 0:
        return {"None"};
    case 1:
        return snapshot.flightGroupLabels;
    case 2: {
        // Craft types 1..90: there is no item for craft type 0.
        std::vector<std::string> v;
        // Position p holds craft type p + 1, so a list position must not be stored as the code.
        for (int code = 1; code < int(MV::CraftTypes.size()); ++code)
            v.push_back(MV::shipTypeVariableName(code));
        return v;
    }
    case 3:
        return toItems(MV::ShipCategories);
    case 4:
        return toItems(MV::ObjectCategories);
    case 5:
        return std::vector<std::string>(snapshot.iffNames.begin(), snapshot.iffNames.end());
    case 6:
        return toItems(MV::OrderGroups);
    case 7:
        return toItems(MV::GlobalGroups);
    case 8: {
        std::vector<std::string> v;
        v.reserve(256);
        // Each byte value has an item, and here position and value agree: 0 comes first and 255
        // last.
        for (int n = 0; n < 256; ++n)
            v.push_back(std::string(rawPrefix) + std::to_string(n));
        return v;
    }
    case 9:
        return toItems(MV::MiscGroups);
    // An unknown type yields an empty list and not an error.
    default:
        return {};
    }
}

TriggerValues triggerToValues(const TriggerRecord& t)
{
    // The values are given by position, so their order must match the fields of TriggerValues.
    return {t.Condition(), t.VariableType(), t.Variable(), t.Amount()};
}

TriggerRecord valuesToTrigger(const TriggerValues& v)
{
    // Starts from a default record, so only these four values carry over. Each cast keeps the low
    // eight bits: 256 would become 0.
    TriggerRecord t;
    t.setCondition(std::uint8_t(v.condition));
    t.setVariableType(std::uint8_t(v.type));
    t.setVariable(std::uint8_t(v.variable));
    t.setAmount(std::uint8_t(v.amount));
    return t;
}

} // namespace vornak
