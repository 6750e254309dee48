// vornak-cli map render: the mission map drawn by the map's own painter into a PNG file.
#include "base/offscreen_gui.h"
#include "cli/cli.h"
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

constexpr const char* kUsage = "map render FILE.tie OUT.png [--plane xy|xz|yz] [--size WxH] [--zoom N] [--fit] "
                                "[--paths] [--points sp|wp|all] [--center X,Y]";

// "--center 12.5,-3": a place of the shown plane in display units.
bool parseCenter(const std::string& text, QPointF& at)
{
    const QStringList parts = QString::fromStdString(text).split(u',');
    bool okH = false, okV = false;
    if (parts.size() == 2)
        at = {parts[0].trimmed().toDouble(&okH), parts[1].trimmed().toDouble(&okV)};
    return okH && okV && std::abs(at.x()) <= 250 && std::abs(at.y()) <= 250;
}

int mapCommand(const Args& args, std::ostream&)
{
    if (args.size() < 3 || args[0] != "render")
        return fail("", std::string("usage: vornak-cli ") + kUsage);
    const std::string& file = args[1];
    const std::string& out = args[2];
    MapPictureOptions options;
    for (std::size_t i = 3; i < args.size(); i += 2) {
        const std::string& option = args[i];
        // The switches without a value.
        if (option == "--fit" || option == "--paths") {
            (option == "--fit" ? options.fit : options.paths) = true;
            --i;
            continue;
        }
        if (i + 1 >= args.size())
            return fail("", "'" + option + "' needs a value; usage: vornak-cli " + kUsage);
        const std::string& value = args[i + 1];
        if (option == "--points") {
            std::array<bool, kMapPoints> points{};
            if (value == "sp" || value == "all")
                std::fill(points.begin(), points.begin() + 4, true);
            if (value == "wp" || value == "all")
                std::fill(points.begin() + 4, points.begin() + 12, true);
            if (value == "all")
                points[12] = points[13] = true;
            if (value != "sp" && value != "wp" && value != "all")
                return fail("", "--points takes sp, wp or all");
            options.points = points;
        } else if (option == "--center") {
            QPointF at;
            if (!parseCenter(value, at))
                return fail("", "--center takes X,Y in map units, each -250 to 250");
            options.center = at;
        } else if (option == "--plane") {
            static constexpr const char* kPlanes[] = {"xy", "xz", "yz"};
            for (int p = 0; p < 3; ++p)
                if (value == kPlanes[p])
                    options.plane = p;
            if (!options.plane)
                return fail("", "--plane takes xy, xz or yz");
        } else if (option == "--size") {
            if (!ParseSize(value, options.size))
                return fail("", "--size takes WIDTHxHEIGHT, each 1 to 8192");
        } else if (option == "--zoom") {
            int zoom = 0;
            if (!ParseNumber(value, zoom, 0, 99))
                return fail("", "--zoom takes 0 to 99");
            options.zoom = zoom;
        } else {
            return fail("", "unknown option '" + option + "'");
        }
    }

    TMission mission;
    if (!readReported(file, LoadMission(file, mission)))
        return kFailed;

    // The labels need the fonts of a graphical application; no window is shown.
    const auto app = StartOffscreenGui();
    const QImage picture = RenderMissionMap(mission, options);
    if (!picture.save(QString::fromLocal8Bit(out.c_str()), "PNG"))
        return fail(out, "cannot write the picture");
    return kOk;
}

[[maybe_unused]] const bool mapTool = registerTool(ToolCommand{"map", kUsage, mapCommand});

} // namespace
} // namespace vornak::cli
