// SPDX-License-Identifier: MIT
#include "fgedit/trigger_selector_values.h"

#include "base/pick_list_values.h"
#include "mission/flight_group.h"
#include "mission/mission.h"
#include "mission/vocabulary.h"

namespace vornak {

namespace MV = MissionVocabulary;

TriggerSnapshot TakeTriggerSnapshot(const TMission& mission)
{
    TriggerSnapshot s;
    s.flightGroupLabels.reserve(mission.FlightGroups.size());
    for (const auto& fg : mission.FlightGroups)
        s.flightGroupLabels.push_back(FlightGroupLabel(fg, mission));
    for (int i = 0; i < 6; ++i)
        s.iffNames[std::size_t(i)] = IffDisplayName(mission, i);
    return s;
}

TriggerSnapshot LongestTriggerSnapshot()
{
    constexpr std::size_t kFlightGroupNameWidth = 12;   // TFlightGroup's Name field
    const auto nameOf = [](std::size_t width) { return "W" + std::string(width - 1, 'w'); };
    const std::string iff = nameOf(TMissionHeader::kIffNameWidth);
    std::string_view craft;
    for (const MV::CraftType& c : MV::CraftTypes)
        if (c.name.size() > craft.size())
            craft = c.name;
    TriggerSnapshot s;
    s.flightGroupLabels = {"(255) " + iff + " " + std::string(craft) + " " + nameOf(kFlightGroupNameWidth) + "*"};
    s.iffNames = {"Rebel", "Imperial", iff, iff, iff, iff};
    return s;
}

std::vector<std::string> LongestVariableListItems(std::string_view rawPrefix)
{
    const TriggerSnapshot longest = LongestTriggerSnapshot();
    std::vector<std::string> all;
    for (int type = 0; type < kNumVariableTypes; ++type)
        for (std::string& item : VariableListItems(type, longest, rawPrefix))
            all.push_back(std::move(item));
    return all;
}

std::vector<std::string> VariableListItems(int variableType, const TriggerSnapshot& snapshot,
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
        for (int code = 1; code < int(MV::CraftTypes.size()); ++code)
            v.push_back(MV::shipTypeVariableName(code));
        return v;
    }
    case 3:
        return ToItems(MV::ShipCategories);
    case 4:
        return ToItems(MV::ObjectCategories);
    case 5:
        return std::vector<std::string>(snapshot.iffNames.begin(), snapshot.iffNames.end());
    case 6:
        return ToItems(MV::OrderGroups);
    case 7:
        return ToItems(MV::GlobalGroups);
    case 8: {
        std::vector<std::string> v;
        v.reserve(256);
        for (int n = 0; n < 256; ++n)
            v.push_back(std::string(rawPrefix) + std::to_string(n));
        return v;
    }
    case 9:
        return ToItems(MV::MiscGroups);
    default:
        return {};
    }
}

TriggerValues TriggerToValues(const TTrigger& t)
{
    return {t.Condition(), t.VariableType(), t.Variable(), t.Amount()};
}

TTrigger ValuesToTrigger(const TriggerValues& v)
{
    TTrigger t;
    t.setCondition(std::uint8_t(v.condition));
    t.setVariableType(std::uint8_t(v.type));
    t.setVariable(std::uint8_t(v.variable));
    t.setAmount(std::uint8_t(v.amount));
    return t;
}

} // namespace vornak
