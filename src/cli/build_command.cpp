// SPDX-License-Identifier: MIT
// vornak-cli build IN.json OUT: writes the mission, battle or pilot file that a text form
// describes; nothing is written when the text is refused. vornak-cli schema KIND: the JSON Schema
// that build's input follows.
#include "base/file_io.h"
#include "cli/cli.h"
#include "cli/command_line.h"
#include "textform/text_form.h"

#include <ostream>

namespace vornak::cli {
namespace {

// The kind is settled from OUT's extension before anything is read, so an unusable output name
// ends the command first. The text is then read, parsed and built into bytes in memory, and
// writeFileSafely comes last: a refusal in any earlier step returns before the write is reached.
int buildCommand(const Given& given, std::ostream&)
{
    const std::string& in = given.argument(0);
    const std::string& out = given.argument(1);
    const DocumentKindInfo* kind = documentKindOfFile(out);
    if (!kind)
        return fail(out, "Unknown File Type!");
    std::vector<std::uint8_t> text;
    if (std::string e = readWholeFile(in, text); !e.empty())
        return fail(in, e);
    std::vector<std::uint8_t> bytes;
    // Only a refused text is caught here and reported against IN. Other standard exceptions pass
    // on to runCommand, which reports them against OUT, the subject named in the table below.
    try {
        textform::GameFile built;
        const auto doc = textform::parseJsonText(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        bytes = textform::buildBytes(doc, *kind, out, built);
    } catch (const textform::TextFormError& e) {
        return fail(in, e.what());
    }
    if (std::string e = writeFileSafely(out, bytes); !e.empty())
        return fail(out, e);
    return kOk;
}

// The initializer is there for its effect: it puts the command into the registry before main looks
// up the command line. The constant itself is not read.
[[maybe_unused]] const bool buildRegistered = registerCommand({
    {.words = "build",
     .summary = "Writes the file that a text form describes",
     .arguments = {{"IN.json", "the text form; left-out fields take a new document's values"},
                   {"OUT", "the file to write: .tie, .lfd or .tfr, of the kind the text's \"format\" names"}},
     .exits = {{kOk, "the file was written"},
               {kFailed, "the text was refused (the message names its JSON path and what was expected) or the "
                         "file could not be written; nothing was written"}},
     .example = "vornak-cli dump b1m1.tie > b1m1.json\nvornak-cli build b1m1.json b1m1.tie",
     .subject = "OUT"},
    buildCommand});

[[maybe_unused]] const bool schemaRegistered = registerCommand({
    {.words = "schema",
     .summary = "Prints the JSON Schema of a kind's text form",
     .arguments = {{"KIND", "mission, battle or pilot"}},
     .exits = {{kOk, "the schema was printed"}, {kFailed, "an unknown kind"}},
     .example = "vornak-cli schema mission > mission.schema.json",
     .details = "The same schemas are installed in share/vornak/schema;\nbuild checks its input by the same rules."},
    [](const Given& given, std::ostream& out) {
        // KIND must equal a kind's own name exactly; a file name or an extension is not looked up
        // here.
        for (const DocumentKindInfo* kind : kDocumentKinds)
            if (given.argument(0) == kind->name) {
                out << textform::schemaOf(*kind).dump(2) << '\n';
                return kOk;
            }
        // KIND is a word and not a file, so the empty file name leaves the FILE part out of the
        // message.
        return fail("", "unknown kind '" + given.argument(0) + "' (the kinds are mission, battle and pilot)");
    }});

} // namespace
} // namespace vornak::cli
