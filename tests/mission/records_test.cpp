// SPDX-License-Identifier: MIT
// Flight group and message records: field placement, defaults, labels and the text conversions
// the editors use.
#include "mission/mission.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

using namespace vornak;

TEST(FlightGroup, NewFlightGroupDefaultsAndLabel)
{
    const FlightGroupRecord fg = newFlightGroup();
    FlightGroupRecord expected;
    const char name[] = "New Ship";
    // Copies the eight letters without the terminator. Bytes not set here stay as a default-built
    // record has them, and the comparison below covers the whole record.
    std::copy(name, name + 8, expected.bytes.begin());
    expected.bytes[48] = 1;    // SpecialShip
    expected.bytes[51] = 1;    // NumShips
    expected.bytes[61] = 2;    // Unknown2
    expected.bytes[68] = 64;   // Unknown7
    // Four goals of two bytes each: bytes 158, 160, 162 and 164 hold 10.
    for (int g = 0; g < 4; ++g)
        expected.bytes[158 + 2 * g] = 10;
    // Three orders of 18 bytes each, with the value in the second byte of each: bytes 105, 123 and
    // 141.
    for (int o = 0; o < 3; ++o)
        expected.bytes[104 + 18 * o + 1] = 10;
    EXPECT_EQ(fg.bytes, expected.bytes);

    MissionFile m;
    makeNewMission(m);
    EXPECT_EQ(flightGroupLabel(fg, m), "(1) Rebel None New Ship");
    FlightGroupRecord alpha = fg;
    alpha.setName("Alpha");
    alpha.setNumShips(2);
    alpha.setIFF(1);
    alpha.setShipType(5);
    alpha.setPlayerPosition(1);
    EXPECT_EQ(flightGroupLabel(alpha, m), "(2) Imperial TIE Fighter Alpha*");
    // A type without a name still gets a label, which shows its number.
    alpha.setShipType(200);
    EXPECT_EQ(flightGroupLabel(alpha, m), "(2) Imperial Unknown (200) Alpha*");
}

TEST(FlightGroup, FieldsSitAtTheirOffsets)
{
    FlightGroupRecord fg;
    fg.setName("TwelveChars!");   // fills the field: no terminator
    fg.setPilot("P");
    EXPECT_EQ(fg.Name(), "TwelveChars!");
    EXPECT_EQ(fg.Pilot(), "P");
    // One character too many: the name is cut to 12, and the pilot, which starts at byte 12, is
    // not overwritten.
    fg.setName("ThirteenChars");
    EXPECT_EQ(fg.Name(), "ThirteenChar");
    EXPECT_EQ(fg.bytes[12], 'P');

    FlightGroupOrder o;
    o.setOrder(7);
    // Each target gets its own type and value, so that a mix-up between two slots would show.
    o.setTargetType(1, 1); o.setTarget(1, 11);
    o.setTargetType(2, 2); o.setTarget(2, 12);
    o.setTargetType(3, 3); o.setTarget(3, 13);
    o.setTargetType(4, 4); o.setTarget(4, 14);
    fg.setOrders(2, o);
    // The third order starts at 104 + 2 * 18 = 140. Targets 3 and 4 lie at bytes 6 to 9 of an
    // order, ahead of targets 1 and 2 at bytes 12 to 15.
    const std::uint8_t* p = fg.bytes.data() + 104 + 36;
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[6], 3);  EXPECT_EQ(p[7], 4);  EXPECT_EQ(p[8], 13); EXPECT_EQ(p[9], 14);
    EXPECT_EQ(p[12], 1); EXPECT_EQ(p[13], 11); EXPECT_EQ(p[14], 2); EXPECT_EQ(p[15], 12);

    fg.setX(14, -32768);
    fg.setZ(0, 160);
    fg.setPointEnabled(14, 1);
    // X of point 14 lies at 168 + 2 * 14 = 196, low byte first: -32768 is 0x8000, stored as 00 80.
    EXPECT_EQ(fg.bytes[168 + 28], 0x00);
    EXPECT_EQ(fg.bytes[168 + 29], 0x80);
    // Axis 2 of Coord is Z, so this reads back what setZ stored.
    EXPECT_EQ(fg.Coord(2, 0), 160);
    EXPECT_EQ(fg.bytes[258 + 28], 1);
    // The trigger is changed in a copy and reaches the record only through setArrival2.
    auto a = fg.Arrival2();
    a.setAmount(9);
    fg.setArrival2(a);
    EXPECT_EQ(fg.bytes[81], 9);
    fg.setBonusPoints(0xBEEF);
    EXPECT_EQ(fg.bytes[166], 0xEF);
}

