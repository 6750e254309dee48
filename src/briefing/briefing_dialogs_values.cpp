// SPDX-License-Identifier: MIT
#include "briefing/briefing_dialogs_values.h"

#include "briefing/briefing_frame.h"
#include "mission/mission.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

std::int16_t numberOrZero(std::string_view text)
{
    return std::int16_t(ParseInteger(text).value_or(0));
}

constexpr long long kHuge = 1'000'000'000'000;

std::string num(int v)
{
    return std::to_string(v);
}

} // namespace

// ---- Briefing Event Editor ----------------------------------------------------------------------

bool HasEventLine(int type)
{
    return type >= kFirstListedType && type < kFirstListedType + kListedTypes;
}

std::string EventLine(const TBriefingEvent& e)
{
    namespace T = BriefingEventType;
    std::string line = num(e.time());
    const int type = e.Type;
    if (type == T::StopPoint)
        line += " : Stop Point";
    else if (type == T::TitleText)
        line += " : Title Text  Str: " + num(e.Ref);
    else if (type == T::CaptionText)
        line += " : Caption Text  Str: " + num(e.Ref);
    else if (type == T::MoveMap)
        line += " : Move Map  X: " + num(e.X) + " Y: " + num(e.Y);
    else if (type == T::ZoomMap)
        line += " : Zoom Map  X: " + num(e.X) + " Y: " + num(e.Y);
    else if (type == T::ClearBoxes)
        line += " : Clear Boxes";
    else if (type >= T::FlightGroupTag1 && type < T::FlightGroupTag1 + 8)
        line += " : Flight Group Tag  FG: " + num(e.Ref) + " Pos: " + num(type - T::FlightGroupTag1 + 1);
    else if (type == T::ClearTextTags)
        line += " : Clear Text Tags";
    else if (type >= T::TextTag1 && type < T::TextTag1 + 8)
        line += " : Text Tag  Str: " + num(e.Ref) + " Pos: " + num(type - T::TextTag1 + 1) + " Color: "
            + num(e.Color) + " X: " + num(e.X) + " Y: " + num(e.Y);
    return line;
}

EventEditorLines ListEventLines(const BriefingEvents& table)
{
    EventEditorLines out;
    for (int i = 0; i < table.EventCount(); ++i) {
        const TBriefingEvent& e = table.Events[std::size_t(i)];
        if (!HasEventLine(e.Type))
            continue;
        out.lines.push_back(EventLine(e));
        out.events.push_back(i);
    }
    return out;
}

int ListedEventCount(const BriefingEvents& table)
{
    return std::max(0, table.EventCount() - 1);
}

EventInsertion InsertEditorEvent(BriefingEvents& table, const TBriefingEvent& event)
{
    auto& ev = table.Events;
    if (table.EventCount() >= kMaxBriefingEvents
        || PackedEventWords(table) + PackedEventLength(event.Type) > kMaxEventWords)
        return {-1, kTooManyEvents};
    const auto at = std::find_if(ev.begin(), ev.end(), [&](const TBriefingEvent& e) { return e.time() > event.time(); });
    const int index = int(at - ev.begin());
    ev.insert(at, event);
    return {index, {}};
}

void RemoveEditorEvents(BriefingEvents& table, std::vector<int> events)
{
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (*it >= 0 && *it < table.EventCount())
            table.Events.erase(table.Events.begin() + *it);
}

std::array<std::string, kListedTypes> EventTypeNames()
{
    std::array<std::string, kListedTypes> names;
    int i = 0;
    for (const char* n : {"Stop Point", "Title Text", "Caption Text", "Move Map", "Zoom Map", "Clear Boxes"})
        names[std::size_t(i++)] = n;
    for (int tag = 1; tag <= 8; ++tag)
        names[std::size_t(i++)] = "Flight Group Tag " + num(tag);
    names[std::size_t(i++)] = "Clear Text Tags";
    for (int tag = 1; tag <= 8; ++tag)
        names[std::size_t(i++)] = "Text Tag " + num(tag);
    return names;
}

EventFields LoadEventFields(const TBriefingEvent& e)
{
    return {num(e.time()), num(e.Ref), num(e.X), num(e.Y), e.Type - kFirstListedType, e.Color};
}

TBriefingEvent EventFromFields(const EventFields& f)
{
    TBriefingEvent e;
    e.Time = numberOrZero(f.time);
    e.Type = std::int16_t(f.event + kFirstListedType);
    e.Ref = numberOrZero(f.ref);
    e.X = numberOrZero(f.x);
    e.Y = numberOrZero(f.y);
    e.Color = std::int16_t(f.color);
    return e;
}

