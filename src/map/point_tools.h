// SPDX-License-Identifier: MIT
#pragma once
// The map's point tools on flight group records: typing a group's points ("Points to Use"), copying
// one point's position into points of other groups ("Copy Points"), and handing the map's edited
// copies back to the mission.
#include "base/result.h"
#include "mission/flight_group.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vornak {

struct MissionFile;

// What "Points to Use" shows for points 0..13: the used boxes and the X, Y, Z cells.
struct PointsToUseForm {
    std::array<bool, 14> Used{};
    std::array<std::array<std::string, 3>, 14> Cells;   // every string starts empty
    bool operator==(const PointsToUseForm&) const = default;
};

// A box is checked when the low byte of the point's used word is not 0; a cell shows the stored
// value / 100 / 1.6 with two decimals.
PointsToUseForm loadPointsToUse(const FlightGroupRecord& fg);
// Writes every used word (1 checked, 0 not), then, row by row, each cell whose text differs from
// what was shown: the text as a decimal number x 100 x 1.6, rounded, held at the 16-bit range.
// Stops at a changed cell that is not a number and fails with its message; what came before stays.
[[nodiscard]] Result storePointsToUse(FlightGroupRecord& fg, const PointsToUseForm& shown, const PointsToUseForm& edited);

// Copy Points: for each target group in index order, copies point `fromPoint` of `source` (or of the
// target group itself when `source` is -1, "All Flight Groups") onto `toPoint` and marks it used,
// unless that point is in use and `overwrite` is off. Points 0..14; targets outside the list are
// passed over.
void copyPoints(std::span<FlightGroupRecord> groups, int source, int fromPoint, const std::vector<int>& targets,
                int toPoint, bool overwrite);

// Copies every edited record that differs back over the mission's record of the same index;
// returns whether a byte changed.
bool applyMapEdit(MissionFile& mission, std::span<const FlightGroupRecord> edited);

} // namespace vornak
