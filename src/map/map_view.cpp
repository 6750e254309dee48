// SPDX-License-Identifier: MIT
#include "map/map_view.h"

#include "mission/flight_group.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vornak {

// Holds the map view's state changes: zoom, scroll offsets, plane and framing, plus the number
// formatting and grid spacing that go with them. Zoom determines Span, and Rescale turns Span and
// the box size into pixels per display unit, so code that changes Zoom runs Rescale before using
// either. Offsets are kept for all three axes while only two are shown. Scrolling, zooming,
// panning and centring end in SyncScrollBars, which pulls the shown offsets back inside the map.
void firstOpeningPointSets(MapPointSets& sets)
{
    sets.Sets[0].Points[0] = true;
    sets.Sets[0].Name = "Start Point 1";
    for (int p = 4; p < 12; ++p)
        sets.Sets[1].Points[std::size_t(p)] = true;
    sets.Sets[1].Name = "Waypoints";
    sets.Active = 0;
}

std::int16_t roundToRaw(double stored)
{
    // Clamped before rounding, so the result fits 16 bits: 40000 becomes 32767 instead of wrapping
    // negative.
    return std::int16_t(std::lrint(std::clamp(stored, -32768.0, 32767.0)));
}

std::string fixedText(double v, int precision, int digits)
{
    char buf[64];
    // Rounded to the significant digits first, as the readouts and the grid have always shown it.
    std::snprintf(buf, sizeof buf, "%.*e", precision - 1, v);
    // The first rounding can show in the final text: 123.456 with precision 4 and 2 digits becomes
    // 123.5, then "123.50".
    double rounded = std::strtod(buf, nullptr);
    if (rounded == 0.0)
        rounded = 0.0;   // no "-0.00"
    std::snprintf(buf, sizeof buf, "%.*f", digits, rounded);
    std::string s(buf);
    // A small negative value still prints a sign after rounding: -0.004 with 2 digits gives
    // "-0.00", which becomes "0.00".
    if (s.front() == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return s;
}

double gridStep(const MapView& view)
{
    if (view.Zoom >= 0)
        return view.Zoom > view.Geometry.HalfStepsAbove ? 0.5 : 5.0;
    // The smaller scale decides, so the lines are far enough apart on both axes. In a 384 by 283
    // box at Span 200 it is 1.415: steps of 10 would stand 14 pixels apart, steps of 20 stand 28,
    // so 20 is returned.
    const double scale = std::min(view.ScaleH, view.ScaleV);
    for (double s : {10.0, 20.0, 50.0})
        if (s * scale >= 24)
            return s;
    return 100.0;
}

// Geometry, the box size, PixelRatio and VisiblePoints keep their values. With ZoomMax 99, zoom 90
// gives Span 10, so offsets of -5 put the origin in the centre.
void MapView::Reset()
{
    Axis = kPlaneXY;
    Zoom = 90;
    Offset = {-5.0, -5.0, -5.0};
    IffVisible.fill(true);
    IffColors = kIffColors;
    GridOn = true;
    ShowOnlyCurrent = false;
    ShowAllForCurrent = false;
    RelativeDots = false;
    ShowPaths = false;
    ShowDisabled = false;
    PanDrag = false;
    Current = -1;
    Rescale();
}

void MapView::Rescale()
{
    // The 1 keeps Span at least 1 at the top zoom, so the divisions below never meet zero while
    // Zoom stays within ZoomMax.
    Span = Geometry.ZoomMax + 1 - Zoom;
    ScaleH = double(Width) / Span;
    ScaleV = double(Height) / Span;
}

void MapView::SetBoxSize(int width, int height)
{
    // At least one pixel each way keeps the scales above zero, since ScreenToMap divides by them.
    Width = std::max(1, width);
    Height = std::max(1, height);
    Rescale();
}

void MapView::ScreenToMap(QPointF pixel)
{
    CursorH = pixel.x() / ScaleH + OffH();
    CursorV = pixel.y() / ScaleV + OffV();
}

bool MapView::InView(int rawX, int rawY, int rawZ) const
{
    // Indexed by axis number, so the coordinate of the hidden axis plays no part in the test.
    const int raw[3] = {rawX, rawY, rawZ};
    return InViewOn(HorizAxis(), raw[HorizAxis()]) && InViewOn(VertAxis(), raw[VertAxis()]);
}

QPoint MapView::ScrollPositions() const
{
    return {roundPixel(OffH() * 2), roundPixel(OffV() * 2)};
}

QPoint MapView::SyncScrollBars()
{
    for (int axis : {HorizAxis(), VertAxis()}) {
        double& off = Offset[std::size_t(axis)];
        // Steps back by half units until the far edge fits: with Span 10, Highest 250 and an
        // offset of 242, it stops at 240. The lower limit is applied afterwards and therefore wins
        // when the view is wider than the map.
        while (Span + off > Geometry.Highest)
            off -= 0.5;
        // The scroll bars stop at half units of the lowest offset.
        off = std::max(off, Geometry.Lowest);
    }
    return ScrollPositions();
}

void MapView::ScrollH(int position)
{
    Offset[std::size_t(HorizAxis())] = position / 2.0;
    SyncScrollBars();
}

void MapView::ScrollV(int position)
{
    Offset[std::size_t(VertAxis())] = position / 2.0;
    SyncScrollBars();
}

void MapView::SetZoom(int position)
{
    position = std::clamp(position, Geometry.ZoomMin, Geometry.ZoomMax);
    // One zoom step changes Span by 1, so moving each offset by half a unit per step holds the
    // centre. From 90 to 94 Span goes from 10 to 6 and an offset of -5 becomes -3, still centred
    // on 0. The limit at Lowest can shift the centre.
    const int steps = std::abs(position - Zoom);
    const double step = position > Zoom ? 0.5 : -0.5;
    for (double& off : Offset)
        off = std::max(off + steps * step, Geometry.Lowest);
    Zoom = position;
    Rescale();
    SyncScrollBars();
}

void MapView::ZoomAround(int position, QPointF pixel)
{
    position = std::clamp(position, Geometry.ZoomMin, Geometry.ZoomMax);
    // The point under the pointer must be read before SetZoom changes the scales and offsets.
    ScreenToMap(pixel);
    const double h = CursorH;
    const double v = CursorV;
    // The axis numbers 0, 1 and 2 add up to 3, so subtracting the two shown leaves the hidden one:
    // for X/Z, 3 - 0 - 2 = 1.
    const int unshown = 3 - HorizAxis() - VertAxis();
    SetZoom(position);   // the axis not shown keeps its centre
    // Not brought to half units: the point under the pointer stays where it is; the scroll bars
    // show the nearest half unit.
    Offset[std::size_t(HorizAxis())] = h - pixel.x() / ScaleH;
    Offset[std::size_t(VertAxis())] = v - pixel.y() / ScaleV;
    Offset[std::size_t(unshown)] = std::max(Offset[std::size_t(unshown)], Geometry.Lowest);
    SyncScrollBars();
    // Read again because SyncScrollBars may have moved the view at the map's edge.
    ScreenToMap(pixel);
}

void MapView::SetAxis(int axis)
{
    Offset.fill(-Span / 2.0);
    // SyncScrollBars touches only the shown axes, so it runs once for the old plane and again for
    // the new one.
    SyncScrollBars();
    Axis = std::clamp(axis, 0, 2);
    SyncScrollBars();
}

bool MapView::CenterOn(const FlightGroupRecord& fg)
{
    // The loop keeps the last match, so the highest-numbered point wins. When none matches, the
    // view is left untouched.
    int point = -1;
    for (int p = 0; p < kMapPoints; ++p)
        if (VisiblePoints[std::size_t(p)] && fg.PointEnabled(p) == 1)
            point = p;
    if (point < 0)
        return false;
    CenterOnRaw(fg.Coord(HorizAxis(), point), fg.Coord(VertAxis(), point));
    return true;
}

void MapView::CenterOnRaw(int rawH, int rawV)
{
    Offset[std::size_t(HorizAxis())] = double(rawH) / Geometry.Unit - Span / 2.0;
    Offset[std::size_t(VertAxis())] = double(rawV) / Geometry.Unit - Span / 2.0;
    // Rounds the hidden axis too. A raw value of 1000 at 160 per unit and Span 10 gives 6.25 - 5 =
    // 1.25, stored as 1, so the point can sit up to half a unit off centre.
    for (double& off : Offset)
        off = std::nearbyint(off);
    SyncScrollBars();
}

void MapView::Frame(double minH, double maxH, double minV, double maxV, int labelRoom)
{
    // 8 pixels each side of the box (and the labels' room at the right), at the span to be found:
    // the span less those pixels' worth holds the box.
    labelRoom = std::clamp(labelRoom, 0, Width / 3);
    // The share of the box left for content. The floor of 32 pixels, with labelRoom held to a
    // third of the width, keeps it above zero in tiny boxes.
    const double roomH = 1.0 - (16.0 + labelRoom) / std::max(32, Width);
    const double roomV = 1.0 - 16.0 / std::max(32, Height);
    const double need = std::max({(maxH - minH) * 1.05 / roomH, (maxV - minV) * 1.05 / roomV, 0.0});
    // Span is whole, so the need is rounded up: 20 units across 384 pixels without labels need 21
    // / 0.9583 = 21.9, giving Span 22 and zoom 78. An empty box gets Span 1.
    const int span = std::max(1, int(std::ceil(need + 1e-9)));
    Zoom = std::clamp(Geometry.ZoomMax + 1 - span, Geometry.ZoomMin, Geometry.ZoomMax);
    Rescale();
    // Half the label room, converted to display units, moves the box left to leave space at the
    // right.
    Offset[std::size_t(HorizAxis())] = (minH + maxH) / 2 - Span / 2.0 + labelRoom / ScaleH / 2;
    Offset[std::size_t(VertAxis())] = (minV + maxV) / 2 - Span / 2.0;
    for (int axis : {HorizAxis(), VertAxis()}) {
        double& off = Offset[std::size_t(axis)];
        // The inner max keeps the upper bound from falling below the lower one when Span exceeds
        // the map.
        off = std::clamp(off, Geometry.Lowest, std::max(Geometry.Lowest, Geometry.Highest - Span));
    }
    const int unshown = 3 - HorizAxis() - VertAxis();
    Offset[std::size_t(unshown)] = std::max(Offset[std::size_t(unshown)], Geometry.Lowest);
}

int MapView::WheelStep(int zoom, int notches) const
{
    for (int n = 0; n < std::abs(notches); ++n) {
        const bool in = notches > 0;
        // At 0 the direction decides: inward gives 1, outward gives -10.
        zoom += (zoom < 0 || (zoom == 0 && !in)) ? (in ? 10 : -10) : (in ? 1 : -1);
        zoom = std::clamp(zoom, Geometry.ZoomMin, Geometry.ZoomMax);
    }
    return zoom;
}

void MapView::PanTo(QPointF pixel)
{
    ScreenToMap(pixel);
    // Doubling, rounding and halving lands on half units: 3.3 becomes 3.5.
    Offset[std::size_t(HorizAxis())] = roundPixel((CursorH - Span / 2.0) * 2) / 2.0;
    Offset[std::size_t(VertAxis())] = roundPixel((CursorV - Span / 2.0) * 2) / 2.0;
    SyncScrollBars();
}

} // namespace vornak
