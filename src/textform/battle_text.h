// SPDX-License-Identifier: MIT
#pragma once
// A battle file as its text form: the names, titles, missions and descriptions by their meaning
// (or the text groups as they stand, for a file whose groups are arranged otherwise), the picture
// as hex, and the file's resources in file order with every other resource's bytes, so that the
// text builds the same file again byte for byte.
#include "battle/lfd_file.h"
#include "textform/json_fields.h"

namespace vornak::textform {

Json battleToJson(const BattleFile& battle);
// The bytes of the battle file the fields describe, for a file whose base name (baseNameOf) is `baseName`
// (the battle's TEXT resource takes that name); `battle` becomes the battle as read back from
// them. Throws TextFormError, also for a file that would not read back.
std::vector<std::uint8_t> battleFromJson(FieldReader& in, std::string_view baseName, BattleFile& battle);

} // namespace vornak::textform
