// SPDX-License-Identifier: MIT
#pragma once
// The mission map's view: which plane is shown, how far it is zoomed and scrolled, what is filtered
// out, and the transforms between a point's stored coordinates and the paint box's pixels.
// Coordinates are shown in display units of 160 stored units; the view is `Span` display units wide
// and high, stretched over the paint box.
#include "mission/flight_group.h"

#include <QPointF>
#include <QRgb>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

namespace vornak {

inline constexpr int kMapBoxWidth = 384;    // the paint box's default size
inline constexpr int kMapBoxHeight = 283;
inline constexpr int kMapPoints = 14;       // start points, waypoints, rendezvous, hyperspace
inline constexpr int kMapIffs = 6;
inline constexpr double kMapLowest = -50.0;   // the least offset, and the far edge of the map
inline constexpr double kMapHighest = 50.0;
// The mission map reaches every stored coordinate, -204.80 to 204.79, with room to frame them.
inline constexpr double kMissionMapLowest = -250.0;
inline constexpr double kMissionMapHighest = 250.0;

enum MapPlane : int { kPlaneXY = 0, kPlaneXZ = 1, kPlaneYZ = 2 };

// The drawing colour of each IFF code.
inline constexpr std::array<QRgb, kMapIffs> kIffColors{
    qRgb(0, 255, 0), qRgb(255, 0, 0), qRgb(0, 0, 255), qRgb(255, 0, 255), qRgb(255, 0, 0), qRgb(255, 0, 255)};

// Which of the points 0..13 a point set shows; its name is its radio button's caption.
struct MapPointSet {
    std::array<bool, kMapPoints> Points{};
    std::string Name;
    bool operator==(const MapPointSet&) const = default;
};

// (TMapPointSets) The three point sets and the active one; they outlast each opening of the map.
struct MapPointSets {
    std::array<MapPointSet, 3> Sets{MapPointSet{{}, "Point Set 1"}, MapPointSet{{}, "Point Set 2"},
                                      MapPointSet{{}, "Point Set 3"}};
    int Active = 0;
};

// The point sets of a mission window's first opening: the first shows Start Point 1, the second the
// eight waypoints; the other flags and the third set stay as they are.
void firstOpeningPointSets(MapPointSets& sets);

// Round half to even, the rounding of every pixel and stored coordinate the map and the briefing
// compute; a pixel that is not a number is 0.
inline int roundPixel(double v)
{
    // Far beyond any paint box a pixel is only ever clipped; the bound keeps it an int.
    constexpr double kFar = double(1 << 24);
    if (v != v)
        return 0;
    v = std::clamp(v, -kFar, kFar);
    // With 1.5 x 2^52 added no bit below the units is left: the sum is rounded to a whole number,
    // half to even, as std::nearbyint rounds (and without its cost, thousands of times a paint).
    constexpr double kShift = 6755399441055744.0;
    return int((v + kShift) - kShift);
}
// A stored coordinate, rounded and held at the edges of the 16-bit range; from stored units or
// from a display value.
std::int16_t roundToRaw(double stored);
inline std::int16_t displayToRaw(double display) { return roundToRaw(display * 160); }
// Fixed-point text with `digits` decimals after rounding to `precision` significant digits.
std::string fixedText(double v, int precision, int digits);

// What sets one kind of map apart: its stored units, its zoom bar, the edges of the map and the
// zoom positions at which the grid draws finer. The mission map and the briefing map share
// everything else.
struct MapGeometry {
    int Unit = kCoordUnit;          // stored units per display unit
    int ZoomMax = 99;               // the zoom bar's top; the view shows ZoomMax + 1 - Zoom units
    double Lowest = kMapLowest;     // the least offset
    double Highest = kMapHighest;   // the view's right and bottom edges stop here
    int HalfStepsAbove = 70;        // grid lines every half unit above this zoom, else every 5
    int MinorLinesAbove = 85;       // lines off whole units drawn above this zoom
    int LabelsAbove = 88;           // whole-unit lines labelled above this zoom
    int ZoomMin = 0;                // the zoom bar's bottom; below 0 the view is wider than 100 units
    bool operator==(const MapGeometry&) const = default;
};
// Zoomed out to -400 the mission map shows 500 units across: the whole coordinate range framed.
inline constexpr MapGeometry kMissionMapGeometry{kCoordUnit, 99, kMissionMapLowest, kMissionMapHighest, 70, 85, 88,
                                                 -400};

struct MapView;
// The distance between the grid's lines at the view's zoom, in display units: half units above
// the geometry's HalfStepsAbove, 5 units down to zoom 0, and below it the first of 10, 20, 50 and
// 100 whose lines stand 24 pixels apart.
double gridStep(const MapView& view);

struct MapView {
    MapGeometry Geometry = kMissionMapGeometry;
    int Axis = kPlaneXY;
    int Zoom = 90;        // the zoom bar, Geometry.ZoomMin..Geometry.ZoomMax
    int Span = 10;        // display units across the view, Geometry.ZoomMax + 1 - Zoom
    std::array<double, 3> Offset{-5.0, -5.0, -5.0};   // display value at the left or top edge, by axis
    double ScaleH = kMapBoxWidth / 10.0;    // pixels per display unit
    double ScaleV = kMapBoxHeight / 10.0;
    double CursorH = 0.0;   // display values under the pointer
    double CursorV = 0.0;
    std::array<bool, kMapIffs> IffVisible{true, true, true, true, true, true};
    std::array<QRgb, kMapIffs> IffColors = kIffColors;
    bool GridOn = true;
    bool ShowOnlyCurrent = false;
    bool ShowAllForCurrent = false;
    bool RelativeDots = false;
    bool ShowPaths = false;   // routes, point kinds, altitude cues and their legend
    bool ShowDisabled = false;   // points out of use drawn ghosted, to be picked and taken back
    std::array<bool, kMapPoints> VisiblePoints{};
    bool PanDrag = false;
    int Width = kMapBoxWidth;     // the paint box's actual size
    int Height = kMapBoxHeight;
    double PixelRatio = 1.0;      // the screen's pixels to each of the box's: pictures are drawn at it
    int Current = -1;             // the flight group of the "Selected" list, -1 for none
    bool operator==(const MapView&) const = default;

