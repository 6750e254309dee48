// vornak-cli briefing render: frames of a mission's briefing as pictures, drawn by the editor's
// own painter.
#include "briefing/briefing_animation.h"
#include "briefing/briefing_renderer.h"
#include "cli/cli.h"

#include <algorithm>

#include <iostream>

namespace vornak::cli {
namespace {

constexpr const char* kUsage = "briefing render FILE.tie OUT.png [--time TICKS | --every TICKS] [--size WxH]";

// OUT.png with the tick before the extension: OUT-00120.png.
std::string numbered(const std::string& out, int tick)
{
    const auto slash = out.find_last_of("/\\");
    auto dot = out.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = out.size();
    std::string digits = std::to_string(tick);
    digits.insert(0, 5 - std::min<std::size_t>(5, digits.size()), '0');
    return out.substr(0, dot) + "-" + digits + out.substr(dot);
}

// briefing render FILE.tie OUT.gif --animate [--size WxH] [--from TICKS --to TICKS]: the briefing
// as an animated GIF, as the page plays it.
constexpr const char* kAnimateUsage = "briefing render FILE.tie OUT.gif --animate [--size WxH] [--from TICKS] [--to TICKS]";

int animateCommand(const Args& args)
{
    BriefingAnimationOptions options;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--animate")
            continue;
        const bool hasValue = i + 1 < args.size();
        if (!hasValue
            || !((args[i] == "--size" && ParseSize(args[i + 1], options.size))
                 || (args[i] == "--from" && ParseNumber(args[i + 1], options.from, 0, 32767))
                 || (args[i] == "--to" && ParseNumber(args[i + 1], options.to, 0, 32767))))
            return fail("", std::string("usage: ") + kAnimateUsage);
        ++i;
    }
    TMission m;
    if (!readReported(args[1], LoadMission(args[1], m)))
        return kFailed;
    const auto app = StartOffscreenGui();
    const Result r = WriteBriefingAnimation(m, options, args[2]);
    return r.ok() ? kOk : fail(args[2], r.error);
}

int briefingCommand(const Args& args, std::ostream&)
{
    if (args.size() < 3 || args[0] != "render")
        return fail("", std::string("usage: ") + kUsage);
    if (std::find(args.begin(), args.end(), "--animate") != args.end())
        return animateCommand(args);
    const std::string& in = args[1];
    const std::string& out = args[2];
    int time = 0, every = 0;
    bool haveTime = false;
    QSize size(386, 179);
    for (std::size_t i = 3; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--time" && hasValue && ParseNumber(args[i + 1], time, 0, 65535))
            haveTime = true;
        else if (args[i] == "--every" && hasValue && ParseNumber(args[i + 1], every, 1, 65535))
            ;
        else if (!(args[i] == "--size" && hasValue && ParseSize(args[i + 1], size)))
            return fail("", std::string("usage: ") + kUsage);
        ++i;
    }
    if (haveTime && every > 0)
        return fail("", "--time and --every exclude each other");

    TMission m;
    if (!readReported(in, LoadMission(in, m)))
        return kFailed;

    const auto app = StartOffscreenGui();
    const BriefingDrawOptions options;
    auto write = [&](int tick, const std::string& file) {
        const QImage image = RenderBriefing(m, std::uint16_t(tick), size, options);
        return image.save(QString::fromLocal8Bit(file.c_str()), "PNG") ? kOk : fail(file, "the picture could not be written");
    };
    if (every == 0)
        return write(time, out);
    for (int tick = 0; tick <= std::max<int>(0, m.BriefingEvents.ResetTime); tick += every)
        if (write(tick, numbered(out, tick)) != kOk)
            return kFailed;
    return kOk;
}

} // namespace

[[maybe_unused]] const bool briefingTool = registerTool(ToolCommand{"briefing", kUsage, briefingCommand});

} // namespace vornak::cli
