// SPDX-License-Identifier: MIT
// The flight group and message clipboard: which records it takes, in what order, and the limit.
#include "mission/mission_clipboard.h"

#include <gtest/gtest.h>

using namespace vornak;
using Kind = TMissionClipboard::Kind;

namespace {

TMission missionWith(int groups, const char* prefix, int messages = 0)
{
    TMission m;
    NewMission(m);
    for (int i = 0; i < groups; ++i) {
        auto fg = NewFlightGroup();
        fg.setName(prefix + std::to_string(i));
        AppendFlightGroup(m, fg);
    }
    for (int i = 0; i < messages; ++i) {
        auto msg = NewMessage();
        msg.setText(prefix + std::to_string(i));
        AppendMessage(m, msg);
    }
    return m;
}

std::vector<std::string> names(const TMission& m)
{
    std::vector<std::string> n;
    for (const auto& fg : m.FlightGroups)
        n.push_back(fg.Name());
    return n;
}

} // namespace

TEST(MissionClipboard, CopyAndPasteBetweenMissions)
{
    TMission a = missionWith(4, "A");
    TMission b = missionWith(5, "B");
    TMissionClipboard clip;
    clip.copy(a, Kind::Ships, {3, 1});   // taken from the first line to the last
    a.FlightGroups[1].setName("changed");   // the clipboard holds copies
    EXPECT_EQ(clip.paste(b, Kind::Ships).error, "");
    EXPECT_EQ(names(b), (std::vector<std::string>{"B0", "B1", "B2", "B3", "B4", "A1", "A3"}));
    // The same records paste again, here or elsewhere.
    EXPECT_TRUE(clip.paste(b, Kind::Ships).ok());
    EXPECT_EQ(b.NumFGs(), 9);
    EXPECT_EQ(b.Header.NumFGs(), 9);
}

TEST(MissionClipboard, CutKeepsTheRestInOrder)
{
    TMission m = missionWith(5, "G");
    TMissionClipboard clip;
    EXPECT_TRUE(clip.cut(m, Kind::Ships, {0, 2, 4}));
    EXPECT_EQ(names(m), (std::vector<std::string>{"G1", "G3"}));
    EXPECT_EQ(clip.count(), 3);
    EXPECT_FALSE(clip.cut(m, Kind::Ships, {}));
    EXPECT_EQ(clip.count(), 3) << "nothing selected keeps the clipboard";
}

TEST(MissionClipboard, PasteOnlyOnThePageOfItsKind)
{
    TMission m = missionWith(2, "S", 2);
    TMissionClipboard clip;
    clip.copy(m, Kind::Ships, {0});
    const TMission before = m;
    EXPECT_EQ(clip.paste(m, Kind::Messages).error, "");
    EXPECT_EQ(m, before) << "nothing pasted";
    clip.copy(m, Kind::Messages, {1});   // messages replace the ships
    EXPECT_EQ(clip.kind(), Kind::Messages);
    EXPECT_TRUE(clip.paste(m, Kind::Ships).ok());
    EXPECT_EQ(m.NumFGs(), 2);
    EXPECT_TRUE(clip.paste(m, Kind::Messages).ok());
    EXPECT_EQ(m.Messages.back().Text(), "S1");
}

TEST(MissionClipboard, PasteThatWouldPass255IsRefusedWhole)
{
    TMission big = missionWith(250, "F", 254);
    TMission source = missionWith(6, "X", 2);
    TMissionClipboard clip;
    clip.copy(source, Kind::Ships, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(clip.paste(big, Kind::Ships).error, "Too many ships.  Delete one and try again.");
    EXPECT_EQ(big.NumFGs(), 250);
    clip.copy(source, Kind::Ships, {0, 1, 2, 3, 4});
    EXPECT_EQ(clip.paste(big, Kind::Ships).error, "");
    EXPECT_EQ(big.NumFGs(), 255);
    clip.copy(source, Kind::Messages, {0, 1});
    EXPECT_EQ(clip.paste(big, Kind::Messages).error, "Too many messages.  Delete one and try again.");
    EXPECT_EQ(big.NumMessages(), 254);
}