    // The axes shown: 0 X, 1 Y, 2 Z.
    int HorizAxis() const { return Axis == kPlaneYZ ? 1 : 0; }
    int VertAxis() const { return Axis == kPlaneXY ? 1 : 2; }
    double OffH() const { return Offset[std::size_t(HorizAxis())]; }
    double OffV() const { return Offset[std::size_t(VertAxis())]; }

    // The opening's view: X/Y, zoom 90, every offset -5, grid and all IFFs on, the three
    // "current ship" and dot options off, no drag, no selected group.
    void Reset();
    // Span and the scales from the zoom and the paint box's size.
    void Rescale();
    void SetBoxSize(int width, int height);

    // A point's position in the paint box, unrounded; raw values are stored units.
    QPointF MapToScreen(int rawH, int rawV) const
    {
        const double unit = Geometry.Unit;
        return {(rawH / unit - OffH()) * ScaleH, (rawV / unit - OffV()) * ScaleV};
    }
    // The same, for a point of a flight group on the shown plane.
    QPointF PointToScreen(const FlightGroupRecord& fg, int point) const
    {
        return MapToScreen(fg.Coord(HorizAxis(), point), fg.Coord(VertAxis(), point));
    }
    // The pointer's display values: sets CursorH and CursorV.
    void ScreenToMap(QPointF pixel);
    // Strictly inside the view on both shown axes.
    bool InView(int rawX, int rawY, int rawZ) const;
    bool InView(const FlightGroupRecord& fg, int point) const
    {
        return InViewOn(HorizAxis(), fg.Coord(HorizAxis(), point)) && InViewOn(VertAxis(), fg.Coord(VertAxis(), point));
    }
    // Strictly inside the view along one axis.
    bool InViewOn(int axis, int raw) const
    {
        const double off = Offset[std::size_t(axis)];
        return off * Geometry.Unit < raw && raw < (off + Span) * Geometry.Unit;
    }

    // Keeps both shown offsets within Lowest .. Highest - Span (the upper edge by half units); returns
    // the scroll bar positions, each offset times 2, rounded.
    QPoint SyncScrollBars();
    QPoint ScrollPositions() const;
    // A scroll bar moved: the offset of its axis becomes the position / 2.
    void ScrollH(int position);
    void ScrollV(int position);
    // The zoom bar moved to `position`, keeping the view's centre.
    void SetZoom(int position);
    // The zoom bar moved to `position`, keeping the map point under `pixel` where it was; the
    // offsets then need not be half units. CursorH and CursorV are the pointer's afterwards.
    void ZoomAround(int position, QPointF pixel);
    // Another plane: the view is centred on the origin.
    void SetAxis(int axis);
    // Centres on the highest point of the active set that the group uses; false when it has none.
    bool CenterOn(const FlightGroupRecord& fg);
    // Centres on a stored position of the shown plane, the offsets rounded to whole units.
    void CenterOnRaw(int rawH, int rawV);
    // Frames a box of display values on the shown plane: the highest zoom that shows it whole with
    // a margin of a fortieth of its size and 8 pixels on each side, and `labelRoom` pixels more at
    // the right for the labels, centred on it. The offsets are then not held to half units. A box
    // wider than the map takes the widest view.
    void Frame(double minH, double maxH, double minV, double maxV, int labelRoom = 0);
    // The zoom bar position one wheel notch from `zoom`: one step down to 0, ten steps below it.
    int WheelStep(int zoom, int notches) const;
    // Right-button panning: the point under `pixel` moves to the centre.
    void PanTo(QPointF pixel);
};

} // namespace vornak
