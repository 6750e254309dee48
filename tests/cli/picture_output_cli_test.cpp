// SPDX-License-Identifier: MIT
// The pictures vornak-cli writes (map render, briefing render, picture export): the format is
// the name's extension, a failed write fails the command and leaves what was there, names keep
// their bytes, and drawing needs no display whatever the environment's platform.
#include "cli/program_run.h"
#include "support/mission_builder.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

struct Files {
    testutil::ScratchDir dir;
    std::string mission = (dir / "m.tie").string();
    std::string battle = (dir / "battle1.lfd").string();
    Files()
    {
        testutil::writeBytes(mission, testutil::buildRawMission({.flightGroups = 4, .seed = 3, .mapPoints = 4}));
        EXPECT_EQ(cli({"new", "battle", battle}).exitCode, 0);
    }
    // The three commands, writing `out`.
    std::vector<std::vector<std::string>> commands(const std::string& out) const
    {
        return {{"map", "render", mission, out}, {"briefing", "render", mission, out}, {"picture", "export", battle, out}};
    }
};

std::string start(const fs::path& file, std::size_t n)
{
    const auto bytes = testutil::readBytes(file);
    return std::string(bytes.begin(), bytes.begin() + std::ptrdiff_t(std::min(n, bytes.size())));
}

} // namespace

TEST(PictureOutput, TheNamesExtensionChoosesTheFormat)
{
    Files f;
    const std::pair<const char*, std::string> formats[] = {
        {"p.png", "\x89PNG"}, {"p.bmp", "BM"}, {"p.jpg", "\xff\xd8"}, {"P.JPEG", "\xff\xd8"}, {"p.Png", "\x89PNG"}};
    for (const auto& [name, magic] : formats) {
        for (const auto& command : f.commands((f.dir / name).string())) {
            const auto run = cli(command);
            ASSERT_EQ(run.exitCode, 0) << command[0] << ' ' << name << ": " << run.err;
            EXPECT_EQ(start(f.dir / name, magic.size()), magic) << command[0] << ' ' << name;
            fs::remove(f.dir / name);
        }
    }
}

#ifndef _WIN32
// On a full disk (files may grow to 40 bytes only) each command fails with exit status 2,
// and the picture that was there stays as it was, with no temporary file beside it.
TEST(PictureOutput, AFailedWriteFailsTheCommandAndKeepsTheOldPicture)
{
    Files f;
    fs::create_directory(f.dir / "out");
    const fs::path old = f.dir / "out" / "keep.png";
    const std::vector<std::uint8_t> before(50, 'k');
    for (const auto& command : f.commands(old.string())) {
        testutil::writeBytes(old, before);
        testutil::CliRun run;
        {
            testutil::FileSizeLimit limit(40);
            run = cli(command);
        }
        EXPECT_EQ(run.exitCode, 2) << command[0];
        EXPECT_NE(run.err.find("keep.png: Disk full"), std::string::npos) << run.err;
        EXPECT_EQ(testutil::readBytes(old), before) << command[0];
        EXPECT_EQ(std::distance(fs::directory_iterator(f.dir / "out"), {}), 1) << command[0];
    }
}

// A name that is not UTF-8 is written as typed.
TEST(PictureOutput, NamesKeepTheirBytes)
{
    Files f;
    for (const auto& command : f.commands((f.dir / "m\xe9.png").string())) {
        const auto run = testutil::runProgram(VORNAK_CLI_PATH, command);
        ASSERT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
        EXPECT_TRUE(fs::exists(f.dir / "m\xe9.png")) << command[0];
        EXPECT_FALSE(fs::exists(f.dir / "m\xef\xbf\xbd.png")) << command[0];
        fs::remove(f.dir / "m\xe9.png");
    }
    const auto every = testutil::runProgram(VORNAK_CLI_PATH, {"briefing", "render", f.mission,
                                                              (f.dir / "\xe9.png").string(), "--every", "1000"});
    EXPECT_EQ(every.exitCode, 0) << every.err;
    EXPECT_TRUE(fs::exists(f.dir / "\xe9-00000.png"));
}

// The pictures are drawn offscreen, also when the environment names a platform that needs a
// display and there is none.
TEST(PictureOutput, DrawingNeedsNoDisplay)
{
    Files f;
    const testutil::Environment noDisplay{
        {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};
    for (const auto& command : f.commands((f.dir / "p.png").string())) {
        const auto run = testutil::runProgram(VORNAK_CLI_PATH, command, noDisplay);
        EXPECT_EQ(run.exitCode, 0) << command[0] << ": " << run.err;
        EXPECT_TRUE(fs::exists(f.dir / "p.png")) << command[0];
        fs::remove(f.dir / "p.png");
    }
}
#endif
