// SPDX-License-Identifier: MIT
#include "battle/palette_mapping.h"

#include "battle/delt_picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace vornak {

namespace {

// An entry counts as unusable by its colour, not by its index: all three components zero. The
// index is not range-checked here; nearestEntry calls it with 0 to 255.
bool usableEntry(int i)
{
    const PaletteEntry& e = battlePalette()[std::size_t(i)];
    return e[0] != 0 || e[1] != 0 || e[2] != 0;
}

// Tries the whole palette for every call. The wanted colour is first brought into 0 to 255 and
// rounded, so 254.6 is compared as 255 and -3 as 0.
std::uint8_t nearestEntry(double r, double g, double b)
{
    const int ri = int(std::lround(std::clamp(r, 0.0, 255.0)));
    const int gi = int(std::lround(std::clamp(g, 0.0, 255.0)));
    const int bi = int(std::lround(std::clamp(b, 0.0, 255.0)));
    // White remains the answer if no entry is usable.
    int best = kWhiteIndex;
    double bestDistance = std::numeric_limits<double>::max();
    for (int i = 255; i >= 0; --i) {   // the highest index on a tie, as quantizeColor
        if (!usableEntry(i))
            continue;
        const QRgb c = battlePaletteColor(i);
        const double d = colorDistance(ri, gi, bi, qRed(c), qGreen(c), qBlue(c));
        if (d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return std::uint8_t(best);
}

} // namespace

// The result is not square-rooted, so it serves for comparing distances and is not a length. With
// a mean red of 128, a difference of 10 counts 400 in green, 250 in red and about 249.6 in blue.
double colorDistance(int r1, int g1, int b1, int r2, int g2, int b2)
{
    const double meanRed = (r1 + r2) / 2.0;
    const double dr = r1 - r2, dg = g1 - g2, db = b1 - b2;
    return (2.0 + meanRed / 256.0) * dr * dr + 4.0 * dg * dg + (2.0 + (255.0 - meanRed) / 256.0) * db * db;
}

// The share is taken of the pixels the picture really has, not of the full 91 x 75. A 10 x 10
// picture with 4 unmatched pixels gives 0.04, which is above kUnmatchedShareToAsk.
double unmatchedPixelShare(const QImage& picture)
{
    const int width = std::min(kPictureWidth, picture.width());
    const int height = std::min(kPictureHeight, picture.height());
    // A null QImage has no width or height, and going on would divide zero by zero.
    if (width <= 0 || height <= 0)
        return 0;
    int unmatched = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            unmatched += paletteEntryNear(qRed(c), qGreen(c), qBlue(c)) < 0;
        }
    return double(unmatched) / (double(width) * height);
}

std::vector<std::uint8_t> mapToNearestPalette(const QImage& picture)
{
    // The result has its full size whatever the picture's size; the white fill is what remains to
    // the right of and below a smaller picture.
    std::vector<std::uint8_t> indices(std::size_t(kPictureWidth) * kPictureHeight, kWhiteIndex);
    const int width = std::min(kPictureWidth, picture.width());
    const int height = std::min(kPictureHeight, picture.height());
    if (width <= 0 || height <= 0)
        return indices;
    // The colour still to be drawn at each pixel: its own plus the error diffused into it.
    std::vector<std::array<double, 3>> want(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            want[std::size_t(y * width + x)] = {double(qRed(c)), double(qGreen(c)), double(qBlue(c))};
        }
    // Error that would fall beside or below the picture is dropped. There is no test for a
    // negative y because the calls pass y or y + 1.
    auto spread = [&](int x, int y, const std::array<double, 3>& error, double weight) {
        if (x < 0 || x >= width || y >= height)
            return;
        auto& w = want[std::size_t(y * width + x)];
        for (int k = 0; k < 3; ++k)
            w[k] += error[k] * weight;
    };
    // Left to right and top to bottom is required: the error goes only to pixels not yet visited,
    // so a pixel's wanted colour is final when its turn comes.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto& w = want[std::size_t(y * width + x)];
            for (double& v : w)   // no error beyond what a colour can hold is carried on
                v = std::clamp(v, 0.0, 255.0);
            const std::uint8_t index = nearestEntry(w[0], w[1], w[2]);
            // The two buffers differ in row length. In a picture 50 wide, pixel (3, 2) is
            // want[103] but indices[185].
            indices[std::size_t(y) * kPictureWidth + std::size_t(x)] = index;
            const QRgb got = battlePaletteColor(index);
            const std::array<double, 3> error = {w[0] - qRed(got), w[1] - qGreen(got), w[2] - qBlue(got)};
            // The four weights add up to 1. If red 100 is wanted and the entry has 84, the error
            // of 16 adds 7 to the right, 3 below left, 5 below and 1 below right.
            spread(x + 1, y, error, 7.0 / 16);
            spread(x - 1, y + 1, error, 3.0 / 16);
            spread(x, y + 1, error, 5.0 / 16);
            spread(x + 1, y + 1, error, 1.0 / 16);
        }
    return indices;
}

} // namespace vornak
