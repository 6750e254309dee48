// SPDX-License-Identifier: MIT
#include "map/point_tools.h"

#include "map/map_view.h"
#include "mission/mission.h"

namespace vornak {

// Moves point data between flight group records and their editable forms, copies positions between
// groups, and writes edited records back to the mission. The text form is lossy, so
// storePointsToUse needs both the form as loaded and the form as edited to tell which cells to
// convert. Edits are made in place on the records passed in, and applyMapEdit carries such records
// into the mission.
PointsToUseForm loadPointsToUse(const FlightGroupRecord& fg)
{
    PointsToUseForm f;
    for (int p = 0; p < 14; ++p) {
        f.Used[std::size_t(p)] = (fg.PointEnabled(p) & 0xFF) != 0;
        for (int axis = 0; axis < 3; ++axis)
            f.Cells[std::size_t(p)][std::size_t(axis)] = fixedText(fg.Coord(axis, p) / 100.0 / 1.6, 5, 2);
    }
    return f;
}

Result storePointsToUse(FlightGroupRecord& fg, const PointsToUseForm& shown, const PointsToUseForm& edited)
{
    // The used words are written before any cell is parsed, so they stay changed even when a cell
    // fails.
    for (int p = 0; p < 14; ++p)
        fg.setPointEnabled(p, edited.Used[std::size_t(p)] ? 1 : 0);
    for (std::size_t p = 0; p < 14; ++p)
        for (std::size_t axis = 0; axis < 3; ++axis) {
            const std::string& text = edited.Cells[p][axis];
            // Unchanged text is skipped to keep the exact stored value: 1001 shows as "6.26",
            // which would convert back to 1002.
            if (text == shown.Cells[p][axis])
                continue;
            const auto v = parseReal(text);
            if (!v)
                return Result::failure("'" + text + "' is not a valid floating point value");
            fg.setCoord(int(axis), int(p), roundToRaw(*v * 100 * 1.6));
        }
    return {};
}

void copyPoints(std::span<FlightGroupRecord> groups, int source, int fromPoint, const std::vector<int>& targets,
                int toPoint, bool overwrite)
{
    const int count = int(groups.size());
    // A negative source passes this check, since it means each target copies from itself. A bad
    // point number or source changes nothing.
    if (fromPoint < 0 || fromPoint >= FlightGroupRecord::kNumPoints || toPoint < 0 || toPoint >= FlightGroupRecord::kNumPoints ||
        source >= count)
        return;
    for (int i : targets) {
        if (i < 0 || i >= count)
            continue;
        FlightGroupRecord& target = groups[std::size_t(i)];
        // Here any nonzero used word counts as in use, not just 1.
        if (!overwrite && target.PointEnabled(toPoint) != 0)
            continue;
        const FlightGroupRecord& from = groups[std::size_t(source < 0 ? i : source)];
        // The source point's own used word is not consulted, so the position of an unused point is
        // copied too and marked used at the target.
        const std::int16_t x = from.X(fromPoint), y = from.Y(fromPoint), z = from.Z(fromPoint);
        target.setPointEnabled(toPoint, 1);
        target.setX(toPoint, x);
        target.setY(toPoint, y);
        target.setZ(toPoint, z);
    }
}

bool applyMapEdit(MissionFile& mission, std::span<const FlightGroupRecord> edited)
{
    bool changed = false;
    // Records beyond the shorter of the two lists are left alone.
    const std::size_t n = std::min(edited.size(), mission.FlightGroups.size());
    for (std::size_t i = 0; i < n; ++i)
        if (mission.FlightGroups[i] != edited[i]) {
            mission.FlightGroups[i] = edited[i];
            changed = true;
        }
    return changed;
}

} // namespace vornak
