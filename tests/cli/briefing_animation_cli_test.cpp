// SPDX-License-Identifier: MIT
// vornak-cli briefing render --animate, run as a user runs it: the GIF holds the briefing's
// frames for the ticks asked for, at the size asked for.
#include "briefing/briefing_renderer.h"
#include "support/testutil.h"

#include <QImageReader>
#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

// Saves a small mission, has the command-line program turn its briefing into a GIF, then decodes
// that file with Qt and compares the frame delays and one picture with what renderBriefing draws
// in the test process. A second round runs refused command lines and checks that no file is left
// behind.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

TEST(BriefingAnimationCli, WritesTheBriefingAsAnAnimatedGif)
{
    const auto app = startOffscreenGui();
    testutil::ScratchDir dir;
    MissionFile m;
    makeNewMission(m);
    m.Strings[0].setText("Arrival");
    m.BriefingEvents.ResetTime = 36;
    auto& ev = m.BriefingEvents.Events;
    // The list's last event is its end marker, so new events go in before it, in rising tick
    // order.
    ev.insert(ev.end() - 1, {{12, T::TitleText, 0, 0, 0, 0}, {24, T::StopPoint, 0, 0, 0, 0}});
    const auto file = dir / "m.tie";
    MissionFile saved = m;
    ASSERT_EQ(saveMission(file, saved).error, "");

    const auto out = dir / "b.gif";
    const auto run = cli({"briefing", "render", file.string(), out.string(), "--animate", "--size", "300x150", "--from", "6", "--to", "24"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    QImageReader reader(QString::fromStdString(out.string()), "gif");
    QImage frame;
    std::vector<int> delays;
    std::vector<QImage> frames;
    while (reader.read(&frame)) {
        frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        delays.push_back(reader.nextImageDelay());
    }
    // 6..11 unchanged, 12..23 with the title, 24 with the stop legend.
    ASSERT_EQ(frames.size(), 3u);
    // Delays are in milliseconds, and GIF stores hundredths of a second, hence the multiples of
    // 10. Six ticks, twelve and one add up to 1580 ms for 19 ticks, about 83 ms each.
    EXPECT_EQ(delays, (std::vector<int>{500, 990, 90}));
    EXPECT_EQ(frames[1], renderBriefing(m, 12, {300, 150}, {}));

    // The refused ranges are one that runs backwards and one that ends at 99, past the ResetTime
    // of 36.
    for (const std::vector<std::string>& bad : std::vector<std::vector<std::string>>{
             {"briefing", "render", file.string(), (dir / "x.gif").string(), "--animate", "--from", "30", "--to", "20"},
             {"briefing", "render", file.string(), (dir / "x.gif").string(), "--animate", "--to", "99"},
             {"briefing", "render", file.string(), (dir / "x.gif").string(), "--animate", "--from"},
             {"briefing", "render", file.string(), (dir / "no" / "x.gif").string(), "--animate"}}) {
        EXPECT_EQ(cli(bad).exitCode, 2) << bad[4] << " " << bad.back();
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.gif"));
}

} // namespace
