// SPDX-License-Identifier: MIT
#pragma once
// A pilot file as its text form: the regular and the backup pilot field by field, values by their
// names, the reserved bytes as hex by offset, and the bytes a file holds after the two records.
#include "pilot/pilot_record.h"
#include "textform/json_fields.h"

namespace vornak::textform {

// What a pilot file holds: the two records and the bytes after them.
struct PilotFileText {
    PilotFile Pilots;
    std::vector<std::uint8_t> Trailer;
};

Json pilotToJson(const PilotFileText& file);
// Starts from a new (all zero) pilot file; throws TextFormError.
void pilotFromJson(FieldReader& in, PilotFileText& file);

} // namespace vornak::textform
