// SPDX-License-Identifier: MIT
#pragma once
// Pictures the programs write (maps, briefing frames, battle pictures): encoded in memory in the
// format the file name's extension names, then written with the safe whole-file writer, so a full
// disk or a folder that refuses the file fails the write and leaves no partial picture.
#include "base/result.h"

#include <QImage>

#include <filesystem>

namespace vornak {

// The formats, by extension in any letter case: ".png", ".bmp", ".jpg" and ".jpeg". Returns the
// Qt format name ("PNG"), or nullptr for any other extension or none.
const char* pictureFormatOfName(const std::filesystem::path& file);

inline constexpr const char* kUnknownPictureType =
    "A picture is written as .png, .bmp or .jpg; the name ends in none of these.";

// Writes `picture` in the format of `file`'s extension. A name with another extension is
// refused before anything is written; the failure texts are the safe writer's ("Disk full").
[[nodiscard]] Result writePictureFile(const std::filesystem::path& file, const QImage& picture);
// The same in the given Qt format, whatever the name.
[[nodiscard]] Result writePictureFile(const std::filesystem::path& file, const QImage& picture, const char* format);

} // namespace vornak