TEST(FlightGroup, CoordinateText)
{
    // 160 stored units make 1.00, so 880 gives 5.50. The text is rounded to two decimals: 32767 /
    // 160 = 204.794 gives "204.79", and -1 / 160 = -0.006 gives "-0.01".
    struct ToText { std::int16_t stored; const char* text; };
    for (const auto& c : {ToText{880, "5.50"}, ToText{-80, "-0.50"}, ToText{0, "0.00"}, ToText{160, "1.00"},
                          ToText{-32768, "-204.80"}, ToText{32767, "204.79"}, ToText{-1, "-0.01"}})
        EXPECT_EQ(coordToText(c.stored), c.text) << c.stored;

    // Two decimals are coarser than the stored unit, so a value may not survive the way through
    // text: 32767 shows as "204.79", which reads back as 204.79 * 160 = 32766.4, or 32766. Text
    // that is not a number, or whose result does not fit 16 bits, gives nullopt: 204.81 would need
    // 32770.
    struct FromText { const char* text; std::optional<std::int16_t> stored; };
    for (const auto& c : {FromText{"1.00", 160}, FromText{"-204.80", -32768}, FromText{"204.79", 32766},
                          FromText{"0.01", 2}, FromText{"0.03", 5}, FromText{" 5.5 ", 880},
                          FromText{"0.0125", 2}, FromText{"0.0375", 6},  // halves go to the even integer
                          FromText{"abc", std::nullopt}, FromText{"", std::nullopt}, FromText{"1.2.3", std::nullopt},
                          FromText{"204.81", std::nullopt}, FromText{"-204.81", std::nullopt}})
        EXPECT_EQ(textToCoord(c.text), c.stored) << c.text;
}

TEST(FlightGroup, NumberConversions)
{
    FlightGroupRecord fg = newFlightGroup();
    fg.setNumShips(4);
    fg.setSpecialShip(4);
    // A special ship equal to the number of ships means that none was chosen, and the box shows
    // empty.
    EXPECT_EQ(specialShipToText(fg), "");
    fg.setNumShips(6);   // an empty box follows the new number of ships
    storeSpecialShip(fg, "", false);
    EXPECT_EQ(fg.SpecialShip(), 6);
    storeSpecialShip(fg, "2", false);
    EXPECT_EQ(specialShipToText(fg), "2");
    // With the random flag set the typed "2" is ignored: the field goes back to the number of
    // ships, 6, and RandomSpecial is set.
    storeSpecialShip(fg, "2", true);
    EXPECT_EQ(fg.SpecialShip(), 6);
    EXPECT_EQ(fg.RandomSpecial(), 1);

    // Points are stored in steps of 50 and speed in steps of 10, and the remainder is dropped: 275
    // becomes 5 and shows as 250, and 55 becomes 5 and shows as 50.
    EXPECT_EQ(textToBonusPoints("275"), 5);
    EXPECT_EQ(bonusPointsToText(5), "250");
    EXPECT_EQ(textToBonusPoints("x"), 0);
    EXPECT_EQ(textToSpeed("55"), 5);
    EXPECT_EQ(speedToText(5), "50");
    EXPECT_EQ(textToSpeed(""), 10);
    // Values wrap to a byte: 300 - 256 = 44, and -1 becomes 255. Text that is not a number gives
    // the second argument.
    EXPECT_EQ(textToByte("300"), 44);
    EXPECT_EQ(textToByte("x", 1), 1);
    EXPECT_EQ(textToByte("-1"), 255);
}

