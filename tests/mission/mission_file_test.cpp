// SPDX-License-Identifier: MIT
// Loading and saving .tie files: layout, byte-for-byte round trips, new-mission defaults and the
// refusal of damaged files.
#include "base/file_io.h"
#include "mission/mission.h"
#include "support/mission_builder.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

using namespace vornak;

namespace {

std::vector<std::uint8_t> roundTrip(const std::vector<std::uint8_t>& file, LoadResult* result = nullptr)
{
    MissionFile m;
    LoadResult r = parseMission(file, m);
    if (result)
        *result = r;
    EXPECT_TRUE(r.ok()) << r.error;
    return serializeMission(m);
}

std::uint16_t word(const std::vector<std::uint8_t>& b, std::size_t at) { return std::uint16_t(b[at] | (b[at + 1] << 8)); }

} // namespace

TEST(MissionFile, NewMissionIsTheDefault1520Bytes)
{
    MissionFile m;
    makeNewMission(m);
    const auto bytes = serializeMission(m);
    ASSERT_EQ(bytes.size(), 1520u);
    EXPECT_EQ(word(bytes, 0), 0xFFFF);   // Marker
    EXPECT_EQ(word(bytes, 2), 0);        // NumFGs
    EXPECT_EQ(word(bytes, 4), 0);        // NumMessages
    EXPECT_EQ(word(bytes, 6), 3);        // Reserved6
    for (std::size_t i = 8; i < 458; ++i)
        ASSERT_EQ(bytes[i], 0) << "header byte " << i;
    // Global goals: condition "none" in both triggers of all three sets.
    for (std::size_t i = 0; i < 84; ++i) {
        const bool condition = i == 0 || i == 4 || i == 28 || i == 32 || i == 56 || i == 60;
        ASSERT_EQ(bytes[458 + i], condition ? 10 : 0) << "goal byte " << i;
    }
    const std::uint16_t expected[] = {9998, 0, 0, 10, 0, 0, 6, 0, 0, 0, 7, 48, 48, 9999, 34};
    for (std::size_t w = 0; w < 405; ++w)
        ASSERT_EQ(word(bytes, 542 + 2 * w), w < std::size(expected) ? expected[w] : 0) << "briefing word " << w;
    for (std::size_t i = 1352; i < 1520; ++i)
        ASSERT_EQ(bytes[i], 0) << "length word byte " << i;
}

TEST(MissionFile, BuiltMissionsSurviveByteForByte)
{
    struct Case { int fgs, msgs, events; bool texts; unsigned seed; };
    const Case cases[] = {{0, 0, 0, false, 1}, {1, 0, 3, true, 2}, {6, 9, 30, true, 3}, {40, 17, 90, true, 4},
                          {256, 256, 200, true, 5}};
    for (const auto& c : cases) {
        testutil::RawMissionOptions o{c.fgs, c.msgs, c.events, c.texts, c.seed};
        const auto file = testutil::buildRawMission(o);
        EXPECT_EQ(roundTrip(file), file) << c.fgs << " flight groups, seed " << c.seed;
    }
    const auto largest = testutil::buildLargestMission();
    EXPECT_EQ(roundTrip(largest), largest);
}

// A mission read over one that was read before holds the new file alone: nothing of the old one
// (its question conditions, its briefing events, its trailing bytes) is left behind.
TEST(MissionFile, ReadingOverAnotherMissionKeepsNothingOfIt)
{
    auto full = testutil::buildLargestMission();
    full.insert(full.end(), {7, 7, 7});
    const auto sparse = testutil::buildRawMission({2, 1, 4, false, 9});
    MissionFile fresh;
    ASSERT_TRUE(parseMission(sparse, fresh).ok());
    MissionFile reused;
    ASSERT_TRUE(parseMission(full, reused).ok());
    ASSERT_TRUE(parseMission(sparse, reused).ok());
    EXPECT_EQ(reused, fresh);
    EXPECT_EQ(serializeMission(reused), sparse);
}

// Bytes after the last section mean nothing to the game; another tool's bytes there survive.
TEST(MissionFile, BytesAfterTheLastSectionAreKept)
{
    auto file = testutil::buildRawMission({});
    file.insert(file.end(), {1, 2, 3, 4, 5});
    EXPECT_EQ(roundTrip(file), file);
}

