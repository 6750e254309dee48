// SPDX-License-Identifier: MIT
#include "map/map_edits.h"

#include "map/map_painter.h"

#include <cmath>

namespace vornak {

// Changes selected map points in place in the caller's flight group records. Each point reference
// gives an index into `groups`, used without a range check, and a point number within that record.
// Computed coordinates go through roundToRaw before they are stored, while a single typed value is
// stored as it is.
void nudgePoints(std::span<FlightGroupRecord> groups, std::span<const MapPointRef> points, const MapView& view, double dh,
                 double dv)
{
    const double unit = view.Geometry.Unit;
    for (const MapPointRef& ref : points) {
        FlightGroupRecord& fg = groups[std::size_t(ref.group)];
        fg.setCoord(view.HorizAxis(), ref.point, roundToRaw(fg.Coord(view.HorizAxis(), ref.point) + dh * unit));
        fg.setCoord(view.VertAxis(), ref.point, roundToRaw(fg.Coord(view.VertAxis(), ref.point) + dv * unit));
    }
}

// Rounds to a whole number of grid steps. If step * kCoordUnit is 40, raw 70 gives 1.75, rounds to
// 2 and becomes 80. Halves go to the even step by default: 20 becomes 0, 60 becomes 80. `step`
// must not be zero.
std::int16_t snapToGrid(std::int16_t raw, double step)
{
    const double stored = step * kCoordUnit;
    return roundToRaw(std::nearbyint(raw / stored) * stored);
}

void setPointPositions(std::span<FlightGroupRecord> groups, std::span<const MapPointRef> points, const PositionEdit& edit)
{
    // Counts points, not flight groups: two points of one group also move by offset. With x = 10,
    // points at 5 and 20 go to 15 and 30, while a single point goes to 10.
    const bool byOffset = points.size() > 1;
    const std::optional<std::int16_t> values[3] = {edit.x, edit.y, edit.z};
    for (const MapPointRef& ref : points) {
        FlightGroupRecord& fg = groups[std::size_t(ref.group)];
        for (int axis = 0; axis < 3; ++axis) {
            // Tests whether a value was given, not whether it is zero; a given 0 puts a single
            // point at 0.
            if (!values[axis])
                continue;
            fg.setCoord(axis, ref.point, byOffset ? roundToRaw(fg.Coord(axis, ref.point) + *values[axis]) : *values[axis]);
        }
    }
}

void setPointsUsed(std::span<FlightGroupRecord> groups, std::span<const MapPointRef> points, bool used)
{
    for (const MapPointRef& ref : points)
        groups[std::size_t(ref.group)].setPointEnabled(ref.point, used ? 1 : 0);
}

} // namespace vornak