// Every indexed field states its range; an index outside it is refused, never a byte outside the
// record.
TEST(FlightGroup, IndexesOutsideTheirArraysAreRefused)
{
    FlightGroupRecord fg = newFlightGroup();
    GlobalGoalsRecord goals = newGlobalGoals();
    FlightGroupOrder order;
    // Targets count from 1 to 4, the other indexes from 0. The refused calls include setters, and
    // the comparison after the loop shows that they left the flight group unchanged.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"order 3", [&] { fg.Orders(3); }},
        {"goal -1", [&] { fg.setGoals(-1, FlightGroupGoal{}); }},
        {"point 15", [&] { fg.setX(15, 1); }},
        {"axis 3", [&] { fg.Coord(3, 0); }},
        {"enabled -1", [&] { fg.PointEnabled(-1); }},
        {"target 5", [&] { order.setTarget(5, 1); }},
        {"goal set 3", [&] { goals.Set(3); }},
    };
    for (const auto& [what, access] : cases)
        EXPECT_THROW(access(), std::out_of_range) << what;
    EXPECT_EQ(fg, newFlightGroup());
    fg.setZ(14, -7);   // the last point is inside
    EXPECT_EQ(fg.Coord(2, 14), -7);
}

TEST(Message, DefaultsColourAndDelay)
{
    MissionMessage m = newMessage();
    EXPECT_EQ(m.Text(), "New Message");
    EXPECT_EQ(m.ShortText(), "");
    EXPECT_EQ(m.Trigger1(), TriggerRecord{});

    // Text without a colour digit reads as red and stays whole, so "7 ships" keeps its 7 and an
    // empty text is red too.
    struct Case { const char* stored; MessageColor color; const char* visible; };
    for (const auto& c : {Case{"0Red alert", MessageColor::Red, "Red alert"}, Case{"1Go", MessageColor::Green, "Go"},
                          Case{"2Go", MessageColor::Blue, "Go"}, Case{"3Go", MessageColor::Purple, "Go"},
                          Case{"7 ships", MessageColor::Red, "7 ships"}, Case{"", MessageColor::Red, ""}}) {
        m.setText(c.stored);
        EXPECT_EQ(readMessageColor(m), c.color) << c.stored;
        EXPECT_EQ(visibleMessageText(m), c.visible) << c.stored;
    }
    // Red is written without a digit, so a stored "0Red alert" comes back as "Red alert" once it
    // is rewritten.
    writeMessageText(m, MessageColor::Red, "Red alert");
    EXPECT_EQ(m.Text(), "Red alert");
    // The digit takes one of the 64 characters, so the last x is cut off.
    writeMessageText(m, MessageColor::Purple, std::string(64, 'x'));
    EXPECT_EQ(m.Text(), "3" + std::string(63, 'x'));

    m.setShortText("SixteenCharsLong");
    EXPECT_EQ(m.ShortText(), "SixteenCharsLong");
    EXPECT_EQ(m.bytes[88], 0);   // Delay untouched
    // The delay is stored in steps of five seconds, rounded down here: 12 becomes 2, which stands
    // for 10 seconds.
    EXPECT_EQ(textToDelay("12"), 2);
    m.setDelay(2);
    EXPECT_EQ(delaySeconds(m), 10);
}

TEST(GlobalGoals, NewGoalsAndReservedBytes)
{
    GlobalGoalsRecord g = newGlobalGoals();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(g.Set(i).Trigger1().Condition(), 10);
        EXPECT_EQ(g.Set(i).Trigger2().Condition(), 10);
    }
    // Gives each of the 84 bytes its own value other than zero, so that a byte lost, cleared or
    // moved by the edit below would show.
    for (std::size_t i = 0; i < 84; ++i)
        g.bytes[i] = std::uint8_t(i + 1);
    // Both levels are copies: the trigger goes back into the set, and the set back into the
    // record. Leaving out either step would lose the change.
    auto s = g.Secondary();
    s.setTriggersOr(0);
    auto t = s.Trigger2();
    t.setCondition(2);
    s.setTrigger2(t);
    g.setSecondary(s);
    for (std::size_t i = 0; i < 84; ++i) {
        // The secondary set starts at byte 28. The edit may change just two bytes: 28 + 25 = 53,
        // the OR flag, and 28 + 4 = 32, the condition of the second trigger.
        if (i == 28 + 25 || i == 28 + 4)
            continue;
        EXPECT_EQ(g.bytes[i], i + 1) << "byte " << i;
    }
    EXPECT_EQ(g.bytes[53], 0);
    EXPECT_EQ(g.bytes[32], 2);
}
