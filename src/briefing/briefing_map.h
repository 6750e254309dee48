// SPDX-License-Identifier: MIT
#pragma once
// The briefing map: every flight group at its briefing point (point 14, stored in 1/256 of a map
// unit, with its own flag saying whether the briefing shows the group) on the mission map's view
// and grid, with a zoom bar of 0..255 and edges at 128 units. Dragging a group moves its briefing
// point; start points can be copied into briefing points. One opening works on copies of the
// flight groups, handed back on OK.
#include "map/map_painter.h"
#include "map/map_view.h"
#include "mission/flight_group.h"

#include <QImage>

#include <array>
#include <span>
#include <string>
#include <vector>

namespace vornak {

struct MissionFile;

inline constexpr int kBriefingPoint = 14;
inline constexpr int kBriefingUnit = 256;   // stored units per map unit
inline constexpr MapGeometry kBriefingMapGeometry{kBriefingUnit, 255, -128.0, 128.0, 230, 200, 241};
inline constexpr int kBriefingMapStartZoom = 246;   // a view of 10 units

// The group is drawn and can be hit: its IFF's filter is on, its briefing flag is 1 and its
// briefing point lies strictly inside the view. An IFF above 5 has no filter and is never shown.
bool briefingPointShown(const MapView& view, const FlightGroupRecord& fg);
// The shown group whose briefing point lies within 2 pixels each way of the pointer (CursorH,
// CursorV), edges included; of several, the last. -1 for none.
int briefingPointHit(const MapView& view, std::span<const FlightGroupRecord> groups);

// "Inherit Start Points...": every group's briefing point becomes its first start point, flag and
// position, converted from 1/160 to 1/256 of a unit.
void inheritStartPoints(std::span<FlightGroupRecord> groups);
// "Flight Groups in Briefing": a group is in the briefing when its flag is not 0; OK sets the flag
// of every group to 1 or 0.
std::vector<bool> briefingFlags(std::span<const FlightGroupRecord> groups);
void setBriefingFlags(std::span<FlightGroupRecord> groups, const std::vector<bool>& inBriefing);

struct BriefingMapReaction {
    bool repaint = false;
    bool viewMoved = false;        // the scroll bars follow the view
    bool currentChanged = false;   // the "Selected" list shows another group (without centring)
};

class BriefingMapSession {
public:
    MapView View;
    std::vector<FlightGroupRecord> FlightGroups;   // the working copies
    std::vector<std::string> Labels;          // the flight group labels, as the mission names them
    std::array<std::string, kMapIffs> IffNames;

    // The opening: copies the flight groups, the labels and the IFF names; zoom 246 with the view
    // centred on 0, 0; grid and every IFF on; the first group selected (and centred on).
    void Open(const MissionFile& mission);
    // The "Selected" list: the current group, centred on when its briefing point is in use.
    // Ignored while a group is dragged. Returns whether the view moved.
    bool SelectGroup(int group);
    // "Show In Briefing" of the current group.
    bool CurrentInBriefing() const;
    void SetCurrentInBriefing(bool on);

    BriefingMapReaction Press(Qt::MouseButton button, QPointF pixel);
    BriefingMapReaction Move(QPointF pixel);
    void Release(Qt::MouseButton button);
    bool Dragging() const { return dragIndex_ >= 0; }

private:
    int dragIndex_ = -1;
    bool panning_ = false;
};

// Paints the briefing map: the shared grid picture, then each shown group in list order, its name
// in its IFF's colour to the right of a small filled square.
class BriefingMapCanvas {
public:
    const QImage& Paint(const MapView& view, std::span<const FlightGroupRecord> groups);

private:
    MapCanvas grid_;
    QImage picture_;
};

} // namespace vornak
