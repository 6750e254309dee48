// SPDX-License-Identifier: MIT
// Each map tool leaves exactly its event in the table, and the pointer finds what is drawn.
#include "briefing/briefing_renderer.h"
#include "briefing/briefing_tools.h"

#include <QGuiApplication>
#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

// Builds an event in the order time, type, reference, x, y, colour. Values must fit 16 bits
// signed; the 32767 used for a map move below is the largest that does.
BriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// The starting point of most tests: move map 0/0 and zoom map 48/48 at time 0, then the end
// marker, with no texts stored. New events therefore start at index 2 and new texts at entry 0.
BriefingContent defaultContent()
{
    MissionFile m;
    makeNewMission(m);
    return briefingContentOf(m);
}

// The events of `after` that `before` does not have, and the other way round (table order).
std::vector<BriefingEvent> added(const BriefingEvents& before, const BriefingEvents& after)
{
    // Counts equal events instead of looking for them, so a second copy of an existing event is
    // noticed too; it is then listed once for each copy in `after`. Events that disappeared do not
    // show here, which is why the test below also checks the event count.
    std::vector<BriefingEvent> out;
    for (const auto& e : after.Events)
        if (std::count(after.Events.begin(), after.Events.end(), e) > std::count(before.Events.begin(), before.Events.end(), e))
            out.push_back(e);
    return out;
}

