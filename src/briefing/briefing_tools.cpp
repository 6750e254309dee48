// SPDX-License-Identifier: MIT
#include "briefing/briefing_tools.h"

#include <algorithm>

namespace vornak {

namespace {

// Turns each map tool's action into a change of a BriefingContent, a copy of the mission's event
// table, tags and strings that setBriefingContent later writes back whole. A tool that adds an
// event builds it with event() and returns what insertBriefingEvent reports; one that shows text
// first gets the text's table index from findOrStoreText. The hit tests run from a pointer
// position to event indices, which the functions that move, change or remove a tag take. Such an
// index is a position in the table, so it may name another event once one is inserted or removed.
BriefingEvent event(std::uint16_t t, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    // The casts keep the low 16 bits: a time of 40000 becomes -25536 here, which is 40000 again
    // when read as unsigned.
    return {std::int16_t(t), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

bool validIndex(const BriefingEvents& table, int i) { return i >= 0 && i < table.EventCount(); }

} // namespace

BriefingContent briefingContentOf(const MissionFile& mission)
{
    return {mission.BriefingEvents, mission.Tags, mission.Strings};
}

void setBriefingContent(MissionFile& mission, const BriefingContent& content)
{
    mission.BriefingEvents = content.Events;
    mission.Tags = content.Tags;
    mission.Strings = content.Strings;
}

int findOrStoreText(TextTable& table, std::string_view text)
{
    // The whole table is searched before a free entry is taken, so a text that is already stored
    // gets no second entry, even when a free one lies in front of it.
    for (int i = int(table.size()) - 1; i >= 0; --i)
        if (table[std::size_t(i)].Text() == text)
            return i;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].Length == 0) {
            table[i].setText(text);
            return int(i);
        }
    }
    return -1;
}

MapValues mapValuesInForce(const BriefingEvents& table, std::uint16_t t, int type)
{
    const int i = eventInForce(table, t, type);
    if (i < 0)
        return {};
    return {table.Events[std::size_t(i)].X, table.Events[std::size_t(i)].Y};
}

Result addMapEvent(BriefingContent& c, std::uint16_t t, int type, int x, int y)
{
    return insertBriefingEvent(c.Events, event(t, type, 0, x, y));
}

Result setTitleOrCaption(BriefingContent& c, std::uint16_t t, bool caption, std::string_view text)
{
    // The event holds the text's index, so the text needs its entry before the event can be built.
    // Failing here leaves the event table untouched.
    const int ref = findOrStoreText(c.Strings, text);
    if (ref < 0)
        return Result::failure(kStringsFull);
    const int type = caption ? BriefingEventType::CaptionText : BriefingEventType::TitleText;
    return insertBriefingEvent(c.Events, event(t, type, ref));
}

Result addFlightGroupTag(BriefingContent& c, std::uint16_t t, int position, int flightGroup, int numFlightGroups)
{
    // The position is added to the first tag's type to get the event's type, so one outside the
    // range would produce an event of some other kind.
    if (flightGroup < 0 || flightGroup >= numFlightGroups || position < 0 || position >= kNumBriefingTags)
        return {};
    return insertBriefingEvent(c.Events, event(t, BriefingEventType::FlightGroupTag1 + position, flightGroup));
}

Result addTextTag(BriefingContent& c, std::uint16_t t, int position, std::string_view text,
                  BriefingView::Stored at, int color)
{
    // Checked before the text is looked up, so a bad position does not use up an entry in the
    // tags.
    if (position < 0 || position >= kNumBriefingTags)
        return {};
    const int ref = findOrStoreText(c.Tags, text);
    if (ref < 0)
        return Result::failure(kTagsFull);
    return insertBriefingEvent(c.Events, event(t, BriefingEventType::TextTag1 + position, ref, at.X, at.Y, color));
}

ToggleQuestion toggleQuestionFor(const BriefingEvents& table, std::uint16_t t, int type)
{
    using namespace BriefingEventType;
    const bool exists = eventAt(table, t, type) >= 0;
    const char* question = "";
    switch (type) {
    case ClearTextTags:
        question = exists ? "Delete \"clear all text tags event\" in this frame?" : "Clear ALL text tags from this point on?";
        break;
    case ClearBoxes:
        question = exists ? "Delete \"clear fg tags\" event in current frame?" : "Clear ALL ship tags from this point on?";
        break;
    case StopPoint:
        question = exists ? "Delete break point in current frame?" : "Insert a break point here?";
        break;
    default:
        break;
    }
    // For any other type the question stays empty, but the remaining fields are still right, and
    // they are all that applyToggle reads.
    return {exists, question, t, type};
}

Result applyToggle(BriefingContent& c, const ToggleQuestion& asked)
{
    // The branch follows what was true when the question was asked, not a new look at the table,
    // so a Yes to "delete" cannot turn into an insertion.
    if (asked.exists) {
        removeBriefingEvent(c.Events, asked.time, asked.type);
        return {};
    }
    if (eventAt(c.Events, asked.time, asked.type) >= 0)
        return {};   // already there: adding it again would change nothing
    return insertBriefingEvent(c.Events, event(asked.time, asked.type));
}

Result toggleEvent(BriefingContent& c, std::uint16_t t, int type)
{
    return applyToggle(c, toggleQuestionFor(c.Events, t, type));
}

