// SPDX-License-Identifier: MIT
// vornak-cli verify, run as a user runs it: one finding a line or JSON, and the exit status.
#include "battle/battle_texts.h"
#include "battle/lfd_file.h"
#include "mission/mission.h"
#include "support/testutil.h"
#include "support/verify_fixtures.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

// Runs `verify` on missions and battles made in a scratch folder and checks the findings as text
// or JSON together with the exit status. Inputs are built in memory with the program's own mission
// and battle code, altered to provoke a particular finding, saved, and passed on by path. That
// path also opens each line of the findings, so tests build the expected text from it.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

// The verifier finds nothing but notes in it.
MissionFile notesOnly() { return testutil::playableMission(); }

// Saves a mission and returns its path as text, ready to be an argument. A failed save is recorded
// as a test failure, but the path is still returned and the test goes on.
std::string save(const testutil::ScratchDir& dir, const std::string& name, const MissionFile& m)
{
    const auto path = dir / name;
    EXPECT_EQ(saveMission(path, m).error, "");
    return path.string();
}

} // namespace

TEST(VerifyCli, ExitStatusFollowsTheWorstFinding)
{
    testutil::ScratchDir dir;
    const std::string notes = save(dir, "notes.tie", notesOnly());
    MissionFile warned = notesOnly();
    // One character above the limit of 39, the smallest excess that earns a warning.
    warned.Tags[0].setText(std::string(40, 't'));
    const std::string warnings = save(dir, "warnings.tie", warned);
    MissionFile failed;
    // A newly made mission has no flight group that carries the player, which counts as an error.
    makeNewMission(failed);
    const std::string errors = save(dir, "errors.tie", failed);
    testutil::writeBytes(dir / "short.tie", {1, 2, 3});
    const std::string unreadable = (dir / "short.tie").string();

    struct Case { std::vector<std::string> files; int exitCode; };
    // Notes alone give 0, warnings 1, errors 3, and an unreadable file 2. The status is not simply
    // the highest number: 2 wins over 3 when one file has errors and another cannot be read. In
    // the third case the errors stand in the middle, so neither the first nor the last file may
    // decide the result.
    const Case cases[] = {{{notes}, 0}, {{warnings}, 1}, {{notes, errors, warnings}, 3}, {{unreadable}, 2},
                          {{errors, unreadable}, 2}};
    for (const auto& c : cases) {
        std::vector<std::string> args = {"verify"};
        args.insert(args.end(), c.files.begin(), c.files.end());
        EXPECT_EQ(cli(args).exitCode, c.exitCode) << c.files.size() << " files, first " << c.files[0];
    }

    const auto run = cli({"verify", warnings});
    // The complete output is compared, which also fixes the order: the warning comes before the
    // notes. The notes are printed although they do not affect the status.
    EXPECT_EQ(run.out, warnings + ": warning: tag 1: It is 40 characters long; the game draws at most 39 in a tag."
                                  "  Shorten it.\n"
                     + warnings + ": note: briefing room: There are no pre-mission questions, so the officers have"
                                  " nothing to tell the player before the mission.  Add some under Briefing Questions.\n"
                     + warnings + ": note: messages: The mission has no in-flight messages.  Add messages that tell"
                                  " the player what is happening.\n");
    EXPECT_NE(cli({"verify", unreadable}).err.find("short.tie: Read beyond end of file"), std::string::npos);
    // No such file is in the scratch folder, yet the message is about the kind of file, so the
    // refusal has to come from the name's extension before anything is read.
    const auto pilot = cli({"verify", (dir / "rusty.tfr").string()});
    EXPECT_EQ(pilot.exitCode, 2);
    EXPECT_NE(pilot.err.find("rusty.tfr: only missions (.tie) and battles (.lfd) can be verified"), std::string::npos);
}

TEST(VerifyCli, ControlBytesInNamesAreShownEscaped)
{
    testutil::ScratchDir dir;
    MissionFile m = notesOnly();
    m.FlightGroups[0].setName("A\x1b[31m");
    // A name is printed only along with a finding about its group. Ten craft cause the warning
    // that brings the name into the output.
    m.FlightGroups[0].setNumShips(10);
    const auto run = cli({"verify", save(dir, "m.tie", m)});
    EXPECT_EQ(run.exitCode, 1);
    // The expected text holds a backslash, an x and the digits 1b as four ordinary characters. The
    // next check makes sure that the raw escape byte, which a terminal would act on, is nowhere in
    // the output.
    EXPECT_NE(run.out.find(": warning: flight group 1 \"A\\x1b[31m\": It holds 10 craft"), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos);
}

TEST(VerifyCli, JsonListsEachFileWithItsFindingsOrItsError)
{
    testutil::ScratchDir dir;
    MissionFile failed;
    makeNewMission(failed);
    const std::string errors = save(dir, "errors.tie", failed);
    const auto run = cli({"verify", "--json", errors, (dir / "missing.tie").string()});
    // The missing file decides the status, but the output must still be one complete JSON document
    // that includes the findings of the file before it.
    EXPECT_EQ(run.exitCode, 2);
    QJsonParseError error;
    const QJsonArray doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).array();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    // Entries follow the order of the arguments: the first has findings, the second an error in
    // their place.
    ASSERT_EQ(doc.size(), 2);
    const QJsonArray findings = doc[0].toObject()["findings"].toArray();
    // An absent key would also give an empty array, so this stops the test before the first
    // element is used.
    ASSERT_FALSE(findings.isEmpty());
    const QJsonObject first = findings[0].toObject();
    EXPECT_EQ(first["severity"].toString(), "error");
    EXPECT_EQ(first["subject"].toString(), "mission");
    EXPECT_EQ(first["where"].toString(), "mission");
    EXPECT_TRUE(first["advice"].toString().startsWith("No flight group carries the player."));
    EXPECT_EQ(doc[1].toObject()["error"].toString(), "File not found");
}

TEST(VerifyCli, BattleMissionsAreLookedForInTheMissionFolder)
{
    testutil::ScratchDir dir;
    std::filesystem::create_directory(dir / "mission");
    BattleFile battle;
    makeNewBattle(battle, "battle1");
    // This gives the battle's first mission its file name without the extension; the verifier adds
    // `.tie` when it looks for the file.
    setGroupText(battle, 3, 0, "b1m1");
    setGroupText(battle, 3, 1, "");
    const std::string file = (dir / "battle1.lfd").string();
    ASSERT_EQ(writeBattleFile(file, battle).error, "");
    const std::string missions = (dir / "mission").string();

    const auto missing = cli({"verify", "--mission", missions, file});
    EXPECT_EQ(missing.exitCode, 3);
    EXPECT_EQ(missing.out, file + ": error: mission 1 \"b1m1\": There is no b1m1.tie in the mission folder " + missions
                               + " (in any letter case).  Copy the mission there, or correct its name.\n");
    // A single byte is no readable mission, yet the battle now passes, so only the presence of the
    // file counts here. The capital letters show that the search ignores letter case.
    testutil::writeBytes(dir / "mission" / "B1M1.TIE", {0});
    const auto present = cli({"verify", "--mission", missions, file});
    EXPECT_EQ(present.exitCode, 0) << present.out;
    EXPECT_EQ(present.out, "");
    // The battle's own folder holds the mission only inside a subfolder, which is not searched, so
    // the error returns.
    EXPECT_EQ(cli({"verify", file}).exitCode, 3) << "without --mission: the battle's own folder";
}
