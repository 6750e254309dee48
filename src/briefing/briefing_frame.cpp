// SPDX-License-Identifier: MIT
#include "briefing/briefing_frame.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

// Works out the screen state at a tick by replaying the event table from its start, so nothing is
// kept between calls and a jump back needs no undoing. The replay and eventInForce skip events
// that are still to come rather than stopping at the first one, so the result depends on table
// order alone. The stop point functions go another way: they build a sorted list of times on each
// call and search it. Event times are compared as unsigned 16-bit values throughout.
constexpr std::size_t kMaxFrameText = 255;

// The text of a table entry, as the briefing screen shows it; nothing for a Ref outside the table.
const CountedString* entry(const std::array<CountedString, 32>& table, int ref)
{
    return ref >= 0 && ref < int(table.size()) ? &table[std::size_t(ref)] : nullptr;
}

std::string frameText(const CountedString& s)
{
    std::string t = s.Text();
    if (t.size() > kMaxFrameText)
        t.resize(kMaxFrameText);
    return t;
}

} // namespace

BriefingFrame computeBriefingFrame(const BriefingEvents& table, const std::array<CountedString, 32>& tags,
                                   const std::array<CountedString, 32>& strings, int numFlightGroups,
                                   std::uint16_t t)
{
    using namespace BriefingEventType;
    BriefingFrame f;
    for (int i = 0; i < table.EventCount(); ++i) {
        const BriefingEvent& e = table.Events[std::size_t(i)];
        // The scan goes on past a later event, because an event further down the table may still
        // have a time not after t.
        if (e.time() > t)
            continue;
        const bool now = e.time() == t;
        const int type = e.Type;
        if (type == StopPoint) {
            f.StopHere = f.StopHere || now;
        } else if (type == TitleText || type == CaptionText) {
            // A Ref outside the strings leaves the earlier title or caption standing; it does not
            // blank it.
            if (const CountedString* s = entry(strings, e.Ref))
                (type == TitleText ? f.Title : f.Caption) = frameText(*s);
        } else if (type == MoveMap) {
            f.MoveX = e.X;
            f.MoveY = e.Y;
        } else if (type == ZoomMap) {
            f.ZoomX = e.X;
            f.ZoomY = e.Y;
            f.ZoomEvent = i;
        } else if (type == ClearBoxes) {
            // Only tags set earlier in the table are forgotten. A tag event further down with the
            // same time still fills its box.
            f.FlightGroupTags.fill({});
            f.ClearBoxesHere = f.ClearBoxesHere || now;
        } else if (type >= FlightGroupTag1 && type < FlightGroupTag1 + kNumBriefingTags) {
            // The tag number picks the box, so type FlightGroupTag1 + 2 fills box 2. The age stops
            // at 9: an event at tick 100 has age 4 at tick 104 and age 9 at tick 150.
            if (e.Ref >= 0 && e.Ref < numFlightGroups)
                f.FlightGroupTags[std::size_t(type - FlightGroupTag1)] = {e.Ref, std::min(9, int(t - e.time())), i};
        } else if (type == ClearTextTags) {
            f.TextTags.fill({});
            f.ClearTextHere = f.ClearTextHere || now;
        } else if (type >= TextTag1 && type < TextTag1 + kNumBriefingTags) {
            if (const CountedString* s = entry(tags, e.Ref))
                f.TextTags[std::size_t(type - TextTag1)] = {true, frameText(*s), e.X, e.Y, e.Color, i};
        }
    }
    return f;
}

BriefingFrame computeBriefingFrame(const MissionFile& mission, std::uint16_t t)
{
    return computeBriefingFrame(mission.BriefingEvents, mission.Tags, mission.Strings, mission.NumFGs(), t);
}

int eventInForce(const BriefingEvents& table, std::uint16_t t, int type, int clearType)
{
    int found = -1;
    for (int i = 0; i < table.EventCount(); ++i) {
        const BriefingEvent& e = table.Events[std::size_t(i)];
        if (e.time() > t)
            continue;
        // The clearing type is tested first. With the event at index 2 and a clearing one at index
        // 4 the result is -1, unless a further event of the type follows.
        if (e.Type == clearType)
            found = -1;
        else if (e.Type == type)
            found = i;
    }
    return found;
}

int eventAt(const BriefingEvents& table, std::uint16_t t, int type)
{
    for (int i = 0; i < table.EventCount(); ++i)
        if (table.Events[std::size_t(i)].time() == t && table.Events[std::size_t(i)].Type == type)
            return i;
    return -1;
}

std::vector<std::uint16_t> stopPointTimes(const BriefingEvents& table)
{
    std::vector<std::uint16_t> times;
    for (const auto& e : table.Events)
        if (e.Type == BriefingEventType::StopPoint)
            times.push_back(e.time());
    // std::unique drops only neighbouring duplicates, so the sort must come first: 40, 10, 40
    // becomes 10, 40.
    std::sort(times.begin(), times.end());
    times.erase(std::unique(times.begin(), times.end()), times.end());
    return times;
}

std::optional<std::uint16_t> nextStopPoint(const BriefingEvents& table, std::uint16_t t)
{
    const auto times = stopPointTimes(table);
    // upper_bound passes over a stop at t itself. With stops at 10 and 40, t = 10 gives 40 and t =
    // 40 gives none.
    const auto it = std::upper_bound(times.begin(), times.end(), t);
    if (it == times.end())
        return std::nullopt;
    return *it;
}

std::optional<std::uint16_t> previousStopPoint(const BriefingEvents& table, std::uint16_t t)
{
    const auto times = stopPointTimes(table);
    // lower_bound finds the first stop not before t, so the one in front of it is strictly
    // earlier. With stops at 10 and 40, t = 40 gives 10; t = 10 gives none, as nothing precedes
    // the first element.
    const auto it = std::lower_bound(times.begin(), times.end(), t);
    if (it == times.begin())
        return std::nullopt;
    return *std::prev(it);
}

BriefingTimeText timeDisplayText(int ticks)
{
    const int t = std::max(0, ticks);
    // The remainder is at most 11 ticks, which rounds to 92 hundredths, so the value never reaches
    // 100 and two digits are enough.
    const int hundredths = int(std::lround((t % kTicksPerSecond) * 100.0 / kTicksPerSecond));
    const char digits[3] = {char('0' + hundredths / 10), char('0' + hundredths % 10), 0};
    return {std::to_string(t / 720), std::to_string((t % 720) / kTicksPerSecond), digits};
}

} // namespace vornak
