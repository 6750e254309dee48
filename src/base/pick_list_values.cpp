// SPDX-License-Identifier: MIT
#include "base/pick_list_values.h"

namespace vornak {

// Pairs each item with its position and picks the entry for a stored number. With 3 items, a
// stored 93 becomes a fourth entry with value 93, and `selected` is its index, 3.
std::string unknownEntryText(int value)
{
    return "Unknown (" + std::to_string(value) + ")";
}

PickListContent makePickList(const std::vector<std::string>& items, int stored)
{
    PickListContent c;
    c.entries.reserve(items.size() + 1);
    for (std::size_t i = 0; i < items.size(); ++i)
        c.entries.push_back({items[i], int(i)});
    // This must come before the cast below, which would turn a negative number into a huge one.
    if (stored < 0)
        return c;
    if (std::size_t(stored) < items.size()) {
        c.selected = stored;
    } else {
        c.entries.push_back({unknownEntryText(stored), stored});
        c.selected = int(items.size());
    }
    return c;
}

} // namespace vornak
