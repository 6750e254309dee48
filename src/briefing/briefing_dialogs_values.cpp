// SPDX-License-Identifier: MIT
#include "briefing/briefing_dialogs_values.h"

#include "briefing/briefing_frame.h"
#include "mission/mission.h"

#include <algorithm>
#include <cmath>

namespace vornak {

namespace {

// Converts between a mission's briefing data and the texts and numbers that its editing dialogs
// show. Events are listed, inserted, replaced and removed in a BriefingEvents table that the
// caller passes in, and applyEventEditor then puts an edited table into the mission. Tag and
// string rows and the briefing options follow the same path of load, edit and store. The functions
// keep no state between calls, and those that store into the mission return whether it changed. A
// refusal comes back as text in the result, for the caller to check before going on.
std::int16_t numberOrZero(std::string_view text)
{
    return std::int16_t(parseInteger(text).value_or(0));
}

// Times 720, the largest factor used on it, this is 7.2e14, well inside 64 bits.
constexpr long long kHuge = 1'000'000'000'000;

std::string num(int v)
{
    return std::to_string(v);
}

} // namespace

// ---- Briefing Event Editor ----------------------------------------------------------------------

bool hasEventLine(int type)
{
    return type >= kFirstListedType && type < kFirstListedType + kListedTypes;
}

std::string eventLine(const BriefingEvent& e)
{
    namespace T = BriefingEventType;
    // A type that matches none of the cases below gives a line with the time alone. For the two
    // tag ranges Pos counts from 1 to 8.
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

EventEditorLines listEventLines(const BriefingEvents& table)
{
    // lines and events run in parallel: events[n] is the table index behind row n. If the middle
    // one of three events has no line, events holds 0 and 2, so a row number must not be used as a
    // table index.
    EventEditorLines out;
    for (int i = 0; i < table.EventCount(); ++i) {
        const BriefingEvent& e = table.Events[std::size_t(i)];
        if (!hasEventLine(e.Type))
            continue;
        out.lines.push_back(eventLine(e));
        out.events.push_back(i);
    }
    return out;
}

int listedEventCount(const BriefingEvents& table)
{
    // One less than the table's count, and 0 for an empty table. Types are not looked at, so this
    // need not equal the number of rows from listEventLines.
    return std::max(0, table.EventCount() - 1);
}

EventInsertion insertEditorEvent(BriefingEvents& table, const BriefingEvent& event)
{
    auto& ev = table.Events;
    // The table is limited both in events and in packed words, and the new event has to fit both.
    // A refusal gives index -1 and leaves the table as it was.
    if (table.EventCount() >= kMaxBriefingEvents
        || packedEventWords(table) + packedEventLength(event.Type) > kMaxEventWords)
        return {-1, kTooManyEvents};
    // Relies on the table being in time order. The event goes before the first later one, hence
    // behind those of the same time: time 10 put into 0, 10, 10, 20 gets index 3. With no later
    // event it goes to the end.
    const auto at = std::find_if(ev.begin(), ev.end(), [&](const BriefingEvent& e) { return e.time() > event.time(); });
    // Worked out before the insertion, which may invalidate the iterator.
    const int index = int(at - ev.begin());
    ev.insert(at, event);
    return {index, {}};
}

void removeEditorEvents(BriefingEvents& table, std::vector<int> events)
{
    // Removal runs from the highest index down, so that the indices still to come stay valid.
    // Repeats are dropped first, since a second removal at 3 would take the event that moved into
    // its place. Indices outside the table are ignored.
    std::sort(events.begin(), events.end());
    events.erase(std::unique(events.begin(), events.end()), events.end());
    for (auto it = events.rbegin(); it != events.rend(); ++it)
        if (*it >= 0 && *it < table.EventCount())
            table.Events.erase(table.Events.begin() + *it);
}

std::array<std::string, kListedTypes> briefingEventTypeNames()
{
    std::array<std::string, kListedTypes> names;
    // Fills 23 places: 0 to 5 with the single names, 6 to 13 with the flight group tags, 14 with
    // the clearing of text tags and 15 to 22 with the text tags. A name added here needs a larger
    // kListedTypes.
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

EventFields loadEventFields(const BriefingEvent& e)
{
    // The event field counts from kFirstListedType, and eventFromFields adds it back. A type
    // outside the list gives a number that is not a position in the list of names.
    return {num(e.time()), num(e.Ref), num(e.X), num(e.Y), e.Type - kFirstListedType, e.Color};
}

BriefingEvent eventFromFields(const EventFields& f)
{
    BriefingEvent e;
    e.Time = numberOrZero(f.time);
    e.Type = std::int16_t(f.event + kFirstListedType);
    e.Ref = numberOrZero(f.ref);
    e.X = numberOrZero(f.x);
    e.Y = numberOrZero(f.y);
    e.Color = std::int16_t(f.color);
    return e;
}

EventInsertion replaceEditorEvent(BriefingEvents& table, int index, const EventFields& fields)
{
    if (index < 0 || index >= table.EventCount())
        return {};
    // Works on a copy, so a refused insertion leaves the table unchanged. The old event is removed
    // first to make room in a full table. The new one is placed by its time and may move: among
    // times 0, 10, 20, changing index 1 to time 30 returns index 2.
    BriefingEvents edited = table;
    edited.Events.erase(edited.Events.begin() + index);
    const EventInsertion r = insertEditorEvent(edited, eventFromFields(fields));
    if (r.refusal.empty())
        table = std::move(edited);
    return r;
}

bool applyEventEditor(MissionFile& mission, BriefingEvents edited)
{
    // Duplicates go before the comparison, so an edit that only added duplicates does not count as
    // a change.
    removeDuplicateEvents(edited);
    if (edited == mission.BriefingEvents)
        return false;
    mission.BriefingEvents = std::move(edited);
    return true;
}

// ---- Tag Editor / String Editor -----------------------------------------------------------------

namespace {
std::string shownText(const CountedString& s)
{
    // Only the first Length bytes are shown. A zero byte inside them is a line break, which
    // storeTextRows turns back.
    std::string t = s.Bytes.substr(0, s.Length);
    std::replace(t.begin(), t.end(), '\0', '\n');
    return t;
}
} // namespace

TextRows loadTextRows(const TextTable& table)
{
    TextRows rows;
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i] = shownText(table[i]);
    return rows;
}

bool storeTextRows(TextTable& table, const TextRows& rows)
{
    bool changed = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A row that still reads as it was loaded is skipped, which leaves its entry untouched,
        // including any bytes beyond Length.
        if (rows[i] == shownText(table[i]))
            continue;
        std::string bytes = rows[i];
        std::replace(bytes.begin(), bytes.end(), '\n', '\0');
        const CountedString before = table[i];
        table[i].setText(bytes);
        // Compares the stored entry before and after, so the result tells what changed in the
        // table and not merely what was typed.
        changed = changed || table[i] != before;
    }
    return changed;
}

bool applyTextRows(MissionFile& mission, TextTableKind which, const TextRows& rows)
{
    return storeTextRows(which == TextTableKind::Tags ? mission.Tags : mission.Strings, rows);
}

MissionPlace<TextTable> textTablePlace(TextTableKind which)
{
    // The pointer to the member is copied into both functions, so they work on whatever mission
    // they are given later. Reading returns a copy of the whole table, and writing replaces it
    // whole.
    const auto table = which == TextTableKind::Tags ? &MissionFile::Tags : &MissionFile::Strings;
    return {[table](const MissionFile& m) -> std::optional<TextTable> { return m.*table; },
            [table](MissionFile& m, const TextTable& t) { m.*table = t; }};
}

// ---- Briefing Options ---------------------------------------------------------------------------

BriefingOptionsFields loadBriefingOptions(const MissionFile& m)
{
    BriefingOptionsFields f;
    f.officers = m.Header.BriefingOfficers();
    // The stored 16 bits are read as unsigned, so a negative ResetTime shows as a time in the
    // upper half of the range. readBriefingOptions compares in the same way.
    const BriefingTimeText time = timeDisplayText(std::uint16_t(m.BriefingEvents.ResetTime));
    f.minutes = time.Min;
    f.seconds = time.Sec;
    f.hundredths = time.HSec;
    f.option1 = num(m.BriefingEvents.Option1);
    f.option2 = num(m.BriefingEvents.Option2);
    f.option3 = num(m.BriefingEvents.Option3);
    return f;
}

BriefingOptionsReading readBriefingOptions(const BriefingOptionsFields& f, const MissionFile& m)
{
    // Held far inside 64 bits, so that huge entries cannot wrap into range.
    const auto number = [](const std::string& t) { return std::clamp(parseInteger(t).value_or(0), -kHuge, kHuge); };
    // h x 12 / 100 never ends in a half, so rounding to the nearest needs no tie rule.
    const long long ticks = std::llround(double(number(f.hundredths)) * 12 / 100) + number(f.seconds) * 12
        + number(f.minutes) * 720;
    BriefingOptionsReading r;
    // A stored time beyond the limit is accepted as long as it is not changed, so the other
    // options can still be edited.
    const bool keepsStored = ticks == std::uint16_t(m.BriefingEvents.ResetTime);
    if ((ticks < 0 || ticks > kMaxResetTime) && !keepsStored)
        r.refusal = kResetTimeRefusal;
    // The options are filled in even with a refusal, and applyBriefingOptions does not look at it,
    // so the caller has to.
    r.options.officers = std::int16_t(f.officers);
    // For an unchanged time beyond the limit the cast gives back the stored bits: 40000 becomes
    // -25536.
    r.options.resetTime = std::int16_t(ticks);
    r.options.option1 = numberOrZero(f.option1);
    r.options.option2 = numberOrZero(f.option2);
    r.options.option3 = numberOrZero(f.option3);
    return r;
}

bool applyBriefingOptions(MissionFile& m, const BriefingOptions& o)
{
    auto& t = m.BriefingEvents;
    // Equal options return before anything is written, so confirming without an edit does not
    // count as a change.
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
