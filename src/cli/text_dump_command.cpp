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

bool parseCommandLine(QCommandLineParser& parser, const char* command, const Args& args)
{
    QStringList list{QStringLiteral("vornak-cli ") + QString::fromLatin1(command)};
    for (const auto& a : args)
        list << QString::fromLocal8Bit(a.c_str());
    if (parser.parse(list))
        return true;
    fail("", parser.errorText().toStdString());
    return false;
}

std::string positional(const QCommandLineParser& parser, int i)
{
    return parser.positionalArguments()[i].toLocal8Bit().toStdString();
}

int dumpCommand(const Args& args, std::ostream& out)
{
    QCommandLineParser parser;
    parser.addOption({"text", "One field a line, records in file order, for git diff."});
    parser.addPositionalArgument("FILE", "A .tie, .lfd or .tfr file.");
    if (!parseCommandLine(parser, "dump", args))
        return kFailed;
    if (parser.positionalArguments().size() != 1)
        return fail("", "usage: vornak-cli dump [--text] FILE");
    const std::string file = positional(parser, 0);
    if (!parser.isSet("text"))
        return dumpJson(file, out);
    textform::Json doc;
    if (!dumpTextForm(file, doc))
        return kFailed;
    out << textform::LineForm(doc);
    return kOk;
}

} // namespace vornak::cli
