// SPDX-License-Identifier: MIT
// The briefing at a tick, the player's time and the time display.
#include "briefing/briefing_frame.h"
#include "briefing/briefing_player.h"

#include <gtest/gtest.h>

using namespace vornak;
namespace T = BriefingEventType;

namespace {

// Arguments follow the event's field order, and the casts are needed because brace initialisation
// refuses to narrow an int. A negative time keeps its bit pattern, so -2 reads as 65534 when the
// word is taken as unsigned.
BriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// A new mission whose event table is replaced by the test's own events. The tests give them in
// ascending order of unsigned time, and the constructor closes the table with an end marker at
// 9999, so no test adds one.
struct Briefing {
    MissionFile m;
    explicit Briefing(std::vector<BriefingEvent> events, int resetTime = 9998, int flightGroups = 3)
    {
        makeNewMission(m);
        m.BriefingEvents.Events = std::move(events);
        m.BriefingEvents.Events.push_back(ev(9999, T::EndMarker));
        m.BriefingEvents.ResetTime = std::int16_t(resetTime);
        // Entry i reads S or T followed by i, so an expected text names the ref that was looked
        // up: ref 7 gives S7 from the strings and T7 from the tags.
        for (int i = 0; i < 32; ++i) {
            m.Strings[std::size_t(i)].setText("S" + std::to_string(i));
            m.Tags[std::size_t(i)].setText("T" + std::to_string(i));
        }
        // With the default of 3 groups, refs 0 to 2 name a group and 3 is the first that does not.
        for (int i = 0; i < flightGroups; ++i)
            appendFlightGroup(m, newFlightGroup());
    }
    // The frame is computed from the mission on each call, so a test may change m between
    // construction and a call.
    BriefingFrame at(int t) const { return computeBriefingFrame(m, std::uint16_t(t)); }
};

TEST(BriefingFrameTest, LaterEventsOverwriteEarlierOnesUpToTheTick)
{
    // The two events at 20 have different types, so both hold from that tick: S2 replaces S1 as
    // the title while S7 becomes the caption.
    const Briefing b({ev(10, T::TitleText, 1), ev(20, T::TitleText, 2), ev(20, T::CaptionText, 7),
                      ev(30, T::MoveMap, 0, 512, -256), ev(40, T::ZoomMap, 0, 20, 30)});
    struct Case {
        int t;
        const char* title;
        const char* caption;
        int moveX, moveY, zoomX, zoomY;
    } cases[] = {
        {5, "", "", 0, 0, 50, 50},        // nothing in force: the defaults
        {10, "S1", "", 0, 0, 50, 50},
        {15, "S1", "", 0, 0, 50, 50},
        {20, "S2", "S7", 0, 0, 50, 50},
        {35, "S2", "S7", 512, -256, 50, 50},
        {9998, "S2", "S7", 512, -256, 20, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const BriefingFrame f = b.at(c.t);
        EXPECT_EQ(f.Title, c.title);
        EXPECT_EQ(f.Caption, c.caption);
        EXPECT_EQ(f.MoveX, c.moveX);
        EXPECT_EQ(f.MoveY, c.moveY);
        EXPECT_EQ(f.ZoomX, c.zoomX);
        EXPECT_EQ(f.ZoomY, c.zoomY);
    }
}

// A tag's age counts the ticks since its event and stops at 9: the tag from 100 has age 5 at 105,
// and the one from 10 still has age 9 at 29. ClearBoxes at 30 puts the group back to -1 and the
// age to 0; its flag is set at tick 30 and gone at 31.
TEST(BriefingFrameTest, TagAgesAndClearingEvents)
{
    // Tag types are consecutive numbers, so FlightGroupTag1 + 7 fills FlightGroupTags[7] and
    // TextTag1 + 3 fills TextTags[3]. Clearing the texts at 120 leaves the ship tag from 100 in
    // force.
    const Briefing b({ev(10, T::FlightGroupTag1, 2), ev(30, T::ClearBoxes), ev(100, T::FlightGroupTag1 + 7, 1),
                      ev(100, T::TextTag1 + 3, 5, 11, 22, 6), ev(120, T::ClearTextTags)});
    struct Case {
        int t;
        int tag1Group, tag1Age, tag8Group, tag8Age;
        bool clearBoxesHere, text4Active, clearTextHere;
    } cases[] = {
        {9, -1, 0, -1, 0, false, false, false},
        {10, 2, 0, -1, 0, false, false, false},
        {29, 2, 9, -1, 0, false, false, false},
        {30, -1, 0, -1, 0, true, false, false},
        {31, -1, 0, -1, 0, false, false, false},
        {100, -1, 0, 1, 0, false, true, false},
        {105, -1, 0, 1, 5, false, true, false},
        {109, -1, 0, 1, 9, false, true, false},
        {120, -1, 0, 1, 9, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const BriefingFrame f = b.at(c.t);
        EXPECT_EQ(f.FlightGroupTags[0].FlightGroup, c.tag1Group);
        EXPECT_EQ(f.FlightGroupTags[0].Age, c.tag1Age);
        EXPECT_EQ(f.FlightGroupTags[7].FlightGroup, c.tag8Group);
        EXPECT_EQ(f.FlightGroupTags[7].Age, c.tag8Age);
        EXPECT_EQ(f.ClearBoxesHere, c.clearBoxesHere);
        EXPECT_EQ(f.TextTags[3].Active, c.text4Active);
        EXPECT_EQ(f.ClearTextHere, c.clearTextHere);
    }
    const BriefingFrame f = b.at(110);
    EXPECT_EQ(f.TextTags[3].Text, "T5");
    EXPECT_EQ(f.TextTags[3].X, 11);
    EXPECT_EQ(f.TextTags[3].Y, 22);
    EXPECT_EQ(f.TextTags[3].Color, 6);
    // Event is the position in the table, counted from 0: the text tag is the fourth event given
    // and the ship tag the third.
    EXPECT_EQ(f.TextTags[3].Event, 3);
    EXPECT_EQ(f.FlightGroupTags[7].Event, 2);
}

TEST(BriefingFrameTest, StopPointOnlyAtItsOwnTickAndTimesCompareUnsigned)
{
    // A time word above 32767 is a late time, never an early one.
    const Briefing b({ev(24, T::StopPoint), ev(-2, T::TitleText, 3)});
    // A stop point is matched by equality with the tick, unlike a title, which lasts until
    // something replaces it.
    EXPECT_FALSE(b.at(23).StopHere);
    EXPECT_TRUE(b.at(24).StopHere);
    EXPECT_FALSE(b.at(25).StopHere);
    EXPECT_EQ(b.at(9998).Title, "");
    EXPECT_EQ(b.at(65534).Title, "S3");
}

TEST(BriefingFrameTest, RefsOutsideTheirTablesAndUnknownTypesContributeNothing)
{
    // Three flight groups and 32 entries: refs 3, 32 and -1 name nothing; types 0, 26 and 30 are
    // no events the screen shows.
    const Briefing b({ev(0, T::TitleText, 4), ev(0, T::FlightGroupTag1, 1), ev(0, T::TextTag1, 2),
                      ev(5, T::TitleText, 32), ev(5, T::CaptionText, -1), ev(5, T::FlightGroupTag1, 3),
                      ev(5, T::TextTag1, 40), ev(5, 0, 1, 2, 3), ev(5, 26, 1, 2, 3), ev(5, 30, 9, 9, 9)});
    // Tick 5 is late enough for both batches of events, so a bad ref must not blank what it would
    // have replaced: title ref 32 leaves S4 standing.
    const BriefingFrame f = b.at(5);
    EXPECT_EQ(f.Title, "S4");
    EXPECT_EQ(f.Caption, "");
    EXPECT_EQ(f.FlightGroupTags[0].FlightGroup, 1);
    EXPECT_EQ(f.TextTags[0].Text, "T2");
    // The index is that of the accepted event, 2, and not 6, where the rejected text tag with ref
    // 40 stands.
    EXPECT_EQ(f.TextTags[0].Event, 2);
}

TEST(BriefingFrameTest, LongTextsAreCutTo255)
{
    Briefing b({ev(0, T::TitleText, 0)});
    // The text is replaced after construction, which is why this briefing is not const. The cut is
    // checked on the frame, whatever length the mission itself keeps.
    b.m.Strings[0].setText(std::string(300, 'x'));
    EXPECT_EQ(b.at(0).Title.size(), 255u);
}

TEST(BriefingFrameTest, EventInForceForgetsAtItsClearingType)
{
    const Briefing b({ev(0, T::TextTag1, 0), ev(10, T::ClearTextTags), ev(20, T::TextTag1, 1), ev(20, T::ZoomMap)});
    const BriefingEvents& e = b.m.BriefingEvents;
    // The result is an index into the table, or -1 when nothing is in force. The clearing type
    // works from its own tick on, so index 0 is gone at 10 and not first at 11.
    EXPECT_EQ(eventInForce(e, 5, T::TextTag1, T::ClearTextTags), 0);
    EXPECT_EQ(eventInForce(e, 10, T::TextTag1, T::ClearTextTags), -1);
    EXPECT_EQ(eventInForce(e, 20, T::TextTag1, T::ClearTextTags), 2);
    // Without a clearing type the search ignores ClearTextTags, so the event from 0 still counts
    // at 15.
    EXPECT_EQ(eventInForce(e, 15, T::TextTag1), 0);
    EXPECT_EQ(eventInForce(e, 19, T::ZoomMap), -1);
}

TEST(BriefingFrameTest, StopPointsInOrderForThePositionBar)
{
    const Briefing b({ev(5, T::StopPoint), ev(40, T::StopPoint), ev(40, T::ClearBoxes), ev(90, T::StopPoint)});
    const BriefingEvents& e = b.m.BriefingEvents;
    // ClearBoxes shares tick 40 with a stop point but adds no second 40, since events are picked
    // by type.
    EXPECT_EQ(stopPointTimes(e), (std::vector<std::uint16_t>{5, 40, 90}));
    // Both searches are strict: from 5 the next stop is 40 and not 5 itself, and 40 is the
    // previous stop from 41 but not from 40. Past either end the result is empty.
    EXPECT_EQ(nextStopPoint(e, 0), 5);
    EXPECT_EQ(nextStopPoint(e, 5), 40);
    EXPECT_EQ(nextStopPoint(e, 90), std::nullopt);
    EXPECT_EQ(previousStopPoint(e, 40), 5);
    EXPECT_EQ(previousStopPoint(e, 41), 40);
    EXPECT_EQ(previousStopPoint(e, 5), std::nullopt);
}

// Twelve ticks make a second, and the hundredths are rounded: 11 ticks are 91.67 and show as 92.
// For 9998, 833 whole seconds give 13 minutes 53, and the 2 ticks left give 17. Hundredths are
// padded to two digits, minutes and seconds are not.
TEST(BriefingTimeDisplayTest, MinutesSecondsHundredths)
{
    struct Case {
        int t;
        BriefingTimeText shown;
    } cases[] = {
        {0, {"0", "0", "00"}},   {1, {"0", "0", "08"}},  {2, {"0", "0", "17"}},   {5, {"0", "0", "42"}},
        {11, {"0", "0", "92"}},  {12, {"0", "1", "00"}}, {24, {"0", "2", "00"}},  {719, {"0", "59", "92"}},
        {725, {"1", "0", "42"}}, {9998, {"13", "53", "17"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(timeDisplayText(c.t), c.shown) << c.t;
}

TEST(BriefingPlayerTest, ButtonsAndTimerKeepTheTimeWithinTheBriefing)
{
    const Briefing b({}, 30);
    const BriefingEvents& e = b.m.BriefingEvents;
    BriefingPlayer p;
    // The player is bound by the reset time given here. A later call with 12 limits it to 12
    // although the table still says 30.
    p.SetResetTime(e, 30);
    EXPECT_FALSE(p.OnStepBack(e));   // not below 0
    EXPECT_EQ(p.CurrentTime(), 0);
    p.OnFastForw(e);
    EXPECT_EQ(p.CurrentTime(), 30);
    EXPECT_FALSE(p.OnStepForw(e));   // not above the reset time
    p.MoveTo(e, 29);
    p.OnPlay();
    // Playback shows ticks 0 to 29 and wraps before 30, while OnFastForw may stand on 30 itself.
    p.OnTimer(e);   // from the last tick before the end back to 0
    EXPECT_EQ(p.CurrentTime(), 0);
    EXPECT_TRUE(p.Playing());
    p.OnTimer(e);
    EXPECT_EQ(p.CurrentTime(), 1);
    p.OnStop();
    p.OnRewind(e);
    EXPECT_EQ(p.CurrentTime(), 0);
    EXPECT_FALSE(p.Playing());
    p.MoveTo(e, 20);
    p.SetResetTime(e, 12);   // the bar's end pulls the time back
    EXPECT_EQ(p.CurrentTime(), 12);
    // 500 is cut to 12, where the time already stands, so the move reports no change.
    EXPECT_FALSE(p.MoveTo(e, 500));
    EXPECT_EQ(p.CurrentTime(), 12);
}

TEST(BriefingPlayerTest, ResetTimeZeroKeepsTheTimeAtZero)
{
    const Briefing b({}, 0);
    const BriefingEvents& e = b.m.BriefingEvents;
    BriefingPlayer p;
    p.SetResetTime(e, 0);
    p.OnPlay();
    // Several timer ticks in a row, as the last tick before the end would be -1 here and the wrap
    // must still land on 0.
    for (int i = 0; i < 3; ++i)
        p.OnTimer(e);
    p.OnStepForw(e);
    EXPECT_EQ(p.CurrentTime(), 0);
    p.OnFastForw(e);
    EXPECT_EQ(p.CurrentTime(), 0);
}

TEST(BriefingPlayerTest, PlaybackHaltsOnTheStopPointOnlyWhenAsked)
{
    const Briefing b({ev(24, T::StopPoint)}, 100);
    const BriefingEvents& e = b.m.BriefingEvents;
    for (bool stopOnStopPoints : {true, false}) {
        SCOPED_TRACE(stopOnStopPoints);
        BriefingPlayer p;
        p.StopOnStopPoints = stopOnStopPoints;
        p.SetResetTime(e, 100);
        p.OnPlay();
        // The limit of 50 ends the loop when stop points are ignored. With them the player leaves
        // playing by itself at 24.
        while (p.Playing() && p.CurrentTime() < 50)
            p.OnTimer(e);
        EXPECT_EQ(p.CurrentTime(), stopOnStopPoints ? 24 : 50);
        EXPECT_EQ(timeDisplayText(24), (BriefingTimeText{"0", "2", "00"}));
        // Play again continues from the next tick.
        p.OnPlay();
        p.OnTimer(e);
        // The halt is decided on the tick arrived at, so starting from 24 does not halt on 24
        // again.
        EXPECT_EQ(p.CurrentTime(), stopOnStopPoints ? 25 : 51);
        EXPECT_TRUE(p.Playing());
    }
}

} // namespace

// Between the two loop marks playback goes round; outside them, and with the marks the wrong way
// round, it plays on as before.
TEST(BriefingPlayerTest, PlaybackLoopsBetweenTheMarks)
{
    BriefingEvents table;
    BriefingPlayer p;
    p.SetResetTime(table, 100);
    // Both marks belong to the loop: 23 is shown before the time returns to 20.
    p.SetLoop(20, 23);
    p.MoveTo(table, 21);
    std::vector<int> seen;
    // OnPlay is not called in this test; OnTimer moves the time by itself.
    for (int i = 0; i < 6; ++i) {
        p.OnTimer(table);
        seen.push_back(p.CurrentTime());
    }
    EXPECT_EQ(seen, (std::vector<int>{22, 23, 20, 21, 22, 23}));
    p.MoveTo(table, 10);
    p.OnTimer(table);
    EXPECT_EQ(p.CurrentTime(), 11) << "before the loop: plays into it";
    p.MoveTo(table, 99);
    p.OnTimer(table);
    EXPECT_EQ(p.CurrentTime(), 0) << "after the loop: round the whole briefing";
    // With the start mark after the end mark there is no loop, so 23 is followed by 24 and not by
    // 20.
    p.SetLoop(23, 20);
    p.MoveTo(table, 23);
    p.OnTimer(table);
    EXPECT_EQ(p.CurrentTime(), 24);
}
