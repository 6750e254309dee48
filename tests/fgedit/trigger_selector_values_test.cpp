// SPDX-License-Identifier: MIT
// The variable lists behind every trigger and order target, the snapshot they are built from and
// the pick list entries that keep numbers without a name.
#include "base/pick_list_values.h"
#include "fgedit/trigger_selector_values.h"
#include "fgedit/fgedit_fixtures.h"
#include "mission/vocabulary.h"

#include <gtest/gtest.h>

using namespace vornak;

TEST(TriggerSelector, VariableListForEveryType)
{
    // Only the middle flight group is altered. The first and last keep their defaults, so the ends
    // of list 1 stay predictable, while item 1 shows where ship count, side and craft name go in a
    // label.
    MissionFile m = fgtest::missionWith(3);
    m.FlightGroups[1].setIFF(1);
    m.FlightGroups[1].setShipType(5);
    m.FlightGroups[1].setNumShips(2);
    const TriggerSnapshot snap = takeTriggerSnapshot(m);

    // Size, first and last item pin down each list without repeating it. Type 1 depends on the
    // mission and has one item per flight group. Type 8 has no names and numbers the 256 values a
    // byte can hold.
    struct Case {
        int type;
        std::size_t count;
        std::string first, last;
    };
    const Case cases[] = {
        {0, 1, "None", "None"},
        {1, 3, "(1) Rebel None FG0", "(1) Rebel None FG2"},
        {2, 90, "X-Wings", "Unk90s"},
        {3, 7, "Starfighters", "Mines"},
        {4, 3, "Space Craft", "Satellites"},
        {5, 6, "Rebel", "IFF 6"},
        {6, 30, "Stationary Craft", "Starships Returning to Base"},
        {7, 11, "Unknown", "All non-player craft"},
        {8, 256, "Item 0", "Item 255"},
        {9, 55, "Rookie Flown Craft", "Mines"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        const auto items = variableListItems(c.type, snap, kRawItemPrefix);
        ASSERT_EQ(items.size(), c.count);
        EXPECT_EQ(items.front(), c.first);
        EXPECT_EQ(items.back(), c.last);
    }
    EXPECT_EQ(variableListItems(1, snap, kRawItemPrefix)[1], "(2) Imperial TIE Fighter FG1");
    // Ship Type item n is craft type n + 1: variable 4 names the TIE Fighter.
    EXPECT_EQ(variableListItems(2, snap, kRawItemPrefix)[4], "TIE Fighters");
    // The prefix is chosen by the caller and changes the wording of a numbered list, not its
    // length or order.
    const auto raw = variableListItems(8, snap, kRawItemsPrefix);
    EXPECT_EQ(raw.front(), "Items 0");
    EXPECT_EQ(raw.back(), "Items 255");
    // A type without a list gives no items and no error. A stored variable can still be shown,
    // because makePickList adds an entry for it.
    EXPECT_TRUE(variableListItems(10, snap, kRawItemPrefix).empty());
    EXPECT_TRUE(variableListItems(255, snap, kRawItemPrefix).empty());
}

TEST(TriggerSelector, SnapshotHoldsEveryFlightGroup)
{
    // The largest mission is used because a flight group is named by one byte: 256 groups take the
    // numbers 0 to 255 and leave none spare.
    const MissionFile m = fgtest::missionWith(kMaxMissionRecords);
    const TriggerSnapshot snap = takeTriggerSnapshot(m);
    ASSERT_EQ(snap.numFlightGroups(), 256);
    EXPECT_EQ(snap.flightGroupLabels[255], "(1) Rebel None FG255");
    EXPECT_EQ(variableListItems(1, snap, kRawItemsPrefix).size(), 256u);
    EXPECT_EQ(snap.iffNames[0], "Rebel");
    EXPECT_EQ(snap.iffNames[1], "Imperial");
}

TEST(TriggerSelector, TriggerValuesRoundTrip)
{
    TriggerRecord t;
    // The numbers include some beyond the named items, and both conversions must pass them on in
    // the same order without limiting them.
    t.bytes = {23, 9, 200, 77};
    const TriggerValues v = triggerToValues(t);
    EXPECT_EQ(v, (TriggerValues{23, 9, 200, 77}));
    EXPECT_EQ(valuesToTrigger(v), t);
}

TEST(PickList, NumberWithoutAnItemGetsItsOwnEntry)
{
    const std::vector<std::string> items{"a", "b", "c"};
    // A value that is a valid index into the items selects that item, and nothing is added.
    auto c = makePickList(items, 1);
    EXPECT_EQ(c.entries.size(), 3u);
    EXPECT_EQ(c.selected, 1);

    // 93 lies outside the three items, so a fourth entry is appended and selected. Its position is
    // 3 but its value is 93, so the number to store has to be taken from the entry's value and not
    // from the selected position.
    c = makePickList(items, 93);
    ASSERT_EQ(c.entries.size(), 4u);
    EXPECT_EQ(c.entries.back(), (PickEntry{"Unknown (93)", 93}));
    EXPECT_EQ(c.selected, 3);

    c = makePickList(items, 3);   // one past the end
    EXPECT_EQ(c.entries.back().text, "Unknown (3)");

    c = makePickList({}, 0);      // an empty list (no flight groups) still shows what is stored
    ASSERT_EQ(c.entries.size(), 1u);
    EXPECT_EQ(c.entries[0].value, 0);

    // A negative number means that nothing is selected, so it gets no entry of its own, unlike a
    // number that is too high.
    c = makePickList(items, -1);
    EXPECT_EQ(c.selected, -1);
    EXPECT_EQ(c.entries.size(), 3u);
}
