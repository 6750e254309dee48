// SPDX-License-Identifier: MIT
// The timeline's rules without a window: where each event's mark lies at every zoom, what the
// pointer hits and selects, and the edits in time, which change exactly the words of the events
// they move.
#include "base/offscreen_gui.h"
#include "briefing/briefing_timeline.h"

#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

// Arguments come in the order time, type, reference, x, y, colour; what a kind of event does not
// use stays 0. The casts are needed because braces refuse to narrow an int to 16 bits silently.
BriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// The default briefing with a title, a caption, a tag box, two stop points and a text tag.
BriefingContent sample()
{
    BriefingContent c;
    BriefingBlock block;
    resetBriefing(block, c.Events);
    // The short reset time gives the tests round numbers: 240 ticks are 20 seconds at 12 ticks a
    // second, and a move past 240 must be refused.
    c.Events.ResetTime = 240;
    c.Strings[0].setText("Operation Vornak");
    c.Strings[1].setText("The convoy leaves.");
    c.Tags[0].setText("Convoy");
    // Inserting before the last element keeps the end marker at the end. The tests below address
    // events by the resulting index: 0 move map, 1 zoom map, 2 title at 0, 3 caption at 12, 4 stop
    // point at 24, 5 flight group tag at 24, 6 text tag at 36, 7 stop point at 60, 8 end marker.
    // Adding an event here shifts those numbers.
    c.Events.Events.insert(c.Events.Events.end() - 1,
                           {ev(0, T::TitleText, 0), ev(12, T::CaptionText, 1), ev(24, T::StopPoint), ev(24, T::FlightGroupTag1, 2),
                            ev(36, T::TextTag1, 0, -400, 200, 7), ev(60, T::StopPoint)});
    return c;
}

// Packs the table into its stored form and reads it back as 16-bit words, so two tables can be
// compared as they would be saved. Words 0 to 4 are the block's first ten bytes, and the event
// stream starts at word 5.
std::vector<std::uint16_t> words(const BriefingEvents& table)
{
    BriefingBlock block;
    packBriefing(table, block);
    std::vector<std::uint16_t> w;
    // Each header word is stored low byte first, so the byte at 2i + 1 goes into the high half.
    for (int i = 0; i < 5; ++i)
        w.push_back(std::uint16_t(block.bytes[std::size_t(2 * i)] | block.bytes[std::size_t(2 * i + 1)] << 8));
    for (int i = 0; i < kMaxEventWords; ++i)
        w.push_back(block.EventStream(i));
    return w;
}

// Gives the indices of the words that differ. Both lists have the same length, five plus
// kMaxEventWords, however many events the tables hold, so indexing wb by wa's size stays in range.
std::vector<int> differingWords(const BriefingEvents& a, const BriefingEvents& b)
{
    const auto wa = words(a), wb = words(b);
    std::vector<int> out;
    for (std::size_t i = 0; i < wa.size(); ++i)
        if (wa[i] != wb[i])
            out.push_back(int(i));
    return out;
}

// The width and the reset time must be set before fit(), which derives the scale from them. With
// the sample's 240 ticks the whole briefing then fills the area beside the labels.
TimelineGeometry geometryFor(const BriefingEvents& table, int width = 1000)
{
    TimelineGeometry g;
    g.width = width;
    g.resetTime = table.ResetTime;
    g.fit();
    return g;
}