namespace {

// A mission without records whose briefing block holds the given header words and event stream.
std::vector<std::uint8_t> missionWithBriefing(std::int16_t eventWords, const std::vector<std::uint16_t>& stream)
{
    auto file = testutil::buildRawMission({0, 0, 0, true, 7});
    constexpr std::size_t block = 458 + 84;
    const auto put = [&](std::size_t at, std::uint16_t v) {
        file[at] = std::uint8_t(v);
        file[at + 1] = std::uint8_t(v >> 8);
    };
    for (std::size_t i = block + 10; i < block + 810; ++i)
        file[i] = 0;
    put(block + 6, std::uint16_t(eventWords));
    for (std::size_t w = 0; w < stream.size(); ++w)
        put(block + 10 + 2 * w, stream[w]);
    return file;
}

} // namespace

// The block is written back as read while nobody edited the event table, whatever packing it
// afresh would change.
TEST(MissionFile, AnUneditedBriefingBlockSavesAsRead)
{
    std::vector<std::uint16_t> events26;
    for (std::uint16_t i = 0; i < 25; ++i)
        events26.insert(events26.end(), {std::uint16_t(10 * i), 5, std::uint16_t(i % 32)});
    events26.insert(events26.end(), {9999, 34});
    const std::vector<std::uint16_t> caption = {0, 5, 1, 9999, 34};
    std::vector<std::uint16_t> junkAfter = caption;
    junkAfter.insert(junkAfter.end(), {0xBEEF, 7, 0, 0, 0x1234});
    struct Case { const char* what; std::vector<std::uint8_t> file; };
    const Case cases[] = {
        {"EventWords 0 and 26 events", missionWithBriefing(0, events26)},
        {"negative EventWords", missionWithBriefing(-3, events26)},
        {"words after the declared stream", missionWithBriefing(5, junkAfter)},
        {"EventWords past the stream", missionWithBriefing(9, caption)},
        {"wait-for-click event", missionWithBriefing(7, {0, 5, 1, 24, 1, 9999, 34})},
        {"type above 34 mid-stream", missionWithBriefing(9, {0, 5, 1, 24, 40, 3, 3, 9999, 34})},
    };
    for (const auto& c : cases) {
        MissionFile m;
        ASSERT_TRUE(parseMission(c.file, m).ok()) << c.what;
        EXPECT_EQ(serializeMission(m), c.file) << c.what;
    }
}

TEST(MissionFile, AnEditedBriefingIsPackedFromTheTable)
{
    // Junk after the stream is dropped once the table changes, and the new event is in the file.
    const auto file = missionWithBriefing(5, {0, 5, 1, 9999, 34, 0xBEEF, 7});
    MissionFile m;
    ASSERT_TRUE(parseMission(file, m).ok());
    ASSERT_EQ(insertBriefingEvent(m.BriefingEvents, {12, BriefingEventType::StopPoint}).error, "");
    const auto saved = serializeMission(m);
    MissionFile back;
    ASSERT_TRUE(parseMission(saved, back).ok());
    EXPECT_EQ(back.BriefingEvents.Events, m.BriefingEvents.Events);
    EXPECT_EQ(back.Briefing.EventWords(), 7);
    EXPECT_EQ(back.Briefing.EventStream(7), 0) << "nothing after the packed stream";

    // A table changed and changed back is unedited again: the block goes out as read.
    removeBriefingEvent(m.BriefingEvents, 12, BriefingEventType::StopPoint);
    EXPECT_EQ(serializeMission(m), file);
}

TEST(MissionFile, TextsKeepEveryStoredByte)
{
    MissionFile m;
    makeNewMission(m);
    // A tag with a zero byte inside shows up to the zero but is saved whole.
    m.Tags[3].Length = 5;
    m.Tags[3].Bytes = std::string("ab\0cd", 5);
    // A post-mission entry of length 5: two condition bytes and three text bytes.
    m.PostOfficerQuestions[0].Length = 5;
    m.PostOfficerQuestions[0].Cond1 = 4;
    m.PostOfficerQuestions[0].Cond2 = 1;
    m.PostOfficerQuestions[0].Bytes = "xyz";
    // Length 1 holds Cond1 alone.
    m.PostSecretQuestions[4].Length = 1;
    m.PostSecretQuestions[4].Cond1 = 7;
    const auto file = serializeMission(m);

    MissionFile back;
    ASSERT_TRUE(parseMission(file, back).ok());
    EXPECT_EQ(back.Tags[3].Text(), "ab");
    EXPECT_EQ(back.Tags[3].Length, 5);
    EXPECT_EQ(back.PostOfficerQuestions[0].Text(), "xyz");
    EXPECT_EQ(back.PostOfficerQuestions[0].Cond1, 4);
    EXPECT_EQ(back.PostOfficerQuestions[0].Cond2, 1);
    EXPECT_EQ(back.PostSecretQuestions[4].Cond1, 7);
    EXPECT_EQ(back.PostSecretQuestions[4].Text(), "");
    EXPECT_EQ(serializeMission(back), file);
    // The length-1 entry is the last thing in the file: its length word and one byte.
    EXPECT_EQ(file.size(), 1520u + 5 + 5 + 1);
    EXPECT_EQ(file.back(), 7);
}

