#include "cli/cli.h"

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
                 "  dump FILE           print FILE as JSON\n"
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

void warn(const std::string& file, const std::string& message)
{
    if (!message.empty())
        std::cerr << "vornak-cli: " << (file.empty() ? std::string() : file + ": ") << message << '\n';
}

int fail(const std::string& file, const std::string& message)
{
    warn(file, message);
    return kFailed;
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