TEST(BriefingTimeline, EachMarkLandsAtItsTicksPixelAtEveryZoom)
{
    const BriefingContent c = sample();
    TimelineGeometry g = geometryFor(c.Events);
    EXPECT_DOUBLE_EQ(g.pixelsPerTick, double(g.areaWidth()) / 240);
    EXPECT_LE(g.xOfTick(240), g.width) << "fit shows the whole briefing";
    // The factors build on each other, because g keeps its scale from one round to the next. The
    // last one, 100, runs into the upper limit and is cut to it.
    for (double zoom : {1.0, 1.7, 3.0, 100.0}) {
        g.zoomAt(zoom, 500);
        SCOPED_TRACE(g.pixelsPerTick);
        EXPECT_LE(g.pixelsPerTick, TimelineGeometry::kMaxPixelsPerTick);
        const auto marks = timelineMarks(c.Events, g);
        // The sample has nine events; eight of them get a mark.
        ASSERT_EQ(marks.size(), 8u) << "the end marker has no mark";
        for (const TimelineMark& m : marks) {
            const BriefingEvent& e = c.Events.Events[std::size_t(m.event)];
            // A mark is centred on its tick: the label column and the padding come first, then the
            // distance from the first visible tick, rounded to a whole pixel. Marks scrolled out
            // of view follow the same formula.
            EXPECT_EQ(m.rect.center().x(),
                      g.labelWidth + TimelineGeometry::kPad + int(std::lround((e.time() - g.firstTick) * g.pixelsPerTick)));
            EXPECT_EQ(m.track, timelineTrackOf(e.Type));
            EXPECT_GE(m.rect.top(), g.trackRect(m.track).top());
            EXPECT_LE(m.rect.bottom(), g.trackRect(m.track).bottom());
            // Below one pixel a tick several ticks share a pixel, so going back from the pixel to
            // the tick is exact only from this scale on.
            if (g.pixelsPerTick >= 1) {
                EXPECT_EQ(g.tickAtX(m.rect.center().x()), e.time());
            }
        }
    }
    EXPECT_EQ(g.pixelsPerTick, 8);
    // Zooming out stops at the scale that fits the whole briefing, and the view returns to tick 0
    // whatever the pointer's position was.
    g.zoomAt(0.001, 10);
    EXPECT_DOUBLE_EQ(g.pixelsPerTick, g.fitPixelsPerTick());
    EXPECT_EQ(g.firstTick, 0);

    // The tick under the pointer stays there while zooming in.
    g.zoomAt(4, 600);
    const int under = g.tickAtX(600);
    g.zoomAt(1.5, 600);
    EXPECT_EQ(g.tickAtX(600), under);
}

TEST(BriefingTimeline, TracksHoldTheirKinds)
{
    // The eighth flight group tag (+7) shares the row of the first. The end marker and the numbers
    // 0 and 30, which are no drawable events, give -1 instead of a row.
    const std::pair<int, int> cases[] = {{T::TitleText, 0}, {T::CaptionText, 0}, {T::MoveMap, 1}, {T::ZoomMap, 1},
                                         {T::FlightGroupTag1 + 7, 2}, {T::TextTag1, 3}, {T::ClearBoxes, 4},
                                         {T::ClearTextTags, 4}, {T::StopPoint, 5}, {T::EndMarker, -1}, {0, -1}, {30, -1}};
    for (const auto& [type, track] : cases)
        EXPECT_EQ(timelineTrackOf(type), track) << type;
}

