// SPDX-License-Identifier: MIT
#pragma once
// Bringing a picture drawn in any colours to the battle palette. The usual rule (QuantizeColor)
// only accepts colours within 2 steps of an entry and turns the rest white; a picture that was not
// drawn in the palette is mapped instead to the nearest entries, dithered so that the colours
// between entries survive as a mix of them.
#include <QImage>
#include <cstdint>
#include <vector>

namespace vornak {

// Above this share of the encoded pixels without a near palette entry the user is offered the
// nearest mapping.
inline constexpr double kUnmatchedShareToAsk = 0.03;

// The share (0 to 1) of the picture's pixels within its top-left 91 x 75 that no palette entry
// lies within 2 steps of (PaletteEntryNear); 0 for an empty picture.
double unmatchedPixelShare(const QImage& picture);

// The perceptual distance used for the nearest mapping: a squared RGB distance whose weights
// follow the mean red of the two colours.
double colorDistance(int r1, int g1, int b1, int r2, int g2, int b2);

// The picture's top-left 91 x 75 pixels as palette indices, row by row, each pixel the entry of
// battlePalette nearest to its colour plus the error carried from its neighbours (Floyd-Steinberg
// error diffusion). The all-black entries (0 to 31, 189 to 191) are never chosen, as quantizeColor
// never chooses them either. Pixels the picture does not have are index 255.
std::vector<std::uint8_t> mapToNearestPalette(const QImage& picture);

} // namespace vornak
