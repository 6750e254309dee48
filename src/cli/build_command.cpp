// SPDX-License-Identifier: MIT
// vornak-cli build IN.json OUT: writes the mission, battle or pilot file that a text form
// describes. Nothing is written when the text is refused.
#include "base/file_io.h"
#include "cli/cli.h"
#include "textform/text_form.h"

#include <QCommandLineParser>
#include <QStringList>

#include <ostream>

namespace vornak::cli {
namespace {

constexpr const char* kBuildUsage = "build IN.json OUT.tie|OUT.lfd|OUT.tfr";

int buildCommand(const Args& args, std::ostream&)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("IN.json", "A text form, as dump writes it.");
    parser.addPositionalArgument("OUT", "The file to write; its extension gives its kind.");
    QStringList list{"vornak-cli build"};
    for (const auto& a : args)
        list << QString::fromLocal8Bit(a.c_str());
    if (!parser.parse(list))
        return fail("", parser.errorText().toStdString());
    if (parser.positionalArguments().size() != 2)
        return fail("", std::string("usage: vornak-cli ") + kBuildUsage);
    const std::string in = parser.positionalArguments()[0].toLocal8Bit().toStdString();
    const std::string out = parser.positionalArguments()[1].toLocal8Bit().toStdString();
    std::vector<std::uint8_t> text;
    if (std::string e = readWholeFile(in, text); !e.empty())
        return fail(in, e);
    const DocumentKindInfo* kind = DocumentKindOfFile(out);
    if (!kind)
        return fail(out, "Unknown File Type!");
    std::vector<std::uint8_t> bytes;
    try {
        textform::GameFile built;
        const auto doc = textform::ParseJsonText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        bytes = textform::BuildBytes(doc, *kind, out, built);
    } catch (const textform::TextFormError& e) {
        return fail(in, e.what());
    }
    if (std::string e = writeFileSafely(out, bytes); !e.empty())
        return fail(out, e);
    return kOk;
}

constexpr const char* kSchemaUsage = "schema mission|battle|pilot";

// The JSON Schema that build's input follows (installed in share/vornak/schema).
int schemaCommand(const Args& args, std::ostream& out)
{
    for (const DocumentKindInfo* kind : kDocumentKinds)
        if (args.size() == 1 && args[0] == kind->name) {
            out << textform::SchemaOf(*kind).dump(2) << '\n';
            return kOk;
        }
    return fail("", std::string("usage: vornak-cli ") + kSchemaUsage);
}

const bool registered = registerTool({"build", kBuildUsage, buildCommand});
const bool schemaRegistered = registerTool({"schema", kSchemaUsage, schemaCommand});

} // namespace
} // namespace vornak::cli
