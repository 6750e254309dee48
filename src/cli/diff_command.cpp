// SPDX-License-Identifier: MIT
// vornak-cli diff A B: the changes between two files of one kind, record by record, in words.
// Exit status 0 when they are equal, 1 when not, 2 when a file cannot be read.
#include "base/document_kinds.h"
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "textform/text_form.h"
#include "textform/record_diff.h"


#include <ostream>

namespace vornak::cli {
namespace {

constexpr const char* kDiffUsage = "diff [--json] A B";

int diffCommand(const Args& args, std::ostream& out)
{
    QCommandLineParser parser;
    parser.addOption({"json", "The changes as JSON: path, before, after and text of each."});
    parser.addPositionalArgument("A", "The first file.");
    parser.addPositionalArgument("B", "The second file, of the same kind.");
    if (!parseCommandLine(parser, "diff", args))
        return kFailed;
    if (parser.positionalArguments().size() != 2)
        return fail("", std::string("usage: vornak-cli ") + kDiffUsage);
    const std::string a = positional(parser, 0);
    const std::string b = positional(parser, 1);
    if (DocumentKindOfFile(a) != DocumentKindOfFile(b))
        return fail(b, "is not of the same kind as " + a);
    textform::Json left, right;
    if (!dumpTextForm(a, left) || !dumpTextForm(b, right))
        return kFailed;
    const auto changes = textform::DiffTextForms(left, right);
    if (parser.isSet("json"))
        out << textform::JsonText(textform::ChangesToJson(changes));
    else
        for (const auto& c : changes)
            out << Printable(c.words) << '\n';
    return changes.empty() ? kOk : kFound;
}

const bool registered = registerTool({"diff", kDiffUsage, diffCommand});

} // namespace
} // namespace vornak::cli
