// SPDX-License-Identifier: MIT
// vornak-cli build, diff and dump --text, run as a user runs them.
#include "support/mission_builder.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace {

// Takes missions and pilots through their text form and back with `dump`, `build`, `diff` and
// `schema`, checking exit statuses, messages and files. The mission test is a chain: each command
// reads what an earlier one wrote, so the unedited round trip has to hold before the edited one
// means anything. The two small helpers move text to and from files as plain bytes, without any
// newline conversion.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

void writeText(const std::filesystem::path& file, const std::string& text)
{
    testutil::writeBytes(file, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::string readText(const std::filesystem::path& file)
{
    const auto bytes = testutil::readBytes(file);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

TEST(TextFormCli, EditedNameAndWaypointBuildAndDiffAsExactlyThoseTwoChanges)
{
    testutil::ScratchDir dir;
    const auto mission = testutil::buildRawMission({3, 2, 8, true, 9, 4});
    testutil::writeBytes(dir / "m.tie", mission);
    const auto dump = cli({"dump", (dir / "m.tie").string()});
    ASSERT_EQ(dump.exitCode, 0) << dump.err;
    writeText(dir / "m.json", dump.out);
    ASSERT_EQ(cli({"build", (dir / "m.json").string(), (dir / "same.tie").string()}).exitCode, 0);
    // Building the untouched dump must restore every byte. Otherwise the later diff could show
    // changes that the edit did not make.
    EXPECT_EQ(testutil::readBytes(dir / "same.tie"), mission);
    const auto equal = cli({"diff", (dir / "m.tie").string(), (dir / "same.tie").string()});
    EXPECT_EQ(equal.exitCode, 0);
    EXPECT_EQ(equal.out, "");

    // A text editor's edit: the second flight group's name and its first waypoint's X.
    std::string text = dump.out;
    // The inner search finds the name of group 0, and adding 1 steps past the start of that match,
    // so the outer search lands on the next name, that of group 1.
    const auto group = text.find("\"Name\"", text.find("\"Name\"", text.find("\"FlightGroups\"")) + 1);
    const auto nameEnd = text.find('\n', group);
    // The replacement runs up to the line's end, so it has to bring its own comma.
    text.replace(group, nameEnd - group, "\"Name\": \"Zeta9\",");
    const auto wp1 = text.find("\"X\"", text.find("\"WP1\"", group));
    // Here the replaced part stops before the comma, which stays in the text.
    text.replace(wp1, text.find(',', wp1) - wp1, "\"X\": 2000");
    writeText(dir / "edited.json", text);
    ASSERT_EQ(cli({"build", (dir / "edited.json").string(), (dir / "edited.tie").string()}).exitCode, 0);
    const auto diff = cli({"diff", (dir / "m.tie").string(), (dir / "edited.tie").string()});
    // Status 1 means that the files differ; equal files gave 0 above, and a file that cannot be
    // read gives 2 below.
    EXPECT_EQ(diff.exitCode, 1);
    // The pattern must match the entire output, so a third change would fail the test. The old
    // values are left open. The new X of 2000 appears as 12.50, which is 2000 / 160, while the
    // JSON form below keeps the stored number. The three escaped bytes are an arrow in UTF-8.
    EXPECT_TRUE(std::regex_match(diff.out, std::regex("FG 1 \"[^\"]*\" \\([^)]*\\): Name \"[^\"]*\" \xe2\x86\x92 \"Zeta9\"\n"
                                                      "FG 1 \"[^\"]*\" \\([^)]*\\): WP1 X -?[0-9]+\\.[0-9]{2} \xe2\x86\x92 12\\.50\n")))
        << diff.out;
    const auto json = cli({"diff", "--json", (dir / "m.tie").string(), (dir / "edited.tie").string()});
    EXPECT_EQ(json.exitCode, 1);
    EXPECT_NE(json.out.find("\"path\": \"FlightGroups[1].Waypoints.WP1.X\""), std::string::npos) << json.out;
    EXPECT_NE(json.out.find("\"after\": 2000"), std::string::npos);

    const auto lines = cli({"dump", "--text", (dir / "edited.tie").string()});
    EXPECT_EQ(lines.exitCode, 0);
    EXPECT_NE(lines.out.find("\nFlightGroups[1].Name = \"Zeta9\"\n"), std::string::npos);
    EXPECT_NE(lines.out.find("\nFlightGroups[1].Waypoints.WP1.X = 2000\n"), std::string::npos);
}

TEST(TextFormCli, RefusedInputExits2AndLeavesTheOutputAlone)
{
    testutil::ScratchDir dir;
    // The bad value sits in the fourth group, after three empty ones, so the message must say
    // index 3: the path counts from 0.
    writeText(dir / "bad.json", R"J({"format": "mission", "FlightGroups": [{}, {}, {}, {"Waypoints": {"WP1": {"X": "abc"}}}]})J");
    const auto run = cli({"build", (dir / "bad.json").string(), (dir / "out.tie").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.err, "vornak-cli: " + (dir / "bad.json").string()
                           + ": FlightGroups[3].Waypoints.WP1.X: expected a number from -32768 to 32767, got \"abc\"\n");
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tie"));

    // The output exists beforehand, so this checks that a refused build leaves an old file's
    // content alone, where the case above checks that no new file appears.
    writeText(dir / "old.tfr", "kept");
    writeText(dir / "long.json", R"J({"Regular": {"Rank": "Emperor"}})J");
    EXPECT_EQ(cli({"build", (dir / "long.json").string(), (dir / "old.tfr").string()}).exitCode, 2);
    EXPECT_EQ(readText(dir / "old.tfr"), "kept");

    writeText(dir / "pilot.json", R"J({"format": "pilot", "Regular": {"Rank": "General"}})J");
    EXPECT_EQ(cli({"build", (dir / "pilot.json").string(), (dir / "p.tfr").string()}).exitCode, 0);
    // Byte 2 is the rank of the regular pilot, and "General" is stored there as 5.
    EXPECT_EQ(testutil::readBytes(dir / "p.tfr")[2], 5);
    // The refused build above left no `out.tie`, so the comparison itself fails: 2, not the 1 of
    // two differing files.
    EXPECT_EQ(cli({"diff", (dir / "p.tfr").string(), (dir / "out.tie").string()}).exitCode, 2);
}

TEST(TextFormCli, PublishedSchemasAreTheOnesTheReaderMakes)
{
    // The published schemas are read from the source tree and compared byte for byte with what the
    // program prints, so a change to that output needs these files renewed with it.
    const auto folder = std::filesystem::path(VORNAK_TEST_DATA) / ".." / ".." / "packaging" / "schema";
    for (const char* kind : {"mission", "battle", "pilot"}) {
        const auto run = cli({"schema", kind});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out, readText(folder / (std::string(kind) + ".json"))) << kind;
    }
}
