// SPDX-License-Identifier: MIT
#include "cli/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <algorithm>
#include <iostream>
#include <new>
#include <sstream>
#include <stdexcept>

namespace vornak::cli {
namespace {

// The one registry that registerCommand fills and the lookups read. A static inside a function is
// made on first use, so registrars in other source files can add to it during static
// initialization, whatever order those files are initialized in. The order of the entries depends
// on that order too, which is why commandsOf sorts what it returns.
std::vector<Command>& commands()
{
    static std::vector<Command> c;
    return c;
}

// The parser reads texts: each byte goes in as the Latin-1 character of its value and comes back
// as the same byte, so names keep their bytes whatever the locale.
QString toParser(const std::string& s) { return QString::fromLatin1(s.data(), qsizetype(s.size())); }
std::string fromParser(const QString& s) { return s.toLatin1().toStdString(); }

// Splits at white space, so repeated blanks give no empty words: "map render" gives two words, and
// an empty text gives none.
std::vector<std::string> wordsOf(const std::string& words)
{
    std::vector<std::string> out;
    std::istringstream in(words);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The length of the name decides the dashes: "t" becomes "-t" and "zoom" becomes "--zoom".
std::string optionName(const std::string& name) { return (name.size() == 1 ? "-" : "--") + name; }

std::string usageLine(const CommandDefinition& definition)
{
    // Broken before a part that would pass the 80th column, the next line under the first part.
    const std::string start = "usage: vornak-cli " + definition.words;
    // Each option is a part of its own, so a line can break between options but not between an
    // option and its value name. Brackets mark what may be left out.
    std::vector<std::string> parts;
    for (const OptionDefinition& o : definition.options) {
        const std::string text = optionName(o.name) + (o.valueName.empty() ? "" : " " + o.valueName);
        parts.push_back(o.required ? text : "[" + text + "]");
    }
    std::string arguments;   // kept together
    for (const ArgumentDefinition& a : definition.arguments)
        arguments += (arguments.empty() ? "" : " ")
                     + (a.count == ArgumentDefinition::Optional    ? "[" + a.name + "]"
                        : a.count == ArgumentDefinition::OneOrMore ? a.name + "..."
                                                             : a.name);
    if (!arguments.empty())
        parts.push_back(arguments);
    std::string out = start;
    std::size_t column = start.size();
    for (const std::string& part : parts) {
        // The 1 is the blank before the part, and a line may fill 79 columns. After "usage:
        // vornak-cli build" (23 columns) a part of 55 just fits. The second test leaves a longer
        // first part where it is, as a new line would give it no more room and would leave the
        // usage line bare.
        if (column + 1 + part.size() > 79 && column > start.size()) {
            out += "\n" + std::string(start.size(), ' ');
            column = start.size();
        }
        out += " " + part;
        column += 1 + part.size();
    }
    return out + "\n";
}

// Two columns: the names, and the texts beside them, broken between words before the 80th
// column (and where a text has a line break of its own).
std::string table(const std::vector<std::pair<std::string, std::string>>& rows)
{
    std::size_t width = 0;
    for (const auto& [name, text] : rows)
        width = std::max(width, name.size());
    // The indent is two blanks, the widest name and two more blanks. The text gets the rest of 79
    // columns but at least 30: a width of 10 gives indent 14 and room 65, while a width of 50
    // gives indent 54 and room 30, passing column 79 rather than squeezing the text.
    const std::size_t indent = width + 4, room = std::max<std::size_t>(79, indent + 30) - indent;
    std::string out;
    for (const auto& [name, text] : rows) {
        out += "  " + name + std::string(width - name.size() + 2, ' ');
        std::istringstream lines(text);
        bool firstLine = true;
        // Each line of the text is wrapped on its own, which keeps its own line breaks. An empty
        // text gives no lines, and the row is then just its name.
        for (std::string line; std::getline(lines, line); firstLine = false) {
            std::istringstream words(line);
            std::size_t column = 0;
            if (!firstLine)
                out += "\n" + std::string(indent, ' ');
            for (std::string word; words >> word;) {
                // A word longer than the room is not split: at column 0 the test is skipped and
                // the word runs over.
                if (column > 0 && column + 1 + word.size() > room) {
                    out += "\n" + std::string(indent, ' ');
                    column = 0;
                }
                out += (column > 0 ? " " : "") + word;
                column += (column > 0 ? 1 : 0) + word.size();
            }
        }
        out += "\n";
    }
    return out;
}

// Builds the whole --help text from the definition. Details and arguments are left out when empty;
// the other sections are written for every command.
std::string helpText(const CommandDefinition& definition)
{
    std::string out = usageLine(definition) + "\n" + definition.summary + ".\n";
    if (!definition.details.empty())
        out += "\n" + definition.details + "\n";
    if (!definition.arguments.empty()) {
        std::vector<std::pair<std::string, std::string>> rows;
        for (const ArgumentDefinition& a : definition.arguments)
            rows.emplace_back(a.name, a.description);
        out += "\nArguments:\n" + table(rows);
    }
    std::vector<std::pair<std::string, std::string>> options;
    for (const OptionDefinition& o : definition.options)
        options.emplace_back(optionName(o.name) + (o.valueName.empty() ? "" : " " + o.valueName),
                             o.description + (o.required ? " (required)" : ""));
    // parseCommand adds this option itself, so it is not in the definition's table and needs its
    // row here.
    options.emplace_back("-h, --help", "show this help and exit");
    out += "\nOptions:\n" + table(options);
    std::vector<std::pair<std::string, std::string>> exits;
    for (const auto& [status, text] : definition.exits)
        exits.emplace_back(std::to_string(status), text);
    out += "\nExit status:\n" + table(exits);
    out += "\nExample:\n";
    std::istringstream example(definition.example);
    for (std::string line; std::getline(example, line);)
        out += "  " + line + "\n";
    return out;
}

// The commands whose first word is `word`, in the order of their words.
std::vector<const Command*> commandsOf(const std::string& word)
{
    // The pointers lead into the registry's vector, so they hold only until another command is
    // registered. An empty word selects every command; otherwise front() relies on each command
    // having at least one word.
    std::vector<const Command*> out;
    for (const Command& c : commands())
        if (word.empty() || wordsOf(c.definition.words).front() == word)
            out.push_back(&c);
    std::sort(out.begin(), out.end(), [](const Command* a, const Command* b) { return a->definition.words < b->definition.words; });
    return out;
}

std::string commandList(const std::string& word)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const Command* c : commandsOf(word))
        rows.emplace_back(c->definition.words, c->definition.summary);
    return table(rows);
}

std::string programHelp()
{
    return "usage: vornak-cli COMMAND [OPTION...] [ARGUMENT...]\n"
           "       vornak-cli --help | --version\n\n"
           "Reads, writes, checks and draws the files of TIE Fighter: missions (.tie),\n"
           "battles (.lfd) and pilots (.tfr).\n\n"
           "Commands:\n"
           + commandList({})
           + "\nOptions:\n"
           + table({{"-h, --help", "show this help and exit"}, {"--version", "show the program's version and exit"}})
           + "\n\"vornak-cli COMMAND --help\" (or \"vornak-cli help COMMAND\") describes a command.\n";
}

std::string groupHelp(const std::string& word)
{
    return "usage: vornak-cli " + word + " COMMAND [OPTION...] [ARGUMENT...]\n\nCommands:\n" + commandList(word)
           + "\n\"vornak-cli " + word + " COMMAND --help\" describes a command.\n";
}

// A refused command line: the reason, the usage, exit status 2.
int refuse(const std::string& reason, const std::string& usage, const std::string& helpCommand)
{
    // The reason may quote what was typed, and warn makes it printable. helpCommand carries its
    // own trailing blank: "map render " gives "vornak-cli map render --help", and an empty one
    // gives "vornak-cli --help".
    warn("", reason);
    std::cerr << usage << "Try \"vornak-cli " << helpCommand << "--help\" for more.\n";
    return kFailed;
}

int refuse(const CommandDefinition& definition, const std::string& reason)
{
    return refuse(reason, usageLine(definition), definition.words + " ");
}

bool isHelp(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// What a failure the command did not report itself is about.
std::string subjectOf(const CommandDefinition& definition, const Given& given)
{
    // An option named as the subject comes first, if it was given. Otherwise the arguments are
    // searched: for build, whose subject is "OUT", the second argument matches and its file name
    // is returned. With no subject the first argument is taken. An empty result makes fail print
    // the message without a file.
    if (!definition.subject.empty() && given.isSet(definition.subject))
        return given.value(definition.subject);
    for (std::size_t i = 0; i < definition.arguments.size() && i < given.arguments().size(); ++i)
        if (definition.arguments[i].name == definition.subject || definition.subject.empty())
            return given.argument(i);
    return {};
}

int runCommand(const Command& command, const Args& args)
{
    Given given;
    // A status here means the command line is already dealt with, by printed help or by a refusal,
    // and the command must not run.
    if (const std::optional<int> status = parseCommand(command.definition, args, given))
        return *status;
    // A file that needs more memory than the system grants, or any other failure the command
    // does not report itself, fails the command like any other error.
    try {
        // bad_alloc is itself a std::exception, so its handler has to stand first to give its own
        // message.
        return command.run(given, std::cout);
    } catch (const std::bad_alloc&) {
        return fail(subjectOf(command.definition, given), "Out of memory");
    } catch (const std::exception& e) {
        return fail(subjectOf(command.definition, given), e.what());
    }
}

} // namespace

std::string Given::value(std::string_view option) const
{
    // A switch is stored with an empty list of values, so being found is not enough to call
    // back(). Both a switch and an option not given yield ""; isSet tells them apart.
    const auto it = values_.find(std::string(option));
    return it == values_.end() || it->second.empty() ? std::string() : it->second.back();
}

bool registerCommand(Command command)
{
    // The result is true in every case; it only gives the static registrars something to be
    // initialized with.
    commands().push_back(std::move(command));
    return true;
}

// Order matters here: syntax errors are refused first, then --help is answered, and only then are
// required options and the number of arguments checked, so that --help works without them. Values
// are appended to `given`, which must therefore come in empty.
std::optional<int> parseCommand(const CommandDefinition& definition, const Args& args, Given& given)
{
    QCommandLineParser parser;
    // Letters after a single dash are read as short options, so "-ab" means "-a -b", or "-a" with
    // the value "b" when that option takes one.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    parser.addOption(help);
    for (const OptionDefinition& o : definition.options)
        parser.addOption(QCommandLineOption(toParser(o.name), QString(), toParser(o.valueName)));
    // The parser takes the first entry for the program's name and skips it. Without this entry the
    // command's first argument would be lost.
    QStringList list{QStringLiteral("vornak-cli")};
    for (const std::string& a : args)
        list << toParser(a);
    // parse() returns its errors, where process() would print them and end the program itself.
    if (!parser.parse(list))
        return refuse(definition, fromParser(parser.errorText()));
    if (parser.isSet(help)) {
        std::cout << helpText(definition);
        return kOk;
    }
    for (const OptionDefinition& o : definition.options) {
        if (parser.isSet(toParser(o.name))) {
            // The lookup creates the entry even when no values follow. That is how a switch, which
            // has none, comes to be set for isSet.
            auto& values = given.values_[o.name];
            for (const QString& v : parser.values(toParser(o.name)))
                values.push_back(fromParser(v));
        } else if (o.required) {
            return refuse(definition, "the option " + optionName(o.name) + " is required");
        }
    }
    for (const QString& a : parser.positionalArguments())
        given.arguments_.push_back(fromParser(a));
    const std::size_t count = given.arguments_.size();
    bool many = false;
    std::size_t needed = 0;
    for (const ArgumentDefinition& a : definition.arguments) {
        // The comparison adds 0 or 1, so One and OneOrMore each need one argument and Optional
        // needs none.
        needed += a.count != ArgumentDefinition::Optional;
        many = many || a.count == ArgumentDefinition::OneOrMore;
    }
    if (count < needed) {
        std::size_t i = 0;
        // Moves past the arguments that were given, and past optional ones, to the first one
        // lacking: with IN and OUT defined and one argument given, i stops at 1 and the message is
        // "missing OUT".
        while (i + 1 < definition.arguments.size() && (i < count || definition.arguments[i].count == ArgumentDefinition::Optional))
            ++i;
        return refuse(definition, "missing " + definition.arguments[i].name);
    }
    // One OneOrMore argument lifts the upper limit. Otherwise the first surplus argument is the
    // one quoted.
    if (!many && count > definition.arguments.size())
        return refuse(definition, "unexpected argument '" + given.arguments_[definition.arguments.size()] + "'");
    return std::nullopt;
}

int runCommandLine(const Args& args)
{
    // An empty command line is a failure, so the help goes to standard error; when asked for, it
    // goes to standard output with status 0.
    if (args.empty()) {
        std::cerr << programHelp();
        return kFailed;
    }
    const std::string& first = args[0];
    if (isHelp(first) && args.size() == 1) {
        std::cout << programHelp();
        return kOk;
    }
    if (first == "--version" && args.size() == 1) {
        std::cout << "vornak-cli " << fromParser(QCoreApplication::applicationVersion()) << '\n';
        return kOk;
    }
    // help COMMAND...: that command's help.
    if (first == "help") {
        // "help map render" is run again as "map render --help", and "help" alone as "--help", so
        // both spellings give the same text.
        Args asked(args.begin() + 1, args.end());
        asked.push_back("--help");
        return runCommandLine(asked);
    }
    const std::string topUsage = "usage: vornak-cli COMMAND [OPTION...] [ARGUMENT...]\n";
    if (!first.empty() && first[0] == '-')
        return refuse("unknown option '" + first + "'", topUsage, "");

    // The command with the most words that the command line starts with.
    const Command* found = nullptr;
    std::size_t length = 0;
    for (const Command& c : commands()) {
        const std::vector<std::string> words = wordsOf(c.definition.words);
        // The size is compared with the arguments before std::equal, which would otherwise read
        // past their end. As only a longer match replaces an earlier one, "map render" wins over a
        // command "map" whatever their order in the registry.
        if (words.size() > length && words.size() <= args.size() && std::equal(words.begin(), words.end(), args.begin())) {
            found = &c;
            length = words.size();
        }
    }
    if (found)
        return runCommand(*found, Args(args.begin() + std::ptrdiff_t(length), args.end()));

    // A command of just this one word would have been found above, so any commands left here have
    // further words, and `first` names their group.
    if (commandsOf(first).empty())
        return refuse("unknown command '" + first + "'", topUsage, "");
    // A command of subcommands: its list.
    if (args.size() == 2 && isHelp(args[1])) {
        std::cout << groupHelp(first);
        return kOk;
    }
    const std::string groupUsage = "usage: vornak-cli " + first + " COMMAND ...\n";
    if (args.size() == 1)
        return refuse("missing " + first + " command", groupUsage, first + " ");
    return refuse("unknown " + first + " command '" + args[1] + "'", groupUsage, first + " ");
}

} // namespace vornak::cli
