// SPDX-License-Identifier: MIT
#include "base/picture_file.h"

#include "base/file_io.h"

#include <QBuffer>
#include <QByteArray>

#include <span>
#include <string>

namespace vornak {

// Encodes a picture in memory and passes the finished bytes to writeFileSafely, so a failed
// encoding leaves the target file untouched. The format follows from the file name's extension or
// is given by the caller, in which case the name is not checked.
const char* pictureFormatOfName(const std::filesystem::path& file)
{
    static constexpr std::pair<const char*, const char*> kFormats[] = {
        {".png", "PNG"}, {".bmp", "BMP"}, {".jpg", "JPEG"}, {".jpeg", "JPEG"}};
    std::string extension = file.extension().string();
    // Only A to Z are lowered, whatever the locale, so ".PNG" finds "PNG".
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    for (const auto& [name, format] : kFormats)
        if (extension == name)
            return format;
    return nullptr;
}

Result writePictureFile(const std::filesystem::path& file, const QImage& picture)
{
    const char* format = pictureFormatOfName(file);
    if (!format)
        return Result::failure(kUnknownPictureType);
    return writePictureFile(file, picture, format);
}

// `format` must not be null, because the failure text is built from it.
Result writePictureFile(const std::filesystem::path& file, const QImage& picture, const char* format)
{
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    // A null picture is refused before any encoding is tried, with the same message as a failed
    // one.
    if (picture.isNull() || !picture.save(&buffer, format))
        return Result::failure(std::string("The picture could not be encoded as ") + format + ".");
    return {writeFileSafely(file, std::span(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                                            std::size_t(encoded.size()))),
            {}};
}

} // namespace vornak
