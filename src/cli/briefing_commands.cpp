// SPDX-License-Identifier: MIT
// vornak-cli briefing render: frames of a mission's briefing as pictures, drawn by the editor's
// own painter.
#include "base/picture_file.h"
#include "base/settings.h"
#include "briefing/briefing_animation.h"
#include "briefing/briefing_renderer.h"
#include "cli/cli.h"
#include "cli/command_line.h"

#include <algorithm>

#include <iostream>

namespace vornak::cli {
namespace {

// OUT.png with the tick before the extension: OUT-00120.png.
std::string numbered(const std::string& out, int tick)
{
    // A dot counts as the start of an extension only after the last slash of either kind. In
    // "frames.d/b1m1" the dot belongs to the folder, so the tick goes at the end:
    // "frames.d/b1m1-00012" for tick 12.
    const auto slash = out.find_last_of("/\\");
    auto dot = out.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        dot = out.size();
    std::string digits = std::to_string(tick);
    // Pads to five digits: tick 120 has three, so two zeros are put in front to give "00120". The
    // min keeps the unsigned subtraction from wrapping when a number is longer than five digits;
    // such a number stays whole.
    digits.insert(0, 5 - std::min<std::size_t>(5, digits.size()), '0');
    return out.substr(0, dot) + "-" + digits + out.substr(dot);
}

// A display option: the switch given, else its opposite, else the setting the Briefing page uses.
bool shown(const Given& given, const char* on, const char* off, bool setting, bool& refused)
{
    // A conflict only raises refused and never clears it, so the caller can test names and types
    // one after the other, have both conflicts printed, and check the flag once.
    if (given.isSet(on) && given.isSet(off)) {
        refused = true;
        fail("", std::string("--") + on + " and --" + off + " exclude each other");
    }
    return given.isSet(on) || (!given.isSet(off) && setting);
}

// The briefing as an animated GIF, as the page plays it, from --from to --to.
int animate(const Given& given, const std::string& in, const std::string& out, QSize size,
            const BriefingDrawOptions& draw)
{
    BriefingAnimationOptions options;
    options.size = size;
    options.draw = draw;
    if (given.isSet("time") || given.isSet("every"))
        return fail("", "--animate draws every tick: --time and --every do not go with it");
    // An option that is not given skips the parse and leaves the default that
    // BriefingAnimationOptions came with.
    if (given.isSet("from") && !parseNumber(given.value("from"), options.from, 0, 32767))
        return fail("", "--from takes 0 to 32767");
    if (given.isSet("to") && !parseNumber(given.value("to"), options.to, 0, 32767))
        return fail("", "--to takes 0 to 32767");
    // Lowered only for this comparison, so OUT.GIF is accepted too; the file is written under the
    // name as the user typed it.
    const QString name = QString::fromLocal8Bit(out.c_str()).toLower();
    if (!name.endsWith(QStringLiteral(".gif")))
        return fail(out, "an animation is written to a file ending in .gif");
    MissionFile m;
    if (!readReported(in, loadMission(in, m)))
        return kFailed;
    // Held in a variable so that it lives until the function returns; the animation below is drawn
    // while it exists.
    const auto app = startOffscreenGui();
    const Result written = writeBriefingAnimation(m, options, out);
    return written.ok() ? kOk : fail(out, written.error);
}

int briefingRender(const Given& given, std::ostream&)
{
    const std::string& in = given.argument(0);
    const std::string& out = given.argument(1);
    // An every of 0 means the switch was not given: its accepted range starts at 1, so the user
    // cannot enter 0. The loop below relies on this, as a step of 0 would never end.
    int time = 0, every = 0;
    QSize size(386, 179);
    if (given.isSet("time") && !parseNumber(given.value("time"), time, 0, 65535))
        return fail("", "--time takes 0 to 65535");
    if (given.isSet("every") && !parseNumber(given.value("every"), every, 1, 65535))
        return fail("", "--every takes 1 to 65535");
    if (given.isSet("size") && !parseSize(given.value("size"), size))
        return fail("", "--size takes WIDTHxHEIGHT, each 1 to 8192");
    if (given.isSet("time") && given.isSet("every"))
        return fail("", "--time and --every exclude each other");
    // The stored preferences are read first because they decide names and types wherever neither
    // switch of a pair is given.
    AppSettings settings;
    readAppSettings(SettingsStore(settingsFilePath()), settings);
    bool refused = false;
    BriefingDrawOptions options;
    options.ShowFGNames = shown(given, "names", "no-names", settings.ShowFGNames, refused);
    options.ShowFGTypes = shown(given, "types", "no-types", settings.ShowFGTypes, refused);
    if (refused || !needsKind(in, kMissionKind))
        return kFailed;
    // Branches off before OUT is tested as a picture name, since animate has its own test for
    // .gif. The number options have been parsed by now, so a malformed --time is reported as such
    // before animate refuses it.
    if (given.isSet("animate"))
        return animate(given, in, out, size, options);
    // Without --animate these two would have no effect, so they are refused instead of being
    // silently ignored.
    if (given.isSet("from") || given.isSet("to"))
        return fail("", "--from and --to go with --animate");
    if (!namesPicture(out))
        return kFailed;

    MissionFile m;
    if (!readReported(in, loadMission(in, m)))
        return kFailed;

    const auto app = startOffscreenGui();
    // Draws and writes one frame and returns an exit code, having reported a failed write itself.
    // The single frame and the series share it. A --time value fits the cast to 16 bits, as it was
    // limited to 65535.
    auto write = [&](int tick, const std::string& file) {
        const Result written = writePictureFile(file, renderBriefing(m, std::uint16_t(tick), size, options));
        return written.ok() ? kOk : fail(file, written.error);
    };
    if (every == 0)
        return write(time, out);
    // The end is included: with a ResetTime of 24 and --every 12 the ticks are 0, 12 and 24; with
    // 30 they are the same three. The max makes a negative ResetTime still give the frame at tick
    // 0. The first failed write ends the series, and frames already written stay.
    for (int tick = 0; tick <= std::max<int>(0, m.BriefingEvents.ResetTime); tick += every)
        if (write(tick, numbered(out, tick)) != kOk)
            return kFailed;
    return kOk;
}

} // namespace

[[maybe_unused]] const bool briefingTool = registerCommand({
    {.words = "briefing render",
     .summary = "Draws frames of a mission's briefing into pictures",
     .arguments = {{"FILE.tie", "the mission"},
                   {"OUT", "the picture to write: .png, .bmp or .jpg; with --every, each frame's "
                           "name has its tick before the extension (OUT-00120.png)"}},
     .options = {{"time", "TICKS", "the time of the frame, in ticks of 1/12 second (default 0)"},
                 {"every", "TICKS", "a frame every TICKS ticks from 0 to the briefing's end"},
                 {"size", "WxH", "the picture's size in pixels, each side 1 to 8192 (default 386x179)"},
                 {"names", "", "show the flight groups' names"},
                 {"no-names", "", "do not show the flight groups' names"},
                 {"types", "", "show the flight groups' craft types"},
                 {"no-types", "", "do not show the flight groups' craft types"},
                 {"animate", "", "write the whole briefing as an animated GIF (OUT ends in .gif), "
                                 "a frame a tick of 83 ms, equal frames merged"},
                 {"from", "TICKS", "with --animate: the first tick drawn (default 0)"},
                 {"to", "TICKS", "with --animate: the last tick drawn (default: the one before "
                                 "the briefing's end)"}},
     .exits = {{kOk, "the pictures were written"},
               {kFailed, "a failure (unreadable mission, failed write, bad command line); "
                         "the message went to standard error"}},
     .example = "vornak-cli briefing render b1m1.tie frame.png --time 120 --no-names\n"
                "vornak-cli briefing render b1m1.tie frames/b1m1.png --every 12 --size 772x358\n"
                "vornak-cli briefing render b1m1.tie b1m1.gif --animate --size 772x358",
     .details = "Names and types are shown as the Preferences \"Display FG Names in Briefing\" and\n"
                "\"Display FG Types in Briefing\" say (names on, types off when there are no\n"
                "settings); the switches override them."},
    briefingRender});

} // namespace vornak::cli
