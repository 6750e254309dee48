// SPDX-License-Identifier: MIT
// The mission window's list lines and the limits of New, Duplicate and Delete, without a window.
#include "mission/mission_lists.h"
#include "mission/mission.h"

#include <gtest/gtest.h>

using namespace vornak;

namespace {

// Starts from newMessage(), so anything beyond the two texts keeps its default. A leading digit in
// text goes in as stored, and the tests rely on that to exercise the colour prefix.
MissionMessage message(std::string_view text, std::string_view shortText)
{
    MissionMessage m = newMessage();
    m.setText(text);
    m.setShortText(shortText);
    return m;
}

// Numbers the records from 0 ("FG0", "Message 0"), so a test can tell from a name which record
// moved or went. The records go in through appendFlightGroup and appendMessage, which do not apply
// the limit of 255 that the New and Duplicate commands keep.
MissionFile missionWith(int flightGroups, int messages)
{
    MissionFile m;
    makeNewMission(m);
    for (int i = 0; i < flightGroups; ++i) {
        FlightGroupRecord fg = newFlightGroup();
        fg.setName("FG" + std::to_string(i));
        appendFlightGroup(m, fg);
    }
    for (int i = 0; i < messages; ++i)
        appendMessage(m, message("Message " + std::to_string(i), ""));
    return m;
}

} // namespace

TEST(MessageListLine, ShortIdsOnAndOff)
{
    const std::string full64(64, 'x');
    // 64 characters with the colour digit in front, so 63 remain once the digit is taken off.
    const std::string digit63 = "2" + std::string(63, 'y');
    struct Case {
        std::string text, shortText, withShortIds, withoutShortIds;
    };
    // A leading 0 to 3 is a colour and is dropped from the line, while "4" is ordinary text and
    // stays. The short text replaces the full one only when short ids are asked for and it is not
    // empty, so "1Alpha..." with "Attack" gives either "Attack" or "Alpha...".
    const std::vector<Case> cases{
        {"1Alpha, attack the convoy", "", "Alpha, attack the convoy", "Alpha, attack the convoy"},
        {"1Alpha, attack the convoy", "Attack", "Attack", "Alpha, attack the convoy"},
        {"0Red text", "", "Red text", "Red text"},
        {"3Purple", "P", "P", "Purple"},
        {"4 is no colour", "", "4 is no colour", "4 is no colour"},
        {"Plain", "", "Plain", "Plain"},
        {"1", "", "", ""},
        {"", "", "", ""},
        {full64, std::string(16, 's'), std::string(16, 's'), full64},   // fields filled to the end
        {digit63, "", std::string(63, 'y'), std::string(63, 'y')},
    };
    for (const auto& c : cases) {
        const MissionMessage m = message(c.text, c.shortText);
        EXPECT_EQ(messageListLine(m, true), c.withShortIds) << c.text;
        EXPECT_EQ(messageListLine(m, false), c.withoutShortIds) << c.text;
    }
}

TEST(MissionLists, OneLinePerRecordInOrder)
{
    MissionFile m = missionWith(2, 0);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Alpha");
    fg.setShipType(5);
    fg.setNumShips(2);
    fg.setIFF(1);
    fg.setPlayerPosition(1);
    appendFlightGroup(m, fg);
    appendMessage(m, message("1Go", "G"));
    const auto fgs = flightGroupLines(m);
    ASSERT_EQ(fgs.size(), 3u);
    // "(2)" is the number of ships, and the star marks the group that carries the player.
    EXPECT_EQ(fgs[2], "(2) Imperial TIE Fighter Alpha*");
    EXPECT_EQ(fgs[0], flightGroupLabel(m.FlightGroups[0], m));
    EXPECT_EQ(messageLines(m, true), std::vector<std::string>{"G"});
    EXPECT_EQ(messageLines(m, false), std::vector<std::string>{"Go"});
}

TEST(MissionListCommands, AddingStopsAt255WithTheMessages)
{
    // One below the limit, so the first addition of each kind succeeds and brings the count to
    // exactly 255.
    MissionFile m = missionWith(254, 254);
    EXPECT_TRUE(appendNewShip(m).ok());
    EXPECT_TRUE(newMessageRecord(m).ok());
    ASSERT_EQ(m.NumFGs(), 255);
    ASSERT_EQ(m.NumMessages(), 255);
    const MissionFile before = m;
    // The commands in the braces run once each, left to right, before the loop body looks at their
    // results.
    for (const auto& r : {appendNewShip(m), duplicateCurrentShip(m, 0)})
        EXPECT_EQ(r.error, "Too many ships.  Delete one and try again.");
    for (const auto& r : {newMessageRecord(m), duplicateMessage(m, 3)})
        EXPECT_EQ(r.error, "Too many messages.  Delete one and try again.");
    // A refused command must leave the whole mission as it was, not just the two counts.
    EXPECT_EQ(m, before);
}

