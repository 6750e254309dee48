// SPDX-License-Identifier: MIT
#pragma once
// The program's picture, shown by the splash screen and the About box: a starfield with a planet
// rising, a twin-ion fighter, the name "VORNAK" in stencil letters and a line under it.
//
// The shapes are computed pixel by pixel with their edges smoothed, and only the line of text
// goes through a painter: the picture is made while the program starts, where a painter's
// outlines and large type cost more than the rest of the start-up.
#include <QImage>

namespace vornak {

// The picture of width x height units, drawn at `dpr` device pixels a unit (so that it stays
// sharp on a scaled screen); the image carries that ratio.
QImage programPictureImage(int width, int height, qreal dpr);

} // namespace vornak