EventInsertion ReplaceEditorEvent(BriefingEvents& table, int index, const EventFields& fields)
{
    if (index < 0 || index >= table.EventCount())
        return {};
    BriefingEvents edited = table;
    edited.Events.erase(edited.Events.begin() + index);
    const EventInsertion r = InsertEditorEvent(edited, EventFromFields(fields));
    if (r.refusal.empty())
        table = std::move(edited);
    return r;
}

bool ApplyEventEditor(TMission& mission, BriefingEvents edited)
{
    RemoveDuplicateEvents(edited);
    if (edited == mission.BriefingEvents)
        return false;
    mission.BriefingEvents = std::move(edited);
    return true;
}

// ---- Tag Editor / String Editor -----------------------------------------------------------------

namespace {
std::string shownText(const TCountedString& s)
{
    std::string t = s.Bytes.substr(0, s.Length);
    std::replace(t.begin(), t.end(), '\0', '\n');
    return t;
}
} // namespace

TextRows LoadTextRows(const TextTable& table)
{
    TextRows rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = shownText(table[i]);
    return rows;
}

bool StoreTextRows(TextTable& table, const TextRows& rows)
{
    bool changed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == shownText(table[i]))
            continue;
        std::string bytes = rows[i];
        std::replace(bytes.begin(), bytes.end(), '\n', '\0');
        const TCountedString before = table[i];
        table[i].setText(bytes);
        changed = changed || table[i] != before;
    }
    return changed;
}

bool ApplyTextRows(TMission& mission, TextTableKind which, const TextRows& rows)
{
    return StoreTextRows(which == TextTableKind::Tags ? mission.Tags : mission.Strings, rows);
}

MissionPlace<TextTable> TextTablePlace(TextTableKind which)
{
    const auto table = which == TextTableKind::Tags ? &TMission::Tags : &TMission::Strings;
    return {[table](const TMission& m) -> std::optional<TextTable> { return m.*table; },
            [table](TMission& m, const TextTable& t) { m.*table = t; }};
}

// ---- Briefing Options ---------------------------------------------------------------------------

BriefingOptionsFields LoadBriefingOptions(const TMission& m)
{
    BriefingOptionsFields f;
    f.officers = m.Header.BriefingOfficers();
    const BriefingTimeText time = TimeDisplayText(std::uint16_t(m.BriefingEvents.ResetTime));
    f.minutes = time.Min;
    f.seconds = time.Sec;
    f.hundredths = time.HSec;
    f.option1 = num(m.BriefingEvents.Option1);
    f.option2 = num(m.BriefingEvents.Option2);
    f.option3 = num(m.BriefingEvents.Option3);
    return f;
}

BriefingOptionsReading ReadBriefingOptions(const BriefingOptionsFields& f, const TMission& m)
{
    // Held far inside 64 bits, so that huge entries cannot wrap into range.
    const auto number = [](const std::string& t) { return std::clamp(ParseInteger(t).value_or(0), -kHuge, kHuge); };
    // h x 12 / 100 never ends in a half, so rounding to the nearest needs no tie rule.
    const long long ticks = std::llround(double(number(f.hundredths)) * 12 / 100) + number(f.seconds) * 12
        + number(f.minutes) * 720;
    BriefingOptionsReading r;
    const bool keepsStored = ticks == std::uint16_t(m.BriefingEvents.ResetTime);
    if ((ticks < 0 || ticks > kMaxResetTime) && !keepsStored)
        r.refusal = kResetTimeRefusal;
    r.options.officers = std::int16_t(f.officers);
    r.options.resetTime = std::int16_t(ticks);
    r.options.option1 = numberOrZero(f.option1);
    r.options.option2 = numberOrZero(f.option2);
    r.options.option3 = numberOrZero(f.option3);
    return r;
}

bool ApplyBriefingOptions(TMission& m, const BriefingOptions& o)
{
    auto& t = m.BriefingEvents;
    const BriefingOptions before{m.Header.BriefingOfficers(), t.ResetTime, t.Option1, t.Option2, t.Option3};
    if (o == before)
        return false;
    m.Header.setBriefingOfficers(o.officers);
    t.ResetTime = o.resetTime;
    t.Option1 = o.option1;
    t.Option2 = o.option2;
    t.Option3 = o.option3;
    return true;
}

} // namespace vornak
