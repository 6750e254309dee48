// SPDX-License-Identifier: MIT
#include "map/map_paths.h"

#include "map/map_painter.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

constexpr int kFirstWaypoint = 4;
constexpr int kEndWaypoints = 12;
constexpr int kRendezvous = 12;
constexpr int kHyperspace = 13;

bool used(const FlightGroupRecord& fg, int point) { return fg.PointEnabled(point) == 1; }

} // namespace

std::vector<PathLeg> groupPath(const FlightGroupRecord& fg)
{
    // Points 4 to 11, then 13, are gathered first, since each start leg needs the route's first
    // point. With 0, 1, 5, 7 and 13 in use the route is 5, 7, 13 and the legs are 0-5, 1-5, 5-7
    // and 7-13.
    std::vector<int> route;
    for (int p = kFirstWaypoint; p < kEndWaypoints; ++p)
        if (used(fg, p))
            route.push_back(p);
    if (used(fg, kHyperspace))
        route.push_back(kHyperspace);
    std::vector<PathLeg> legs;
    if (route.empty())
        return legs;
    for (int p = 0; p < kFirstWaypoint; ++p)
        if (used(fg, p))
            legs.push_back({p, route.front()});
    for (std::size_t i = 1; i < route.size(); ++i)
        legs.push_back({route[i - 1], route[i]});
    return legs;
}

double legLength(const FlightGroupRecord& fg, const PathLeg& leg)
{
    double sum = 0;
    for (int axis = 0; axis < 3; ++axis) {
        // The raw 16-bit words are subtracted as int, so even opposite ends of an axis, 65535
        // apart, don't overflow.
        const double d = double(fg.Coord(axis, leg.to) - fg.Coord(axis, leg.from)) / kCoordUnit;
        sum += d * d;
    }
    return std::sqrt(sum);
}

double planeDistance(QPointF from, QPointF to)
{
    return std::hypot(to.x() - from.x(), to.y() - from.y());
}

PointKind kindOfPoint(int point)
{
    // The tests run upward, each relying on the ones before it; a point past 13 falls through to
    // Briefing.
    if (point < kFirstWaypoint)
        return PointKind::Start;
    if (point < kEndWaypoints)
        return PointKind::Waypoint;
    if (point == kRendezvous)
        return PointKind::Rendezvous;
    if (point == kHyperspace)
        return PointKind::Hyperspace;
    return PointKind::Briefing;
}

int altitudeTick(const MapView& view, const FlightGroupRecord& fg, int point)
{
    // The axes 0, 1 and 2 add up to 3, so taking away the two shown ones leaves the hidden one.
    const int hidden = 3 - view.HorizAxis() - view.VertAxis();
    const double value = double(fg.Coord(hidden, point)) / view.Geometry.Unit;
    // With a span of 100 a pixel stands for 2 units: a value of 10 gives 5 pixels, and 50 gives
    // 25, cut to 12.
    const double pixels = value / (view.Span * 0.02);
    return std::clamp(roundPixel(pixels), -12, 12);
}

std::optional<std::pair<int, PathLeg>> legUnder(const MapView& view, std::span<const FlightGroupRecord> groups, QPoint pixel)
{
    std::optional<std::pair<int, PathLeg>> hit;
    if (!view.ShowPaths)
        return hit;
    const QPointF at(pixel);
    for (int g = 0; g < int(groups.size()); ++g) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        if (!groupDrawn(view, fg, g))
            continue;
        for (const PathLeg& leg : groupPath(fg)) {
            const QPointF a = view.PointToScreen(fg, leg.from), b = view.PointToScreen(fg, leg.to);
            const QPointF d = b - a;
            const double lengthSq = d.x() * d.x() + d.y() * d.y();
            // `t` is how far along the leg the place nearest the pointer lies. For a leg from
            // (0,0) to (10,0), a pointer at (4,3) gives 0.4 and a distance of 3, a hit; at (14,0)
            // it is held to 1, and the distance of 4 misses. A leg of no length on screen uses its
            // start, which avoids dividing by 0.
            const double t = lengthSq > 0 ? std::clamp(QPointF::dotProduct(at - a, d) / lengthSq, 0.0, 1.0) : 0.0;
            if (planeDistance(a + d * t, at) <= 3.0)
                hit = {g, leg};
        }
    }
    return hit;
}

std::string legTooltip(const FlightGroupRecord& fg, const PathLeg& leg)
{
    return fg.Name() + ": " + pointName(leg.from) + " to " + pointName(leg.to) + ", " +
           fixedText(legLength(fg, leg), 15, 2) + " units";
}

} // namespace vornak
