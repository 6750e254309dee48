// SPDX-License-Identifier: MIT
// vornak-cli on pilot files, run as a user runs it.
#include "support/testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace {

// Runs the command-line program on pilot files and checks three things: its exit status, its
// messages, and the bytes or JSON it produces. Every test makes its own scratch folder, hands
// paths to `cli`, then reads back what the program wrote there. The sample pilots are read in
// place, and altered variants are saved in the scratch folder, so the samples stay usable as the
// expected result.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

std::filesystem::path pilotFixture(const char* name) { return testutil::testData() / "pilots" / name; }

} // namespace

TEST(PilotCli, NewAndResave)
{
    testutil::ScratchDir dir;
    const auto fresh = dir / "NEW.TFR";
    const auto run = cli({"new", "pilot", fresh.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A new pilot is exactly 3856 bytes, all zero. Comparing whole vectors checks the length and
    // the content at once.
    EXPECT_EQ(testutil::readBytes(fresh), std::vector<std::uint8_t>(3856, 0));

    // The copies must match byte for byte, so bytes that the program gives no meaning to have to
    // survive reading and saving as well.
    for (const char* name : {"RUSTY.tfr", "TOPACE10.TFR"}) {
        const auto out = dir / (std::string("copy-") + name);
        const auto resave = cli({"resave", pilotFixture(name).string(), out.string()});
        ASSERT_EQ(resave.exitCode, 0) << resave.err;
        EXPECT_EQ(testutil::readBytes(out), testutil::readBytes(pilotFixture(name))) << name;
        // A file of the right length must give no warning at all; the longer file below is the
        // contrast.
        EXPECT_EQ(resave.err, "") << name;
    }

    // A file longer than the two records: the resave warns that the rest is not kept.
    auto longer = testutil::readBytes(pilotFixture("RUSTY.tfr"));
    // The new bytes are zeros appended after the second record. Their number, 100, is the count
    // the warning has to report.
    longer.resize(longer.size() + 100);
    testutil::writeBytes(dir / "long.tfr", longer);
    const auto resave = cli({"resave", (dir / "long.tfr").string(), (dir / "out.tfr").string()});
    ASSERT_EQ(resave.exitCode, 0) << resave.err;
    // The whole error text is compared, so the warning must be the only message, and it goes with
    // exit status 0: dropping the extra bytes is not a failure.
    EXPECT_EQ(resave.err, "vornak-cli: " + (dir / "long.tfr").string()
                              + ": This file holds 100 bytes after the two pilot records; saving will not keep them.\n");
    // Equal to the sample before it was lengthened: the 100 added bytes are gone and nothing in
    // front of them has moved.
    EXPECT_EQ(testutil::readBytes(dir / "out.tfr"), testutil::readBytes(pilotFixture("RUSTY.tfr")));
}

TEST(PilotCli, DumpShowsBothPilotsWithFieldAndValueNames)
{
    const auto run = cli({"dump", pilotFixture("RUSTY.tfr").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // A failed parse yields an empty object, and lookups in it quietly give 0 or empty text.
    // Checking the error first stops the test at the real cause.
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    for (const char* which : {"Regular", "Backup"}) {
        const QJsonObject p = doc[which].toObject();
        // `contains` is needed here because reading an absent key would give a default value
        // instead of failing.
        for (const char* key : {"Status", "Rank", "Difficulty", "Score", "Skill", "SecretOrder", "TrainingScores",
                                "TrainingLevels", "ChamberScores", "ChamberComplete", "BattleStatus",
                                "LastMsnComplete", "BattleSecondary", "BattleBonus", "BattleScores", "Kills",
                                "Captures", "ShipKills", "LaserShots", "LaserHits", "MissileShots", "MissileHits",
                                "CraftLost", "Reserved"})
            EXPECT_TRUE(p.contains(key)) << which << ' ' << key;
        EXPECT_EQ(p["ShipKills"].toArray().size(), 70);
        EXPECT_EQ(p["BattleScores"].toArray().size(), 20);
        // Only the first of the 20 rows is measured; it must hold 8 scores.
        EXPECT_EQ(p["BattleScores"].toArray()[0].toArray().size(), 8);
    }
    const QJsonObject regular = doc["Regular"].toObject();
    const QJsonObject backup = doc["Backup"].toObject();
    // The two records hold different scores, so a dump that showed one record under both names
    // would fail here.
    EXPECT_EQ(regular["Score"].toInt(), 78781);
    EXPECT_EQ(backup["Score"].toInt(), 68509);
    EXPECT_EQ(regular["Rank"].toString(), "Lieutenant");
    EXPECT_EQ(regular["SecretOrder"].toString(), "In The Second Circle");
    EXPECT_EQ(backup["SecretOrder"].toString(), "A First Initiate");
    EXPECT_EQ(regular["TrainingLevels"].toArray()[0].toString(), "Level 6");
    EXPECT_EQ(regular["BattleStatus"].toArray()[0].toString(), "Completed");
    EXPECT_EQ(backup["BattleStatus"].toArray()[0].toString(), "In Progress");
    EXPECT_EQ(regular["LastMsnComplete"].toArray()[0].toString(), "Mission 6");
    EXPECT_EQ(regular["BattleSecondary"].toArray()[0].toInt(), 59);
    EXPECT_EQ(regular["ShipKills"].toArray()[16].toInt(), 8);
    EXPECT_EQ(regular["LaserHits"].toInt(), 351);
    // Only the first 12 characters of this entry are compared; the rest of its text is left open.
    EXPECT_EQ(regular["Reserved"].toObject()["102"].toString().left(12), "040300030303");

    // A value without a name, and a 16-bit field above 32767.
    testutil::ScratchDir dir;
    auto bytes = testutil::readBytes(pilotFixture("TOPACE10.TFR"));
    // Byte 1 is the status of the regular pilot. No name belongs to 7, so the dump must show the
    // number itself instead of failing or leaving the field out.
    bytes[1] = 7;
    testutil::writeBytes(dir / "odd.tfr", bytes);
    const auto odd = cli({"dump", (dir / "odd.tfr").string()});
    ASSERT_EQ(odd.exitCode, 0) << odd.err;
    const QJsonObject oddRegular = QJsonDocument::fromJson(QByteArray::fromStdString(odd.out)).object()["Regular"].toObject();
    EXPECT_EQ(oddRegular["Status"].toString(), "Unknown (7)");
    // This value comes from the sample unchanged. With all 16 bits set it is 65535 unsigned; read
    // as a signed number it would appear as -1.
    EXPECT_EQ(oddRegular["Skill"].toInt(), 65535);
}

TEST(PilotCli, FailuresNameTheFileAndExit2)
{
    testutil::ScratchDir dir;
    auto bytes = testutil::readBytes(pilotFixture("RUSTY.tfr"));
    // Cut below the 3856 bytes of a complete file, so reading runs out before the second record
    // ends.
    bytes.resize(3000);
    testutil::writeBytes(dir / "short.tfr", bytes);
    struct Case { std::vector<std::string> args; std::string message; };
    // Each message is searched for as a part of the error text, so the folder in front of the file
    // name does not matter. The last case fails on writing: its folder is not created, and that
    // too is reported as a file not found.
    const Case cases[] = {
        {{"dump", (dir / "short.tfr").string()}, "short.tfr: Read beyond end of file"},
        {{"resave", (dir / "short.tfr").string(), (dir / "x.tfr").string()}, "short.tfr: Read beyond end of file"},
        {{"dump", (dir / "none.tfr").string()}, "none.tfr: File not found"},
        {{"new", "pilot", (dir / "no folder" / "x.tfr").string()}, "x.tfr: File not found"},
    };
    for (const auto& c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // The resave of the short file must fail before it creates its output. The `new` case names
    // another path, inside the absent folder, so it cannot affect this check.
    EXPECT_FALSE(std::filesystem::exists(dir / "x.tfr"));
}
