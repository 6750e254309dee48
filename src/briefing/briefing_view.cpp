// SPDX-License-Identifier: MIT
#include "briefing/briefing_view.h"

#include "briefing/briefing_frame.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

// Converts between stored briefing positions and paint box pixels. The view is built once from
// zoom, move and box size: the zoom sets how many map units are visible, the box divided by that
// gives the scale, and the move is the centre. Both conversions then use the same fields in
// opposite directions, so the title band one adds the other takes off.
constexpr float kGameMapWidth = 292.0f;
constexpr float kGameMapHeight = 124.0f;

std::int16_t storedCoord(float v)
{
    // A paint box with no map rows has no scale: its pixels stand for nothing but the edge.
    if (std::isnan(v))
        return 0;
    // Clamped while still a float, since converting a float outside the 16-bit range is undefined.
    return std::int16_t(std::clamp(std::nearbyint(v), -32768.0f, 32767.0f));
}

} // namespace

BriefingView BriefingView::Of(std::int16_t zoomX, std::int16_t zoomY, std::int16_t moveX, std::int16_t moveY, QSize box)
{
    BriefingView v;
    v.W = box.width();
    v.H = box.height();
    v.ViewWidth = kGameMapWidth / float(zoomX == 0 ? 1 : zoomX);
    v.ViewHeight = kGameMapHeight / float(zoomY == 0 ? 1 : zoomY);
    v.ScaleX = float(v.W) / v.ViewWidth;
    v.ScaleY = float(v.H - kTitleBandRows - 30) / v.ViewHeight;
    // With zoomX 2 and moveX 256, 146 units are visible around map x 1, so the left edge is at
    // -72.
    v.ViewLeft = float(moveX) / 256.0f - v.ViewWidth / 2;
    v.ViewTop = float(moveY) / 256.0f - v.ViewHeight / 2;
    return v;
}

BriefingView BriefingView::Of(const BriefingFrame& frame, QSize box)
{
    return Of(frame.ZoomX, frame.ZoomY, frame.MoveX, frame.MoveY, box);
}

QPoint BriefingView::toPixel(int X, int Y) const
{
    return {roundPixel(mapX(X)), roundPixel(mapY(Y)) + kTitleBandRows};
}

BriefingView::Stored BriefingView::toStored(QPoint pixel) const
{
    return {storedCoord((ViewLeft + float(pixel.x()) / ScaleX) * 256.0f),
            storedCoord((ViewTop + float(pixel.y() - kTitleBandRows) / ScaleY) * 256.0f)};
}

} // namespace vornak
