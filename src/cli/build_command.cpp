// SPDX-License-Identifier: MIT
// vornak-cli build IN.json OUT: writes the mission, battle or pilot file that a text form
// describes. Nothing is written when the text is refused.
#include "base/file_io.h"
#include "cli/cli.h"
#include "cli/text_form_io.h"
#include "textform/text_form.h"


#include <ostream>

namespace vornak::cli {
namespace {

constexpr const char* kBuildUsage = "build IN.json OUT.tie|OUT.lfd|OUT.tfr";

int buildCommand(const Args& args, std::ostream&)
{
    QCommandLineParser parser;
    parser.addPositionalArgument("IN.json", "A text form, as dump writes it.");
    parser.addPositionalArgument("OUT", "The file to write; its extension gives its kind.");
    if (!parseCommandLine(parser, "build", args))
        return kFailed;
    if (parser.positionalArguments().size() != 2)
        return fail("", std::string("usage: vornak-cli ") + kBuildUsage);
    const std::string in = positional(parser, 0);
    const std::string out = positional(parser, 1);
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