TEST(BriefingTimeline, PointerHitsSelectsAndBands)
{
    const BriefingContent c = sample();
    TimelineGeometry g = geometryFor(c.Events);
    const auto marks = timelineMarks(c.Events, g);
    const int stopRow = g.trackRect(5).center().y();
    // Events 4 and 5 both lie at tick 24, so the row under the pointer decides between them. The
    // second check is one pixel off the centre and still hits, as a mark is wider than its tick.
    EXPECT_EQ(timelineEventAt(marks, {g.xOfTick(24), stopRow}), 4);
    EXPECT_EQ(timelineEventAt(marks, {g.xOfTick(24) + 1, g.trackRect(2).center().y()}), 5);
    // Tick 42 lies between the text tag at 36 and the stop point at 60, and the stop row is empty
    // there.
    EXPECT_EQ(timelineEventAt(marks, {g.xOfTick(42), stopRow}), -1);
    EXPECT_EQ(timelineEventAt(marks, {g.xOfTick(24), 2}), -1) << "the ruler";

    std::vector<int> sel;
    // The selection stays sorted by index whatever the order of the clicks: 5 and then 3 gives 3,
    // 5. Toggling 5 and 7 on that takes 5 out and puts 7 in, which leaves 3, 7.
    applyTimelineSelection(sel, {5}, TimelineSelect::Replace);
    applyTimelineSelection(sel, {3}, TimelineSelect::Add);
    EXPECT_EQ(sel, (std::vector<int>{3, 5}));
    applyTimelineSelection(sel, {5, 7}, TimelineSelect::Toggle);
    EXPECT_EQ(sel, (std::vector<int>{3, 7}));
    applyTimelineSelection(sel, {4}, TimelineSelect::Replace);
    EXPECT_EQ(sel, std::vector<int>{4});

    // A band over the tracks from before 24 to after 36 takes the four events there.
    const QRect band(QPoint(g.xOfTick(20), g.rulerHeight), QPoint(g.xOfTick(40), g.height()));
    // Indices 4, 5 and 6 lie at 24, 24 and 36, inside the band from 20 to 40. The caption at 12
    // and the stop point at 60 fall outside it.
    EXPECT_EQ(timelineEventsIn(marks, band), (std::vector<int>{4, 5, 6}));
}

TEST(BriefingTimeline, MovingChangesExactlyTheMovedEventsWords)
{
    BriefingContent c = sample();
    const BriefingEvents before = c.Events;
    // The caption at 12 moves two ticks later: one word changes, its time.
    std::vector<int> sel{3};
    ASSERT_TRUE(moveTimelineEvents(c.Events, sel, 2).ok());
    // Five header words come first, then move and zoom with four words each (time, type, x, y) and
    // the title with three (time, type, reference). That makes 5 + 11 = 16, the caption's time
    // word.
    EXPECT_EQ(differingWords(before, c.Events), std::vector<int>{5 + 11});   // after the move, zoom and title
    EXPECT_EQ(c.Events.Events[3], ev(14, T::CaptionText, 1));
    EXPECT_EQ(sel, std::vector<int>{3});

    // Two events move past others: each goes after every event of equal or smaller time.
    c.Events = before;
    sel = {3, 6};   // caption at 12, text tag at 36
    // The caption goes to 36 and the text tag to 60. With both lifted out, the caption lands
    // behind the two events at 24, at index 5, and the tag behind the stop point at 60, at index
    // 7. The selection is rewritten to follow the events to their new indices.
    ASSERT_TRUE(moveTimelineEvents(c.Events, sel, 24).ok());
    EXPECT_EQ(c.Events.Events[5], ev(36, T::CaptionText, 1));
    EXPECT_EQ(c.Events.Events[7], ev(60, T::TextTag1, 0, -400, 200, 7));
    EXPECT_EQ(sel, (std::vector<int>{5, 7}));
    EXPECT_EQ(c.Events.Events.back().Type, T::EndMarker);

    // Refused: onto a stop point's time with a stop point, before 0, past the reset time.
    c.Events = before;
    // The times behind the refusals: 24 + 36 = 60, where a stop point already stands; 12 - 13 =
    // -1; 60 + 181 = 241, one past the reset time of 240. The last case gives no error and still
    // changes nothing.
    struct Case {
        std::vector<int> sel;
        int ticks;
        const char* error;
    } refused[] = {{{4}, 36, kEventsWouldStack}, {{3}, -13, kEventsOutOfRange}, {{7}, 181, kEventsOutOfRange},
                   {{8}, -5, ""}};   // the end marker does not move
    for (const Case& r : refused) {
        // A copy, because the move takes the selection by reference and may renumber it.
        std::vector<int> s = r.sel;
        EXPECT_EQ(moveTimelineEvents(c.Events, s, r.ticks).error, r.error);
        EXPECT_EQ(c.Events, before);
    }
}

