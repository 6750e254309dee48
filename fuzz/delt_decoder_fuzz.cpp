// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the DELT picture decoder, drawing onto pictures of several sizes. The
// decoder must stay inside the data and the picture, always come to an end, draw no more rows
// than the data holds, and show exactly the indices the encoder stored.
#include "battle/delt_picture.h"

#include <QImage>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

namespace {

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

// Decoding what the encoder wrote shows every stored index in its place.
void requireRoundTrip(std::span<const std::uint8_t> indices)
{
    const std::vector<std::uint8_t> encoded = vornak::encodePictureIndices(indices);
    require(encoded.size() == std::size_t(vornak::kEncodedPictureSize));
    QImage shown = vornak::blankPicture();
    const vornak::DeltDecodeResult r = vornak::decodePicture(encoded, shown);
    require(r.complete && r.terminated && r.rowsDecoded == vornak::kPictureHeight);
    std::vector<std::uint8_t> expected(std::size_t(vornak::kPictureWidth) * vornak::kPictureHeight, vornak::kWhiteIndex);
    std::copy(indices.begin(), indices.end(), expected.begin());
    for (int y = 0; y < vornak::kPictureHeight; ++y)
        require(std::equal(expected.begin() + y * vornak::kPictureWidth, expected.begin() + (y + 1) * vornak::kPictureWidth,
                           shown.constScanLine(y)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Copy into a buffer of exactly `size` bytes so any read past the end is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    QImage picture = vornak::blankPicture();
    const vornak::DeltDecodeResult r = vornak::decodePicture(bytes, picture);
    require(picture.size() == QSize(vornak::kPictureWidth, vornak::kPictureHeight));
    require(r.complete == r.problem.empty());
    // Every row decoded took at least its 6-byte record after the 8-byte header.
    require(r.rowsDecoded == 0 || std::size_t(r.rowsDecoded) * 6 + 8 <= size);
    require(r.rowsDecoded <= std::max(0, int(r.header.Bottom) - int(r.header.Top) + 1));

    QImage small(7, 3, QImage::Format_RGB32);
    small.fill(Qt::black);
    vornak::decodePicture(bytes, small);
    require(small.size() == QSize(7, 3));
    QImage none;
    vornak::decodePicture(bytes, none);
    require(none.isNull());

    // What was decoded encodes to a full picture, which decodes to exactly what was stored.
    const std::vector<std::uint8_t> stored = vornak::quantizePicture(picture);
    requireRoundTrip(stored);
    // The input itself taken as indices.
    requireRoundTrip(std::span(bytes).first(std::min(bytes.size(), stored.size())));
    return 0;
}