// The texts of a mission read from a file share one copy of the file's texts, and a save copies
// the unedited ones from there. Each edit below, made after reading, saves exactly as the same
// edit made to a copy of the mission (whose texts are its own), and leaves every other text as
// read; the copy outlives the mission it was made from.
TEST(MissionFile, TextsEditedAfterReadingSaveAsEdited)
{
    const auto file = testutil::buildRawMission({3, 2, 12, true, 11});
    struct Case { const char* what; std::function<void(MissionFile&)> edit; };
    const Case cases[] = {
        {"the first tag grows", [](MissionFile& m) { m.Tags[0].setText(m.Tags[0].Text() + std::string(300, 'g')); }},
        {"a string in the middle empties", [](MissionFile& m) { m.Strings[15].setText(""); }},
        {"the last entry grows", [](MissionFile& m) { m.PostSecretQuestions[4].setText(std::string(90, 'q'), true); }},
        {"a count grows past its text", [](MissionFile& m) { m.Tags[5].Length = std::uint16_t(m.Tags[5].Length + 3); }},
        {"a count shrinks below its text", [](MissionFile& m) { m.Strings[2].Length = 1; }},
        {"a count of 1 keeps Cond1 alone", [](MissionFile& m) { m.PostOfficerQuestions[1].Length = 1; }},
        {"a condition changes", [](MissionFile& m) { m.PostOfficerQuestions[2].Cond2 = 99; }},
        {"two tags change places", [](MissionFile& m) { std::swap(m.Tags[1], m.Tags[30]); }},
        {"the first tag's bytes move to a post-mission entry",
         [](MissionFile& m) { m.PostOfficerQuestions[0].Bytes = std::move(m.Tags[0].Bytes); }},
        {"a text is set to what it held", [](MissionFile& m) { m.Strings[7].setText(m.Strings[7].Bytes.view()); }},
    };
    for (const auto& c : cases) {
        MissionFile copy;
        std::vector<std::uint8_t> saved;
        {
            MissionFile m;
            ASSERT_TRUE(parseMission(file, m).ok());
            const MissionFile before = m;
            copy = m;
            c.edit(m);
            c.edit(copy);
            saved = serializeMission(m);
            MissionFile back;
            EXPECT_TRUE(parseMission(saved, back).ok()) << c.what;
            int changed = 0;
            for (std::size_t i = 0; i < m.Tags.size(); ++i)
                changed += !(m.Tags[i] == before.Tags[i]) + !(m.Strings[i] == before.Strings[i]);
            EXPECT_LE(changed, 2) << c.what;
        }
        EXPECT_EQ(serializeMission(copy), saved) << c.what;
    }
}

