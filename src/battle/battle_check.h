// SPDX-License-Identifier: MIT
#pragma once
// Looks a battle file over for everything that can be wrong with it: a container the reader
// cannot follow, a TEXT header that disagrees with its directory, text groups that are not in the
// battle's arrangement, unsafe mission names, and picture data that is malformed.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct BattleCheck {
    std::string failure;                 // the file could not be read ("File not found", or why the
                                         // battle in it cannot be read)
    std::vector<std::string> problems;   // one line each; empty when the file is sound
};

// `baseName` is baseNameOf of the file's path, as the reader uses it.
std::vector<std::string> checkBattleBytes(std::span<const std::uint8_t> data, std::string_view baseName);
BattleCheck checkBattleFile(const std::filesystem::path& path);

} // namespace vornak
