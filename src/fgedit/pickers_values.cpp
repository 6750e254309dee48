// SPDX-License-Identifier: MIT
#include "fgedit/pickers_values.h"

#include "mission/vocabulary.h"

#include <charconv>

namespace vornak {

namespace MV = MissionVocabulary;

std::optional<int> orderPickerCode(int position)
{
    if (position < 0 || position >= int(kOrderPickerItems.size()))
        return std::nullopt;
    return kOrderPickerItems[std::size_t(position)].code;
}

namespace {

// Craft type codes listed under each category; the items are their names.
const std::vector<int>& categoryCodes(int category)
{
    static const std::array<std::vector<int>, 12> codes{{
        {5, 6, 7, 8, 9, 16, 12},                    // Imperial Starfighters
        {1, 2, 3, 4, 13, 15, 14},                   // Rebel Starfighters
        {40, 41, 47, 45, 46, 48, 44},               // Medium Size Cruisers
        {42, 43, 50, 49},                           // Rebel Capital Ships
        {42, 43, 51, 52, 53},                       // Imperial Capital Ships
        {19, 24, 30, 33, 20, 25},                   // Utility Craft
        {17, 18, 21, 22, 23, 38, 37, 30},           // Shuttles & Transports
        {38, 32, 33, 34, 35, 37},                   // Freighters
        {26, 27, 28, 29, 55, 56, 57, 58, 59},       // Containers
        {60, 61, 62, 63, 64, 65, 69, 66, 67, 68},   // Platforms
        {70, 71, 75, 76, 77, 83, 84, 80, 81},       // Mines, Satellites, Probes, Buoys
        {86, 87, 66, 67, 68},                       // Misc Objects
    }};
    static const std::vector<int> none;
    if (category < 0 || category >= int(codes.size()))
        return none;
    return codes[std::size_t(category)];
}

} // namespace

std::vector<std::string> shipPickerItems(int category)
{
    std::vector<std::string> items;
    if (category == kShipPickerCategories - 1) {   // All Craft
        for (const MV::CraftType& craft : MV::CraftTypes)
            items.emplace_back(craft.name);
        return items;
    }
    for (int code : categoryCodes(category))
        items.emplace_back(MV::CraftTypes[std::size_t(code)].name);
    return items;
}

std::string formatDimension(float value)
{
    // Written without the C library's locale, so the decimal point is always a point.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, double(value), std::chars_format::general, 7);
    return std::string(buf, r.ptr);
}

std::optional<ShipPickerData> shipPickerLookup(std::string_view itemText)
{
    std::optional<ShipPickerData> found;
    for (int code = 0; code < int(MV::CraftTypes.size()); ++code) {
        const MV::CraftType& craft = MV::CraftTypes[std::size_t(code)];
        if (craft.name != itemText)
            continue;
        ShipPickerData d;
        d.code = code;
        d.name = std::string(craft.name);
        d.length = formatDimension(MV::craftLength(code));
        d.width = formatDimension(craft.width);
        d.height = formatDimension(craft.height);
        found = d;
    }
    return found;
}

} // namespace vornak
