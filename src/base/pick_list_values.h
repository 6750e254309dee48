// SPDX-License-Identifier: MIT
#pragma once
// The entries of a pick list: a drop-down list whose position is the stored number. A stored
// number past the end of the list gets one extra entry of its own, "Unknown (93)", so that the
// list can show it and a dialog accepted without touching the list writes it back unchanged.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct PickEntry {
    std::string text;
    int value = 0;
    bool operator==(const PickEntry&) const = default;
};

struct PickListContent {
    std::vector<PickEntry> entries;
    int selected = -1;   // index into entries; -1 when nothing is selected
};

// "Unknown (n)": the entry that stands for a stored number without a name.
std::string unknownEntryText(int value);

// Items 0..n-1 stand for their positions. `stored` selects its item; a stored number outside
// the items is appended as an extra entry and selected. A negative `stored` selects nothing.
PickListContent makePickList(const std::vector<std::string>& items, int stored);

template <std::size_t N>
std::vector<std::string> toItems(const std::array<std::string_view, N>& table)
{
    return std::vector<std::string>(table.begin(), table.end());
}

} // namespace vornak
