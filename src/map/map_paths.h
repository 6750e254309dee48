// SPDX-License-Identifier: MIT
#pragma once
// A flight group's route as the map draws it: from each start point in use, through the waypoints
// in use in their order, to the hyperspace point; the kind of each point and the legs' lengths.
#include "map/map_view.h"
#include "mission/flight_group.h"

#include <QPoint>
#include <QPointF>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vornak {

// One leg of a route: from one point index to another (0..13).
struct PathLeg {
    int from = -1;
    int to = -1;
    bool operator==(const PathLeg&) const = default;
};

// The legs, in order: each used start point to the first used waypoint (or, with none, to the
// hyperspace point), then waypoint to waypoint, then the last waypoint to the hyperspace point.
// A point is used when its used word is 1; the rendezvous and briefing points are not on it. A
// group with no waypoint and no hyperspace point in use has no route.
std::vector<PathLeg> groupPath(const FlightGroupRecord& fg);

// The length of a leg in display units, in space (all three axes).
double legLength(const FlightGroupRecord& fg, const PathLeg& leg);
// The distance between two places on the shown plane, in display units.
double planeDistance(QPointF from, QPointF to);

enum class PointKind { Start, Waypoint, Rendezvous, Hyperspace, Briefing };
PointKind kindOfPoint(int point);
// The legend's names of the kinds, in the order of PointKind.
inline constexpr const char* kPointKindNames[] = {"Start", "Waypoint", "Rendezvous", "Hyperspace", "Briefing"};

// The altitude cue: a tick up from the point for a hidden coordinate above 0, down for one below,
// one pixel for each 2 % of the view's span, at most 12.
int altitudeTick(const MapView& view, const FlightGroupRecord& fg, int point);

// With paths shown, the leg of a drawn group that passes within 3 pixels of `pixel` (the last
// drawn wins): its group and the leg.
std::optional<std::pair<int, PathLeg>> legUnder(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel);

// "Alpha: Start Point 1 to Waypoint 1, 12.34 units": the tooltip of a leg.
std::string legTooltip(const FlightGroupRecord& fg, const PathLeg& leg);

} // namespace vornak