TEST(BriefingTimeline, ShiftLaterAndEarlierInsertAndTakeOutTime)
{
    BriefingContent c = sample();
    const BriefingEvents before = c.Events;
    // Opens 12 ticks at tick 24: events at 24 or later move back by 12 and the reset time grows
    // with them, from 240 to 252. The end marker keeps its fixed time.
    ASSERT_TRUE(shiftTimelineEvents(c.Events, 24, 12).ok());
    EXPECT_EQ(c.Events.ResetTime, 252);
    EXPECT_EQ(c.Events.Events[3].Time, 12) << "before the play head: stays";
    for (int i : {4, 5, 6, 7})
        EXPECT_EQ(c.Events.Events[std::size_t(i)].time(), before.Events[std::size_t(i)].time() + 12);
    EXPECT_EQ(c.Events.Events.back().Time, kEndMarkerTime);

    // Earlier: refused while an event lies in the time taken out; the reverse shift restores
    // every word.
    EXPECT_EQ(shiftTimelineEvents(c.Events, 36, -25).error, kShiftWouldStack);
    // Tick 10 less 11 is -1, before the start of the briefing. The refusal above it has another
    // cause: taking out 25 ticks up to 36 reaches down to 11, and the caption stands at 12.
    EXPECT_EQ(shiftTimelineEvents(c.Events, 10, -11).error, kEventsOutOfRange);
    // Taking out the 12 ticks before 36 leaves the caption at 12 alone, since the gap starts at
    // 24. Comparing the packed words covers the reset time as well as the events.
    ASSERT_TRUE(shiftTimelineEvents(c.Events, 36, -12).ok());
    EXPECT_EQ(words(c.Events), words(before));
}

TEST(BriefingTimeline, PasteKeepsSpacingAndFindsTheTextsInAnotherMission)
{
    const BriefingContent source = sample();
    // The clip holds times relative to its earliest event, so the tag's 36 becomes 24. It carries
    // the texts themselves, because a reference is just an index into the source's own tables.
    const TimelineClip clip = copyTimelineEvents(source, {3, 6});   // caption at 12, text tag at 36
    ASSERT_EQ(clip.items.size(), 2u);
    EXPECT_EQ(clip.items[1].event.Time, 24);
    EXPECT_EQ(clip.items[0].text, "The convoy leaves.");

    BriefingContent other;
    BriefingBlock block;
    resetBriefing(block, other.Events);
    other.Tags[0].setText("Depot");
    std::vector<int> sel;
    ASSERT_TRUE(pasteTimelineEvents(other, clip, 100, sel).ok());
    // The references are worked out anew for the target: its strings are empty, so the caption's
    // text goes to entry 0 instead of 1, and "Depot" holds tag 0, so "Convoy" goes to entry 1. The
    // times are 100 and 100 + 24.
    EXPECT_EQ(other.Events.Events[2], ev(100, T::CaptionText, 0));
    EXPECT_EQ(other.Events.Events[3], ev(124, T::TextTag1, 1, -400, 200, 7));
    EXPECT_EQ(other.Strings[0].Text(), "The convoy leaves.");
    EXPECT_EQ(other.Tags[1].Text(), "Convoy");
    EXPECT_EQ(sel, (std::vector<int>{2, 3}));

    // Pasted again at the same time: each replaces its copy; nothing doubles.
    ASSERT_TRUE(pasteTimelineEvents(other, clip, 100, sel).ok());
    // Move, zoom, the two pasted events and the end marker, which EventCount() includes.
    EXPECT_EQ(other.Events.EventCount(), 5);
    // Past the end: refused, nothing changes.
    const BriefingContent kept = other;
    // The tag would land at 9980 + 24 = 10004. One event out of range refuses the whole paste, and
    // comparing the full content shows that no text was stored either.
    EXPECT_EQ(pasteTimelineEvents(other, clip, 9980, sel).error, kEventsOutOfRange);
    EXPECT_EQ(other, kept);
}

