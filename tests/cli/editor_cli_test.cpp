// SPDX-License-Identifier: MIT
// The editor's command line, run as a user runs it: --help and --version answer with or without
// a display, other options are refused with the usage, a start without a display says so, and a
// screenshot on a first run waits for no dialog.
#include "cli/program_run.h"
#include "support/testutil.h"

#include <QImage>
#include <gtest/gtest.h>

#if defined(VORNAK_EDITOR_PATH) && !defined(_WIN32)

namespace fs = std::filesystem;

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// No display at all, and a platform that needs one.
const testutil::Environment kNoDisplay{
    {"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}};

// Every place the editor keeps something of its own, in `dir`.
testutil::Environment ownPlaces(const testutil::ScratchDir& dir)
{
    return {{"QT_QPA_PLATFORM", "offscreen"},
            {"VORNAK_CONFIG_DIR", (dir / "config").string()},
            {"HOME", dir.path().string()},
            {"XDG_CONFIG_HOME", (dir / "config-home").string()},
            {"XDG_STATE_HOME", (dir / "state").string()},
            {"XDG_DATA_HOME", (dir / "data").string()},
            {"XDG_CACHE_HOME", (dir / "cache").string()}};
}

} // namespace

TEST(EditorCommandLine, HelpAndVersionAnswerWithoutADisplay)
{
    for (const char* help : {"--help", "-h"}) {
        const auto run = testutil::runProgram(VORNAK_EDITOR_PATH, {help}, kNoDisplay);
        EXPECT_EQ(run.exitCode, 0) << help << ": " << run.err;
        EXPECT_EQ(run.out.rfind("usage: vornak [--screenshot FILE.png] [FILE...]\n", 0), 0u) << run.out;
        for (const char* part : {"\nOptions:\n", "\nExit status:\n", "\nExample:\n"})
            EXPECT_TRUE(contains(run.out, part)) << part;
        EXPECT_EQ(run.err, "");
    }
    const auto version = testutil::runProgram(VORNAK_EDITOR_PATH, {"--version"}, kNoDisplay);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, std::string("vornak ") + VORNAK_VERSION + "\n");
}

TEST(EditorCommandLine, OtherOptionsAreRefusedWithTheUsage)
{
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--bogus"}, {"--screenshot"}, {"-x", "a.tie"}}) {
        const auto run = testutil::runProgram(VORNAK_EDITOR_PATH, args, kNoDisplay);
        EXPECT_EQ(run.exitCode, 2) << args[0];
        EXPECT_TRUE(contains(run.err, "usage: vornak [--screenshot FILE.png] [FILE...]")) << run.err;
        EXPECT_EQ(run.out, "");
    }
}

TEST(EditorCommandLine, WithoutADisplayTheEditorSaysSoAndEnds)
{
    testutil::ScratchDir dir;
    testutil::Environment env = ownPlaces(dir);
    env.insert(env.end(), kNoDisplay.begin(), kNoDisplay.end());
    env.erase(env.begin());   // QT_QPA_PLATFORM is the one of kNoDisplay
    const auto run = testutil::runProgram(VORNAK_EDITOR_PATH, {}, env);
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_TRUE(contains(run.err, "vornak: there is no display to show the editor on")) << run.err;
}

// A first run (no settings yet) with --screenshot answers Preferences as Cancel does: the
// picture is saved, the settings hold the version only.
TEST(EditorCommandLine, AScreenshotOnAFirstRunWaitsForNoDialog)
{
    testutil::ScratchDir dir;
    fs::create_directory(dir / "config");
    const fs::path shot = dir / "shot.png";
    const auto run = testutil::runProgram(VORNAK_EDITOR_PATH, {"--screenshot", shot.string()}, ownPlaces(dir), 30);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_FALSE(QImage(QString::fromStdString(shot.string())).isNull());
    const auto ini = testutil::readBytes(dir / "config" / "vrk.ini");
    const std::string text(ini.begin(), ini.end());
    EXPECT_TRUE(contains(text, "Version=24")) << text;
    EXPECT_FALSE(contains(text, "Default TIE Directory")) << text;
}

#endif
