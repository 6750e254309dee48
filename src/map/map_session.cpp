// SPDX-License-Identifier: MIT
#include "map/map_session.h"

#include "map/map_paths.h"
#include "mission/mission.h"

#include <QUndoCommand>

#include <algorithm>

namespace vornak {

namespace {

// One edit of the map's working copies: the flight groups it changed, as they were before and after
// (an edit that changes the number of groups keeps those past the shorter list whole).
class MapEditCommand : public QUndoCommand {
public:
    // `target` already holds the edited state when this runs, and `before` is what it replaced.
    // Groups are compared by index over the shorter length, and only those that differ are kept,
    // in both states. When an edit goes from 5 groups to 6, common_ is 5, the before tail is empty
    // and the after tail holds the sixth.
    MapEditCommand(std::vector<FlightGroupRecord>& target, std::vector<FlightGroupRecord> before, const QString& text)
        : QUndoCommand(text), target_(target), common_(std::min(before.size(), target.size()))
    {
        for (std::size_t i = 0; i < common_; ++i)
            if (before[i] != target[i])
                changed_.push_back({i, before[i], target[i]});
        beforeTail_.assign(before.begin() + std::ptrdiff_t(common_), before.end());
        afterTail_.assign(target.begin() + std::ptrdiff_t(common_), target.end());
    }
    void undo() override { apply(target_, false); }
    void redo() override { apply(target_, true); }
    // Brings `groups` from the state before the edit to the one after it (`forward`), or back.
    void apply(std::vector<FlightGroupRecord>& groups, bool forward) const
    {
        for (const Changed& c : changed_)
            groups[c.index] = forward ? c.after : c.before;
        const std::vector<FlightGroupRecord>& tail = forward ? afterTail_ : beforeTail_;
        // Cutting to the common length drops the tail of the state being left, so the other tail
        // can be appended whole. Run on groups already in the wanted state, this gives the same
        // groups again.
        groups.resize(common_);
        groups.insert(groups.end(), tail.begin(), tail.end());
    }

private:
    struct Changed {
        std::size_t index;
        FlightGroupRecord before, after;
    };
    // The vector referred to must outlive the command: MapSession declares FlightGroups before
    // history_, so the history is destroyed first.
    std::vector<FlightGroupRecord>& target_;
    std::size_t common_;
    std::vector<Changed> changed_;
    std::vector<FlightGroupRecord> beforeTail_, afterTail_;
};

} // namespace

bool MapSelection::Add(const MapPointRef& ref)
{
    const std::size_t i = index(ref);
    // The marks at least double when they grow, so taking many points in rising order doesn't
    // resize for each one.
    if (i >= marks_.size())
        marks_.resize(std::max(i + 1, marks_.size() * 2));
    if (marks_[i])
        return false;
    marks_[i] = true;
    refs_.push_back(ref);
    return true;
}

void MapSelection::Remove(const MapPointRef& ref)
{
    if (!Contains(ref))
        return;
    marks_[index(ref)] = false;
    std::erase(refs_, ref);
}

void MapSelection::Clear()
{
    // Just the marks of the selected points are reset, so refs_ must still be whole here; the cost
    // follows the selection, not the size of marks_.
    for (const MapPointRef& r : refs_)
        marks_[index(r)] = false;
    refs_.clear();
}

void MapSession::Open(const MissionFile& mission, const MapPointSets& sets, bool firstOpening)
{
    // Groups past the 256th are left out of the working copies.
    const std::size_t n = std::min<std::size_t>(mission.FlightGroups.size(), kMaxFlightGroups);
    FlightGroups.assign(mission.FlightGroups.begin(), mission.FlightGroups.begin() + std::ptrdiff_t(n));
    for (int i = 0; i < 6; ++i)
        IffNames[std::size_t(i)] = iffDisplayName(mission, i);
    View.Reset();
    PointSets = sets;
    if (firstOpening)
        firstOpeningPointSets(PointSets);
    SetActiveSet(PointSets.Active);
    View.SetZoom(View.Zoom);
    // An old drag must end before SelectGroup below, which doesn't centre the view while one is
    // active. The history goes too, as its steps hold indices and records of the previous working
    // copies.
    drag_ = {};
    band_ = {};
    grab_ = {};
    ruler_ = {};
    selection_.Clear();
    history_.clear();
    if (!FlightGroups.empty())
        SelectGroup(0);
}

void MapSession::SetActiveSet(int set)
{
    PointSets.Active = std::clamp(set, 0, 2);
    View.VisiblePoints = PointSets.Sets[std::size_t(PointSets.Active)].Points;
}

bool MapSession::SelectGroup(int group)
{
    if (group < 0 || group >= int(FlightGroups.size()))
        return false;
    // The current group changes even during a drag; only the centring is held back. The next mouse
    // move places the dragged point by the view's offsets, so centring here would make it jump.
    View.Current = group;
    if (drag_.active)
        return false;
    return View.CenterOn(FlightGroups[std::size_t(group)]);
}

MapReaction MapSession::Press(Qt::MouseButton button, QPointF pixel, bool shift, bool ruler)
{
    if (button == Qt::RightButton) {
        View.PanDrag = true;
        // Running Move at once makes the pan begin with the press, without waiting for the pointer
        // to move.
        return Move(pixel);
    }
    if (button == Qt::MiddleButton) {
        // ScreenToMap leaves the pointer's place in CursorH and CursorV, so it must run before
        // they are read.
        View.ScreenToMap(pixel);
        grab_ = {true, View.CursorH, View.CursorV};
        return {};
    }
    if (button == Qt::LeftButton && ruler) {
        View.ScreenToMap(pixel);
        ruler_ = {true, {View.CursorH, View.CursorV}, {View.CursorH, View.CursorV}};
        MapReaction r;
        r.repaint = true;
        return r;
    }
    if (button == Qt::LeftButton)
        return pressLeft(pixel, shift);
    return {};
}

MapReaction MapSession::pressLeft(QPointF pixel, bool shift)
{
    MapReaction r;
    View.ScreenToMap(pixel);
    // Picking by colour, found from the shapes without drawing the map once more: the map holds
    // at most 256 x 14 objects, so its colours never run out.
    const std::optional<MapPointRef> hit =
        pickPointByColour ? pickByShape(View, FlightGroups, pixel.toPoint()) : pickByDistance(View, FlightGroups);
    if (!hit) {
        band_ = {true, shift, pixel.toPoint(), pixel.toPoint()};
        return r;
    }
    // Only what the filters show is dragged along.
    DropHiddenFromSelection();
    const bool selected = selection_.Contains(*hit);
    if (shift && selected) {
        selection_.Remove(*hit);   // Shift+click on a selected point takes it out again
        r.repaint = true;
        return r;
    }
    // A plain press on a point already selected leaves the selection alone, so the whole set can
    // be dragged. On an unselected point it replaces the selection, or with Shift adds to it.
    if (!selected) {
        if (!shift)
            selection_.Clear();
        selection_.Add(*hit);
    }
    drag_ = {};
    drag_.active = true;
    drag_.group = hit->group;
    drag_.point = hit->point;
    // The whole set of groups is kept: Release compares against it to record the step, and
    // CancelDrag puts it back.
    drag_.before = FlightGroups;
    for (const MapPointRef& ref : selection_.Refs()) {
        const FlightGroupRecord& fg = FlightGroups[std::size_t(ref.group)];
        drag_.starts.push_back({ref, {fg.Coord(View.HorizAxis(), ref.point), fg.Coord(View.VertAxis(), ref.point)}});
    }
    r.currentChanged = View.Current != hit->group;
    View.Current = hit->group;
    r.repaint = true;
    return r;
}

void MapSession::moveDragged()
{
    const auto lead = std::find_if(drag_.starts.begin(), drag_.starts.end(),
                                   [this](const auto& s) { return s.first == MapPointRef{drag_.group, drag_.point}; });
    if (lead == drag_.starts.end())
        return;
    // The dragged point follows the pointer; the other selected points move as far.
    std::int16_t toH = roundToRaw(View.CursorH * kCoordUnit), toV = roundToRaw(View.CursorV * kCoordUnit);
    if (Snap) {
        toH = snapToGrid(toH, gridStep(View));
        toV = snapToGrid(toV, gridStep(View));
    }
    // The shift is reckoned from the places at the press, not from the last move, so rounding
    // doesn't add up. If the lead started at 100 and the pointer is at 160, a point that started
    // at 40 goes to 100; when the pointer comes back to 130, that point goes to 70.
    const int dh = toH - lead->second[0];
    const int dv = toV - lead->second[1];
    for (const auto& [ref, start] : drag_.starts) {
        FlightGroupRecord& fg = FlightGroups[std::size_t(ref.group)];
        fg.setCoord(View.HorizAxis(), ref.point, roundToRaw(start[0] + dh));
        fg.setCoord(View.VertAxis(), ref.point, roundToRaw(start[1] + dv));
    }
}

MapReaction MapSession::Move(QPointF pixel)
{
    MapReaction r;
    View.ScreenToMap(pixel);
    if (View.PanDrag) {
        View.PanTo(pixel);
        r.viewMoved = r.repaint = true;
    }
    // The offset solves pixel = (value - offset) * scale: a value of 10 held at pixel 50 with a
    // scale of 5 needs an offset of 0.
    if (grab_.active) {
        // The map point grabbed stays under the pointer.
        View.Offset[std::size_t(View.HorizAxis())] = grab_.h - pixel.x() / View.ScaleH;
        View.Offset[std::size_t(View.VertAxis())] = grab_.v - pixel.y() / View.ScaleV;
        View.SyncScrollBars();
        // The offsets have changed, so the pointer's map place is worked out again before the
        // ruler and the dragged points below read it.
        View.ScreenToMap(pixel);
        r.viewMoved = r.repaint = true;
    }
    if (ruler_.active) {
        ruler_.to = {View.CursorH, View.CursorV};
        r.repaint = true;
    }
    if (drag_.active) {
        moveDragged();
        r.repaint = true;
    }
    if (band_.active) {
        band_.to = pixel.toPoint();
        r.repaint = true;
    }
    return r;
}

MapReaction MapSession::Release(Qt::MouseButton button)
{
    MapReaction r;
    // Each button ends its own modes, so letting go of the right or middle one leaves a
    // left-button drag running.
    if (button == Qt::RightButton) {
        View.PanDrag = false;
        return r;
    }
    if (button == Qt::MiddleButton) {
        grab_ = {};
        return r;
    }
    if (button != Qt::LeftButton)
        return r;
    if (ruler_.active) {
        ruler_ = {};
        r.repaint = true;
    }
    if (drag_.active) {
        drag_.active = false;
        // drag_ is reset only after this, as the step's name depends on its starts and the step
        // itself on its snapshot. A press and release that moved nothing makes no step, because
        // commit finds both states equal.
        commit(drag_.starts.size() > 1 ? QStringLiteral("Drag Points") : QStringLiteral("Drag Point"),
               std::move(drag_.before));
        drag_ = {};
        r.repaint = true;
    }
    if (band_.active) {
        std::vector<MapPointRef> inside = pointsInBox(View, FlightGroups, QRect(band_.from, band_.to));
        if (!band_.adding)
            selection_.Clear();
        // Add ignores points already selected, so a band drawn with Shift may cover some of them
        // without listing them twice.
        for (const MapPointRef& ref : inside)
            selection_.Add(ref);
        band_ = {};
        r.repaint = true;
    }
    return r;
}

MapReaction MapSession::Wheel(QPointF pixel, int notches)
{
    MapReaction r;
    const int zoom = View.WheelStep(View.Zoom, notches);
    // When the wheel leaves the zoom where it was, the empty reaction spares the window a redraw.
    if (notches == 0 || zoom == View.Zoom)
        return r;
    View.ZoomAround(zoom, pixel);
    r.viewMoved = r.repaint = true;
    return r;
}

bool MapSession::CancelDrag()
{
    // Taken before the resets below, which clear both flags. No step is left in the history, as a
    // drag is recorded only at its release; the selection and the current group stay as the press
    // left them.
    const bool any = drag_.active || band_.active;
    if (drag_.active)
        FlightGroups = std::move(drag_.before);
    drag_ = {};
    band_ = {};
    return any;
}

bool MapSession::DropHiddenFromSelection()
{
    return selection_.KeepIf([this](const MapPointRef& r) {
        // The range test comes first because it guards the indexing after it: undoing an edit that
        // added groups can leave selected points whose group is gone.
        return r.group < int(FlightGroups.size()) &&
               groupDrawn(View, FlightGroups[std::size_t(r.group)], r.group) &&
               pointShown(View, FlightGroups[std::size_t(r.group)], r.group, r.point);
    });
}

bool MapSession::frame(bool selectedOnly)
{
    // The bounds start inside out, so the first point taken sets both ends; `any` keeps these
    // starting values from reaching the view.
    double lo[2] = {1e9, 1e9}, hi[2] = {-1e9, -1e9};
    bool any = false;
    auto take = [&](const MapPointRef& r) {
        const FlightGroupRecord& fg = FlightGroups[std::size_t(r.group)];
        const double at[2] = {double(fg.Coord(View.HorizAxis(), r.point)) / View.Geometry.Unit,
                              double(fg.Coord(View.VertAxis(), r.point)) / View.Geometry.Unit};
        for (int i = 0; i < 2; ++i) {
            lo[i] = std::min(lo[i], at[i]);
            hi[i] = std::max(hi[i], at[i]);
        }
        any = true;
    };
    if (selectedOnly) {
        DropHiddenFromSelection();
        for (const MapPointRef& r : selection_.Refs())
            take(r);
    } else {
        for (int g = 0; g < int(FlightGroups.size()); ++g)
            if (groupDrawn(View, FlightGroups[std::size_t(g)], g))
                for (int p = 0; p < kMapPoints; ++p)
                    if (pointShown(View, FlightGroups[std::size_t(g)], g, p))
                        take({g, p});
    }
    if (!any)
        return false;
    // Room at the right for a label of a dozen letters and the point's short name.
    View.Frame(lo[0], hi[0], lo[1], hi[1], 90);
    return true;
}

bool MapSession::FrameAll()
{
    return frame(false);
}

bool MapSession::FrameSelection()
{
    return frame(true);
}

bool MapSession::SelectAll()
{
    bool changed = false;
    // Add stands before `|| changed` on purpose: the other way round, short-circuiting would skip
    // it once one point had been added.
    for (int g = 0; g < int(FlightGroups.size()); ++g)
        if (groupDrawn(View, FlightGroups[std::size_t(g)], g))
            for (int p = 0; p < kMapPoints; ++p)
                if (pointDrawn(View, FlightGroups[std::size_t(g)], g, p))
                    changed = selection_.Add({g, p}) || changed;
    return changed;
}

bool MapSession::Nudge(int dh, int dv, bool fine)
{
    // Refused during a drag: the next move would overwrite the points from their start values, and
    // Release would record the nudge again as part of the drag's step.
    if (drag_.active || selection_.Empty())
        return false;
    DropHiddenFromSelection();
    // With `fine` and a `dh` of 3 the points move by 0.3 of a grid step.
    const double step = gridStep(View) / (fine ? 10.0 : 1.0);
    const std::vector<MapPointRef> points = selection_.Refs();
    return Edit(points.size() > 1 ? QStringLiteral("Nudge Points") : QStringLiteral("Nudge Point"),
                [&](std::vector<FlightGroupRecord>& groups) { nudgePoints(groups, points, View, dh * step, dv * step); });
}

bool MapSession::SetSelectionPosition(const PositionEdit& edit)
{
    if (drag_.active || selection_.Empty())
        return false;
    const std::vector<MapPointRef> points = selection_.Refs();
    // As a single Edit, the changes to all the points are undone together, and coordinates equal
    // to the present ones make no step.
    return Edit(points.size() > 1 ? QStringLiteral("Move Points") : QStringLiteral("Point Position"),
                [&](std::vector<FlightGroupRecord>& groups) { setPointPositions(groups, points, edit); });
}

bool MapSession::setSelectionUsed(bool used)
{
    if (drag_.active || selection_.Empty())
        return false;
    const std::vector<MapPointRef> points = selection_.Refs();
    const QString text = QStringLiteral("%1 %2").arg(used ? QStringLiteral("Enable") : QStringLiteral("Disable"),
                                                     points.size() > 1 ? QStringLiteral("Points") : QStringLiteral("Point"));
    const bool changed = Edit(text, [&](std::vector<FlightGroupRecord>& groups) { setPointsUsed(groups, points, used); });
    // Points just disabled may now be hidden by the filters, and those leave the selection. The
    // result was taken before this, so it tells of the records, not of the selection.
    DropHiddenFromSelection();
    return changed;
}

bool MapSession::DisableSelection()
{
    return setSelectionUsed(false);
}

bool MapSession::EnableSelection()
{
    return setSelectionUsed(true);
}

std::optional<QLineF> MapSession::Ruler() const
{
    if (!ruler_.active)
        return std::nullopt;
    return QLineF(ruler_.from, ruler_.to);
}

std::optional<QLineF> MapSession::RulerPixels() const
{
    if (!ruler_.active)
        return std::nullopt;
    // The ruler's ends are kept as map values, so their pixels follow from the present offsets and
    // scale: a value of 12 with an offset of 2 and a scale of 5 is pixel 50. The ruler thus keeps
    // its place on the map when the view moves.
    auto pixel = [this](QPointF at) {
        return QPointF((at.x() - View.OffH()) * View.ScaleH, (at.y() - View.OffV()) * View.ScaleV);
    };
    return QLineF(pixel(ruler_.from), pixel(ruler_.to));
}

std::vector<std::pair<QString, std::vector<FlightGroupRecord>>> MapSession::Steps() const
{
    // The steps keep only what they changed: walked back from the working copies to the
    // opening's, then forward again step by step.
    std::vector<const MapEditCommand*> done;
    // index() counts the steps done, so undone ones waiting for a redo are left out. The cast
    // passes over commands of other types, which a caller could push through History().
    for (int i = 0; i < history_.index(); ++i)
        if (const auto* c = dynamic_cast<const MapEditCommand*>(history_.command(i)))
            done.push_back(c);
    // A copy is walked, so the working copies stay as they are. With two steps done, the second is
    // taken back and then the first; each is then redone in turn and the full set of groups stored
    // after it.
    std::vector<FlightGroupRecord> groups = FlightGroups;
    for (auto it = done.rbegin(); it != done.rend(); ++it)
        (*it)->apply(groups, false);
    std::vector<std::pair<QString, std::vector<FlightGroupRecord>>> steps;
    for (const MapEditCommand* c : done) {
        c->apply(groups, true);
        steps.emplace_back(c->text(), groups);
    }
    return steps;
}

std::optional<QRect> MapSession::RubberBand() const
{
    if (!band_.active)
        return std::nullopt;
    // A band pulled up or to the left has its ends the wrong way round; normalizing swaps them.
    return QRect(band_.from, band_.to).normalized();
}

std::string MapSession::TooltipAt(QPoint pixel) const
{
    // Points are asked before legs, so where a leg meets its end point the point's tooltip wins.
    if (const auto ref = pointUnder(View, FlightGroups, pixel))
        return pointTooltip(View, FlightGroups[std::size_t(ref->group)], ref->point);
    if (const auto leg = legUnder(View, FlightGroups, pixel))
        return legTooltip(FlightGroups[std::size_t(leg->first)], leg->second);
    return {};
}

bool MapSession::commit(const QString& text, std::vector<FlightGroupRecord> before)
{
    if (before == FlightGroups)
        return false;
    // The stack takes ownership of the command and calls its redo at once, which writes the after
    // state over itself. Pushing also discards undone steps that could still have been redone.
    history_.push(new MapEditCommand(FlightGroups, std::move(before), text));
    return true;
}

QImage renderMissionMap(const MissionFile& mission, const MapPictureOptions& options)
{
    MapSession session;
    session.View.SetBoxSize(options.size.width(), options.size.height());
    session.Open(mission, MapPointSets{}, true);
    if (options.plane)
        session.View.SetAxis(*options.plane);
    if (options.zoom)
        session.View.SetZoom(*options.zoom);
    // This must follow Open, which sets the visible points from the active set and would overwrite
    // these.
    if (options.points) {
        session.View.VisiblePoints = *options.points;
        session.PointSets.Sets[0].Points = *options.points;
    }
    session.View.ShowPaths = options.paths;
    // Framing depends on the shown axes and points, so it waits until both are settled. A given
    // centre is applied after it and replaces its offsets.
    if (options.fit)
        session.FrameAll();
    if (options.center) {
        MapView& v = session.View;
        // The offset is the value at the edge of the box: a centre of 10 with a span of 40 gives
        // -10, which puts 10 half a span in.
        v.Offset[std::size_t(v.HorizAxis())] = options.center->x() - v.Span / 2.0;
        v.Offset[std::size_t(v.VertAxis())] = options.center->y() - v.Span / 2.0;
        v.SyncScrollBars();
    }
    MapCanvas canvas;
    return canvas.PaintMap(session.View, session.FlightGroups);
}

} // namespace vornak
