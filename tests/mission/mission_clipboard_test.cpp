// SPDX-License-Identifier: MIT
// The flight group and message clipboard: which records it takes, in what order, and the limit.
#include "mission/mission_clipboard.h"

#include <gtest/gtest.h>

using namespace vornak;
using Kind = MissionClipboard::Kind;

namespace {

// Each record's name or text is the prefix plus its index, so missionWith(4, "A") holds A0 to A3.
// A list of names therefore shows both which mission a record came from and where it stood there.
MissionFile missionWith(int groups, const char* prefix, int messages = 0)
{
    MissionFile m;
    makeNewMission(m);
    for (int i = 0; i < groups; ++i) {
        auto fg = newFlightGroup();
        fg.setName(prefix + std::to_string(i));
        appendFlightGroup(m, fg);
    }
    for (int i = 0; i < messages; ++i) {
        auto msg = newMessage();
        msg.setText(prefix + std::to_string(i));
        appendMessage(m, msg);
    }
    return m;
}

std::vector<std::string> names(const MissionFile& m)
{
    std::vector<std::string> n;
    for (const auto& fg : m.FlightGroups)
        n.push_back(fg.Name());
    return n;
}

} // namespace

TEST(MissionClipboard, CopyAndPasteBetweenMissions)
{
    MissionFile a = missionWith(4, "A");
    MissionFile b = missionWith(5, "B");
    MissionClipboard clip;
    clip.copy(a, Kind::Ships, {3, 1});   // taken from the first line to the last
    a.FlightGroups[1].setName("changed");   // the clipboard holds copies
    EXPECT_EQ(clip.paste(b, Kind::Ships).error, "");
    // The selection was given as {3, 1}, yet A1 lands before A3, and both go after B4. A1 also
    // keeps the name it had when it was copied.
    EXPECT_EQ(names(b), (std::vector<std::string>{"B0", "B1", "B2", "B3", "B4", "A1", "A3"}));
    // The same records paste again, here or elsewhere.
    EXPECT_TRUE(clip.paste(b, Kind::Ships).ok());
    // Five groups and two pastes of two make nine. The header holds a count of its own, which has
    // to agree with the list.
    EXPECT_EQ(b.NumFGs(), 9);
    EXPECT_EQ(b.Header.NumFGs(), 9);
}

TEST(MissionClipboard, CutKeepsTheRestInOrder)
{
    MissionFile m = missionWith(5, "G");
    MissionClipboard clip;
    // The indexes mean positions before the cut. If records were taken out one by one from the
    // front, G3 would stand at index 2 once G0 was gone.
    EXPECT_TRUE(clip.cut(m, Kind::Ships, {0, 2, 4}));
    EXPECT_EQ(names(m), (std::vector<std::string>{"G1", "G3"}));
    EXPECT_EQ(clip.count(), 3);
    EXPECT_FALSE(clip.cut(m, Kind::Ships, {}));
    EXPECT_EQ(clip.count(), 3) << "nothing selected keeps the clipboard";
}

TEST(MissionClipboard, PasteOnlyOnThePageOfItsKind)
{
    MissionFile m = missionWith(2, "S", 2);
    MissionClipboard clip;
    clip.copy(m, Kind::Ships, {0});
    const MissionFile before = m;
    // A paste on the wrong page is no error, so an empty error text does not prove that anything
    // was pasted.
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
    MissionFile big = missionWith(250, "F", 254);
    MissionFile source = missionWith(6, "X", 2);
    MissionClipboard clip;
    clip.copy(source, Kind::Ships, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(clip.paste(big, Kind::Ships).error, "Too many ships.  Delete one and try again.");
    // Five of the six would have fitted, but none was added.
    EXPECT_EQ(big.NumFGs(), 250);
    clip.copy(source, Kind::Ships, {0, 1, 2, 3, 4});
    // 250 and 5 make exactly 255, which is still accepted.
    EXPECT_EQ(clip.paste(big, Kind::Ships).error, "");
    EXPECT_EQ(big.NumFGs(), 255);
    clip.copy(source, Kind::Messages, {0, 1});
    // 254 and 2 make 256, one too many.
    EXPECT_EQ(clip.paste(big, Kind::Messages).error, "Too many messages.  Delete one and try again.");
    EXPECT_EQ(big.NumMessages(), 254);
}
