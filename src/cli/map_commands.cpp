// SPDX-License-Identifier: MIT
// vornak-cli map render: the mission map drawn by the map's own painter into a picture file.
#include "base/offscreen_gui.h"
#include "base/picture_file.h"
#include "cli/cli.h"
#include "cli/command_line.h"
#include "map/map_session.h"
#include "mission/mission.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>

#include <iostream>

namespace vornak::cli {
namespace {

// "--center 12.5,-3": a place of the shown plane in display units.
bool parseCenter(const std::string& text, QPointF& at)
{
    // The text must split into exactly two parts. For "5" or "1,2,3" the conversion is skipped,
    // both flags stay false and the place is refused. Spaces around either number are trimmed
    // away.
    const QStringList parts = QString::fromStdString(text).split(u',');
    bool okH = false, okV = false;
    if (parts.size() == 2)
        at = {parts[0].trimmed().toDouble(&okH), parts[1].trimmed().toDouble(&okV)};
    return okH && okV && std::abs(at.x()) <= 250 && std::abs(at.y()) <= 250;
}

// Options are checked before either file is touched, so a bad command line ends without a load or
// a write. An option that is not given leaves its field of MapPictureOptions at the default. The
// stream goes unused because the result is a file.
int mapRender(const Given& given, std::ostream&)
{
    const std::string& file = given.argument(0);
    const std::string& out = given.argument(1);
    MapPictureOptions options;
    options.fit = given.isSet("fit");
    options.paths = given.isSet("paths");
    if (given.isSet("points")) {
        const std::string value = given.value("points");
        if (value != "sp" && value != "wp" && value != "all")
            return fail("", "--points takes sp, wp or all");
        // Points 0 to 3 are the start points and 4 to 11 the waypoints; 12 and 13 are reached only
        // through "all". For "wp" the first fill is skipped and the second sets the eight entries
        // from 4 up to, but not including, 12.
        std::array<bool, kMapPoints> points{};
        if (value == "sp" || value == "all")
            std::fill(points.begin(), points.begin() + 4, true);
        if (value == "wp" || value == "all")
            std::fill(points.begin() + 4, points.begin() + 12, true);
        if (value == "all")
            points[12] = points[13] = true;
        options.points = points;
    }
    if (given.isSet("center")) {
        QPointF at;
        if (!parseCenter(given.value("center"), at))
            return fail("", "--center takes X,Y in map units, each -250 to 250");
        options.center = at;
    }
    // The place in the table is the plane's number, so "xz" gives 1. A word that matches none
    // assigns nothing, which the test after the loop reports.
    if (given.isSet("plane")) {
        static constexpr const char* kPlanes[] = {"xy", "xz", "yz"};
        for (int p = 0; p < 3; ++p)
            if (given.value("plane") == kPlanes[p])
                options.plane = p;
        if (!options.plane)
            return fail("", "--plane takes xy, xz or yz");
    }
    // The size is parsed straight into the options. The isSet test comes first, so the default
    // size stands when the option is absent.
    if (given.isSet("size") && !parseSize(given.value("size"), options.size))
        return fail("", "--size takes WIDTHxHEIGHT, each 1 to 8192");
    if (given.isSet("zoom")) {
        int zoom = 0;
        if (!parseNumber(given.value("zoom"), zoom, 0, 99))
            return fail("", "--zoom takes 0 to 99");
        options.zoom = zoom;
    }
    // Both names are checked before the load, so an output name that is refused costs neither a
    // mission read nor the start of the graphical application.
    if (!needsKind(file, kMissionKind) || !namesPicture(out))
        return kFailed;

    MissionFile mission;
    if (!readReported(file, loadMission(file, mission)))
        return kFailed;

    // The labels need the fonts of a graphical application; no window is shown.
    const auto app = startOffscreenGui();
    // app stays in scope until the function returns, so the application outlives both the drawing
    // and the write. Ending it earlier would take the fonts away from the labels.
    if (const Result written = writePictureFile(out, renderMissionMap(mission, options)); !written.ok())
        return fail(out, written.error);
    return kOk;
}

// The initialiser is what registers the command, as the program's static objects are set up.
// Nothing reads the bool, hence maybe_unused.
[[maybe_unused]] const bool mapTool = registerCommand({
    {.words = "map render",
     .summary = "Draws a mission's map into a picture",
     .arguments = {{"FILE.tie", "the mission"}, {"OUT", "the picture to write: .png, .bmp or .jpg"}},
     .options = {{"plane", "PLANE", "the plane seen: xy (from above, the default), xz or yz"},
                 {"size", "WxH", "the picture's size in pixels, each side 1 to 8192 (default 384x283)"},
                 {"zoom", "N", "the map's zoom, 0 to 99"},
                 {"points", "WHICH", "the points shown: sp (the start points), wp (the "
                                     "waypoints) or all (default: Start Point 1, as the map opens)"},
                 {"fit", "", "frame every shown point (Frame All)"},
                 {"paths", "", "draw each flight group's path through its points"},
                 {"center", "X,Y", "centre the view on this place of the plane, in map units "
                                   "(-250 to 250 each)"}},
     .exits = {{kOk, "the picture was written"},
               {kFailed, "a failure (unreadable mission, failed write, bad command line); "
                         "the message went to standard error"}},
     .example = "vornak-cli map render b1m1.tie map.png --plane xz --size 800x600\n"
                "vornak-cli map render b1m1.tie whole.png --fit --paths --points all --size 1920x1080"},
    mapRender});

} // namespace
} // namespace vornak::cli
