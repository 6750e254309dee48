// SPDX-License-Identifier: MIT
// vornak-cli's command lines, run as a user runs them: help on every command, the version,
// refused options and arguments with the usage, "--" ending the options, files of the wrong kind.
#include "support/mission_builder.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Runs the command-line program and checks exit status, standard output and standard error
// separately: help and version go to standard output with status 0, refusals go to standard error
// with status 2. The help tests take the list of commands from the program's own output and then
// ask each listed command for its help. The later tests use small missions in a scratch folder to
// check bad arguments, the double dash and files of the wrong kind, including that refused
// commands leave no output file.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The commands "vornak-cli --help" lists, each as its words.
std::vector<std::vector<std::string>> listedCommands(const std::string& help)
{
    std::vector<std::vector<std::string>> commands;
    // The 10 is the length of "Commands:" with its line break, so reading starts at the first
    // entry. The first blank line ends the list.
    std::istringstream lines(help.substr(help.find("Commands:\n") + 10));
    for (std::string line; std::getline(lines, line) && !line.empty();) {
        EXPECT_EQ(line.compare(0, 2, "  "), 0) << line;
        std::vector<std::string> words;
        // An entry is the indent, the command's words, at least two spaces and a description.
        // Searching from position 2 skips the indent, so the cut falls after the name: a line
        // starting "  map render  " yields "map" and "render".
        std::istringstream in(line.substr(0, line.find("  ", 2)));
        for (std::string w; in >> w;)
            words.push_back(w);
        commands.push_back(words);
    }
    return commands;
}

} // namespace