TEST(BriefingToolsTest, EachToolAddsExactlyItsEventAtTheCurrentTime)
{
    // One row for each tool: a name for the failure message, the call, and the event it must
    // leave. The text tools expect reference 0, the first free entry of an empty table. The
    // numbered tags add their slot to the type, so slot 5 gives FlightGroupTag1 + 5.
    struct Case {
        const char* tool;
        std::function<Result(BriefingContent&)> run;
        BriefingEvent expected;
    } cases[] = {
        {"zoom", [](BriefingContent& c) { return addMapEvent(c, 40, T::ZoomMap, 120, 7); }, ev(40, T::ZoomMap, 0, 120, 7)},
        {"move", [](BriefingContent& c) { return addMapEvent(c, 40, T::MoveMap, -300, 32767); }, ev(40, T::MoveMap, 0, -300, 32767)},
        {"title", [](BriefingContent& c) { return setTitleOrCaption(c, 40, false, ">Intro"); }, ev(40, T::TitleText, 0)},
        {"caption", [](BriefingContent& c) { return setTitleOrCaption(c, 40, true, "Hello"); }, ev(40, T::CaptionText, 0)},
        {"tag box", [](BriefingContent& c) { return addFlightGroupTag(c, 40, 5, 2, 3); }, ev(40, T::FlightGroupTag1 + 5, 2)},
        {"text tag", [](BriefingContent& c) { return addTextTag(c, 40, 7, "Base", {-12, 34}, 3); },
         ev(40, T::TextTag1 + 7, 0, -12, 34, 3)},
        {"clear text", [](BriefingContent& c) { return toggleEvent(c, 40, T::ClearTextTags); }, ev(40, T::ClearTextTags)},
        {"clear boxes", [](BriefingContent& c) { return toggleEvent(c, 40, T::ClearBoxes); }, ev(40, T::ClearBoxes)},
        {"stop", [](BriefingContent& c) { return toggleEvent(c, 40, T::StopPoint); }, ev(40, T::StopPoint)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        BriefingContent content = defaultContent();
        // A caption already stands at time 40 for every tool. The caption tool must replace it,
        // which keeps the event count, while the other tools must leave it and add one. Reference
        // 9 tells the old caption from the new one, which gets 0.
        content.Events.Events.insert(content.Events.Events.end() - 1, ev(40, T::CaptionText, 9));
        const BriefingContent before = content;
        const Result r = c.run(content);
        EXPECT_NE(content, before);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(added(before.Events, content.Events), std::vector<BriefingEvent>{c.expected});
        EXPECT_EQ(content.Events.EventCount(), before.Events.EventCount() + (c.expected.Type == T::CaptionText ? 0 : 1));
        EXPECT_EQ(content.Events.Events.back().Type, T::EndMarker);
    }
}

TEST(BriefingToolsTest, TogglesAskTheirQuestionsAndRemoveOnTheSecondPress)
{
    struct Case {
        int type;
        const char* add;
        const char* remove;
    } cases[] = {
        {T::ClearTextTags, "Clear ALL text tags from this point on?", "Delete \"clear all text tags event\" in this frame?"},
        {T::ClearBoxes, "Clear ALL ship tags from this point on?", "Delete \"clear fg tags\" event in current frame?"},
        {T::StopPoint, "Insert a break point here?", "Delete break point in current frame?"},
    };
    for (const Case& c : cases) {
        BriefingContent content = defaultContent();
        const BriefingContent before = content;
        // The question depends on whether an event of this type stands at exactly this time. After
        // the first press, time 12 asks about deleting while time 13 still asks about adding.
        EXPECT_STREQ(toggleQuestionFor(content.Events, 12, c.type).question, c.add);
        EXPECT_TRUE(toggleEvent(content, 12, c.type).ok());
        EXPECT_STREQ(toggleQuestionFor(content.Events, 12, c.type).question, c.remove);
        EXPECT_STREQ(toggleQuestionFor(content.Events, 13, c.type).question, c.add);
        EXPECT_TRUE(toggleEvent(content, 12, c.type).ok());
        // The second press takes out what the first put in, and the content is equal to the start
        // again.
        EXPECT_EQ(content, before);
    }
}

TEST(BriefingToolsTest, TextsAreFoundOrStoredInTheFirstFreeEntry)
{
    BriefingContent c = defaultContent();
    c.Strings[0].setText("Old");
    c.Strings[3].setText("Twice");
    c.Strings[5].setText("Twice");
    // The whole table is searched before a free entry is considered, and of several equal texts
    // the last one wins.
    EXPECT_EQ(findOrStoreText(c.Strings, "Twice"), 5);   // the last match
    // Entry 0 is taken, so entry 1 is the first free one, although the texts at 3 and 5 differ
    // from this one just in case.
    EXPECT_EQ(findOrStoreText(c.Strings, "twice"), 1);   // case counts: a new entry
    EXPECT_EQ(c.Strings[1].Text(), "twice");
    EXPECT_EQ(c.Strings[1].Length, 5);
    EXPECT_EQ(findOrStoreText(c.Strings, "Old"), 0);

    // A length of 0 marks an entry as free, so this fills the table without touching the texts set
    // above.
    for (auto& s : c.Strings)
        if (s.Length == 0)
            s.setText("x");
    const BriefingContent full = c;
    // With no entry left the text is refused before an event is made, so the content does not
    // change.
    EXPECT_EQ(setTitleOrCaption(c, 0, true, "New").error, kStringsFull);
    EXPECT_EQ(c, full);
    // Tags and strings are separate tables: full strings do not hinder a tag. The call does change
    // c, hence the reset to `full` on the next line.
    EXPECT_EQ(addTextTag(c, 0, 0, "x", {}, 0).error, "");   // "x" is free in the tags
    c = full;
    for (auto& s : c.Tags)
        s.setText("y");
    const BriefingContent tagsFull = c;
    EXPECT_EQ(addTextTag(c, 0, 0, "New", {}, 0).error, kTagsFull);
    EXPECT_EQ(c, tagsFull);
}

TEST(BriefingToolsTest, ATooFullTableKeepsTheStoredText)
{
    BriefingContent c = defaultContent();
    // Fills the table directly, past the tools' own checks. The events go in at the front, so the
    // end marker stays last; it counts towards the limit.
    while (c.Events.EventCount() < kMaxBriefingEvents)
        c.Events.Events.insert(c.Events.Events.begin(), ev(0, T::StopPoint));
    // The text is stored before the event is tried, so when the table has no room the call fails
    // but "Kept" remains in entry 0. Whoever changes that order changes what a failed call leaves
    // behind.
    EXPECT_EQ(setTitleOrCaption(c, 5, false, "Kept").error, kTooManyEvents);
    EXPECT_EQ(c.Strings[0].Text(), "Kept");
    EXPECT_EQ(c.Events.EventCount(), kMaxBriefingEvents);
    // The preview needs room for one more event as well, and gives no table when there is none.
    EXPECT_EQ(previewTable(c.Events, 5, T::ZoomMap, 1, 1), std::nullopt);
}

TEST(BriefingToolsTest, TagBoxesOnlyForFlightGroupsThatExist)
{
    BriefingContent c = defaultContent();
    const BriefingContent before = c;
    // Tries a group below the range, group 0 of none, and group 3 of three, whose last index is 2.
    // Each call reports success and adds nothing.
    for (int fg : {-1, 0, 3})
        EXPECT_TRUE(addFlightGroupTag(c, 0, 0, fg, fg == 0 ? 0 : 3).ok());
    EXPECT_EQ(c, before);
}

TEST(BriefingToolsTest, DialogsStartFromTheEventsInForce)
{
    BriefingContent c = defaultContent();   // zoom 48/48 and move 0/0 at time 0
    EXPECT_EQ(mapValuesInForce(c.Events, 10, T::ZoomMap).X, 48);
    ASSERT_TRUE(addMapEvent(c, 20, T::MoveMap, 7, -9).ok());
    // The event in force is the last of its type at or before the given time: at 19 the move from
    // time 0 still holds, and at 20 the new one does.
    EXPECT_EQ(mapValuesInForce(c.Events, 19, T::MoveMap).X, 0);
    EXPECT_EQ(mapValuesInForce(c.Events, 20, T::MoveMap).Y, -9);
    // Takes out the move and the zoom at time 0. The move at 20 stays, so no zoom is left to be
    // found.
    c.Events.Events.erase(c.Events.Events.begin(), c.Events.Events.begin() + 2);
    EXPECT_EQ(mapValuesInForce(c.Events, 20, T::ZoomMap).X, 1);   // none in force: 1, 1

    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, newFlightGroup());
    m.FlightGroups[0].setName("Alpha");
    m.Tags[4].setText("Base");
    m.BriefingEvents.Events.insert(m.BriefingEvents.Events.end() - 1,
                                   {ev(0, T::FlightGroupTag1 + 1, 0), ev(0, T::TextTag1 + 2, 4)});
    const BriefingFrame f = computeBriefingFrame(m, 0);
    // Both lists are indexed by tag slot, not by the reference. Slot 2 shows the text of tag entry
    // 4, and slot 1 shows flight group 0; slots without an event read "Unused".
    const auto text = textTagPositionLines(f);
    const auto tags = flightGroupTagPositionLines(f, m);
    EXPECT_EQ(text[0], "Unused");
    EXPECT_EQ(text[2], "Base");
    EXPECT_EQ(tags[1], flightGroupLabel(m.FlightGroups[0], m));
    EXPECT_EQ(tags[7], "Unused");
}