TEST(BriefingTimeline, DeleteSnapAndAdjacentEvents)
{
    BriefingContent c = sample();
    // Index 8 is the end marker. It survives being selected, so nine events become eight and not
    // seven.
    std::vector<int> sel{4, 8};
    deleteTimelineEvents(c.Events, sel);
    EXPECT_EQ(c.Events.EventCount(), 8);
    EXPECT_EQ(c.Events.Events.back().Type, T::EndMarker);
    EXPECT_TRUE(sel.empty());

    c = sample();
    TimelineGeometry g = geometryFor(c.Events, 64 + 2 * TimelineGeometry::kPad + 480);   // 2 pixels a tick
    // The drag brings the caption from 12 to 22, two ticks or 4 pixels short of the stop point,
    // and is lengthened to 12. A drag of 5 ends at 17, 14 pixels away, and stays as it is.
    EXPECT_EQ(snapDragToEvents(c.Events, {3}, 3, 10, g), 12) << "lands on the stop point at 24";
    EXPECT_EQ(snapDragToEvents(c.Events, {3}, 3, 5, g), 5);
    // The search looks strictly past the given time, so neither event at 24 is returned. After 60
    // comes just the end marker, which does not count as a neighbour.
    EXPECT_EQ(adjacentEventTime(c.Events, 24, true), 36);
    EXPECT_EQ(adjacentEventTime(c.Events, 24, false), 12);
    EXPECT_EQ(adjacentEventTime(c.Events, 60, true), std::nullopt);
}

TEST(BriefingTimeline, TimesAsTypedAndShown)
{
    // Twelve ticks make a second: 725 = 60 * 12 + 5, and 5/12 of a second rounds to .42.
    EXPECT_EQ(timelineTimeText(725), "1:00.42");
    // Hundredths round to the nearest tick: .42 * 12 = 5.04 gives 5, and .5 gives 6. A number
    // without a colon is seconds. Refused are an empty text, seconds of 60 or more, letters and a
    // point without digits; 99:00 would be 71280 ticks, beyond a 16-bit time.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"1:00.42", 725}, {"0:02", 24}, {"2", 24}, {"0:02.5", 30}, {"10:00.00", 7200},
        {"", std::nullopt}, {"1:60", std::nullopt}, {"a:00", std::nullopt}, {"0:02.", std::nullopt}, {"99:00", std::nullopt}};
    for (const auto& [text, ticks] : cases)
        EXPECT_EQ(parseTimelineTime(text), ticks) << text;
}

TEST(BriefingTimeline, DrawingShowsMarksInTheirColoursAndThePlayHead)
{
    const auto app = startOffscreenGui();
    const BriefingContent c = sample();
    TimelineGeometry g = geometryFor(c.Events);
    // A new QImage has undefined pixels, so the colours read below must have been painted by
    // drawTimeline.
    QImage image(g.width, g.height(), QImage::Format_RGB32);
    TimelineState state;
    // No event lies at 48, so the line of the play head can be read there without a mark over it.
    state.playHead = 48;
    drawTimeline(image, c.Events, g, state);
    EXPECT_EQ(image.pixelColor(g.xOfTick(60), g.trackRect(5).center().y()), timelineEventColor(T::StopPoint));
    EXPECT_EQ(image.pixelColor(g.xOfTick(12), g.trackRect(0).center().y()), timelineEventColor(T::CaptionText));
    EXPECT_EQ(image.pixelColor(g.xOfTick(48), g.trackRect(3).center().y()), QColor(255, 64, 64));
    // Dragged, the selection is drawn at its new place.
    state.selection = {7};
    // The drag lives in the drawing state alone and the table stays as it was: the stop point at
    // 60 is painted at 60 + 30 = 90.
    state.dragTicks = 30;
    drawTimeline(image, c.Events, g, state);
    EXPECT_EQ(image.pixelColor(g.xOfTick(90), g.trackRect(5).center().y()), timelineEventColor(T::StopPoint));
}

} // namespace
