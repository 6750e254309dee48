// vornak-cli briefing render, run as a user runs it: its pictures are the frames the editor draws.
#include "briefing/briefing_renderer.h"
#include "support/testutil.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

QImage picture(const std::filesystem::path& file)
{
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
}

TEST(BriefingCli, RendersTheFramesTheEditorDraws)
{
    const auto app = StartOffscreenGui();

    testutil::ScratchDir dir;
    TMission m;
    NewMission(m);
    TFlightGroup fg = NewFlightGroup();
    fg.setName("Alpha");
    fg.setPointEnabled(14, 1);
    fg.setX(14, 300);
    AppendFlightGroup(m, fg);
    m.Strings[0].setText(">Arrival");
    m.Tags[0].setText("Depot");
    m.BriefingEvents.ResetTime = 25;
    auto& ev = m.BriefingEvents.Events;
    ev.insert(ev.end() - 1, {{0, T::TitleText, 0, 0, 0, 0}, {10, T::FlightGroupTag1, 0, 0, 0, 0}, {12, T::TextTag1, 0, -200, 100, 3}});
    const auto file = dir / "m.tie";
    TMission saved = m;
    ASSERT_EQ(SaveMission(file, saved).error, "");

    const auto one = cli({"briefing", "render", file.string(), (dir / "one.png").string(), "--time", "13", "--size", "500x260"});
    ASSERT_EQ(one.exitCode, 0) << one.err;
    EXPECT_EQ(picture(dir / "one.png"), RenderBriefing(m, 13, {500, 260}, {}));

    const auto every = cli({"briefing", "render", file.string(), (dir / "f.png").string(), "--every", "10"});
    ASSERT_EQ(every.exitCode, 0) << every.err;
    for (int t : {0, 10, 20}) {
        char n[16];
        std::snprintf(n, sizeof n, "f-%05d.png", t);
        EXPECT_EQ(picture(dir / n), RenderBriefing(m, std::uint16_t(t), {386, 179}, {})) << n;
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

} // namespace
