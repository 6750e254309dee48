// SPDX-License-Identifier: MIT
#pragma once
// The briefing map's view: which part of the map the paint box shows at a frame's zoom and move,
// and the way between stored briefing positions (1/256 of a map unit) and pixels.
#include "map/map_view.h"

#include <QPoint>
#include <QSize>

#include <cstdint>

namespace vornak {

struct BriefingFrame;

// Rows of the paint box: the title band above the map, the caption band below it.
inline constexpr int kTitleBandRows = 15;
inline constexpr int kCaptionBandRows = 29;

struct BriefingView {
    int W = 0;
    int H = 0;
    float ViewWidth = 0;    // map units across
    float ViewHeight = 0;   // map units down the map area
    float ScaleX = 0;       // pixels per map unit
    float ScaleY = 0;
    float ViewLeft = 0;     // map x at the left edge
    float ViewTop = 0;      // map y at the top of the map area

    // A zoom of 0 is taken as 1 (the game's map is 292 by 124 pixels at zoom 1).
    static BriefingView Of(std::int16_t zoomX, std::int16_t zoomY, std::int16_t moveX, std::int16_t moveY, QSize box);
    static BriefingView Of(const BriefingFrame& frame, QSize box);

    // Unrounded pixel position of a stored point, the title band not yet added to y.
    float mapX(int X) const { return (float(X) / 256.0f - ViewLeft) * ScaleX; }
    float mapY(int Y) const { return (float(Y) / 256.0f - ViewTop) * ScaleY; }
    // The pixel of a stored point (rounded, halves to even).
    QPoint toPixel(int X, int Y) const;
    // The stored point a pixel stands for, rounded and kept within the 16-bit range.
    struct Stored {
        std::int16_t X = 0;
        std::int16_t Y = 0;
        bool operator==(const Stored&) const = default;
    };
    Stored toStored(QPoint pixel) const;
};

} // namespace vornak
