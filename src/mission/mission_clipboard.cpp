// SPDX-License-Identifier: MIT
#include "mission/mission_clipboard.h"

#include <algorithm>

namespace vornak {

namespace {

// Moves whole records between a mission and a clipboard that holds copies of one kind at a time.
// Copy and cut first reduce the selection to ascending, distinct positions that exist in the list.
// Cut fills the clipboard through copy before it deletes anything, and paste leaves the clipboard
// as it was, so it can be repeated.
std::vector<int> inListOrder(const std::vector<int>& selected, int size)
{
    std::vector<int> s;
    for (int i : selected)
        if (i >= 0 && i < size)
            s.push_back(i);
    std::sort(s.begin(), s.end());
    s.erase(std::unique(s.begin(), s.end()), s.end());
    return s;
}

} // namespace

void MissionClipboard::copy(const MissionFile& m, Kind kind, const std::vector<int>& selected)
{
    const int size = kind == Kind::Ships ? m.NumFGs() : m.NumMessages();
    const auto lines = inListOrder(selected, size);
    if (lines.empty())
        return;
    // Both lists are emptied, so records of the other kind do not linger behind the new kind.
    ships_.clear();
    messages_.clear();
    kind_ = kind;
    for (int i : lines) {
        if (kind == Kind::Ships)
            ships_.push_back(m.FlightGroups[std::size_t(i)]);
        else
            messages_.push_back(m.Messages[std::size_t(i)]);
    }
}

bool MissionClipboard::cut(MissionFile& m, Kind kind, const std::vector<int>& selected)
{
    const int size = kind == Kind::Ships ? m.NumFGs() : m.NumMessages();
    const auto lines = inListOrder(selected, size);
    if (lines.empty())
        return false;
    copy(m, kind, lines);
    int deleted = 0;
    // Each deletion moves later records up one place: for positions 1 and 3, the second call
    // deletes 3 - 1 = 2.
    for (int i : lines) {
        if (kind == Kind::Ships)
            deleteFlightGroup(m, i - deleted);
        else
            deleteMessage(m, i - deleted);
        ++deleted;
    }
    return true;
}

Result MissionClipboard::paste(MissionFile& m, Kind page) const
{
    if (page != kind_ || count() == 0)
        return {};
    if (kind_ == Kind::Ships) {
        // Tested for the whole batch before the first append; a total equal to the limit passes.
        if (m.NumFGs() + count() > kMaxAddedRecords)
            return Result::failure(kTooManyShips);
        for (const auto& fg : ships_)
            appendFlightGroup(m, fg);
    } else {
        if (m.NumMessages() + count() > kMaxAddedRecords)
            return Result::failure(kTooManyMessages);
        for (const auto& msg : messages_)
            appendMessage(m, msg);
    }
    return {};
}

} // namespace vornak
