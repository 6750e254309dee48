// vornak-cli map render: the mission map drawn by the map's own painter into a PNG file.
#include "base/offscreen_gui.h"
#include "cli/cli.h"
#include "map/map_session.h"
#include "mission/mission.h"

#include <QString>

#include <iostream>

namespace vornak::cli {
namespace {

constexpr const char* kUsage = "map render FILE.tie OUT.png [--plane xy|xz|yz] [--size WxH] [--zoom N]";

int mapCommand(const Args& args, std::ostream&)
{
    if (args.size() < 3 || args.size() % 2 == 0 || args[0] != "render")
        return fail("", std::string("usage: vornak-cli ") + kUsage);
    const std::string& file = args[1];
    const std::string& out = args[2];
    MapPictureOptions options;
    for (std::size_t i = 3; i + 1 < args.size(); i += 2) {
        const std::string& option = args[i];
        const std::string& value = args[i + 1];
        if (option == "--plane") {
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