TEST(CommandLine, HelpOfTheProgramListsEveryCommandOnOneLine)
{
    for (const std::vector<std::string>& asked : {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
        const auto run = cli(asked);
        EXPECT_EQ(run.exitCode, 0) << asked[0];
        EXPECT_EQ(run.err, "") << asked[0];
        // rfind with position 0 can match at the very start only, so this is a test for a prefix.
        EXPECT_EQ(run.out.rfind("usage: vornak-cli COMMAND", 0), 0u) << run.out;
        const auto commands = listedCommands(run.out);
        // The line break and indent before the name and the two spaces after it make the match a
        // whole entry; "new" inside a description does not count.
        for (const char* expected : {"new", "resave", "dump", "check", "verify", "map render", "briefing render",
                                            "picture export", "picture import", "battles list", "battles inspect"})
            EXPECT_TRUE(contains(run.out, "\n  " + std::string(expected) + "  ")) << expected;
        // Eleven commands are named above, and the list must hold at least fourteen. The lower
        // bound lets commands be added without a change here.
        EXPECT_GE(commands.size(), 14u);
    }
}

// Every command listed has its help on standard output: its usage, arguments, options, exit
// statuses and an example; "help COMMAND" is the same.
TEST(CommandLine, EveryCommandHasItsHelp)
{
    // Commands come from the program's list, so a newly listed one is tested without being added
    // here. An empty list would let the loop pass without checking anything, hence the assertion
    // that follows.
    const auto commands = listedCommands(cli({"--help"}).out);
    ASSERT_FALSE(commands.empty());
    // Taken by value because the words are rearranged at the end of each round.
    for (std::vector<std::string> words : commands) {
        std::string name;
        for (const auto& w : words)
            name += (name.empty() ? "" : " ") + w;
        std::vector<std::string> asked = words;
        asked.push_back("--help");
        const auto run = cli(asked);
        EXPECT_EQ(run.exitCode, 0) << name;
        EXPECT_EQ(run.err, "") << name;
        EXPECT_EQ(run.out.rfind("usage: vornak-cli " + name + " ", 0), 0u) << run.out;
        for (const char* part : {"\nOptions:\n", "  -h, --help", "\nExit status:\n  0  ", "\nExample:\n  vornak-cli " })
            EXPECT_TRUE(contains(run.out, part)) << name << ": " << part;
        // Help lines may be at most 90 bytes long, line break not counted.
        std::istringstream lines(run.out);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LE(line.size(), 90u) << name << ": " << line;
        // Two more ways to ask must give the same text. For "map render" the words become "help
        // map render"; then "help" is replaced by "-h" and rotated to the end, giving "map render
        // -h".
        words.insert(words.begin(), "help");
        EXPECT_EQ(cli(words).out, run.out) << name;
        words[0] = "-h";
        std::rotate(words.begin(), words.begin() + 1, words.end());
        EXPECT_EQ(cli(words).out, run.out) << name;
    }
    // A command of subcommands lists them.
    const auto battles = cli({"battles", "--help"});
    EXPECT_EQ(battles.exitCode, 0);
    EXPECT_TRUE(contains(battles.out, "\n  battles import  ")) << battles.out;
    EXPECT_FALSE(contains(battles.out, "\n  verify  "));
}

TEST(CommandLine, VersionIsTheProjects)
{
    const auto run = cli({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    // The whole output is compared, so one line with the version the tests were built with is all
    // that may appear.
    EXPECT_EQ(run.out, std::string("vornak-cli ") + VORNAK_VERSION + "\n");
    EXPECT_EQ(run.err, "");
}

// Refused command lines say why, show the command's usage on standard error and exit 2,
// touching nothing.
TEST(CommandLine, BadCommandLinesAreRefusedWithTheUsage)
{
    testutil::ScratchDir dir;
    const std::string mission = (dir / "m.tie").string();
    // The mission exists and is well formed, so the refusals of commands given it come from the
    // command line and not from a file that cannot be read.
    testutil::writeBytes(mission, testutil::buildRawMission({.flightGroups = 1}));
    const std::string out = (dir / "out.png").string();
    // Both texts are searched for within standard error. An empty reason is found in any text, so
    // the case without arguments checks the usage alone.
    struct Case {
        std::vector<std::string> args;
        std::string reason, usage;
    };
    // The usage shown belongs to the deepest command recognised: the program's for an unknown
    // command, that of "map" for "map draw", the command's own once it is known. Matching is
    // exact, down to capitals: before a command the option is quoted with its dashes, after one
    // without them.
    const Case cases[] = {
        {{}, "", "usage: vornak-cli COMMAND"},
        {{"--bogus"}, "unknown option '--bogus'", "usage: vornak-cli COMMAND"},
        {{"bogus"}, "unknown command 'bogus'", "usage: vornak-cli COMMAND"},
        {{"verify", "--bogus", mission}, "Unknown option 'bogus'", "usage: vornak-cli verify [--json]"},
        {{"verify", mission, "--mission"}, "Missing value after '--mission'", "usage: vornak-cli verify"},
        {{"verify"}, "missing FILE", "usage: vornak-cli verify"},
        {{"dump", mission, mission}, "unexpected argument '" + mission + "'", "usage: vornak-cli dump [--text] FILE"},
        {{"resave", mission}, "missing OUT", "usage: vornak-cli resave IN OUT"},
        {{"map", "render", mission, out, "--zoom"}, "Missing value after '--zoom'", "usage: vornak-cli map render"},
        {{"map", "draw", mission, out}, "unknown map command 'draw'", "usage: vornak-cli map COMMAND"},
        {{"map"}, "missing map command", "usage: vornak-cli map COMMAND"},
        {{"battles", "list"}, "the option --resource is required", "usage: vornak-cli battles list --resource DIR"},
        {{"picture", "export", "--overwrite", mission, out}, "Unknown option 'overwrite'", "usage: vornak-cli picture export"},
        {{"verify", "--json=yes", mission}, "Unexpected value after '--json'", "usage: vornak-cli verify"},
    };
    for (const Case& c : cases) {
        const auto run = cli(c.args);
        const std::string what = c.args.empty() ? "(nothing)" : c.args.back();
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_EQ(run.out, "") << what;
        EXPECT_TRUE(contains(run.err, c.reason)) << run.err;
        EXPECT_TRUE(contains(run.err, c.usage)) << run.err;
    }
    // One check after the loop is enough, since the cases that name an output file share this
    // path.
    EXPECT_FALSE(std::filesystem::exists(out));
}

// "--" ends the options: what follows is a file, even when it looks like an option.
TEST(CommandLine, DoubleDashEndsTheOptions)
{
    testutil::ScratchDir dir;
    const std::string mission = (dir / "m.tie").string();
    testutil::writeBytes(mission, testutil::buildRawMission({.flightGroups = 1}));
    // The run without the dashes is the reference, so the test does not depend on what verify
    // thinks of this mission.
    const auto plain = cli({"verify", mission});
    const auto dashed = cli({"verify", "--", mission});
    EXPECT_EQ(dashed.exitCode, plain.exitCode);
    EXPECT_EQ(dashed.out, plain.out);
    EXPECT_EQ(dashed.err, plain.err);
    // The name looks like an option, but the complaint is that the file is not found, which shows
    // it was taken as a path.
    const auto named = cli({"dump", "--", "--json.tie"});
    EXPECT_EQ(named.exitCode, 2);
    EXPECT_TRUE(contains(named.err, "--json.tie: File not found")) << named.err;
}

// A command given a file of another kind says so, before it reads or writes anything.
TEST(CommandLine, FilesOfTheWrongKindAreRefused)
{
    testutil::ScratchDir dir;
    const std::string mission = (dir / "m.tie").string();
    testutil::writeBytes(mission, testutil::buildRawMission({.flightGroups = 1}));
    const std::string battle = (dir / "battle1.lfd").string();
    // The program makes the battle itself, so this step has to succeed before the cases can use
    // it.
    ASSERT_EQ(cli({"new", "battle", battle}).exitCode, 0);
    struct Case {
        std::vector<std::string> args;
        std::string message;
        std::string notWritten;
    };
    // The cases cover an input of the wrong kind, an output whose ending does not fit the
    // document, and a picture format that is not offered. For the import, in.bmp is never created,
    // yet the message is about the mission: the kind of the first file is checked before the
    // picture is looked for.
    const Case cases[] = {
        {{"map", "render", battle, (dir / "o.png").string()}, "battle1.lfd: the command needs a mission (.tie), not a battle",
         "o.png"},
        {{"briefing", "render", battle, (dir / "o.png").string()}, "battle1.lfd: the command needs a mission (.tie)", "o.png"},
        {{"resave", mission, (dir / "out.lfd").string()}, "out.lfd: a mission is written to a file ending in .tie", "out.lfd"},
        {{"resave", battle, (dir / "out.tie").string()}, "out.tie: a battle is written to a file ending in .lfd", "out.tie"},
        {{"new", "pilot", (dir / "p.tie").string()}, "p.tie: a pilot is written to a file ending in .tfr", "p.tie"},
        {{"map", "render", mission, (dir / "o.gif").string()}, "o.gif: A picture is written as .png, .bmp or .jpg", "o.gif"},
        {{"picture", "export", battle, (dir / "o.tga").string()}, "o.tga: A picture is written as .png, .bmp or .jpg", "o.tga"},
        {{"picture", "export", mission, (dir / "o.bmp").string()}, "m.tie: the command needs a battle (.lfd), not a mission",
         "o.bmp"},
        {{"picture", "import", mission, (dir / "in.bmp").string()}, "m.tie: the command needs a battle (.lfd), not a mission",
         "in.bmp"},
    };
    for (const Case& c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_TRUE(contains(run.err, c.message)) << run.err;
        EXPECT_FALSE(std::filesystem::exists(dir / c.notWritten)) << c.notWritten;
    }
}
