// SPDX-License-Identifier: MIT
// vornak-cli diff A B: the changes between two files of one kind, record by record, in words.
// Exit status 0 when they are equal, 1 when not, 2 when a file cannot be read.
#include "base/document_kinds.h"
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "textform/text_form.h"
#include "textform/record_diff.h"

#include <QCommandLineParser>
#include <QStringList>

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
    QStringList list{"vornak-cli diff"};
    for (const auto& a : args)
        list << QString::fromLocal8Bit(a.c_str());
    if (!parser.parse(list))
        return fail("", parser.errorText().toStdString());
    if (parser.positionalArguments().size() != 2)
        return fail("", std::string("usage: vornak-cli ") + kDiffUsage);
    const std::string a = parser.positionalArguments()[0].toLocal8Bit().toStdString();
    const std::string b = parser.positionalArguments()[1].toLocal8Bit().toStdString();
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