TEST(BriefingToolsTest, ClearEntireBriefingLeavesTheDefaultAndNoTexts)
{
    BriefingContent c = defaultContent();
    ASSERT_TRUE(setTitleOrCaption(c, 30, false, "Title").ok());
    ASSERT_TRUE(addTextTag(c, 30, 0, "Tag", {1, 2}, 1).ok());
    c.Events.ResetTime = 400;
    clearEntireBriefing(c);
    // Comparing with a new mission's content covers the strings and tags as well as the events.
    // The reset time of 400 is also undone.
    EXPECT_EQ(c, defaultContent());
    EXPECT_EQ(c.Events.ResetTime, 9998);
}

TEST(BriefingToolsTest, PointerEditsChangeOnlyTheirEvent)
{
    BriefingContent c = defaultContent();
    ASSERT_TRUE(addTextTag(c, 10, 0, "A", {0, 0}, 0).ok());
    ASSERT_TRUE(addTextTag(c, 20, 1, "B", {5, 5}, 1).ok());
    const int a = 2, b = 3;   // after move and zoom at time 0
    ASSERT_EQ(c.Events.Events[std::size_t(a)].Type, T::TextTag1);
    // Just the position changes; time, slot, text reference and colour stay.
    moveTextTag(c.Events, a, {100, -100});
    EXPECT_EQ(c.Events.Events[std::size_t(a)], ev(10, T::TextTag1, 0, 100, -100, 0));

    // "A" is already stored in tag entry 0, so the event's reference goes from 1 to 0 instead of a
    // new entry being taken. The slot, the time and the position are kept, and giving the same
    // values again changes nothing.
    EXPECT_TRUE(setTextTagProperties(c, b, "A", 6).ok());
    EXPECT_EQ(c.Events.Events[std::size_t(b)], ev(20, T::TextTag1 + 1, 0, 5, 5, 6));
    const BriefingContent properties = c;
    EXPECT_TRUE(setTextTagProperties(c, b, "A", 6).ok());
    EXPECT_EQ(c, properties);

    // Removing index 2 moves the tag at time 20 down from 3 to 2, so an index held across the call
    // no longer points to the same event. What is left is move, zoom, that tag and the end marker.
    EXPECT_TRUE(removeTagEvent(c, a).ok());
    EXPECT_EQ(c.Events.EventCount(), 4);
    EXPECT_EQ(c.Events.Events[2].Time, 20);
    const BriefingContent removed = c;
    // An index past the table's end is no error and removes nothing.
    EXPECT_TRUE(removeTagEvent(c, 17).ok());
    EXPECT_EQ(c, removed);
}

