// SPDX-License-Identifier: MIT
// vornak-cli diff A B: the changes between two files of one kind, record by record, in words.
#include "base/document_kinds.h"
#include "cli/cli.h"
#include "cli/command_line.h"
#include "cli/text_form_io.h"
#include "textform/record_diff.h"
#include "textform/text_form.h"

#include <ostream>

namespace vornak::cli {
namespace {

// The exit status follows the list of changes and is the same for both outputs: no changes give 0,
// any change gives 1, and 2 is kept for failures. Scripts can thus tell a difference from an
// error.
int diffCommand(const Given& given, std::ostream& out)
{
    const std::string& a = given.argument(0);
    const std::string& b = given.argument(1);
    // The kinds are compared by pointer, from the file names alone, before either file is read.
    if (documentKindOfFile(a) != documentKindOfFile(b))
        return fail(b, "is not of the same kind as " + a);
    textform::Json left, right;
    // The right file is read only when the left one succeeded. No message is added here.
    if (!dumpTextForm(a, left) || !dumpTextForm(b, right))
        return kFailed;
    const auto changes = textform::diffTextForms(left, right);
    if (given.isSet("json"))
        out << textform::printedJson(textform::changesToJson(changes));
    else
        for (const auto& c : changes)
            out << printable(c.words) << '\n';
    return changes.empty() ? kOk : kFound;
}

[[maybe_unused]] const bool registered = registerCommand({
    {.words = "diff",
     .summary = "Prints the changes between two files in words",
     .arguments = {{"A", "the first file: .tie, .lfd or .tfr"}, {"B", "the second file, of the same kind"}},
     .options = {{"json", "", "the changes as JSON: the path, the value before and after, and the words of each"}},
     .exits = {{kOk, "the files are equal"}, {kFound, "the files differ"},
               {kFailed, "a file could not be read, or the files are of different kinds"}},
     .example = "vornak-cli diff b1m1.tie b1m1-new.tie"},
    diffCommand});

} // namespace
} // namespace vornak::cli
