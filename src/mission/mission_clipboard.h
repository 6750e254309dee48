// SPDX-License-Identifier: MIT
#pragma once
// The program's own clipboard for whole flight groups and messages, held by the main window for
// the whole run. It holds copies: they outlive the mission they came from.
#include "mission/mission.h"
#include "mission/mission_lists.h"

#include <string>
#include <vector>

namespace vornak {

class MissionClipboard {
public:
    enum class Kind { Ships = 0, Messages = 1 };

    Kind kind() const { return kind_; }
    int count() const { return kind_ == Kind::Ships ? int(ships_.size()) : int(messages_.size()); }

    // Copies the selected records (positions in any order; taken from first to last). With
    // nothing selected the clipboard keeps what it holds.
    void copy(const MissionFile& m, Kind kind, const std::vector<int>& selected);
    // Copies, then deletes the selected records so that the rest keep their order. Returns
    // whether anything was cut.
    bool cut(MissionFile& m, Kind kind, const std::vector<int>& selected);
    // Appends every record held, in order, when they are of the kind of the page showing; nothing
    // when there is nothing to paste. Refused when the mission would pass 255 records, in which
    // case nothing is added.
    Result paste(MissionFile& m, Kind page) const;

private:
    Kind kind_ = Kind::Ships;
    std::vector<FlightGroupRecord> ships_;
    std::vector<MissionMessage> messages_;
};

} // namespace vornak
