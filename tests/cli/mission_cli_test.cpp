// SPDX-License-Identifier: MIT
// vornak-cli on mission files, run as a user runs it.
#include "support/mission_builder.h"
#include "support/testutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#endif

namespace {

// Writes mission files byte by byte with a builder, runs the command-line program on them and
// checks what comes back: files byte for byte, the dump as parsed JSON, failures by exit status
// and message. Status 1 means that check found something wrong in a readable mission, while 2
// means the command could not do its work. The last tests, left out on Windows, cover input that
// is not a regular file or is too large for the limits or the memory available.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

} // namespace

TEST(MissionCli, NewResaveAndCheck)
{
    testutil::ScratchDir dir;
    const std::string fresh = (dir / "NEW.TIE").string();
    ASSERT_EQ(cli({"new", "mission", fresh}).exitCode, 0);
    EXPECT_EQ(testutil::readBytes(fresh).size(), 1520u);

    const auto built = testutil::buildRawMission({30, 20, 60, true, 7});
    testutil::writeBytes(dir / "b.tie", built);
    ASSERT_EQ(cli({"resave", (dir / "b.tie").string(), (dir / "c.tie").string()}).exitCode, 0);
    // Resaving must give back the same bytes, so nothing in the file may be lost or normalised on
    // the way through.
    EXPECT_EQ(testutil::readBytes(dir / "c.tie"), built);

    // A new mission can be read but has no flight group for the player, so check reports it on
    // standard output with status 1.
    const auto check = cli({"check", fresh});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.out, "ERROR:  No flight group/position is specified for the player.\n");
}

