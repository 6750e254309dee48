// SPDX-License-Identifier: MIT
// The briefing's data dialogs without their widgets: the event editor's lines, count, insertion,
// removal and properties; the tag and string tables; the briefing options.
#include "briefing/briefing_dialogs_values.h"

#include "briefing/briefing_frame.h"
#include "mission/mission.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// Each int is cut to 16 bits, so a case can be written with a value outside the signed range: a
// time of -1 is stored with all bits set and reads back through time() as 65535.
BriefingEvent event(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// The tests below count on the default briefing made here: a map move and a zoom to 48 at time 0,
// then a closing entry at 9999, with a reset time of 9998 ticks.
MissionFile newMission()
{
    MissionFile m;
    makeNewMission(m);
    return m;
}

// Reads through time() rather than the raw Time field, so the values compared are the unsigned
// ones.
std::vector<int> times(const BriefingEvents& t)
{
    std::vector<int> out;
    for (const auto& e : t.Events)
        out.push_back(e.time());
    return out;
}

// Length counts every byte of the string, zero bytes included, so it must follow from size() and
// not from a search for a terminator.
CountedString counted(const std::string& bytes)
{
    return {std::uint16_t(bytes.size()), bytes};
}

} // namespace

// The position in a tag line comes from the type: flight group tags start at type 9, so 11 is
// position 3 and 16 is position 8; text tags start at type 18, so 25 is position 8.
TEST(BriefingEventEditor, LinesShowEachKindOfEvent)
{
    const struct {
        BriefingEvent e;
        const char* line;
    } cases[] = {
        {event(30, 3), "30 : Stop Point"},
        {event(12, 4, 3), "12 : Title Text  Str: 3"},
        {event(12, 5, 31), "12 : Caption Text  Str: 31"},
        {event(0, 6, 0, -10, 20), "0 : Move Map  X: -10 Y: 20"},
        {event(0, 7, 0, 48, 48), "0 : Zoom Map  X: 48 Y: 48"},
        {event(36, 8), "36 : Clear Boxes"},
        {event(24, 11, 2), "24 : Flight Group Tag  FG: 2 Pos: 3"},
        {event(24, 16, 255), "24 : Flight Group Tag  FG: 255 Pos: 8"},
        {event(36, 17), "36 : Clear Text Tags"},
        {event(24, 18, 7, 300, -100, 6), "24 : Text Tag  Str: 7 Pos: 1 Color: 6 X: 300 Y: -100"},
        {event(24, 25, 0, 1, 2, 3), "24 : Text Tag  Str: 0 Pos: 8 Color: 3 X: 1 Y: 2"},
        {event(-1, 3), "65535 : Stop Point"},   // times are unsigned
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(hasEventLine(c.e.Type)) << c.line;
        EXPECT_EQ(eventLine(c.e), c.line);
    }
    // Types on both sides of the listed range, the unused gap above the text tags, and the closing
    // entry's type 34 must all be turned down, a negative type too.
    for (int type : {0, 1, 2, 26, 33, 34, -1})
        EXPECT_FALSE(hasEventLine(type)) << type;
}

// The closing entry at 9999 is part of the event list, but it gets no line and is left out of the
// count.
TEST(BriefingEventEditor, DefaultBriefingListsTwoLinesAndCountsTwo)
{
    const MissionFile m = newMission();
    const EventEditorLines l = listEventLines(m.BriefingEvents);
    EXPECT_EQ(l.lines, (std::vector<std::string>{"0 : Move Map  X: 0 Y: 0", "0 : Zoom Map  X: 48 Y: 48"}));
    EXPECT_EQ(l.events, (std::vector<int>{0, 1}));
    EXPECT_EQ(listedEventCount(m.BriefingEvents), 2);
}

// Lines skip events without one, so a line's event is found through the index list.
TEST(BriefingEventEditor, LinesMapToTheirEventsPastUnlistedOnes)
{
    BriefingEvents t;
    // Types 0 and 30 have no line, so the two lines stand for entries 1 and 3. The count still
    // includes the unlisted entries and leaves out the closing one: 4 of 5.
    t.Events = {event(0, 0), event(0, 6), event(5, 30, 1, 2, 3), event(10, 3), event(9999, 34)};
    const EventEditorLines l = listEventLines(t);
    EXPECT_EQ(l.events, (std::vector<int>{1, 3}));
    EXPECT_EQ(listedEventCount(t), 4);
}

