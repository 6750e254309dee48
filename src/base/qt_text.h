// SPDX-License-Identifier: MIT
#pragma once
// Texts and paths between Qt's strings and the core's bytes.
#include <QString>

#include <filesystem>
#include <string>
#include <string_view>

namespace vornak {

// A file name typed or chosen in the program, in the file system's own encoding. A name read
// with fileNameToQString gives back its bytes, even bytes that are not valid UTF-8.
std::filesystem::path toFilePath(const QString& name);
std::string qStringToFileName(const QString& name);
// A text of the file system (a path, a mission name as the files spell it, a message naming
// them) for showing.
QString fileNameToQString(const std::string& name);
// The game's texts are single bytes, shown one character a byte.
QString fromGameText(std::string_view bytes);
// The bytes of a text typed for the game: one byte a character (Latin-1; a character beyond it
// becomes "?").
std::string toGameText(const QString& text);

} // namespace vornak
