// SPDX-License-Identifier: MIT
#pragma once
// Differences between two files of one kind, record by record, in words
// (`FG 3 "Alpha" (TIE Fighter): WP1 X 10.00 → 12.50`), and the line form of a file for version
// control: one field a line, records in file order.
#include "base/result.h"
#include "textform/json_fields.h"

#include <filesystem>

#include <string>
#include <vector>

namespace vornak::textform {

struct FieldChange {
    std::string path;   // the JSON path of the field: FlightGroups[3].Waypoints.WP1.X
    Json before;        // null when the field was added
    Json after;         // null when it was removed
    std::string words;  // the change as a sentence
};

// The changes from `a` to `b`, both text forms of one kind; empty when they are equal.
std::vector<FieldChange> diffTextForms(const Json& a, const Json& b);
// The changes from the file `a` to the file `b`, both of one kind, read as `dump` reads them.
// Fails with the text of the first file that cannot be read.
Result diffFiles(const std::filesystem::path& a, const std::filesystem::path& b, std::vector<FieldChange>& changes);
Json changesToJson(const std::vector<FieldChange>& changes);

// "FlightGroups[3].Waypoints.WP1.X = 1600", one line a field.
std::string lineForm(const Json& doc);

} // namespace vornak::textform
