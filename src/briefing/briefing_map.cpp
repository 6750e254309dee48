// SPDX-License-Identifier: MIT
#include "briefing/briefing_map.h"

#include "base/qt_text.h"
#include "mission/mission.h"

#include <QPainter>

#include <cmath>

namespace vornak {

// Shows, hits and moves flight groups at their briefing points. Stored coordinates are divided by
// kBriefingUnit to give map units, and the view converts between those and pixels. One visibility
// test serves both hit testing and painting, so a group that is not drawn cannot be grabbed. The
// session edits its own copies of the groups: a left press picks a group, moves rewrite its point
// from the cursor, and the release ends the drag, while the right button pans independently.
bool briefingPointShown(const MapView& view, const FlightGroupRecord& fg)
{
    const int iff = fg.IFF();
    // The range test must stay in front, because iff indexes IffVisible. The flag must be exactly
    // 1 here, while briefingFlags and CurrentInBriefing accept any value but 0.
    return iff < kMapIffs && view.IffVisible[std::size_t(iff)] && fg.PointEnabled(kBriefingPoint) == 1
        && view.InView(fg.X(kBriefingPoint), fg.Y(kBriefingPoint), 0);
}

int briefingPointHit(const MapView& view, std::span<const FlightGroupRecord> groups)
{
    // Two pixels, a pointer exactly on the edge included despite the rounding of the units.
    constexpr double kEdge = 2.0 + 1e-9;
    // Turns the pixel tolerance into map units, in which the cursor is kept. At 20 pixels a unit,
    // 2 pixels are 0.1 of a unit.
    const double eh = kEdge / view.ScaleH;
    const double ev = kEdge / view.ScaleV;
    int hit = -1;
    for (int g = 0; g < int(groups.size()); ++g) {
        const FlightGroupRecord& fg = groups[std::size_t(g)];
        if (!briefingPointShown(view, fg))
            continue;
        const double h = double(fg.X(kBriefingPoint)) / kBriefingUnit;
        const double v = double(fg.Y(kBriefingPoint)) / kBriefingUnit;
        // The loop does not stop at a hit, so the last match wins. That is the group painted last,
        // on top of the others.
        if (std::abs(h - view.CursorH) <= eh && std::abs(v - view.CursorV) <= ev)
            hit = g;
    }
    return hit;
}

void inheritStartPoints(std::span<FlightGroupRecord> groups)
{
    // 256 / 160 = 1.6, so a start coordinate of 160, one map unit, becomes 256.
    constexpr double kToBriefing = double(kBriefingUnit) / kCoordUnit;
    for (FlightGroupRecord& fg : groups) {
        fg.setX(kBriefingPoint, roundToRaw(fg.X(0) * kToBriefing));
        fg.setY(kBriefingPoint, roundToRaw(fg.Y(0) * kToBriefing));
        fg.setPointEnabled(kBriefingPoint, fg.PointEnabled(0));
    }
}

std::vector<bool> briefingFlags(std::span<const FlightGroupRecord> groups)
{
    std::vector<bool> flags;
    for (const FlightGroupRecord& fg : groups)
        flags.push_back(fg.PointEnabled(kBriefingPoint) != 0);
    return flags;
}

void setBriefingFlags(std::span<FlightGroupRecord> groups, const std::vector<bool>& inBriefing)
{
    // Groups beyond the end of a shorter list keep their flags.
    for (std::size_t g = 0; g < groups.size() && g < inBriefing.size(); ++g)
        groups[g].setPointEnabled(kBriefingPoint, inBriefing[g] ? 1 : 0);
}

// ---- One opening --------------------------------------------------------------------------------

void BriefingMapSession::Open(const MissionFile& mission)
{
    FlightGroups = mission.FlightGroups;
    Labels.clear();
    for (const FlightGroupRecord& fg : FlightGroups)
        Labels.push_back(flightGroupLabel(fg, mission));
    for (int code = 0; code < kMapIffs; ++code)
        IffNames[std::size_t(code)] = iffDisplayName(mission, code);
    View.Geometry = kBriefingMapGeometry;
    View.Reset();
    View.Zoom = kBriefingMapStartZoom;
    View.Rescale();
    // Half the span below zero puts 0 in the middle: a span of 10 starts at -5. This reads Span,
    // so it has to follow the zoom and Rescale.
    View.Offset.fill(-View.Span / 2.0);
    View.SyncScrollBars();
    // A drag left from an earlier opening must be ended before SelectGroup, which refuses to act
    // during one.
    dragIndex_ = -1;
    panning_ = false;
    SelectGroup(FlightGroups.empty() ? -1 : 0);
}

bool BriefingMapSession::SelectGroup(int group)
{
    if (Dragging() || group < 0 || group >= int(FlightGroups.size()))
        return false;
    // The group becomes current even when its briefing point is off; the false returned below only
    // says that the view stayed put.
    View.Current = group;
    const FlightGroupRecord& fg = FlightGroups[std::size_t(group)];
    if (fg.PointEnabled(kBriefingPoint) == 0)
        return false;
    View.CenterOnRaw(fg.X(kBriefingPoint), fg.Y(kBriefingPoint));
    return true;
}

bool BriefingMapSession::CurrentInBriefing() const
{
    return View.Current >= 0 && FlightGroups[std::size_t(View.Current)].PointEnabled(kBriefingPoint) != 0;
}

void BriefingMapSession::SetCurrentInBriefing(bool on)
{
    if (View.Current >= 0)
        FlightGroups[std::size_t(View.Current)].setPointEnabled(kBriefingPoint, on ? 1 : 0);
}

BriefingMapReaction BriefingMapSession::Press(Qt::MouseButton button, QPointF pixel)
{
    if (button == Qt::RightButton) {
        panning_ = true;
        // The press is handled as a first move, so the view pans at once, before the pointer
        // travels.
        return Move(pixel);
    }
    if (button != Qt::LeftButton)
        return {};
    // The hit test reads the cursor from the view, so the cursor must be brought up to date first.
    View.ScreenToMap(pixel);
    const int hit = briefingPointHit(View, FlightGroups);
    if (hit < 0)
        return {};
    dragIndex_ = hit;
    View.Current = hit;
    // The group keeps its position until the first move; a press alone changes no coordinates.
    return {false, false, true};
}

BriefingMapReaction BriefingMapSession::Move(QPointF pixel)
{
    View.ScreenToMap(pixel);
    BriefingMapReaction r;
    if (panning_) {
        View.PanTo(pixel);
        r.repaint = r.viewMoved = true;
    }
    if (Dragging()) {
        FlightGroupRecord& fg = FlightGroups[std::size_t(dragIndex_)];
        // Map units back to stored ones: a cursor at 1.5 is stored as 384.
        fg.setX(kBriefingPoint, roundToRaw(View.CursorH * kBriefingUnit));
        fg.setY(kBriefingPoint, roundToRaw(View.CursorV * kBriefingUnit));
        r.repaint = true;
    }
    return r;
}

void BriefingMapSession::Release(Qt::MouseButton button)
{
    // Each button ends only its own action, so a pan can go on after a drag ends, and the other
    // way round.
    if (button == Qt::RightButton)
        panning_ = false;
    else if (button == Qt::LeftButton)
        dragIndex_ = -1;
}

// ---- Painting -----------------------------------------------------------------------------------

const QImage& BriefingMapCanvas::Paint(const MapView& view, std::span<const FlightGroupRecord> groups)
{
    // Painting goes onto a copy, so names and squares do not end up in the grid picture.
    picture_ = grid_.GridFor(view).copy();
    QPainter p(&picture_);
    useMapFont(p);
    const QFontMetrics fm = p.fontMetrics();
    const int h = fm.height();   // the text height of "M"
    for (const FlightGroupRecord& fg : groups) {
        if (!briefingPointShown(view, fg))
            continue;
        const QPointF at = view.MapToScreen(fg.X(kBriefingPoint), fg.Y(kBriefingPoint));
        const int rx = roundPixel(at.x());
        const int ry = roundPixel(at.y());
        const QColor colour = QColor::fromRgb(view.IffColors[fg.IFF()]);
        p.setPen(colour);
        // drawText takes the baseline, so the ascent is added to the wanted top edge. With a
        // height of 12 the text starts 8 pixels above the point.
        p.drawText(QPoint(rx + 4, ry - h / 2 - 2 + fm.ascent()), fromGameText(fg.Name()));
        p.fillRect(rx - 2, ry - 2, 4, 4, colour);
    }
    return picture_;
}

} // namespace vornak
