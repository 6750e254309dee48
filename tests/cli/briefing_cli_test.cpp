// SPDX-License-Identifier: MIT
// vornak-cli briefing render, run as a user runs it: its pictures are the frames the editor draws.
#include "base/settings.h"
#include "briefing/briefing_renderer.h"
#include "cli/program_run.h"
#include "support/testutil.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

// Builds a mission in memory, saves it, runs the command-line program on the file and compares the
// pictures it writes, pixel by pixel, with renderBriefing called in the test process on the same
// data. The first test covers single frames, series of frames and refused arguments. The second
// covers how stored settings and command-line switches together decide whether names and types are
// drawn.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

// QImage equality also compares the format, so the loaded file is brought to RGB32 first. A file
// that is absent or unreadable gives a null image, which shows up as a mismatch with the expected
// frame.
QImage picture(const std::filesystem::path& file)
{
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

// A mission with one flight group on the briefing map, a caption and a text tag.
MissionFile briefedMission()
{
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Alpha");
    fg.setPointEnabled(14, 1);
    fg.setX(14, 300);
    appendFlightGroup(m, fg);
    m.Strings[0].setText(">Arrival");
    m.Tags[0].setText("Depot");
    m.BriefingEvents.ResetTime = 25;
    auto& ev = m.BriefingEvents.Events;
    // The events lie at ticks 0, 10 and 12, before the end marker, so a frame at tick 13 comes
    // after all three.
    ev.insert(ev.end() - 1, {{0, T::TitleText, 0, 0, 0, 0}, {10, T::FlightGroupTag1, 0, 0, 0, 0}, {12, T::TextTag1, 0, -200, 100, 3}});
    return m;
}

TEST(BriefingCli, RendersTheFramesTheEditorDraws)
{
    const auto app = startOffscreenGui();

    testutil::ScratchDir dir;
    const MissionFile m = briefedMission();
    const auto file = dir / "m.tie";
    // The save is handed a copy, so m stays as built and can serve as the reference for the
    // expected pictures.
    MissionFile saved = m;
    ASSERT_EQ(saveMission(file, saved).error, "");

    const auto one = cli({"briefing", "render", file.string(), (dir / "one.png").string(), "--time", "13", "--size", "500x260"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(picture(dir / "one.png"), renderBriefing(m, 13, {500, 260}, {}));

    // With a ResetTime of 25, a step of 10 gives ticks 0, 10 and 20; 30 would be past the end.
    // Without --size the frames are 386x179.
    const auto every = cli({"briefing", "render", file.string(), (dir / "f.png").string(), "--every", "10"});
    ASSERT_EQ(every.exitCode, 0) << every.err;
    for (int t : {0, 10, 20}) {
        char n[16];
        // Each file name is the given stem, a dash and the tick padded to five digits: tick 10
        // gives f-00010.png. The name f.png itself is a pattern here and is not written.
        std::snprintf(n, sizeof n, "f-%05d.png", t);
        EXPECT_EQ(picture(dir / n), renderBriefing(m, std::uint16_t(t), {386, 179}, {})) << n;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "f-00030.png"));
    EXPECT_FALSE(std::filesystem::exists(dir / "f.png"));

    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"briefing", "render", file.string(), "x.png", "--time", "3", "--every", "2"},
             {"briefing", "render", file.string(), "x.png", "--size", "0x10"},
             {"briefing", "render", file.string(), "x.png", "--time"},
             {"briefing", "render", (dir / "missing.tie").string(), "x.png"}}) {
        EXPECT_EQ(cli(bad).exitCode, 2) << bad.back();
    }
}

#ifndef _WIN32
// Names and types are drawn as the Briefing page's settings say, unless a switch says otherwise.
TEST(BriefingCli, NamesAndTypesFollowTheSettingsAndTheSwitches)
{
    const auto app = startOffscreenGui();
    testutil::ScratchDir dir;
    MissionFile m = briefedMission();
    const auto file = dir / "m.tie";
    MissionFile saved = m;
    ASSERT_EQ(saveMission(file, saved).error, "");
    const auto config = dir / "config";
    std::filesystem::create_directory(config);
    // The program reads its settings from this scratch folder, so those of whoever runs the tests
    // have no influence. The folder starts empty, which stands for a user without settings.
    const testutil::Environment env{{"VORNAK_CONFIG_DIR", config.string()}};
    auto frame = [&](bool names, bool types) { return renderBriefing(m, 13, {386, 179}, {names, types}); };
    // Names and types must each change the picture at tick 13. If they did not, the comparisons
    // below would pass whatever the switches did.
    ASSERT_NE(frame(true, false), frame(false, false));
    ASSERT_NE(frame(true, false), frame(true, true));

    // The two flags are the expected outcome after settings and switches are combined, not the
    // switches themselves.
    struct Case {
        std::vector<std::string> switches;
        bool names, types;
    };
    const Case noSettings[] = {{{}, true, false}, {{"--no-names"}, false, false}, {{"--types"}, true, true},
                               {{"--no-names", "--types"}, false, true}};
    // The stored values are the reverse of the defaults, so here --names and --no-types are the
    // switches that have something to overrule.
    const Case setOtherwise[] = {{{}, false, true}, {{"--names"}, true, true}, {{"--no-types"}, false, false},
                                 {{"--names", "--no-types"}, true, false}};
    // The order matters: vrk.ini is written at the start of the second round and stays, so the
    // cases without settings have to run first.
    for (const auto* cases : {&noSettings, &setOtherwise}) {
        if (cases == &setOtherwise) {
            SettingsStore store(QString::fromStdString((config / "vrk.ini").string()));
            ASSERT_EQ(store.writeBool(SettingsKey::ShowFGNames, false), "");
            ASSERT_EQ(store.writeBool(SettingsKey::ShowFGTypes, true), "");
        }
        for (const Case& c : *cases) {
            std::vector<std::string> args{"briefing", "render", file.string(), (dir / "f.png").string(), "--time", "13"};
            args.insert(args.end(), c.switches.begin(), c.switches.end());
            const auto run = testutil::runProgram(VORNAK_CLI_PATH, args, env);
            ASSERT_EQ(run.exitCode, 0) << run.err;
            EXPECT_EQ(picture(dir / "f.png"), frame(c.names, c.types)) << c.switches.size() << " switches, names " << c.names;
        }
    }
    // Opposite switches are an error rather than the last one winning, and no picture is written.
    const auto both = testutil::runProgram(VORNAK_CLI_PATH, {"briefing", "render", file.string(),
                                                             (dir / "g.png").string(), "--names", "--no-names"}, env);
    EXPECT_EQ(both.exitCode, 2);
    EXPECT_NE(both.err.find("--names and --no-names exclude each other"), std::string::npos) << both.err;
    EXPECT_FALSE(std::filesystem::exists(dir / "g.png"));
}
#endif

} // namespace
