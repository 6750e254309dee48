// SPDX-License-Identifier: MIT
#include "base/picture_file.h"
#include "cli/cli.h"
#include "cli/command_line.h"
#include "cli/text_form_io.h"

#include <QCoreApplication>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <new>
#include <stdexcept>

namespace vornak::cli {
namespace {

// The registry of file kinds, made on first use so that registerKind can be called from static
// initializers in other source files before main starts.
std::vector<FileKind>& kinds()
{
    static std::vector<FileKind> k;
    return k;
}

// The commands of every file kind, for the kind of the file named: a file of no kind is refused
// with "Unknown File Type!", and an output name whose kind is not the kind written is refused.
const FileKind* kindForFile(const std::string& file)
{
    // Kinds are told apart by the address of their DocumentKindInfo, so a registered FileKind must
    // point to the same object that documentKindOfFile returns. A known kind that nobody
    // registered is refused like an unknown one.
    const DocumentKindInfo* kind = documentKindOfFile(file);
    for (const auto& k : kinds())
        if (kind && k.kind == kind)
            return &k;
    fail(file, "Unknown File Type!");
    return nullptr;
}

bool namesKind(const std::string& out, const DocumentKindInfo& kind)
{
    if (documentKindOfFile(out) == &kind)
        return true;
    fail(out, std::string("a ") + kind.name + " is written to a file ending in " + kind.extension);
    return false;
}

// These two must stay above the registrars that use them: within one source file, statics are
// initialized from top to bottom, and the registrars copy these texts when they run.
const std::pair<int, std::string> kSuccess{kOk, "success"};
const std::pair<int, std::string> kFailure{kFailed, "a failure (unreadable file, unknown kind, failed write, bad command line); "
                                                    "the message went to standard error"};

std::string kindNames()
{
    std::string names;
    for (const DocumentKindInfo* k : kDocumentKinds)
        names += (names.empty() ? "" : ", ") + std::string(k->name) + " (" + k->extension + ")";
    return names;
}

[[maybe_unused]] const bool newCommand = registerCommand({
    {.words = "new",
     .summary = "Writes a new, empty document of a kind",
     .arguments = {{"KIND", "the kind of document: " + kindNames()}, {"OUT", "the file to write; its extension is the kind's"}},
     .exits = {kSuccess, kFailure},
     .example = "vornak-cli new mission mymission.tie",
     .subject = "OUT"},
    [](const Given& given, std::ostream&) {
        // namesKind is asked before create, so a name with another kind's extension is refused
        // before that kind's function is called.
        for (const auto& k : kinds())
            if (k.kind->name == given.argument(0))
                return namesKind(given.argument(1), *k.kind) ? k.create(given.argument(1)) : kFailed;
        return fail("", "unknown kind '" + given.argument(0) + "' (the kinds are " + kindNames() + ")");
    }});

[[maybe_unused]] const bool resaveCommand = registerCommand({
    {.words = "resave",
     .summary = "Loads a document and saves it under another name",
     .arguments = {{"IN", "the document: " + kindNames()}, {"OUT", "the file to write, of the same kind"}},
     .exits = {kSuccess, kFailure},
     .example = "vornak-cli resave b1m1.tie copy.tie"},
    [](const Given& given, std::ostream&) {
        const FileKind* k = kindForFile(given.argument(0));
        // Both names are checked before resave is called. kindForFile and namesKind print their
        // own reasons, so only the status is left to return.
        return k && namesKind(given.argument(1), *k->kind) ? k->resave(given.argument(0), given.argument(1)) : kFailed;
    }});

[[maybe_unused]] const bool dumpCommand = registerCommand({
    {.words = "dump",
     .summary = "Prints every field of a document as its text form (JSON)",
     .arguments = {{"FILE", "the document: " + kindNames()}},
     .options = {{"text", "", "one field a line, records in file order, for git diff"}},
     .exits = {kSuccess, kFailure},
     .example = "vornak-cli dump b1m1.tie > b1m1.json\nvornak-cli dump --text b1m1.tie"},
    [](const Given& given, std::ostream& out) {
        const FileKind* k = kindForFile(given.argument(0));
        // The line form is written by dumpLines for every kind, in place of the kind's own dump
        // function. A file of no registered kind has been refused by then.
        if (k && given.isSet("text"))
            return dumpLines(given.argument(0), out);
        return k ? k->dump(given.argument(0), out) : kFailed;
    }});

[[maybe_unused]] const bool checkCommand = registerCommand({
    {.words = "check",
     .summary = "Prints what the check of a mission or battle finds",
     .arguments = {{"FILE", "a mission (.tie) or a battle (.lfd)"}},
     .exits = {{kOk, "the check found nothing"}, {kFound, "the check found something"}, kFailure},
     .example = "vornak-cli check b1m1.tie"},
    [](const Given& given, std::ostream& out) {
        const FileKind* k = kindForFile(given.argument(0));
        if (!k)
            return kFailed;
        // A kind may leave its check empty, and calling an empty std::function throws, so this
        // case gets a message of its own.
        if (!k->check)
            return fail(given.argument(0), "this kind of file has no check");
        return k->check(given.argument(0), out);
    }});

} // namespace

bool registerKind(FileKind kind)
{
    kinds().push_back(std::move(kind));
    return true;
}

// Walks the text byte by byte: ASCII is kept or escaped singly, and a UTF-8 sequence is copied
// only when it is whole. The result can be longer than the input, as one escaped byte takes four
// characters: 0x1b becomes "\x1b".
std::string printable(std::string_view text)
{
    std::string out;
    auto escape = [&out](unsigned char c) {
        static constexpr char kHex[] = "0123456789abcdef";
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (c < 0x20 || c == 0x7F)
                escape(c);
            else
                out += char(c);
            ++i;
            continue;
        }
        // A UTF-8 sequence is kept whole unless it is malformed or a C1 control (U+0080..U+009F).
        const std::size_t length = c >= 0xC2 && c <= 0xDF ? 2 : c >= 0xE0 && c <= 0xEF ? 3 : c >= 0xF0 && c <= 0xF4 ? 4 : 0;
        // The length is tested against the end of the text first, so the loop below cannot read
        // past it. Each following byte must then have the form 10xxxxxx.
        bool whole = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // The C1 controls are C2 80 to C2 9F in UTF-8. For C2 85 the lead byte is escaped here and
        // 85, which cannot start a sequence, in the next round, giving "\xc2\x85".
        if (whole && length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            whole = false;
        // Only one byte is skipped, so valid text right after a broken sequence is still read from
        // its start.
        if (!whole) {
            escape(c);
            ++i;
            continue;
        }
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

void warn(const std::string& file, const std::string& message)
{
    // File names are made printable as well as messages, since they too can hold control
    // characters.
    if (!message.empty())
        std::cerr << "vornak-cli: " << printable(file.empty() ? std::string() : file + ": ") << printable(message) << '\n';
}

bool parseNumber(const std::string& text, int& value, int low, int high)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    // from_chars takes no leading blanks or plus sign and reports overflow in ec; the ptr test
    // refuses trailing text such as "12a". `value` may have been changed even when the result is
    // false: "9000" with a limit of 8192 stores 9000 first.
    return r.ec == std::errc() && r.ptr == end && value >= low && value <= high;
}

bool parseSize(const std::string& text, QSize& size)
{
    const auto x = text.find('x');
    int w = 0, h = 0;
    // "640x480" is split at the first x into 640 and 480. In "640x480x2" the second part is
    // "480x2", which parseNumber refuses. `size` is set only when both parts are good.
    if (x == std::string::npos || !parseNumber(text.substr(0, x), w, 1, 8192) ||
        !parseNumber(text.substr(x + 1), h, 1, 8192))
        return false;
    size = QSize(w, h);
    return true;
}

int fail(const std::string& file, const std::string& message)
{
    warn(file, message);
    return kFailed;
}

bool needsKind(const std::string& file, const DocumentKindInfo& kind)
{
    const DocumentKindInfo* given = documentKindOfFile(file);
    if (given == &kind)
        return true;
    // The file's own kind is named only when it has one, as `given` is null for an unknown
    // extension.
    fail(file, std::string("the command needs a ") + kind.name + " (" + kind.extension + ")"
                   + (given ? std::string(", not a ") + given->name : std::string()));
    return false;
}

bool namesPicture(const std::string& file)
{
    if (pictureFormatOfName(file))
        return true;
    fail(file, kUnknownPictureType);
    return false;
}

bool readReported(const std::string& file, const Result& read)
{
    // On an error the warnings are not printed; the error alone is reported.
    if (!read.ok()) {
        fail(file, read.error);
        return false;
    }
    for (const std::string& warning : read.warnings)
        warn(file, warning);
    return true;
}

} // namespace vornak::cli

int main(int argc, char** argv)
{
    // Nothing the tool does shows a window: pictures are drawn on the offscreen platform,
    // whatever platform the environment names and whether there is a display or not.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Has to come before runCommandLine, where --version reads it back. The setter is static and
    // needs no application object.
    QCoreApplication::setApplicationVersion(QStringLiteral(VORNAK_VERSION));
    // The program's own name is left out, so the first entry is the command's first word.
    return vornak::cli::runCommandLine(vornak::cli::Args(argv + 1, argv + argc));
}