void clearEntireBriefing(BriefingContent& c)
{
    // resetBriefing fills a block along with the events. BriefingContent has no place for one, so
    // this block is dropped at the end.
    BriefingBlock block;
    resetBriefing(block, c.Events);
    for (auto* table : {&c.Tags, &c.Strings})
        table->fill(CountedString{});
}

void moveTextTag(BriefingEvents& table, int eventIndex, BriefingView::Stored to)
{
    if (!validIndex(table, eventIndex))
        return;
    // Only the place changes. The event's time and its position in the table stay, so indices held
    // by the caller remain good.
    table.Events[std::size_t(eventIndex)].X = to.X;
    table.Events[std::size_t(eventIndex)].Y = to.Y;
}

Result setTextTagProperties(BriefingContent& c, int eventIndex, std::string_view text, int color)
{
    if (!validIndex(c.Events, eventIndex))
        return {};
    BriefingEvent& e = c.Events.Events[std::size_t(eventIndex)];
    e.Color = std::int16_t(color);
    const int ref = findOrStoreText(c.Tags, text);
    if (ref < 0)
        return Result::failure(kTagsFull);
    // The event is pointed at another entry instead of its old entry being rewritten, because
    // other events may show that same text.
    e.Ref = std::int16_t(ref);
    return {};
}

Result removeTagEvent(BriefingContent& c, int eventIndex)
{
    if (!validIndex(c.Events, eventIndex))
        return {};
    // A copy, not a reference: the removal changes the container that the element lives in. The
    // index serves only to find the time and type to remove by.
    const BriefingEvent e = c.Events.Events[std::size_t(eventIndex)];
    removeBriefingEvent(c.Events, e.time(), e.Type);
    return {};
}

std::vector<int> textTagEventsAt(const BriefingFrame& frame, const BriefingView& view, const QFontMetrics& fm,
                                 QPoint pointer)
{
    std::vector<int> hits;
    for (const auto& tag : frame.TextTags) {
        if (!tag.Active)
            continue;
        const QPoint at = view.toPixel(tag.X, tag.Y);
        const int w = fm.horizontalAdvance(QString::fromLatin1(tag.Text.data(), qsizetype(tag.Text.size())));
        const int h = fm.height();
        // Overlapping tags are all reported, and the choice is left to the caller. With both edges
        // included, a text 40 pixels wide at x 100 is hit from 100 to 140.
        if (pointer.x() >= at.x() && pointer.x() <= at.x() + w && pointer.y() >= at.y() && pointer.y() <= at.y() + h)
            hits.push_back(tag.Event);
    }
    return hits;
}

QPoint briefingPointPixel(const FlightGroupRecord& fg, const BriefingView& view)
{
    return view.toPixel(fg.X(14), fg.Y(14));
}

std::vector<int> flightGroupTagEventsAt(const BriefingFrame& frame, const BriefingView& view, const MissionFile& mission,
                                        QPoint pointer)
{
    std::vector<int> hits;
    for (const auto& tag : frame.FlightGroupTags) {
        // The group number comes from an event and may name a group the mission does not have, so
        // it is checked before it indexes FlightGroups.
        if (tag.FlightGroup < 0 || tag.FlightGroup >= mission.NumFGs())
            continue;
        const QPoint at = briefingPointPixel(mission.FlightGroups[std::size_t(tag.FlightGroup)], view);
        // A marker at (50, 40) is hit from x 47 to 53 and y 37 to 43, a square of 7 by 7 pixels.
        if (std::abs(pointer.x() - at.x()) <= 3 && std::abs(pointer.y() - at.y()) <= 3)
            hits.push_back(tag.Event);
    }
    return hits;
}

std::array<std::string, kNumBriefingTags> textTagPositionLines(const BriefingFrame& frame)
{
    std::array<std::string, kNumBriefingTags> lines;
    for (int n = 0; n < kNumBriefingTags; ++n)
        lines[std::size_t(n)] = frame.TextTags[std::size_t(n)].Active ? frame.TextTags[std::size_t(n)].Text : "Unused";
    return lines;
}

std::array<std::string, kNumBriefingTags> flightGroupTagPositionLines(const BriefingFrame& frame, const MissionFile& mission)
{
    std::array<std::string, kNumBriefingTags> lines;
    for (int n = 0; n < kNumBriefingTags; ++n) {
        const int fg = frame.FlightGroupTags[std::size_t(n)].FlightGroup;
        lines[std::size_t(n)] = fg >= 0 && fg < mission.NumFGs()
            ? flightGroupLabel(mission.FlightGroups[std::size_t(fg)], mission) : "Unused";
    }
    return lines;
}

std::optional<BriefingEvents> previewTable(const BriefingEvents& table, std::uint16_t t, int type, int x, int y)
{
    if (table.EventCount() >= kMaxBriefingEvents)
        return std::nullopt;
    BriefingEvents preview = table;
    auto& ev = preview.Events;
    // Searching from the back finds the last event not after t, and base() is the place just
    // behind it. With times 0, 10, 10, 20 and t = 10 the new event goes in front of 20; when every
    // event is later, base() is the beginning.
    auto last = std::find_if(ev.rbegin(), ev.rend(), [t](const BriefingEvent& e) { return e.time() <= t; });
    ev.insert(last.base(), event(t, type, 0, x, y));
    return preview;
}

} // namespace vornak
