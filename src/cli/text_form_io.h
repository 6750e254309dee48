// SPDX-License-Identifier: MIT
#pragma once
// vornak-cli's use of the text form: dump, dump --text, build and diff.
#include "cli/cli.h"
#include "textform/json_fields.h"

#include <QCommandLineParser>

#include <iosfwd>
#include <string>

namespace vornak::cli {

// Reads `file` into its text form, printing the load's warnings (and its error, returning false).
bool dumpTextForm(const std::string& file, textform::Json& out);
// Parses `args` (the words after `command`) with `parser`; on failure prints the parser's error
// and returns false.
bool parseCommandLine(QCommandLineParser& parser, const char* command, const Args& args);
// The positional argument `i` as the file name the user typed.
std::string positional(const QCommandLineParser& parser, int i);
// dump FILE: the text form as JSON.
int dumpJson(const std::string& in, std::ostream& out);
// dump [--text] FILE.
int dumpCommand(const Args& args, std::ostream& out);

} // namespace vornak::cli
