// SPDX-License-Identifier: MIT
// vornak-cli dump: a file of any kind as its text form, as JSON or (with --text) one field a line.
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "textform/record_diff.h"
#include "textform/text_form.h"

#include <QCommandLineParser>
#include <QStringList>

#include <ostream>

namespace vornak::cli {

bool dumpTextForm(const std::string& file, textform::Json& out)
{
    return readReported(file, textform::DumpFile(file, out));
}

int dumpJson(const std::string& in, std::ostream& out)
{
    textform::Json doc;
    if (!dumpTextForm(in, doc))
        return kFailed;
    out << textform::JsonText(doc);
    return kOk;
}

int dumpCommand(const Args& args, std::ostream& out)
{
    QCommandLineParser parser;
    parser.addOption({"text", "One field a line, records in file order, for git diff."});
    parser.addPositionalArgument("FILE", "A .tie, .lfd or .tfr file.");
    QStringList list{"vornak-cli dump"};
    for (const auto& a : args)
        list << QString::fromLocal8Bit(a.c_str());
    if (!parser.parse(list))
        return fail("", parser.errorText().toStdString());
    if (parser.positionalArguments().size() != 1)
        return fail("", "usage: vornak-cli dump [--text] FILE");
    const std::string file = parser.positionalArguments()[0].toLocal8Bit().toStdString();
    if (!parser.isSet("text"))
        return dumpJson(file, out);
    textform::Json doc;
    if (!dumpTextForm(file, doc))
        return kFailed;
    out << textform::LineForm(doc);
    return kOk;
}

} // namespace vornak::cli