TEST(BriefingEventEditor, InsertionFollowsEqualTimesAndKeepsDuplicates)
{
    MissionFile m = newMission();
    // The editor works on a copy of the events; the mission changes when applyEventEditor is given
    // that copy.
    BriefingEvents t = m.BriefingEvents;
    // New: a stop point at 0 goes after both time-0 lines.
    EventInsertion r = insertEditorEvent(t, event(0, 3));
    EXPECT_EQ(r.refusal, "");
    EXPECT_EQ(r.event, 2);
    EXPECT_EQ(times(t), (std::vector<int>{0, 0, 0, 9999}));

    // Two zoom lines at one time both stay in the dialog ...
    r = insertEditorEvent(t, event(0, 7, 0, 100, 90));
    EXPECT_EQ(r.event, 3);
    EXPECT_EQ(listEventLines(t).lines.size(), 4u);
    // ... and after OK only the later one remains.
    EXPECT_TRUE(applyEventEditor(m, t));
    // Five entries went in and the earlier zoom to 48 was dropped. EventCount() includes the
    // closing entry, unlike listedEventCount(), so move, stop, zoom and end make 4.
    ASSERT_EQ(m.BriefingEvents.EventCount(), 4);
    EXPECT_EQ(m.BriefingEvents.Events[1], event(0, 3));
    EXPECT_EQ(m.BriefingEvents.Events[2], event(0, 7, 0, 100, 90));
}

// Two limits lead to the same refusal text: the number of entries and the words they take when
// stored. A refused insertion must leave the list exactly as it was.
TEST(BriefingEventEditor, InsertionRefusedAtTheLimitsChangesNothing)
{
    BriefingEvents full;
    for (int i = 0; i < kMaxBriefingEvents; ++i)
        full.Events.push_back(event(i, 3));
    BriefingEvents before = full;
    EXPECT_EQ(insertEditorEvent(full, event(0, 3)).refusal, "Too many events.");
    EXPECT_EQ(full, before);

    // 66 text tags take 396 words: a stop point fits, another text tag does not.
    BriefingEvents words;
    for (int i = 0; i < 66; ++i)
        words.Events.push_back(event(i, 18));
    // A stop point takes 2 words, which brings the stream to 398; the 6 words of a further text
    // tag would make 404.
    EXPECT_EQ(insertEditorEvent(words, event(100, 3)).refusal, "");
    before = words;
    EXPECT_EQ(insertEditorEvent(words, event(100, 18)).refusal, "Too many events.");
    EXPECT_EQ(words, before);
}

TEST(BriefingEventEditor, EditMovesTheEventToItsNewTime)
{
    BriefingEvents t;
    t.Events = {event(0, 6), event(0, 7, 0, 48, 48), event(100, 3), event(100, 8), event(150, 3), event(9999, 34)};
    EventFields f = loadEventFields(t.Events[1]);
    // The fields are time, reference, X, Y, list entry and colour. Type 7 shows as entry 4 because
    // the list begins at type 3.
    EXPECT_EQ(f, (EventFields{"0", "0", "48", "48", 4, 0}));
    f.time = "100";
    const EventInsertion r = replaceEditorEvent(t, 1, f);
    // The old event is taken out before the new place is counted. That leaves times 0, 100, 100,
    // 150, 9999, and the edited event goes behind both entries at 100, at index 3.
    EXPECT_EQ(r.event, 3);
    EXPECT_EQ(times(t), (std::vector<int>{0, 100, 100, 100, 150, 9999}));
    EXPECT_EQ(t.Events[3], event(100, 7, 0, 48, 48));
}

// An edit whose new event no longer fits the stream keeps the old event where it was.
TEST(BriefingEventEditor, RefusedEditKeepsTheOldEvent)
{
    BriefingEvents t;
    for (int i = 0; i < 66; ++i)
        t.Events.push_back(event(i, 18));
    t.Events.push_back(event(70, 3));
    t.Events.push_back(event(71, 3));
    const BriefingEvents before = t;
    // The stream holds 66 * 6 + 2 * 2 = 400 words. Turning one stop point into a text tag would
    // need 404, so the edit must be refused without losing the event it was to replace.
    EventFields f = loadEventFields(t.Events[66]);
    f.event = 18 - kFirstListedType;   // a text tag: 4 more words than a stop point
    EXPECT_EQ(replaceEditorEvent(t, 66, f).refusal, "Too many events.");
    EXPECT_EQ(t, before);
}

