// SPDX-License-Identifier: MIT
// The battle picture's conversions: decoding the largest DELT data a battle holds, encoding a
// decoded picture, and the nearest-colour mapping with dithering of a photo-like picture.
#include "battle/delt_picture.h"
#include "battle/palette_mapping.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

// 32767 bytes of compressed rows: runs of one pixel, far more than the 91 columns drawn.
std::vector<std::uint8_t> largestPicture()
{
    std::vector<std::uint8_t> d = {0, 0, 0, 0, 90, 0, 0xFF, 0x7F};
    for (int y = 0; d.size() + 10 < std::size_t(vornak::kMaxPictureSize); ++y) {
        const int pixels = 4000;
        d.insert(d.end(), {std::uint8_t(((pixels << 1) | 1) & 0xFF), std::uint8_t(pixels >> 7), 0, 0,
                           std::uint8_t(y), std::uint8_t(y >> 8)});
        for (int drawn = 0; drawn < pixels && d.size() + 2 < std::size_t(vornak::kMaxPictureSize); drawn += 127)
            d.insert(d.end(), {std::uint8_t(0xFF), std::uint8_t(y)});
    }
    d.resize(std::size_t(vornak::kMaxPictureSize), 0);
    return d;
}

QImage photo()
{
    QImage img(vornak::kPictureWidth, vornak::kPictureHeight, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (y * 5) & 0xFF, (x * y) & 0xFF));
    return img;
}

void DecodeLargest(benchmark::State& state)
{
    const auto data = largestPicture();
    QImage picture = vornak::blankPicture();
    for (auto _ : state)
        benchmark::DoNotOptimize(vornak::decodePicture(data, picture).rowsDecoded);
}
BENCHMARK(DecodeLargest);

void EncodeDecoded(benchmark::State& state)
{
    QImage picture = vornak::blankPicture();
    vornak::decodePicture(largestPicture(), picture);
    for (auto _ : state)
        benchmark::DoNotOptimize(vornak::encodePictureData(picture));
}
BENCHMARK(EncodeDecoded);

void EncodePhoto(benchmark::State& state)
{
    const QImage picture = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(vornak::encodePictureData(picture));
}
BENCHMARK(EncodePhoto);

void MapPhotoToNearest(benchmark::State& state)
{
    const QImage picture = photo();
    for (auto _ : state)
        benchmark::DoNotOptimize(vornak::mapToNearestPalette(picture));
}
BENCHMARK(MapPhotoToNearest);

} // namespace