TEST(BriefingToolsTest, PreviewInsertsAfterEveryEventNotAfterTheTime)
{
    BriefingContent c = defaultContent();
    ASSERT_TRUE(addMapEvent(c, 10, T::ZoomMap, 30, 30).ok());
    // Unlike addMapEvent, the preview does not replace the zoom already at time 10. It puts a
    // second one behind it at index 3, and as later events override earlier ones in a frame, the
    // previewed 99 shows.
    const auto preview = previewTable(c.Events, 10, T::ZoomMap, 99, 98);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->EventCount(), c.Events.EventCount() + 1);
    EXPECT_EQ(preview->Events[3], ev(10, T::ZoomMap, 0, 99, 98));
    const BriefingFrame f = computeBriefingFrame(*preview, c.Tags, c.Strings, 0, 10);
    EXPECT_EQ(f.ZoomX, 99);
}

// Text is measured with fonts, which need the GUI application (offscreen under the tests).
TEST(BriefingToolsTest, PointerFindsTextTagsAsDrawnAndFlightGroupsByTheirMarkers)
{
    const auto app = startOffscreenGui();

    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setPointEnabled(14, 1);
    appendFlightGroup(m, fg);   // at (0, 0): pixel (193, 82)
    m.Tags[0].setText("MM");
    m.BriefingEvents.Events.insert(m.BriefingEvents.Events.end() - 1,
                                   {ev(0, T::TextTag1, 0, 0, 0), ev(0, T::TextTag1 + 3, 0, 0, 0), ev(0, T::FlightGroupTag1 + 2, 0),
                                    ev(0, T::FlightGroupTag1 + 5, 0)});
    const BriefingFrame f = computeBriefingFrame(m, 0);
    const BriefingView v = BriefingView::Of(f, {386, 179});
    const QFontMetrics fm(briefingFont());
    const int w = fm.horizontalAdvance(QStringLiteral("MM")), h = fm.height();
    // The two text tags have the same text at the same place, so both indices come back, in table
    // order. The box starts at the tag's pixel and includes its far corner at w, h; one pixel
    // further right, or one left of the start, misses.
    EXPECT_EQ(textTagEventsAt(f, v, fm, {193, 82}), (std::vector<int>{2, 3}));
    EXPECT_EQ(textTagEventsAt(f, v, fm, {193 + w, 82 + h}), (std::vector<int>{2, 3}));
    EXPECT_TRUE(textTagEventsAt(f, v, fm, {193 + w + 1, 82}).empty());
    EXPECT_TRUE(textTagEventsAt(f, v, fm, {192, 82}).empty());
    // A marker reaches 3 pixels from its centre at (193, 82): 3 left and 3 down still hits, while
    // 4 left or 4 down misses. Both flight group tags point to the same group, so both are found.
    EXPECT_EQ(flightGroupTagEventsAt(f, v, m, {190, 85}), (std::vector<int>{4, 5}));
    EXPECT_TRUE(flightGroupTagEventsAt(f, v, m, {189, 82}).empty());
    EXPECT_TRUE(flightGroupTagEventsAt(f, v, m, {193, 86}).empty());
}

} // namespace