// Numbers are trimmed of blanks and kept in their low 16 bits, so 65535 becomes -1 and 65536
// becomes 0. Text that is not a whole number, such as "1.5", counts as 0 instead of being refused.
TEST(BriefingEventEditor, FieldsReadAsNumbersOrZero)
{
    const struct {
        const char* text;
        std::int16_t value;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"-3", -3}, {"abc", 0}, {"", 0}, {"1.5", 0}, {"65535", -1}, {"65536", 0}};
    for (const auto& c : cases) {
        EventFields f{c.text, c.text, c.text, c.text, 0, 0};
        const BriefingEvent e = eventFromFields(f);
        EXPECT_EQ(e.Time, c.value) << c.text;
        EXPECT_EQ(e.Ref, c.value) << c.text;
        EXPECT_EQ(e.X, c.value) << c.text;
        EXPECT_EQ(e.Y, c.value) << c.text;
    }
    // The lists give the type and the colour: entry i of "Event" is type i + 3.
    const BriefingEvent e = eventFromFields({"24", "5", "1", "2", 22, 7});
    EXPECT_EQ(e, event(24, 25, 5, 1, 2, 7));
    EXPECT_EQ(loadEventFields(e), (EventFields{"24", "5", "1", "2", 22, 7}));
    EXPECT_EQ(briefingEventTypeNames()[6], "Flight Group Tag 1");
    EXPECT_EQ(briefingEventTypeNames()[14], "Clear Text Tags");
    EXPECT_EQ(briefingEventTypeNames()[22], "Text Tag 8");
}

TEST(BriefingEventEditor, DeleteRemovesSeveralEventsInOneStep)
{
    BriefingEvents t;
    t.Events = {event(0, 6), event(0, 7), event(5, 3), event(8, 3), event(9, 8), event(9999, 34)};
    // The indices refer to the list before anything is removed, in any order and with repeats.
    // Entries 1, 2 and 4 go; removing them one by one in the given order would shift later indices
    // onto the wrong events.
    removeEditorEvents(t, {4, 1, 4, 2});
    EXPECT_EQ(t.Events, (std::vector<BriefingEvent>{event(0, 6), event(8, 3), event(9999, 34)}));
}

TEST(BriefingEventEditor, OkWithoutChangesChangesNothing)
{
    // The return value tells whether the mission changed, so handing back its own events must give
    // false.
    MissionFile m = newMission();
    const MissionFile before = m;
    EXPECT_FALSE(applyEventEditor(m, m.BriefingEvents));
    EXPECT_EQ(m, before);
}

TEST(BriefingTextTables, RowsShowZeroBytesAsLineBreaksAndStoreThemBack)
{
    TextTable table;
    // The length is given because a string built from the literal alone would end at the zero
    // byte: 10 + 1 + 11 bytes make 22.
    table[0] = counted(std::string("First line\0Second line", 22));
    table[1] = counted("Tag");
    table[2] = counted("A\nB");   // a real line feed: kept while its row is left alone
    table[3] = counted("Free me");
    TextRows rows = loadTextRows(table);
    EXPECT_EQ(rows[0], "First line\nSecond line");
    EXPECT_EQ(rows[1], "Tag");
    EXPECT_EQ(rows[31], "");

    const auto before = table;
    // Row 2 looks the same whether its break is a line feed or a zero byte. Storing must therefore
    // compare each row with what the table would show and write back just the rows that differ, or
    // the line feed would be lost.
    EXPECT_FALSE(storeTextRows(table, rows));
    EXPECT_EQ(table, before);

    rows[1] = "Tag\nTwo lines";
    rows[3] = "";
    rows[5] = "New";
    EXPECT_TRUE(storeTextRows(table, rows));
    EXPECT_EQ(table[0], before[0]);
    EXPECT_EQ(table[1], counted(std::string("Tag\0Two lines", 13)));
    EXPECT_EQ(table[2], before[2]);
    EXPECT_EQ(table[3].Length, 0);   // free again
    EXPECT_EQ(table[5], counted("New"));
}

