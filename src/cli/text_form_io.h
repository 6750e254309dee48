// SPDX-License-Identifier: MIT
#pragma once
// vornak-cli's use of the text form: dump and dump --text (the dump command is in main.cpp), build
// and diff.
#include "cli/cli.h"
#include "textform/json_fields.h"

#include <iosfwd>
#include <string>

namespace vornak::cli {

// Reads `file` into its text form, printing the load's warnings (and its error, returning false).
bool dumpTextForm(const std::string& file, textform::Json& out);
// dump FILE: the text form as JSON.
int dumpJson(const std::string& in, std::ostream& out);
// dump --text FILE: the text form one field a line.
int dumpLines(const std::string& in, std::ostream& out);

} // namespace vornak::cli
