// SPDX-License-Identifier: MIT
#pragma once
// The map's edits by keyboard and by number on the working copies: nudging the selected points by
// a grid step, snapping a dragged point to the grid, typing a point's coordinates (or an offset for
// several), and taking points in and out of use. Each touches only the coordinate or used words
// it names.
#include "map/map_view.h"
#include "mission/flight_group.h"

#include <optional>
#include <span>
#include <vector>

namespace vornak {

struct MapPointRef;

// Moves every point of `points` by (dh, dv) display units on the shown axes, rounded to stored
// units and held at the 16-bit range.
void nudgePoints(std::span<FlightGroupRecord> groups, std::span<const MapPointRef> points, const MapView& view, double dh,
                 double dv);

// A stored coordinate brought to the nearest grid line (`step` display units apart).
std::int16_t snapToGrid(std::int16_t raw, double step);

// The Position panel. One point: each given axis takes the value. Several: each given axis moves
// by the value. Values are stored units; an axis left out is not touched.
struct PositionEdit {
    std::optional<std::int16_t> x, y, z;
};
void setPointPositions(std::span<FlightGroupRecord> groups, std::span<const MapPointRef> points, const PositionEdit& edit);

// Takes the points in (1) or out (0) of use; their coordinates stay.
void setPointsUsed(std::span<FlightGroupRecord> groups, std::span<const MapPointRef> points, bool used);

} // namespace vornak