TEST(BriefingTextTables, ApplyEditsTheTableItIsGiven)
{
    MissionFile m = newMission();
    TextRows rows = loadTextRows(m.Strings);
    rows[4] = "Caption";
    // Strings and Tags have the same shape, so the kind alone decides which one is written. The
    // tag at the same index stays free, and applying the same rows again reports no change.
    EXPECT_TRUE(applyTextRows(m, TextTableKind::Strings, rows));
    EXPECT_EQ(m.Strings[4].Text(), "Caption");
    EXPECT_EQ(m.Tags[4].Length, 0);
    EXPECT_FALSE(applyTextRows(m, TextTableKind::Strings, rows));
}

// There are 12 ticks to the second and the hundredths are rounded to the nearest: 725 ticks are 60
// s and 5 ticks, 5 / 12 gives 42. Minutes and seconds are not padded, hundredths have two digits.
TEST(BriefingOptions, ResetTimeShowsAsTheTimeDisplayDoes)
{
    const struct {
        std::uint16_t ticks;
        const char *m, *s, *h;
    } cases[] = {{0, "0", "0", "00"},        {1, "0", "0", "08"},         {6, "0", "0", "50"},
                 {11, "0", "0", "92"},       {725, "1", "0", "42"},       {1086, "1", "30", "50"},
                 {9998, "13", "53", "17"},   {32767, "45", "30", "58"},   {40000, "55", "33", "33"}};
    for (const auto& c : cases) {
        MissionFile m = newMission();
        // Ticks above 32767 turn negative in the signed field, and the display must read them as
        // unsigned: 40000 shows as 55:33.33.
        m.BriefingEvents.ResetTime = std::int16_t(c.ticks);
        const BriefingOptionsFields f = loadBriefingOptions(m);
        EXPECT_EQ(f.minutes + ":" + f.seconds + "." + f.hundredths, std::string(c.m) + ":" + c.s + "." + c.h) << c.ticks;
    }
}

// Rounding to the nearest tick undoes the rounding of the display: 0.08 s is 0.96 ticks and reads
// as 1. Seconds above 59 are accepted and unreadable text counts as 0. The largest time is 32767:
// at 45:30, 58 hundredths give 7 ticks and fit, while 63 give 8 and are refused.
TEST(BriefingOptions, FieldsReadBackIntoTicks)
{
    const MissionFile m = newMission();
    const struct {
        const char *minutes, *seconds, *hundredths;
        int ticks;   // -1: refused
    } cases[] = {
        {"1", "30", "50", 1086}, {"0", "90", "00", 1080},  {"x", "2", "", 24},     {"0", "0", "08", 1},
        {"45", "30", "58", 32767}, {"45", "30", "63", -1}, {"0", "-1", "0", -1},   {"99999999999999", "0", "0", -1},
        {"13", "53", "17", 9998},
    };
    for (const auto& c : cases) {
        BriefingOptionsFields f = loadBriefingOptions(m);
        f.minutes = c.minutes;
        f.seconds = c.seconds;
        f.hundredths = c.hundredths;
        const BriefingOptionsReading r = readBriefingOptions(f, m);
        if (c.ticks < 0) {
            EXPECT_EQ(r.refusal, kResetTimeRefusal) << c.minutes << ":" << c.seconds << "." << c.hundredths;
        } else {
            EXPECT_EQ(r.refusal, "") << c.ticks;
            EXPECT_EQ(r.options.resetTime, c.ticks);
        }
    }
}

// A reset time beyond the bar's range that the file already holds is kept when left alone.
TEST(BriefingOptions, StoredLongResetTimeIsKeptWhenUntouched)
{
    MissionFile m = newMission();
    m.BriefingEvents.ResetTime = std::int16_t(40000);
    const BriefingOptionsFields f = loadBriefingOptions(m);
    // Typed afresh, 55:33.33 would be 40000 ticks and over the limit. The reading also gets the
    // mission, whose stored time these fields still show.
    const BriefingOptionsReading r = readBriefingOptions(f, m);
    EXPECT_EQ(r.refusal, "");
    EXPECT_FALSE(applyBriefingOptions(m, r.options));
}

