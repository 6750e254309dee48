// SPDX-License-Identifier: MIT
#pragma once
// The command lines of vornak-cli: each command is a table (its words, a one-line summary, its
// arguments, options, exit statuses and an example) from which one QCommandLineParser is built
// to read it, and from which its usage line and its --help text are written. So no command
// parses its own arguments or writes its own usage.
//
// Adding a command: register a Command from the command's file,
//
//     [[maybe_unused]] const bool registered = registerCommand({{
//         .words = "map render", .summary = "draw a mission's map into a picture",
//         .arguments = {{"FILE.tie", "the mission"}, {"OUT", "the picture to write"}},
//         .options = {{"zoom", "N", "the zoom, 0 to 99"}},
//         .exits = {{0, "the picture was written"}, {2, "a failure; the message went to standard error"}},
//         .example = "vornak-cli map render b1m1.tie map.png --zoom 60"},
//         [](const Given& given, std::ostream& out) { ... given.argument(0), given.value("zoom") ... }});
//
// A command of two words ("map render") is a subcommand: "vornak-cli map --help" lists the
// subcommands of "map". Adding an option is one line in .options, read in the run function with
// given.isSet("name") and given.value("name"). The parser refuses unknown options, missing
// values, missing required options and a wrong number of arguments with the command's usage on
// standard error and exit status 2; "--" ends the options; --help (-h) prints the help on
// standard output with exit status 0.
//
// Arguments and values keep the bytes they were typed in (a file name that is not UTF-8 stays
// the same name).
#include "cli/cli.h"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vornak::cli {

struct ArgumentDefinition {
    enum Count { One, Optional, OneOrMore };
    std::string name{};        // as the usage shows it: "FILE.tie"
    std::string description{};
    Count count = One;         // Optional and OneOrMore only as the last argument
};

struct OptionDefinition {
    std::string name{};        // "time" for --time; one letter for a short option "-t"
    std::string valueName{};   // "TICKS"; empty for a switch
    std::string description{};
    bool required = false;     // the command refuses to run without it
};

struct CommandDefinition {
    std::string words{};       // "verify", or a command and its subcommand: "map render"
    std::string summary{};     // the command's line in "vornak-cli --help"
    std::vector<ArgumentDefinition> arguments{};
    std::vector<OptionDefinition> options{};
    std::vector<std::pair<int, std::string>> exits{};
    std::string example{};     // one or more lines, each a whole command line
    std::string details{};     // more about the command, for its --help; may be empty
    // The argument ("OUT") or option ("resource") naming what a failure the command does not
    // report itself is about; the first argument when empty.
    std::string subject{};
};

// A command line as the parser read it.
class Given {
public:
    const std::vector<std::string>& arguments() const { return arguments_; }
    const std::string& argument(std::size_t i) const { return arguments_.at(i); }
    bool isSet(std::string_view option) const { return values_.count(std::string(option)) != 0; }
    // The value given last for `option`, or "" when it is not given.
    std::string value(std::string_view option) const;

private:
    friend std::optional<int> parseCommand(const CommandDefinition&, const Args&, Given&);
    std::vector<std::string> arguments_;
    std::map<std::string, std::vector<std::string>> values_;
};

struct Command {
    CommandDefinition definition;
    std::function<int(const Given& given, std::ostream& out)> run;
};

// Called from static registrars in each command's file.
bool registerCommand(Command command);

// Reads `args` (the words after the command's own) by the command's table into `given`. Returns
// nothing when the command is to run; otherwise the exit status, after printing the help
// (--help: 0) or the error and the usage (2).
std::optional<int> parseCommand(const CommandDefinition& definition, const Args& args, Given& given);

// Runs the command line `args` (without the program's name): finds the command by its words,
// parses the rest and runs it. Handles --help, --version and "help COMMAND" as well.
int runCommandLine(const Args& args);

} // namespace vornak::cli
