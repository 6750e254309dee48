// Feeds arbitrary bytes to the DELT picture decoder, drawing onto pictures of several sizes. The
// decoder must stay inside the data and the picture, and must always come to an end.
#include "battle/delt_picture.h"

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Copy into a buffer of exactly `size` bytes so any read past the end is caught.
    const std::vector<std::uint8_t> bytes(data, data + size);
    QImage picture = vornak::BlankPicture();
    const vornak::DeltDecodeResult r = vornak::DecodePicture(bytes, picture);
    if (picture.size() != QSize(vornak::kPictureWidth, vornak::kPictureHeight))
        __builtin_trap();
    if (r.complete != r.problem.empty())
        __builtin_trap();

    QImage small(7, 3, QImage::Format_RGB32);
    small.fill(Qt::black);
    vornak::DecodePicture(bytes, small);
    QImage none;
    vornak::DecodePicture(bytes, none);
    if (!none.isNull())
        __builtin_trap();

    // What was decoded encodes to a full picture again.
    if (vornak::EncodePictureData(picture).size() != std::size_t(vornak::kEncodedPictureSize))
        __builtin_trap();
    return 0;
}
