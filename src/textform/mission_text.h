// SPDX-License-Identifier: MIT
#pragma once
// A mission as its text form: every record field by name, values by their vocabulary names, the
// bytes without a meaning as raw numbers or hex, and whatever the file holds beyond the records
// (a briefing block that does not pack from its events, bytes after the last question), so that
// the text builds the same file again byte for byte.
#include "mission/mission.h"
#include "textform/json_fields.h"

namespace vornak::textform {

// The mission's fields (without "format" and "version"), in record order.
Json missionToJson(const MissionFile& m);
// Fills `m` from the fields `in` reads, starting from a new mission; throws TextFormError.
void missionFromJson(FieldReader& in, MissionFile& m);

// The flight group's label for messages and differences: `FG 3 "Alpha" (TIE Fighter)`.
std::string flightGroupTitle(const Json& fg, std::size_t index);

} // namespace vornak::textform
