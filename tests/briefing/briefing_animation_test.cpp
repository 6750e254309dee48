// SPDX-License-Identifier: MIT
// The briefing written as an animated GIF and read back with Qt's own GIF reader: one frame for
// each run of equal pictures, each shown for its ticks of 83 ms, and every frame the picture the
// page draws at its tick.
#include "base/offscreen_gui.h"
#include "briefing/briefing_animation.h"
#include "support/testutil.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

BriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// Four seconds: a caption at 1 s, a tag box closing in from 2 s (ages 0..9), a stop point at 40.
MissionFile knownBriefing()
{
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Depot");
    fg.setPointEnabled(14, 1);
    fg.setX(14, 100);
    appendFlightGroup(m, fg);
    m.Strings[0].setText("The convoy leaves.");
    m.BriefingEvents.ResetTime = 48;
    m.BriefingEvents.Events.insert(m.BriefingEvents.Events.end() - 1,
                                   {ev(12, T::CaptionText, 0), ev(24, T::FlightGroupTag1, 0), ev(40, T::StopPoint)});
    return m;
}

struct ReadBack {
    std::vector<QImage> frames;
    std::vector<int> delaysMs;
};

ReadBack readGif(const std::vector<std::uint8_t>& bytes)
{
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "gif");
    ReadBack out;
    QImage frame;
    while (reader.read(&frame)) {
        out.frames.push_back(frame.convertToFormat(QImage::Format_RGB32));
        out.delaysMs.push_back(reader.nextImageDelay());
    }
    return out;
}

TEST(BriefingAnimation, OneFrameForEachRunOfEqualPicturesWithItsTime)
{
    const auto app = startOffscreenGui();
    const MissionFile m = knownBriefing();
    BriefingAnimationOptions options;
    std::vector<std::uint8_t> gif;
    ASSERT_TRUE(encodeBriefingAnimation(m, options, gif).ok());
    ASSERT_GT(gif.size(), 6u);
    EXPECT_EQ(std::string(gif.begin(), gif.begin() + 6), "GIF89a");

    // The pictures change at 0, 12, each tick from 24 to 33, at 40 (the legend) and at 41.
    const std::vector<int> starts{0, 12, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 40, 41};
    const ReadBack back = readGif(gif);
    ASSERT_EQ(back.frames.size(), starts.size());
    const std::vector<int> delays = briefingFrameDelays(starts, 48);
    int total = 0;
    for (std::size_t i = 0; i < starts.size(); ++i) {
        SCOPED_TRACE(starts[i]);
        EXPECT_EQ(back.delaysMs[i], delays[i] * 10);
        total += delays[i];
        // Each frame carries a palette of its own colours: read back, it is the page's picture.
        EXPECT_EQ(back.frames[i], renderBriefing(m, std::uint16_t(starts[i]), options.size, options.draw));
    }
    EXPECT_EQ(delays[0], 100);   // 12 ticks of 83 ms
    EXPECT_EQ(total, 398) << "48 ticks of 83 ms, rounded once";

    // Only what changed is stored: the stop legend's frame is far smaller than a whole picture.
    EXPECT_LT(gif.size(), std::size_t(options.size.width() * options.size.height()));
}

// A frame of more than 256 colours (smoothed texts in many colours) keeps its exact colours for
// the map, the bands and the texts' own colours; the smoothed edges show in near colours.
TEST(BriefingAnimation, FramesOfManyColoursShowInNearColours)
{
    const auto app = startOffscreenGui();
    MissionFile m = knownBriefing();
    m.Strings[1].setText(">Operation [Vornak] begins");
    for (int n = 0; n < 8; ++n) {
        m.Tags[std::size_t(n)].setText("Text tag in colour " + std::to_string(n));
        m.BriefingEvents.Events.insert(m.BriefingEvents.Events.begin() + 2,
                                       ev(0, T::TextTag1 + n, n, -1500 + 350 * n, -600 + 150 * n, n));
    }
    m.BriefingEvents.Events.insert(m.BriefingEvents.Events.begin() + 2, ev(0, T::TitleText, 1));
    m.BriefingEvents.ResetTime = 2;
    BriefingAnimationOptions options;
    options.size = QSize(800, 400);
    options.draw = {true, true};
    std::vector<std::uint8_t> gif;
    ASSERT_TRUE(encodeBriefingAnimation(m, options, gif).ok());
    const ReadBack back = readGif(gif);
    ASSERT_EQ(back.frames.size(), 1u);
    const QImage drawn = renderBriefing(m, 0, options.size, options.draw);
    QSet<QRgb> colours;
    int differ = 0, worst = 0;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb a = back.frames[0].pixel(x, y), b = drawn.pixel(x, y);
            colours.insert(b);
            differ += a != b;
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_GT(colours.size(), 256);
    EXPECT_LT(differ, drawn.width() * drawn.height() / 100);
    EXPECT_LE(worst, 64);
    EXPECT_EQ(back.frames[0].pixel(0, 100), drawn.pixel(0, 100)) << "the map's border";
}

TEST(BriefingAnimation, PartOfTheBriefingAndRefusals)
{
    const auto app = startOffscreenGui();
    const MissionFile m = knownBriefing();
    BriefingAnimationOptions options;
    options.from = 30;
    options.to = 40;
    options.size = QSize(200, 100);
    std::vector<std::uint8_t> gif;
    ASSERT_TRUE(encodeBriefingAnimation(m, options, gif).ok());
    const ReadBack back = readGif(gif);
    ASSERT_EQ(back.frames.size(), 5u);   // 30, 31, 32, 33..39, 40
    EXPECT_EQ(back.frames[0].size(), QSize(200, 100));
    EXPECT_EQ(back.delaysMs[3], 580);   // 7 ticks from 0.25 s to 0.83 s

    for (auto [from, to] : {std::pair{10, 5}, std::pair{-1, 5}, std::pair{0, 49}}) {
        options.from = from;
        options.to = to;
        EXPECT_FALSE(encodeBriefingAnimation(m, options, gif).ok()) << from << ".." << to;
    }

    // Written through the safe writer: a file that cannot be written leaves no picture behind.
    testutil::ScratchDir dir;
    options.from = 0;
    options.to = -1;
    ASSERT_TRUE(writeBriefingAnimation(m, options, dir / "b.gif").ok());
    EXPECT_FALSE(writeBriefingAnimation(m, options, dir / "missing" / "b.gif").ok());
}

} // namespace