TEST(MissionListCommands, NewAppendsTheDefaultsAtTheEnd)
{
    MissionFile m = missionWith(2, 1);
    ASSERT_TRUE(appendNewShip(m).ok());
    ASSERT_TRUE(newMessageRecord(m).ok());
    EXPECT_EQ(m.FlightGroups.back(), newFlightGroup());
    EXPECT_EQ(m.FlightGroups[0].Name(), "FG0");
    EXPECT_EQ(m.Messages.back(), newMessage());
    // The counts in the header must follow the lists: 2 + 1 groups and 1 + 1 messages.
    EXPECT_EQ(m.Header.NumFGs(), 3);
    EXPECT_EQ(m.Header.NumMessages(), 2);
}

TEST(MissionListCommands, DuplicateCopiesExactlyToTheEnd)
{
    MissionFile m = missionWith(5, 2);
    m.FlightGroups[0].setPlayerPosition(2);
    m.FlightGroups[0].bytes[291] = 0xAB;   // a byte with no known meaning comes along
    ASSERT_TRUE(duplicateCurrentShip(m, 0).ok());
    ASSERT_EQ(m.NumFGs(), 6);
    // The copy goes to the end, at index 5, and not next to its source: index 1 still holds FG1.
    EXPECT_EQ(m.FlightGroups[5], m.FlightGroups[0]);
    EXPECT_EQ(m.FlightGroups[1].Name(), "FG1");
    ASSERT_TRUE(duplicateMessage(m, 1).ok());
    EXPECT_EQ(m.Messages[2], m.Messages[1]);
    const MissionFile duplicated = m;
    // With six groups the valid indexes are 0 to 5, so 6 is the first one past the end. An index
    // outside the list counts as success but does nothing.
    for (int bad : {-1, 6, 100}) {
        EXPECT_TRUE(duplicateCurrentShip(m, bad).ok());
        EXPECT_EQ(m, duplicated) << bad;
    }
}

TEST(MissionListCommands, DeleteRemovesOnlyTheCurrentRecord)
{
    MissionFile m = missionWith(5, 3);
    ASSERT_TRUE(deleteCurrentShip(m, 2).ok());
    ASSERT_EQ(m.NumFGs(), 4);
    // The records behind the deleted one move up, so FG3 now stands at index 2.
    EXPECT_EQ(m.FlightGroups[2].Name(), "FG3");
    ASSERT_TRUE(deleteMessageRecord(m, 0).ok());
    EXPECT_EQ(m.NumMessages(), 2);
    EXPECT_EQ(m.Messages[0].Text(), "Message 1");
    const MissionFile deleted = m;
    // Four groups and two messages are left, so 4 and 2 are each one past the end. Deleting there
    // reports success and changes nothing.
    EXPECT_TRUE(deleteCurrentShip(m, 4).ok());
    EXPECT_TRUE(deleteCurrentShip(m, -1).ok());
    EXPECT_TRUE(deleteMessageRecord(m, 2).ok());
    EXPECT_EQ(m, deleted);
}

TEST(MissionListCommands, A256RecordMissionIsRefusedMore)
{
    MissionFile m = missionWith(255, 255);
    appendFlightGroup(m, newFlightGroup());   // as loaded from a file of 256
    appendMessage(m, newMessage());
    EXPECT_EQ(appendNewShip(m).error, kTooManyShips);
    // Index 255 is a valid record here, so the refusal comes from the count and not from the
    // index.
    EXPECT_EQ(duplicateMessage(m, 255).error, kTooManyMessages);
    EXPECT_EQ(m.NumFGs(), 256);
    // Deleting still works above the limit, even on the last of 256 records.
    EXPECT_TRUE(deleteCurrentShip(m, 255).ok());
    EXPECT_EQ(m.NumFGs(), 255);
    EXPECT_EQ(appendNewShip(m).error, kTooManyShips);   // 255 still refuses
}