TEST(BriefingOptions, OkStoresOfficersTimeAndOptions)
{
    MissionFile m = newMission();
    BriefingOptionsFields f = loadBriefingOptions(m);
    EXPECT_EQ(f, (BriefingOptionsFields{0, "13", "53", "17", "0", "0", "0"}));
    EXPECT_FALSE(applyBriefingOptions(m, readBriefingOptions(f, m).options));

    f.officers = 2;
    f.seconds = "0";
    f.option1 = "-5";
    f.option2 = "what";
    f.option3 = "70000";   // kept in 16 bits
    const MissionFile before = m;
    EXPECT_TRUE(applyBriefingOptions(m, readBriefingOptions(f, m).options));
    EXPECT_EQ(m.Header.BriefingOfficers(), 2);
    // Clearing the seconds leaves 13 minutes of 720 ticks, and the 17 hundredths still in their
    // field round to 2 ticks.
    EXPECT_EQ(m.BriefingEvents.ResetTime, 13 * 720 + 2);
    EXPECT_EQ(m.BriefingEvents.Option1, -5);
    EXPECT_EQ(m.BriefingEvents.Option2, 0);
    EXPECT_EQ(m.BriefingEvents.Option3, 70000 - 65536);
    EXPECT_EQ(m.BriefingEvents.Events, before.BriefingEvents.Events);
}

// A briefing made with these dialogs alone plays as made and saves byte for byte.
TEST(BriefingDialogs, BriefingBuiltWithTheDialogsPlaysAndSavesAsBuilt)
{
    MissionFile m = newMission();
    BriefingOptionsFields options = loadBriefingOptions(m);
    options.minutes = "0";
    options.seconds = "10";
    options.hundredths = "0";
    options.officers = 1;
    ASSERT_TRUE(applyBriefingOptions(m, readBriefingOptions(options, m).options));

    TextRows strings = loadTextRows(m.Strings);
    strings[0] = ">Operation Ember";
    strings[1] = "Destroy the convoy.";
    ASSERT_TRUE(applyTextRows(m, TextTableKind::Strings, strings));
    TextRows tags = loadTextRows(m.Tags);
    tags[0] = "Convoy";
    ASSERT_TRUE(applyTextRows(m, TextTableKind::Tags, tags));

    BriefingEvents t = m.BriefingEvents;
    // Times are in ticks and the fifth field is the list entry, three below the event type: 1 is
    // type 4, 15 is type 18. The title and the text tag both refer to index 0, but the title looks
    // it up in Strings and the tag in Tags.
    for (const EventFields& f : {EventFields{"0", "0", "0", "0", 1, 0},        // title 0 at 0
                                 EventFields{"24", "1", "0", "0", 2, 0},       // caption 1 at 24
                                 EventFields{"36", "0", "300", "-100", 15, 3},  // text tag 1 at 36
                                 EventFields{"60", "0", "0", "0", 0, 0}})      // stop point at 60
        ASSERT_EQ(insertEditorEvent(t, eventFromFields(f)).refusal, "");
    ASSERT_TRUE(applyEventEditor(m, t));

    MissionFile back;
    ASSERT_TRUE(parseMission(serializeMission(m), back).ok());
    EXPECT_EQ(serializeMission(back), serializeMission(m));
    EXPECT_EQ(back.BriefingEvents.Events, m.BriefingEvents.Events);
    EXPECT_EQ(back.BriefingEvents.ResetTime, 120);
    EXPECT_EQ(back.Header.BriefingOfficers(), 1);

    // Tick 30 lies between the caption at 24 and the text tag at 36, so the tag must not show yet.
    BriefingFrame f = computeBriefingFrame(back, 30);
    EXPECT_EQ(f.Title, ">Operation Ember");
    EXPECT_EQ(f.Caption, "Destroy the convoy.");
    EXPECT_FALSE(f.TextTags[0].Active);
    f = computeBriefingFrame(back, 60);
    EXPECT_TRUE(f.StopHere);
    EXPECT_EQ(f.TextTags[0].Text, "Convoy");
    EXPECT_EQ(f.TextTags[0].Color, 3);
}