TEST(MissionFile, DamagedFilesAreRefusedAndLeaveNothingHalfRead)
{
    const auto good = testutil::buildRawMission({});
    struct Case { const char* what; std::vector<std::uint8_t> file; std::string error; };
    std::vector<Case> cases;
    cases.push_back({"empty", {}, "Read beyond end of file"});
    cases.push_back({"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 458), "Read beyond end of file"});
    cases.push_back({"cut in a text", std::vector<std::uint8_t>(good.begin(), good.end() - 1), "Read beyond end of file"});
    auto tooMany = good;
    tooMany[2] = 1;   // 257 flight groups
    tooMany[3] = 1;
    cases.push_back({"257 flight groups", tooMany, "The file holds 257 flight groups; a mission holds at most 256."});
    auto tooManyMessages = good;
    tooManyMessages[4] = 0xE8;   // 1000 messages
    tooManyMessages[5] = 0x03;
    cases.push_back({"1000 messages", tooManyMessages, "The file holds 1000 messages; a mission holds at most 256."});
    for (const auto& c : cases) {
        MissionFile m;
        makeNewMission(m);
        appendFlightGroup(m, newFlightGroup());
        const LoadResult r = parseMission(c.file, m);
        EXPECT_EQ(r.error, c.error) << c.what;
        EXPECT_EQ(m, MissionFile{}) << c.what << ": a failed load leaves an empty mission";
    }
}

TEST(MissionFile, NegativeCountsLoadNoRecordsAndSaveAsRead)
{
    auto file = testutil::buildRawMission({0, 0, 4, true, 9});
    file[2] = 0xFF;   // NumFGs = -1
    file[3] = 0xFF;
    MissionFile m;
    ASSERT_TRUE(parseMission(file, m).ok());
    EXPECT_EQ(m.NumFGs(), 0);
    EXPECT_EQ(serializeMission(m), file);
}

TEST(MissionFile, LoadAndSaveThroughTheDisk)
{
    testutil::ScratchDir dir;
    const auto file = testutil::buildRawMission({12, 5, 40, true, 11});
    testutil::writeBytes(dir / "a.tie", file);

    MissionFile m;
    ASSERT_TRUE(loadMission(dir / "a.tie", m).ok());
    ASSERT_EQ(saveMission(dir / "b.tie", m).error, "");
    EXPECT_EQ(testutil::readBytes(dir / "b.tie"), file);

    EXPECT_EQ(loadMission(dir / "missing.tie", m).error, "File not found");
    EXPECT_EQ(m, MissionFile{});
    EXPECT_EQ(saveMission(dir / "no-such-folder" / "c.tie", m).error, "File not found");
}

#ifndef _WIN32
TEST(MissionFile, FailedSaveLeavesTheOldFileIntact)
{
    testutil::ScratchDir dir;
    const auto old = testutil::buildRawMission({});
    testutil::writeBytes(dir / "keep.tie", old);
    MissionFile m;
    makeNewMission(m);
    appendFlightGroup(m, newFlightGroup());
    std::string error;
    {
        // Files may grow to 1000 bytes only: the write stops halfway, as on a full disk.
        testutil::FileSizeLimit limit(1000);
        error = saveMission(dir / "keep.tie", m).error;
    }
    EXPECT_EQ(error, "Disk full");
    EXPECT_EQ(testutil::readBytes(dir / "keep.tie"), old);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1) << "no temporary file left";
}
#endif

TEST(Mission, IffDisplayNames)
{
    MissionFile m;
    makeNewMission(m);
    m.Header.setIffName(2, "1Pirates");
    m.Header.setIffName(3, "1");
    m.Header.setIffName(4, "");
    m.Header.setIffName(5, "Traders12345");   // fills the field: no terminator
    EXPECT_EQ(iffDisplayName(m, 0), "Rebel");
    EXPECT_EQ(iffDisplayName(m, 1), "Imperial");
    EXPECT_EQ(iffDisplayName(m, 2), "Pirates");
    EXPECT_EQ(iffDisplayName(m, 3), "IFF 4");
    EXPECT_EQ(iffDisplayName(m, 4), "IFF 5");
    EXPECT_EQ(iffDisplayName(m, 5), "Traders12345");
}

TEST(Mission, DeleteKeepsOrderAndLeavesReferencesAlone)
{
    MissionFile m;
    makeNewMission(m);
    for (int i = 0; i < 6; ++i) {
        auto fg = newFlightGroup();
        fg.setName("G" + std::to_string(i));
        fg.setArrivalMothership(4);
        appendFlightGroup(m, fg);
    }
    auto msg = newMessage();
    auto t = msg.Trigger1();
    t.setVariableType(1);
    t.setVariable(4);
    msg.setTrigger1(t);
    appendMessage(m, msg);

    deleteFlightGroup(m, 3);
    ASSERT_EQ(m.NumFGs(), 5);
    EXPECT_EQ(m.Header.NumFGs(), 5);
    EXPECT_EQ(m.FlightGroups[3].Name(), "G4");
    EXPECT_EQ(m.FlightGroups[4].Name(), "G5");
    EXPECT_EQ(m.FlightGroups[0].ArrivalMothership(), 4);
    EXPECT_EQ(m.Messages[0].Trigger1().Variable(), 4);

    deleteMessage(m, 0);
    EXPECT_EQ(m.Header.NumMessages(), 0);
}
