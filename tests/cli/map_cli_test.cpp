// SPDX-License-Identifier: MIT
// vornak-cli map render, run as a user runs it: the picture it writes is the map's own.
#include "map/map_fixtures.h"
#include "map/map_session.h"
#include "mission/mission.h"
#include "support/mission_builder.h"
#include "support/testutil.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Draws the same mission twice, once through the command-line program and once by calling
// renderMissionMap in the test process, and requires equal pictures. Each case pairs command-line
// options with the MapPictureOptions they should amount to, built by small helpers from the
// defaults. A second test checks that arguments and paths the command cannot use end with status 2
// and a message.
testutil::CliRun cli(const std::vector<std::string>& args) { return testutil::runCli(VORNAK_CLI_PATH, args); }

std::array<bool, vornak::kMapPoints> allPoints()
{
    std::array<bool, vornak::kMapPoints> all;
    all.fill(true);
    return all;
}

// The expected meaning of "--points wp": indexes 4 to 11 are on, eight in all. The empty braces
// start the others as false.
std::array<bool, vornak::kMapPoints> waypoints()
{
    std::array<bool, vornak::kMapPoints> points{};
    for (int p = 4; p < 12; ++p)
        points[std::size_t(p)] = true;
    return points;
}

// Starts from the default options and lets the caller change some, so a case states just what its
// command line alters and the rest must match the defaults.
template <class F>
vornak::MapPictureOptions with(F&& set)
{
    vornak::MapPictureOptions o;
    set(o);
    return o;
}

TEST(MapCli, RenderWritesTheMapsPicture)
{
    maptest::needGui();
    testutil::ScratchDir dir;
    const auto file = dir / "m.tie";
    testutil::writeBytes(file, testutil::buildRawMission({.flightGroups = 20, .seed = 5, .mapPoints = 10}));
    vornak::MissionFile mission;
    // The reference is loaded from the same file the program reads, so both pictures start from
    // the same bytes.
    ASSERT_TRUE(vornak::loadMission(file, mission).ok());

    struct Case {
        std::vector<std::string> options;
        vornak::MapPictureOptions same;
    } cases[] = {
        {{}, {}},
        {{"--plane", "xz", "--size", "640x480", "--zoom", "60"}, with([](auto& o) {
             o.size = QSize(640, 480);
             o.plane = 1;
             o.zoom = 60;
         })},
        {{"--zoom", "99", "--plane", "yz"}, with([](auto& o) {
             // The plane is passed as an index: xz is 1 in the case above, yz is 2 here. The
             // options also come in another order and without a size, which must then stay at its
             // default.
             o.plane = 2;
             o.zoom = 99;
         })},
        // A whole mission with its routes, for a forum post.
        {{"--fit", "--paths", "--points", "all", "--size", "800x600"},
         with([](auto& o) {
             o.size = QSize(800, 600);
             o.points = allPoints();
             o.fit = o.paths = true;
         })},
        {{"--points", "wp", "--center", "100,-42.5", "--paths"},
         with([](auto& o) {
             o.points = waypoints();
             o.paths = true;
             // The centre is one argument with a comma between the two numbers. Negative values
             // and fractions have to come through unchanged.
             o.center = QPointF(100, -42.5);
         })},
    };
    for (const Case& c : cases) {
        const auto out = dir / "map.png";
        std::vector<std::string> args{"map", "render", file.string(), out.string()};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const auto run = cli(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QImage written(QString::fromStdString(out.string()));
        const QImage expected = vornak::renderMissionMap(mission, c.same);
        // Sizes are compared first, so a wrong size is reported as such and not as a difference in
        // pixels.
        ASSERT_EQ(written.size(), expected.size());
        EXPECT_TRUE(written.convertToFormat(QImage::Format_RGB32) == expected) << args.size();
    }
}

TEST(MapCli, RefusesWhatItCannotDo)
{
    testutil::ScratchDir dir;
    const auto file = dir / "m.tie";
    testutil::writeBytes(file, testutil::buildRawMission({.flightGroups = 2}));
    const std::string out = (dir / "o.png").string();
    // Several cases sit next to accepted values: zoom 100 is refused where 99 is drawn, and a
    // centre at 300 where 100 is taken. Others leave out a value or a file, give a zero width, or
    // point to a folder that does not exist.
    const std::vector<std::vector<std::string>> cases{
        {"map", "render", file.string()},
        {"map", "draw", file.string(), out},
        {"map", "render", file.string(), out, "--plane", "xx"},
        {"map", "render", file.string(), out, "--size", "0x10"},
        {"map", "render", file.string(), out, "--zoom", "100"},
        {"map", "render", file.string(), out, "--zoom"},
        {"map", "render", file.string(), out, "--points", "hyp"},
        {"map", "render", file.string(), out, "--center", "1"},
        {"map", "render", file.string(), out, "--center", "300,0"},
        {"map", "render", file.string(), out, "--fit", "--center"},
        {"map", "render", (dir / "missing.tie").string(), out},
        {"map", "render", file.string(), (dir / "no" / "such" / "o.png").string()},
    };
    for (const auto& args : cases) {
        const auto run = cli(args);
        EXPECT_EQ(run.exitCode, 2) << args.back();
        EXPECT_FALSE(run.err.empty());
    }
}

} // namespace
