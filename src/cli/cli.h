// SPDX-License-Identifier: MIT
#pragma once
// vornak-cli: every file kind (base/document_kinds.h) registers its operations here; the
// commands new, resave, dump and check (main.cpp) choose them by the file name's kind (for new:
// by the kind's name). Other commands register themselves (cli/command_line.h).
#include "base/document_kinds.h"
#include "base/result.h"

#include <QSize>

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace vornak::cli {

using Args = std::vector<std::string>;

// Exit codes: 0 success, 1 a check found something, 2 failure (the message went to stderr).
inline constexpr int kOk = 0;
inline constexpr int kFound = 1;
inline constexpr int kFailed = 2;

struct FileKind {
    const DocumentKindInfo* kind;   // its name is the word after "new"
    std::function<int(const std::string& out)> create;
    std::function<int(const std::string& in, const std::string& out)> resave;
    std::function<int(const std::string& in, std::ostream& out)> dump;
    std::function<int(const std::string& in, std::ostream& out)> check;   // may be empty
};

// Called from static registrars in each kind's command file.
bool registerKind(FileKind kind);

// Text read from a file (titles, names, file names, messages quoting them) as it may reach the
// terminal: control characters (C0, DEL and, in UTF-8 text, C1) and bytes that are not part of
// UTF-8 are shown as escapes ("\x1b"), so a file can never drive the terminal. Every line the
// tool prints that holds such text goes through it.
std::string printable(std::string_view text);

// A whole decimal number within low..high, and nothing else.
bool parseNumber(const std::string& text, int& value, int low, int high);
// A picture size "WIDTHxHEIGHT", each 1 to 8192.
bool parseSize(const std::string& text, QSize& size);

// The checks of a command's files before it reads or writes any: the input is of `kind` by its
// extension, the output's extension names a picture format. Each prints why not and returns
// false.
bool needsKind(const std::string& file, const DocumentKindInfo& kind);
bool namesPicture(const std::string& file);

// Prints "vornak-cli: FILE: MESSAGE" on standard error and returns kFailed.
int fail(const std::string& file, const std::string& message);
// Prints a warning the same way, the command going on; nothing for an empty message.
void warn(const std::string& file, const std::string& message);
// The outcome of reading `file`: prints its error and returns false, or prints each of its
// warnings and returns true.
bool readReported(const std::string& file, const Result& read);

} // namespace vornak::cli
