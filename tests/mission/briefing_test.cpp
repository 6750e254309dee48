// SPDX-License-Identifier: MIT
// The briefing block: unpacking the event stream, packing it back, and the editing operations
// that keep the event table in time order without duplicates.
#include "mission/briefing.h"

#include <gtest/gtest.h>

#include <random>

using namespace vornak;

namespace {

BriefingBlock blockOf(const std::vector<std::uint16_t>& stream, int eventWords = -1)
{
    BriefingBlock b;
    b.setResetTime(500);
    int w = 0;
    for (auto v : stream)
        b.setEventStream(w++, v);
    b.setEventWords(std::int16_t(eventWords < 0 ? w : eventWords));
    return b;
}

BriefingEvent event(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

BriefingEvents defaultTable()
{
    BriefingBlock b;
    BriefingEvents t;
    resetBriefing(b, t);
    return t;
}

} // namespace

TEST(Briefing, UnpackReadsEveryEventKindAndPacksBackUnchanged)
{
    const BriefingBlock b = blockOf({0, 6, 10, 20,         // move map
                                 0, 7, 48, 40,         // zoom map
                                 12, 4, 3,             // title text 3
                                 12, 5, 4,             // caption text 4
                                 24, 9, 2,             // flight group tag 1 -> group 2
                                 24, 25, 7, 300, 65436, 6,   // text tag 8, y = -100
                                 30, 3,                // stop point
                                 36, 8, 36, 17,        // clear boxes, clear text tags
                                 9999, 34});
    BriefingEvents t;
    EXPECT_FALSE(unpackBriefing(b, t).truncated);
    ASSERT_EQ(t.EventCount(), 10);
    EXPECT_EQ(t.Events[0], event(0, 6, 0, 10, 20));
    EXPECT_EQ(t.Events[2], event(12, 4, 3));
    EXPECT_EQ(t.Events[4], event(24, 9, 2));
    EXPECT_EQ(t.Events[5], event(24, 25, 7, 300, -100, 6));
    EXPECT_EQ(t.Events[9], event(9999, 34));
    BriefingBlock back;
    packBriefing(t, back);
    EXPECT_EQ(back, b);
}

TEST(Briefing, EmptyStreamGivesOneTypeZeroEventThatPacksToNothing)
{
    BriefingEvents t;
    EXPECT_FALSE(unpackBriefing(BriefingBlock{}, t).truncated);
    ASSERT_EQ(t.EventCount(), 1);
    EXPECT_EQ(t.Events[0], event(0, 0));
    BriefingBlock back;
    packBriefing(t, back);
    EXPECT_EQ(back, BriefingBlock{});
}

// Types the editors never create still have their number of parameter words, so the stream reads
// past them; their words sit in Ref, X, Y and Color in that order and pack back where they were.
TEST(Briefing, EveryTypeUpTo34IsReadWithItsParameterWords)
{
    struct Group { int words; std::vector<int> types; };
    const Group groups[] = {{0, {0, 1, 2, 3, 8, 17, 31, 32, 33, 34}},
                            {1, {4, 5, 9, 10, 11, 12, 13, 14, 15, 16, 30}},
                            {2, {6, 7, 27, 29}},
                            {3, {26, 28}},
                            {4, {18, 19, 20, 21, 22, 23, 24, 25}}};
    for (const auto& g : groups)
        for (int type : g.types) {
            std::vector<std::uint16_t> stream = {5, std::uint16_t(type)};
            for (int p = 0; p < g.words; ++p)
                stream.push_back(std::uint16_t(101 + p));
            stream.insert(stream.end(), {9999, 34});
            const BriefingBlock b = blockOf(stream);
            BriefingEvents t;
            EXPECT_FALSE(unpackBriefing(b, t).truncated) << "type " << type;
            ASSERT_EQ(t.EventCount(), 2) << "type " << type;
            EXPECT_EQ(t.Events[1], event(9999, 34)) << "type " << type;
            BriefingEvent want = event(5, type);
            std::int16_t* fields[] = {&want.Ref, &want.X, &want.Y, &want.Color};
            if (type == 6 || type == 7) {   // Move and Zoom keep their words in X and Y
                fields[0] = &want.X;
                fields[1] = &want.Y;
            }
            for (int p = 0; p < g.words; ++p)
                *fields[p] = std::int16_t(101 + p);
            EXPECT_EQ(t.Events[0], want) << "type " << type;
            BriefingBlock back;
            packBriefing(t, back);
            if (type == 0) {
                // The empty event packs to nothing.
                EXPECT_EQ(back.EventWords(), 2);
                EXPECT_EQ(back.EventStream(0), 9999);
            } else {
                EXPECT_EQ(back, b) << "type " << type;
            }
        }
}

TEST(Briefing, UnreadableStreamsStopWithAWarning)
{
    struct Case { const char* what; BriefingBlock block; int events; std::uint16_t stoppedAt; int packedWords; };
    // Type words above 34 in the middle of the stream.
    const BriefingBlock unknown = blockOf({0, 6, 1, 2, 40, 99, 5, 5, 9999, 34});
    const BriefingBlock type35 = blockOf({0, 1, 40, 35, 5, 5, 9999, 34});
    // 198 stop points (words 0..395), then a text tag whose parameters would pass word 400.
    BriefingBlock pastEnd;
    for (int i = 0; i < 198; ++i) {
        pastEnd.setEventStream(2 * i, std::uint16_t(i));
        pastEnd.setEventStream(2 * i + 1, 3);
    }
    pastEnd.setEventStream(396, 500);
    pastEnd.setEventStream(397, 18);
    pastEnd.setEventWords(1000);   // more than the block holds
    // A caption and 198 stop points fill words 0..398; the block's last word holds a lone time.
    BriefingBlock lastWord;
    lastWord.setEventStream(0, 0);
    lastWord.setEventStream(1, 5);
    for (int i = 0; i < 198; ++i) {
        lastWord.setEventStream(3 + 2 * i, std::uint16_t(i));
        lastWord.setEventStream(4 + 2 * i, 3);
    }
    lastWord.setEventStream(399, 777);
    lastWord.setEventWords(400);
    const Case cases[] = {{"unknown type", unknown, 1, 40, 4},
                          {"type 35", type35, 1, 40, 2},
                          {"parameters past word 400", pastEnd, 198, 500, 396},
                          {"time in the last word", lastWord, 199, 777, 399}};
    for (const auto& c : cases) {
        BriefingEvents t;
        const UnpackResult r = unpackBriefing(c.block, t);
        EXPECT_TRUE(r.truncated) << c.what;
        EXPECT_EQ(r.stoppedAtTime, c.stoppedAt) << c.what;
        EXPECT_EQ(t.EventCount(), c.events) << c.what;
        EXPECT_NE(r.warning().find(std::to_string(c.stoppedAt)), std::string::npos) << r.warning();
        BriefingBlock back;
        packBriefing(t, back);
        EXPECT_EQ(back.EventWords(), c.packedWords) << c.what;
    }
}

// Whether a block unpacks to a table is answered without unpacking it; the answer must be the
// same as unpacking and comparing, for blocks of every shape (types the stream cannot hold,
// streams running to the block's end, declared lengths past it or below zero) and for tables
// that differ from the unpacked one in one place.
TEST(Briefing, UnpacksToAnswersAsUnpackingDoes)
{
    std::mt19937 rng(5);
    for (int round = 0; round < 3000; ++round) {
        BriefingBlock b;
        const int words = int(rng() % 401);
        int w = 0;
        while (w < words) {
            b.setEventStream(w++, std::uint16_t(rng() % 50));
            if (w == kMaxEventWords)
                break;   // a time in the stream's last word, with no room for its type
            // mostly known types, now and then one above 34
            b.setEventStream(w++, std::uint16_t(rng() % 40 < 37 ? rng() % 35 : 35 + rng() % 3));
            for (int p = int(rng() % 5); p > 0 && w < kMaxEventWords; --p)
                b.setEventStream(w++, std::uint16_t(rng()));
        }
        const int declared[] = {words, int(rng() % 401), 0, -3, 32000};
        b.setEventWords(std::int16_t(declared[rng() % 5]));
        b.setOption2(std::int16_t(rng()));
        BriefingEvents unpacked;
        unpackBriefing(b, unpacked);
        ASSERT_TRUE(briefingUnpacksTo(b, unpacked)) << "round " << round;

        BriefingEvents other = unpacked;
        auto& ev = other.Events;
        const std::size_t at = rng() % ev.size();
        switch (rng() % 5) {
        case 0: ev.erase(ev.begin() + std::ptrdiff_t(at)); break;
        case 1: ev.push_back(ev[at]); break;
        case 2: ev[at].Color = std::int16_t(ev[at].Color + 1); break;
        case 3: ev[at].Ref = std::int16_t(ev[at].Ref ^ 1); break;
        default: other.EventWords = std::int16_t(other.EventWords + 2); break;
        }
        EXPECT_EQ(briefingUnpacksTo(b, other), other == unpacked) << "round " << round;
    }
}

// Unpacking finds where the events start before it takes them apart; what it gives must be what
// reading the stream word by word, as the game does, gives: for streams of every shape, and into
// a table that already holds events.
TEST(Briefing, UnpackGivesWhatReadingWordByWordGives)
{
    constexpr int kParameters[35] = {0, 0, 0, 0, 1, 1, 2, 2, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0,
                                     4, 4, 4, 4, 4, 4, 4, 4, 3, 2, 3, 2, 1, 0, 0, 0, 0};
    auto readWordByWord = [&](const BriefingBlock& b, UnpackResult& r) {
        std::vector<BriefingEvent> events;
        int w = 0;
        do {
            if (w + 1 >= kMaxEventWords) {
                r = {true, b.EventStream(w)};
                break;
            }
            BriefingEvent e;
            e.Time = std::int16_t(b.EventStream(w));
            e.Type = std::int16_t(b.EventStream(w + 1));
            const int type = b.EventStream(w + 1);
            if (type > 34) {
                if (w == 0)
                    events.push_back(e);
                if (w < b.EventWords())
                    r = {true, e.time()};
                break;
            }
            if (w + 2 + kParameters[type] > kMaxEventWords) {
                r = {true, e.time()};
                break;
            }
            std::int16_t* into[4] = {&e.Ref, &e.X, &e.Y, &e.Color};
            const bool map = type == BriefingEventType::MoveMap || type == BriefingEventType::ZoomMap;
            for (int p = 0; p < kParameters[type]; ++p)
                *into[map ? p + 1 : p] = std::int16_t(b.EventStream(w + 2 + p));
            events.push_back(e);
            w += 2 + kParameters[type];
        } while (w < b.EventWords() && w < kMaxEventWords);
        return events;
    };

    std::mt19937 rng(11);
    BriefingEvents reused;
    for (int round = 0; round < 3000; ++round) {
        BriefingBlock b;
        for (auto& byte : b.bytes)
            byte = std::uint8_t(rng());
        // Mostly known types, now and then one above 34 or a word of any value.
        const int words = int(rng() % 401);
        for (int w = 1; w < words; w += 2 + int(rng() % 5))
            b.setEventStream(w, std::uint16_t(rng() % 40 < 37 ? rng() % 35 : rng()));
        const int declared[] = {words, int(rng() % 401), 0, -3, 32000};
        b.setEventWords(std::int16_t(declared[rng() % 5]));

        UnpackResult expected;
        const std::vector<BriefingEvent> events = readWordByWord(b, expected);
        BriefingEvents fresh;
        const UnpackResult r = unpackBriefing(b, fresh);
        ASSERT_EQ(fresh.Events, events) << "round " << round;
        EXPECT_EQ(r.truncated, expected.truncated) << "round " << round;
        EXPECT_EQ(r.stoppedAtTime, expected.stoppedAtTime) << "round " << round;
        EXPECT_EQ(fresh.EventWords, b.EventWords());
        EXPECT_EQ(fresh.Option2, b.Option2());
        unpackBriefing(b, reused);
        ASSERT_EQ(reused, fresh) << "round " << round;
    }
}

TEST(Briefing, InsertOrdersByTimeAndKeepsTheNewestOfEachTimeAndType)
{
    BriefingEvents t = defaultTable();
    // A zoom at time 0 replaces the default zoom.
    ASSERT_EQ(insertBriefingEvent(t, event(0, 7, 0, 90, 80)).error, "");
    ASSERT_EQ(t.EventCount(), 3);
    EXPECT_EQ(t.Events[1], event(0, 7, 0, 90, 80));
    // An event at a time that other types already use goes after them.
    ASSERT_EQ(insertBriefingEvent(t, event(0, 4, 1)).error, "");
    EXPECT_EQ(t.Events[2], event(0, 4, 1));
    // Stop points at two times both stay; at one time, one.
    ASSERT_EQ(insertBriefingEvent(t, event(50, 3)).error, "");
    ASSERT_EQ(insertBriefingEvent(t, event(60, 3)).error, "");
    ASSERT_EQ(insertBriefingEvent(t, event(60, 3)).error, "");
    EXPECT_EQ(t.EventCount(), 6);
    EXPECT_EQ(t.Events.back(), event(9999, 34));
    // At 9999 or later an event lands after the end marker.
    ASSERT_EQ(insertBriefingEvent(t, event(10000, 3)).error, "");
    EXPECT_EQ(t.Events.back(), event(10000, 3));
    // Times compare as unsigned: 40000 is later than 9999.
    ASSERT_EQ(insertBriefingEvent(t, event(std::int16_t(40000), 8)).error, "");
    EXPECT_EQ(t.Events.back().time(), 40000);
}

TEST(Briefing, AdditionsPastTheLimitsAreRefusedWithoutChange)
{
    // 199 stop points and one event of a type the stream cannot hold: 200 events in 398 words.
    BriefingEvents t;
    t.Events.push_back(event(0, 0));
    for (int i = 1; i < 200; ++i)
        t.Events.push_back(event(i, 3));
    const BriefingEvents full = t;
    EXPECT_EQ(insertBriefingEvent(t, event(5000, 3)).error, "Too many events.");
    EXPECT_EQ(t, full);
    t.Events.erase(t.Events.begin());
    EXPECT_EQ(insertBriefingEvent(t, event(5000, 3)).error, "");
    EXPECT_EQ(insertBriefingEvent(t, event(5001, 3)).error, "Too many events.") << "the stream would pass 400 words";

    // Text tags take six words: 65 of them after the default's ten words reach 400.
    BriefingEvents tags = defaultTable();
    int added = 0;
    while (insertBriefingEvent(tags, event(1 + added, 18, 0, 1, 1, 1)).ok())
        ++added;
    EXPECT_EQ(added, 65);
    EXPECT_EQ(packedEventWords(tags), 400);
    // In the full stream a replacement still fits; a new event still does not.
    ASSERT_EQ(insertBriefingEvent(tags, event(0, 7, 0, 90, 80)).error, "");
    ASSERT_EQ(insertBriefingEvent(tags, event(5, 18, 3, 2, 2, 2)).error, "");
    EXPECT_EQ(tags.Events[1], event(0, 7, 0, 90, 80));
    EXPECT_EQ(packedEventWords(tags), 400);
    const BriefingEvents fullStream = tags;
    EXPECT_EQ(insertBriefingEvent(tags, event(5, 3)).error, "Too many events.");
    EXPECT_EQ(tags, fullStream);
    BriefingBlock block;
    packBriefing(tags, block);
    EXPECT_EQ(block.EventWords(), 400);
}

TEST(Briefing, RemoveTakesTheFirstMatchOnly)
{
    BriefingEvents t = defaultTable();
    t.Events.insert(t.Events.begin() + 2, {event(5, 3), event(5, 3)});
    removeBriefingEvent(t, 5, 3);
    EXPECT_EQ(t.EventCount(), 4);
    removeBriefingEvent(t, 6, 3);   // no such event
    EXPECT_EQ(t.EventCount(), 4);
}

TEST(Briefing, QuestionTextSplitAndJoin)
{
    // Four-character question, two one-character answer lines: 8 stored bytes.
    const std::string stored = joinQuestionText("Why?", "a\r\nb");
    EXPECT_EQ(stored, "Why?\na\nb");
    const std::string highlighted = joinQuestionText("Q [x]", "see [this] now");
    EXPECT_EQ(highlighted, std::string("Q [x]\nsee \2this\1 now"));
    const QuestionText back = splitQuestionText(highlighted);
    EXPECT_EQ(back.question, "Q [x]");
    EXPECT_EQ(back.answer, "see [this] now");
    const QuestionText none = splitQuestionText("no line feed");
    EXPECT_EQ(none.question, "");
    EXPECT_EQ(none.answer, "");

    BriefingQuestion q;
    q.setText(std::string(20, 'x'), true);
    EXPECT_EQ(q.Length, 22);
    q.setText("", true);
    EXPECT_EQ(q.Length, 0);
}
