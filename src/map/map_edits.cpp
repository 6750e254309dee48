// SPDX-License-Identifier: MIT
#include "map/map_edits.h"

#include "map/map_painter.h"

#include <cmath>

namespace vornak {

void NudgePoints(std::span<TFlightGroup> groups, std::span<const MapPointRef> points, const MapView& view, double dh,
                 double dv)
{
    const double unit = view.Geometry.Unit;
    for (const MapPointRef& ref : points) {
        TFlightGroup& fg = groups[std::size_t(ref.group)];
        fg.setCoord(view.HorizAxis(), ref.point, RoundToRaw(fg.Coord(view.HorizAxis(), ref.point) + dh * unit));
        fg.setCoord(view.VertAxis(), ref.point, RoundToRaw(fg.Coord(view.VertAxis(), ref.point) + dv * unit));
    }
}

std::int16_t SnapToGrid(std::int16_t raw, double step)
{
    const double stored = step * kCoordUnit;
    return RoundToRaw(std::nearbyint(raw / stored) * stored);
}

void SetPosition(std::span<TFlightGroup> groups, std::span<const MapPointRef> points, const PositionEdit& edit)
{
    const bool byOffset = points.size() > 1;
    const std::optional<std::int16_t> values[3] = {edit.x, edit.y, edit.z};
    for (const MapPointRef& ref : points) {
        TFlightGroup& fg = groups[std::size_t(ref.group)];
        for (int axis = 0; axis < 3; ++axis) {
            if (!values[axis])
                continue;
            fg.setCoord(axis, ref.point, byOffset ? RoundToRaw(fg.Coord(axis, ref.point) + *values[axis]) : *values[axis]);
        }
    }
}

void SetPointsUsed(std::span<TFlightGroup> groups, std::span<const MapPointRef> points, bool used)
{
    for (const MapPointRef& ref : points)
        groups[std::size_t(ref.group)].setPointEnabled(ref.point, used ? 1 : 0);
}

} // namespace vornak
