#include "cli/cli.h"
#include "cli/text_form_io.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iostream>
#include <new>
#include <stdexcept>

namespace vornak::cli {
namespace {

std::vector<FileKind>& kinds()
{
    static std::vector<FileKind> k;
    return k;
}

std::vector<ToolCommand>& tools()
{
    static std::vector<ToolCommand> t;
    return t;
}

const FileKind* kindForFile(const std::string& file)
{
    const DocumentKindInfo* kind = DocumentKindOfFile(file);
    for (const auto& k : kinds())
        if (kind && k.kind == kind)
            return &k;
    return nullptr;
}

int usage()
{
    std::cerr << "usage: vornak-cli COMMAND ...\n"
                 "  new KIND OUT        write a new file (KIND:";
    for (const auto& k : kinds())
        std::cerr << ' ' << k.kind->name;
    std::cerr << ")\n"
                 "  resave IN OUT       load IN and save it as OUT\n"
                 "  dump [--text] FILE  print FILE as JSON (--text: one field a line)\n"
                 "  check FILE          print the file's check report (exit 1 when it found something)\n";
    for (const auto& t : tools())
        std::cerr << "  " << t.usage << '\n';
    return kFailed;
}

} // namespace

bool registerKind(FileKind kind)
{
    kinds().push_back(std::move(kind));
    return true;
}

bool registerTool(ToolCommand tool)
{
    tools().push_back(std::move(tool));
    return true;
}

std::string Printable(std::string_view text)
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
        bool whole = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (whole && length == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            whole = false;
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
    if (!message.empty())
        std::cerr << "vornak-cli: " << Printable(file.empty() ? std::string() : file + ": ") << Printable(message) << '\n';
}

bool ParseNumber(const std::string& text, int& value, int low, int high)
{
    const char* end = text.data() + text.size();
    const auto r = std::from_chars(text.data(), end, value);
    return r.ec == std::errc() && r.ptr == end && value >= low && value <= high;
}

bool ParseSize(const std::string& text, QSize& size)
{
    const auto x = text.find('x');
    int w = 0, h = 0;
    if (x == std::string::npos || !ParseNumber(text.substr(0, x), w, 1, 8192) ||
        !ParseNumber(text.substr(x + 1), h, 1, 8192))
        return false;
    size = QSize(w, h);
    return true;
}

int fail(const std::string& file, const std::string& message)
{
    warn(file, message);
    return kFailed;
}

bool readReported(const std::string& file, const Result& read)
{
    if (!read.ok()) {
        fail(file, read.error);
        return false;
    }
    for (const std::string& warning : read.warnings)
        warn(file, warning);
    return true;
}

int run(const Args& args)
{
    if (args.empty())
        return usage();
    const std::string& cmd = args[0];
    for (const auto& t : tools())
        if (t.word == cmd)
            return t.run(Args(args.begin() + 1, args.end()), std::cout);

    auto fileKind = [&](const std::string& file) -> const FileKind* {
        const FileKind* k = kindForFile(file);
        if (!k)
            fail(file, "Unknown File Type!");
        return k;
    };
    if (cmd == "new" && args.size() == 3) {
        for (const auto& k : kinds())
            if (k.kind->name == args[1])
                return k.create(args[2]);
        return fail("", "unknown kind '" + args[1] + "'");
    }
    if (cmd == "resave" && args.size() == 3) {
        const FileKind* k = fileKind(args[1]);
        return k ? k->resave(args[1], args[2]) : kFailed;
    }
    if (cmd == "dump" && args.size() == 3)
        return dumpCommand(Args(args.begin() + 1, args.end()), std::cout);
    if (cmd == "dump" && args.size() == 2) {
        const FileKind* k = fileKind(args[1]);
        return k ? k->dump(args[1], std::cout) : kFailed;
    }
    if (cmd == "check" && args.size() == 2) {
        const FileKind* k = fileKind(args[1]);
        if (!k)
            return kFailed;
        if (!k->check)
            return fail(args[1], "this kind of file has no check");
        return k->check(args[1], std::cout);
    }
    return usage();
}

} // namespace vornak::cli

namespace {

// The file a command works on, for naming it when the command fails unexpectedly.
std::string subjectOf(const vornak::cli::Args& args)
{
    if (args.empty())
        return {};
    const std::string& cmd = args[0];
    if ((cmd == "new" || cmd == "picture") && args.size() > 2)
        return args[2];
    if (cmd == "battles") {
        for (std::size_t i = 1; i + 1 < args.size(); ++i)
            if (args[i] == "--resource")
                return args[i + 1];
        return {};
    }
    return args.size() > 1 ? args[1] : std::string();
}

} // namespace

int main(int argc, char** argv)
{
    const vornak::cli::Args args(argv + 1, argv + argc);
    // A file that needs more memory than the system grants, or any other failure the commands do
    // not report themselves, fails the command like any other error.
    try {
        return vornak::cli::run(args);
    } catch (const std::bad_alloc&) {
        return vornak::cli::fail(subjectOf(args), "Out of memory");
    } catch (const std::exception& e) {
        return vornak::cli::fail(subjectOf(args), e.what());
    }
}
