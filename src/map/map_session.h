// SPDX-License-Identifier: MIT
#pragma once
// One opening of the mission map: the working copies of the flight groups, the view, the selected
// points and the drags of the mouse, and the map's own undo history. The map's window forwards its
// mouse and keys here and shows what it is told changed.
#include "map/map_edits.h"
#include "map/map_painter.h"
#include "map/map_view.h"
#include "mission/flight_group.h"

#include <QImage>
#include <QLineF>
#include <QRect>
#include <QSize>
#include <QUndoStack>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace vornak {

struct MissionFile;

// What a mouse or wheel event changed, for the window to show.
struct MapReaction {
    bool repaint = false;
    bool viewMoved = false;        // offsets or zoom: the scroll bars, the zoom bar and its value
    bool currentChanged = false;   // the "Selected" list shows another group (no centring)
};

// The selected points, in the order they were taken, with a mark per point so that asking whether
// a point is selected costs the same however many are.
class MapSelection {
public:
    bool Contains(const MapPointRef& ref) const
    {
        const std::size_t i = index(ref);
        return i < marks_.size() && marks_[i];
    }
    // False when the point was selected already.
    bool Add(const MapPointRef& ref);
    void Remove(const MapPointRef& ref);
    void Clear();
    // Keeps the points for which `keep` holds; returns whether one left.
    template <class F>
    bool KeepIf(F&& keep)
    {
        const std::size_t before = refs_.size();
        std::erase_if(refs_, [&](const MapPointRef& r) {
            if (keep(r))
                return false;
            marks_[index(r)] = false;
            return true;
        });
        return refs_.size() != before;
    }
    const std::vector<MapPointRef>& Refs() const { return refs_; }
    bool Empty() const { return refs_.empty(); }

private:
    static std::size_t index(const MapPointRef& r) { return std::size_t(r.group) * kMapPoints + std::size_t(r.point); }
    std::vector<MapPointRef> refs_;
    std::vector<bool> marks_;
};

class MapSession {
public:
    static constexpr int kMaxFlightGroups = 256;

    MapView View;
    std::vector<FlightGroupRecord> FlightGroups;   // the working copies
    std::array<std::string, 6> IffNames;
    MapPointSets PointSets;
    bool pickPointByColour = true;   // geometric picking on displays of 8 bits per pixel or less

    // The opening: copies the mission's flight groups and IFF names, resets the view, takes the
    // point sets (first set up when `firstOpening`), and centres on the first group.
    void Open(const MissionFile& mission, const MapPointSets& sets, bool firstOpening);

    // A point set's radio button: the view shows that set's points.
    void SetActiveSet(int set);
    // The "Selected" list: the current group, centred on unless a point is being dragged. Returns
    // whether the view moved.
    bool SelectGroup(int group);

    // Left: pick and drag, or a rubber band (Shift adds to the selection); with `ruler`, measure
    // instead. Right: pan toward the pointer. Middle: grab the map and pull it.
    MapReaction Press(Qt::MouseButton button, QPointF pixel, bool shift, bool ruler = false);
    MapReaction Move(QPointF pixel);
    MapReaction Release(Qt::MouseButton button);
    // One wheel notch is one step of the zoom bar, around the pointer.
    MapReaction Wheel(QPointF pixel, int notches);

    bool Dragging() const { return drag_.active; }
    // Snap to grid: a dragged point lands on the nearest grid line; the others keep their offsets
    // from it.
    bool Snap = false;

    // Frames every point the filters show (wherever the view stands), or the selected points;
    // false, with the view unchanged, when there is none.
    bool FrameAll();
    bool FrameSelection();
    // Every point drawn (shown by the filters and inside the view) is selected; returns whether
    // the selection changed.
    bool SelectAll();
    // The selected points move by one grid step (a tenth of one when `fine`) times (dh, dv) on the
    // shown axes, as one step of the history.
    bool Nudge(int dh, int dv, bool fine);
    // The Position panel: the selected point takes the given coordinates, or several selected
    // points move by them; one step of the history.
    bool SetSelectionPosition(const PositionEdit& edit);
    // Takes the selected points out of use (they leave the map, keeping their coordinates).
    bool DisableSelection();
    // Takes the selected points back into use ("Show Disabled" lets points out of use be picked).
    bool EnableSelection();
    // The ruler while one is drawn: its ends in display values on the shown plane.
    std::optional<QLineF> Ruler() const;
    std::optional<QLineF> RulerPixels() const;
    // Each step of the history up to where it stands: its name and the flight groups after it.
    std::vector<std::pair<QString, std::vector<FlightGroupRecord>>> Steps() const;
    // Esc during a drag: the dragged points go back where the press found them and the drag ends;
    // a rubber band being drawn is dropped. Returns whether there was either.
    bool CancelDrag();
    // Whether the working copies differ from the opening's by a step of the history.
    bool HasEdits() const { return !history_.isClean(); }
    // Points that the filters no longer show leave the selection; returns whether one left.
    bool DropHiddenFromSelection();
    const std::vector<MapPointRef>& Selection() const { return selection_.Refs(); }
    std::optional<QRect> RubberBand() const;
    // The tooltip for the pointer at `pixel`; "" over no point.
    std::string TooltipAt(QPoint pixel) const;

    // Runs `change` on the working copies as one step of the undo history (none when no byte
    // changed); returns whether one was made.
    template <class F>
    bool Edit(const QString& text, F&& change)
    {
        std::vector<FlightGroupRecord> before = FlightGroups;
        change(FlightGroups);
        return commit(text, std::move(before));
    }
    QUndoStack& History() { return history_; }

private:
    struct PointDrag {
        bool active = false;
        int group = -1;
        int point = -1;
        std::vector<std::pair<MapPointRef, std::array<std::int16_t, 2>>> starts;   // shown axes
        std::vector<FlightGroupRecord> before;
    };
    struct Band {
        bool active = false;
        bool adding = false;
        QPoint from, to;
    };
    struct Grab {
        bool active = false;
        double h = 0, v = 0;   // the display values held under the pointer
    };
    struct Measure {
        bool active = false;
        QPointF from, to;   // display values
    };
    bool commit(const QString& text, std::vector<FlightGroupRecord> before);
    bool setSelectionUsed(bool used);
    MapReaction pressLeft(QPointF pixel, bool shift);
    void moveDragged();

    bool frame(bool selectedOnly);

    MapSelection selection_;
    PointDrag drag_;
    Band band_;
    Grab grab_;
    Measure ruler_;
    QUndoStack history_;
};

// The map as it opens for the mission (first opening: Start Point 1 shown, centred on the first
// group) in a paint box of `size`; then, as the dialog's controls would, the plane (0..2, centred
// on the origin) and the zoom bar (0..99), each where given.
struct MapPictureOptions {
    QSize size{kMapBoxWidth, kMapBoxHeight};
    std::optional<int> plane;
    std::optional<int> zoom;
    // Then: the points shown (instead of the first opening's Start Point 1), every shown point
    // framed, paths on, and the view centred on a place of the plane (display units).
    std::optional<std::array<bool, kMapPoints>> points;
    bool fit = false;
    bool paths = false;
    std::optional<QPointF> center;
};
QImage renderMissionMap(const MissionFile& mission, const MapPictureOptions& options);

} // namespace vornak