TEST(MissionCli, DumpUsesTheRecordFieldNames)
{
    testutil::ScratchDir dir;
    // The raw bytes are kept, so expected values below can be taken from the file itself and not
    // from the program's own reader.
    const auto built = testutil::buildRawMission({2, 1, 5, true, 3});
    testutil::writeBytes(dir / "m.tie", built);
    const auto run = cli({"dump", (dir / "m.tie").string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QJsonParseError error;
    const QJsonObject doc = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error).object();
    ASSERT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    ASSERT_EQ(doc["FlightGroups"].toArray().size(), 2);
    const QJsonObject fg = doc["FlightGroups"].toArray()[0].toObject();
    for (const char* key : {"Name", "Pilot", "Cargo", "SpecialCargo", "Craft", "NumShips", "IFF", "Arrival1",
                            "Orders", "Goals", "Waypoints", "Unknown"})
        EXPECT_TRUE(fg.contains(key)) << key;
    EXPECT_EQ(doc["format"].toString(), "mission");
    EXPECT_EQ(doc["version"].toInt(), 1);
    EXPECT_EQ(fg["Waypoints"].toObject().size(), 15);
    // The first flight group's record starts at byte 458 of the file. X is stored low byte first,
    // and the cast restores the sign: bytes 0x38 and 0xFF make 65336, which becomes -200.
    EXPECT_EQ(fg["Waypoints"].toObject()["WP1"].toObject()["X"].toInt(), std::int16_t(built[458 + 176] | built[458 + 177] << 8));
    EXPECT_EQ(fg["NumShips"].toInt(), built[458 + 51]);
    for (const char* key : {"Header", "Messages", "GlobalGoals", "Briefing", "Tags", "Strings", "PreOfficerQuestions",
                            "PreSecretQuestions", "PostOfficerQuestions", "PostSecretQuestions"})
        EXPECT_TRUE(doc.contains(key)) << key;
    EXPECT_FALSE(doc["Header"].toObject().contains("NumFGs"));   // the list's length
    EXPECT_EQ(doc["Tags"].toArray().size(), 32);
    EXPECT_TRUE(doc["PostOfficerQuestions"].toArray()[0].toObject().contains("Cond1"));
    EXPECT_EQ(doc["Briefing"].toObject()["Events"].toArray().last().toObject()["Type"].toString(), "End");
}

TEST(MissionCli, FailuresNameTheFileAndExit2)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "short.tie", std::vector<std::uint8_t>(100, 0));
    testutil::writeBytes(dir / "short.lfd", std::vector<std::uint8_t>(100, 0));
    struct Case { std::vector<std::string> args; std::string message; };
    // Two of these depend on the name alone: notes.txt is never created, yet the message is about
    // its type and not about a missing file, so the ending is judged before the file is opened.
    const Case cases[] = {
        {{"dump", (dir / "short.tie").string()}, "short.tie: Read beyond end of file"},
        {{"check", (dir / "none.tie").string()}, "none.tie: File not found"},
        {{"check", (dir / "short.tie").string()}, "short.tie: Read beyond end of file"},
        {{"check", (dir / "short.lfd").string()}, "short.lfd: The battle cannot be read"},
        {{"resave", (dir / "none.tie").string(), (dir / "x.tie").string()}, "File not found"},
        {{"dump", (dir / "notes.txt").string()}, "notes.txt: Unknown File Type!"},
    };
    for (const auto& c : cases) {
        const auto run = cli(c.args);
        EXPECT_EQ(run.exitCode, 2) << c.args[0];
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

#ifndef _WIN32
// A pipe, a device or a link to one given as a document is refused at once, not waited on or read
// without end; so is a file larger than any game file.
TEST(MissionCli, WhatIsNotARegularFileIsRefusedWithExit2)
{
    testutil::ScratchDir dir;
    // Opening a pipe to read waits until something opens it to write, which nothing does here. A
    // program that simply opened it would hang.
    ASSERT_EQ(::mkfifo((dir / "pipe.tie").c_str(), 0600), 0);
    // The link's name has an ending the program knows while its target is a device without end, so
    // the check has to look at what the link leads to.
    std::filesystem::create_symlink("/dev/zero", dir / "zero.lfd");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.tfr");
    for (const char* name : {"pipe.tie", "zero.lfd", "zero.tfr"}) {
        for (const char* command : {"dump", "resave"}) {
            std::vector<std::string> args{command, (dir / name).string()};
            // The output gets the input's ending; otherwise resave could refuse the mismatch of
            // endings and the input would not be what is tested.
            if (args[0] == "resave")
                args.push_back((dir / "out").string() + std::filesystem::path(name).extension().string());
            const auto run = cli(args);
            EXPECT_EQ(run.exitCode, 2) << command << " " << name;
            EXPECT_NE(run.err.find(std::string(name) + ": Not a regular file"), std::string::npos) << run.err;
        }
    }
    // Nor is a file larger than any game file is read into memory.
    testutil::writeBytes(dir / "huge.tie", {});
    // That is 4 GiB. The shift is done in 64 bits because the result does not fit a 32-bit int.
    std::filesystem::resize_file(dir / "huge.tie", 4ull << 30);   // sparse: takes no disk
    const auto run = cli({"dump", (dir / "huge.tie").string()});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("huge.tie: File too large"), std::string::npos) << run.err;
}
#endif

#if !defined(_WIN32) && !defined(__SANITIZE_ADDRESS__)
// Under a memory limit a file too large to hold fails its command; it does not abort the program.
TEST(MissionCli, RunningOutOfMemoryIsAFailedCommand)
{
    // Left out under AddressSanitizer, which reserves far more address space than the limit set
    // below would allow.
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "big.tie", {});
    // Sparse (it takes no disk), just below the largest file a reader takes.
    std::filesystem::resize_file(dir / "big.tie", (63ull << 20));
    QProcess p;
    // The modifier runs in the child process before the program starts, so the limit holds for the
    // program and not for the tests.
    p.setChildProcessModifier([] {
        // The limit is 140 MiB of address space, which also has to hold the program and its
        // libraries, against a file of 63 MiB. Setting the hard limit as well keeps the child from
        // raising it again.
        const rlimit limit{140ul << 20, 140ul << 20};
        setrlimit(RLIMIT_AS, &limit);
    });
    p.start(QString::fromUtf8(VORNAK_CLI_PATH), {"resave", QString::fromStdString((dir / "big.tie").string()),
                                                 QString::fromStdString((dir / "out.tie").string())});
    ASSERT_TRUE(p.waitForFinished(60000));
    // An abort would end the process by a signal and count as a crash. The exit code has a meaning
    // only after a normal exit, so this is checked first.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 2);
    EXPECT_NE(p.readAllStandardError().toStdString().find("big.tie: Out of memory"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tie"));
}
#endif
