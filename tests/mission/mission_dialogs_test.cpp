// SPDX-License-Identifier: MIT
// Load and store steps of the mission-wide dialogs: end-of-mission lines, IFF names with their
// hostile "1", and the player's flight group with its Position rules.
#include "mission/mission_dialogs_values.h"

#include "base/qt_text.h"
#include "mission/mission.h"
#include "support/flight_groups.h"

#include <QString>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

using testutil::flightGroup;
using testutil::missionWith;

// Takes raw header bytes, zeros included, so a test can check the place and padding of a field and
// not just what its getter returns.
std::string text(const MissionHeader& h, std::size_t offset, std::size_t width)
{
    return std::string(reinterpret_cast<const char*>(h.bytes.data() + offset), width);
}

} // namespace

// ---- header text fields -------------------------------------------------------------------------

TEST(HeaderText, BytesOfTypedText)
{
    EXPECT_EQ(storedTextBytes(QStringLiteral("Well done")), std::string("Well done"));
    EXPECT_EQ(storedTextBytes(QString::fromLatin1("Caf\xe9")), std::string("Caf\xe9"));   // one byte a character
    // The euro sign has no Latin-1 byte, so there is no stored form and the result is empty rather
    // than a replacement character.
    EXPECT_FALSE(storedTextBytes(QString::fromUtf8("Euro \u20ac")).has_value());
    // A zero byte marks the end of a stored text, so a typed null character is refused as well.
    EXPECT_FALSE(storedTextBytes(QString(QChar(0)) + QStringLiteral("x")).has_value());
    EXPECT_EQ(fromGameText("Caf\xe9"), QString::fromLatin1("Caf\xe9"));
}

TEST(HeaderText, TypedTextKeepsRoomForTheTerminator)
{
    // Despite its name, other64 has 63 characters here; the "b" appended below brings it to 64.
    const std::string s63(63, 'a'), s64(64, 'a'), other64(63, 'a');
    EXPECT_TRUE(headerTextFits(s63, 64, ""));
    EXPECT_FALSE(headerTextFits(s64, 64, ""));
    EXPECT_TRUE(headerTextFits(s64, 64, s64));                 // what the field opened with stays
    EXPECT_FALSE(headerTextFits(other64 + "b", 64, s64));       // but nothing else of that length
    // Being the opening text does not help at 65 bytes, as the field has 64.
    EXPECT_FALSE(headerTextFits(s64 + "a", 64, s64 + "a"));     // never past the field

    // The rule given to the validator sees stored bytes, not characters. With a limit of three,
    // "abc" passes and "abcd" does not. The lone euro sign is short enough but has no stored
    // bytes, so it is turned down before length matters.
    const StoredTextValidator v([](std::string_view b) { return b.size() <= 3; });
    QString in = QStringLiteral("abc");
    int pos = 0;
    EXPECT_EQ(v.validate(in, pos), QValidator::Acceptable);
    in = QStringLiteral("abcd");
    // Invalid, unlike Intermediate, makes a Qt line edit refuse the keystroke at once.
    EXPECT_EQ(v.validate(in, pos), QValidator::Invalid);
    in = QString::fromUtf8("\u20ac");
    EXPECT_EQ(v.validate(in, pos), QValidator::Invalid);
}

// ---- End of Mission Messages --------------------------------------------------------------------

TEST(EndOfMission, LinesGoToTheirHeaderFields)
{
    MissionHeader h;
    EndOfMissionTexts t = loadEndOfMission(h);
    for (const auto& line : t)
        EXPECT_EQ(line, "");
    // Six different texts, so that two lines stored in each other's fields would show.
    t[kPriSucc1] = "ps1";
    t[kPriSucc2] = "ps2";
    t[kSecSucc1] = "ss1";
    t[kSecSucc2] = "ss2";
    t[kPriFail1] = "pf1";
    t[kPriFail2] = "pf2";
    EXPECT_TRUE(storeEndOfMission(h, t));
    EXPECT_EQ(h.PriSucc1(), "ps1");
    EXPECT_EQ(h.PriSucc2(), "ps2");
    EXPECT_EQ(h.SecSucc1(), "ss1");
    EXPECT_EQ(h.SecSucc2(), "ss2");
    EXPECT_EQ(h.PriFail1(), "pf1");
    EXPECT_EQ(h.PriFail2(), "pf2");
    // The fifth line starts at 24 + 4 * 64 = 280. The length 4 is passed because a plain literal
    // would end at its zero.
    EXPECT_EQ(text(h, 280, 4), std::string("pf1\0", 4));
    EXPECT_EQ(loadEndOfMission(h), t);
    // The result tells whether a byte changed, which lets a caller skip an edit that did nothing.
    EXPECT_FALSE(storeEndOfMission(h, t));   // the same texts again change nothing
}

TEST(EndOfMission, ShorterTextIsZeroPaddedAndFullLineSurvives)
{
    MissionHeader h;
    // A fill that is neither zero nor text makes any stray write visible, and any missing zero
    // padding too.
    for (auto& b : h.bytes)
        b = 0xEE;
    const std::string full(64, 'F');
    h.setPriSucc1(full);           // fills its field, no terminator
    h.setSecSucc2("old text that is long");
    EndOfMissionTexts t = loadEndOfMission(h);
    EXPECT_EQ(t[kPriSucc1], full);
    t[kSecSucc2] = "new";
    EXPECT_TRUE(storeEndOfMission(h, t));
    EXPECT_EQ(text(h, 24, 64), full);
    // Three letters and 61 zeros make up the 64 bytes, so nothing of the longer old text is left
    // behind the new one.
    EXPECT_EQ(text(h, 216, 64), "new" + std::string(61, '\0'));
    // Six lines of 64 bytes starting at 24 end at 407, so 23 and 408 are the nearest bytes on
    // either side.
    EXPECT_EQ(h.bytes[23], 0xEE);   // the bytes around the six lines are untouched
    EXPECT_EQ(h.bytes[408], 0xEE);
    EXPECT_EQ(h.bytes[409], 0xEE);
}

// ---- IFF Codes ----------------------------------------------------------------------------------

TEST(IffCodes, HostileMarkerOnLoading)
{
    // Each pair is checked in both directions: the stored name loads as the entry, and the entry
    // gives back the same stored name.
    struct Case {
        std::string stored;
        IffCodeEntry entry;
    };
    // Just the first "1" is the marker. "11th Fleet" therefore loads as a hostile "1th Fleet", and
    // "1" alone is a hostile IFF without a name.
    const Case cases[] = {
        {"", {"", false}},
        {"1", {"", true}},
        {"1Pirates", {"Pirates", true}},
        {"Pirates", {"Pirates", false}},
        {"11th Fleet", {"1th Fleet", true}},
        {"ABCDEFGHIJKL", {"ABCDEFGHIJKL", false}},   // a full field without terminator
        {"1ABCDEFGHIJK", {"ABCDEFGHIJK", true}},
    };
    for (const auto& c : cases) {
        MissionHeader h;
        // IFF numbers count from zero here and the editable names begin at number 2, so number 3
        // is codes[1].
        h.setIffName(3, c.stored);
        const IffCodes codes = loadIffCodes(h);
        EXPECT_EQ(codes[1], c.entry) << c.stored;
        // The neighbouring entry must stay at its default, which shows that one name does not run
        // into the next.
        EXPECT_EQ(codes[0], IffCodeEntry{}) << c.stored;
        EXPECT_EQ(iffStoredName(c.entry), c.stored);
    }
}

TEST(IffCodes, StoringPutsTheMarkerInFront)
{
    MissionFile m;
    makeNewMission(m);
    m.Header.bytes[409] = 0x77;
    IffCodes codes = loadIffCodes(m.Header);
    codes[0] = {"Pirates", true};
    codes[1] = {"", true};
    codes[2] = {"Traders", false};
    EXPECT_TRUE(storeIffCodes(m.Header, codes));
    EXPECT_EQ(m.Header.IFF3Name(), "1Pirates");
    EXPECT_EQ(m.Header.IFF4Name(), "1");
    EXPECT_EQ(m.Header.IFF5Name(), "Traders");
    EXPECT_EQ(m.Header.IFF6Name(), "");
    // The marker takes the first of the 12 bytes and zeros fill the other 11.
    EXPECT_EQ(text(m.Header, 422, 12), std::string("1") + std::string(11, '\0'));
    EXPECT_EQ(m.Header.bytes[409], 0x77);
    EXPECT_EQ(iffDisplayName(m, 2), "Pirates");
    EXPECT_EQ(iffDisplayName(m, 3), "IFF 4");   // "1" alone shows the default name
    EXPECT_EQ(loadIffCodes(m.Header), codes);
    // Storing the entries just loaded must report no change.
    EXPECT_FALSE(storeIffCodes(m.Header, codes));
}

TEST(IffCodes, WhatAFieldAccepts)
{
    // A name field has 12 bytes. One is kept for the terminator, which leaves 11 characters, and
    // the hostile marker takes another, which leaves 10.
    const std::string n10(10, 'n'), n11(11, 'n'), n12(12, 'n');
    EXPECT_TRUE(iffEntryAllowed({n11, false}, ""));
    EXPECT_FALSE(iffEntryAllowed({n12, false}, ""));
    EXPECT_TRUE(iffEntryAllowed({n10, true}, ""));
    EXPECT_FALSE(iffEntryAllowed({n11, true}, ""));
    EXPECT_TRUE(iffEntryAllowed({n11, true}, "1" + n11));   // as stored when the dialog opened
    EXPECT_TRUE(iffEntryAllowed({n12, false}, n12));
    // A name that is not hostile cannot begin with "1": it would be stored as a hostile one.
    EXPECT_FALSE(iffEntryAllowed({"1st Fleet", false}, ""));
    EXPECT_TRUE(iffEntryAllowed({"1st Fleet", true}, ""));
    EXPECT_TRUE(iffEntryAllowed({"", false}, ""));
}

TEST(IffCodes, TickingAndClearingTheBox)
{
    const std::string n11(11, 'n');
    // Ticking the box adds the marker. "1" and 11 letters would fill all 12 bytes, so the last
    // letter is dropped, unless the field opened with exactly that text, as in the next case.
    EXPECT_EQ(iffEntryWithHostile({n11, false}, true, ""), (IffCodeEntry{std::string(10, 'n'), true}));
    EXPECT_EQ(iffEntryWithHostile({n11, false}, true, "1" + n11), (IffCodeEntry{n11, true}));
    EXPECT_EQ(iffEntryWithHostile({n11, true}, false, ""), (IffCodeEntry{n11, false}));
    // Clearing the box takes off all leading "1"s. Had "11st" kept one, it would be stored as
    // "1st" and load as hostile again.
    EXPECT_EQ(iffEntryWithHostile({"11st", true}, false, ""), (IffCodeEntry{"st", false}));
    EXPECT_EQ(iffEntryWithHostile({"Pirates", false}, true, ""), (IffCodeEntry{"Pirates", true}));
    // Even entries at the edges, a full 12 letters or a name that is nothing but "1", must come
    // out in a form the field itself accepts.
    for (const auto& e : {iffEntryWithHostile({std::string(12, 'n'), false}, true, ""),
                          iffEntryWithHostile({"1", true}, false, "")})
        EXPECT_TRUE(iffEntryAllowed(e, ""));
}

// ---- Player's Flight Group ----------------------------------------------------------------------

TEST(PlayerFlightGroup, StartsOnTheLastPlayerGroup)
{
    // With no player group at all, the dialog starts on group 0.
    EXPECT_EQ(startingPlayerGroup(missionWith({flightGroup("A", 1), flightGroup("B", 1)})), 0);
    EXPECT_EQ(startingPlayerGroup(missionWith({flightGroup("A", 1), flightGroup("B", 2, 2), flightGroup("C", 1)})),
              1);
    // A and C both hold the player. The later one wins, so the position shown is C's 1 and not A's
    // 3.
    const MissionFile two = missionWith({flightGroup("A", 4, 3), flightGroup("B", 2), flightGroup("C", 3, 1)});
    EXPECT_EQ(startingPlayerGroup(two), 2);
    const PlayerFlightGroupChoice c = loadPlayerFlightGroup(two);
    EXPECT_EQ(c.group, 2);
    EXPECT_EQ(c.position, "1");
    EXPECT_FALSE(c.captured);
}

TEST(PlayerFlightGroup, ListLinesHaveNoPlayerStar)
{
    // Alpha is the player's group and still gets no star, while the star in the second group's own
    // name stays. The Pirates line shows the IFF name without its hostile marker.
    MissionFile m = missionWith({flightGroup("Alpha", 2, 1), flightGroup("Star*", 1, 0, 1, 0)});
    m.Header.setIffName(2, "1Pirates");
    appendFlightGroup(m, flightGroup("Raider", 3, 0, 12, 2));
    EXPECT_EQ(playerGroupLines(m), (std::vector<std::string>{
        "(2) Imperial TIE Fighter Alpha", "(1) Rebel X-Wing Star*", "(3) Pirates Missile Boat Raider"}));
}

TEST(PlayerFlightGroup, PositionTextIsRewritten)
{
    // Text that is not a whole number, or does not fit an int, becomes "1": 2147483647 is kept and
    // 2147483648 is not. Zero and negative numbers stay as they are here; they are brought into
    // range when the choice is stored.
    const std::pair<const char*, const char*> cases[] = {
        {"007", "7"}, {"7", "7"}, {"", "1"}, {"abc", "1"}, {"12a", "1"}, {"-", "1"},
        {"-3", "-3"}, {"-0", "0"}, {"+5", "5"}, {" 4 ", "4"}, {"0", "0"},
        {"2147483647", "2147483647"}, {"2147483648", "1"}, {"99999999999999999999", "1"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(rewritePositionText(in), out) << in;
}

TEST(PlayerFlightGroup, OkMovesThePlayer)
{
    // Two player groups: the later one is the starting group; the earlier keeps its position.
    MissionFile m = missionWith({flightGroup("A", 4, 3), flightGroup("B", 2), flightGroup("C", 3, 1)});
    const int start = startingPlayerGroup(m);
    // The second argument is the group the dialog opened on, which gives up the player. Here that
    // is C, so A keeps its position 3 although the player moves to B.
    EXPECT_TRUE(storePlayerFlightGroup(m, start, {1, "3", true}));
    EXPECT_EQ(m.FlightGroups[0].PlayerPosition(), 3);
    EXPECT_EQ(m.FlightGroups[1].PlayerPosition(), 2);   // clamped to B's two craft
    EXPECT_EQ(m.FlightGroups[2].PlayerPosition(), 0);
    EXPECT_EQ(m.Header.CapturedOnEject(), 1);

    struct Case {
        const char* text;
        int position;
    };
    // A has four craft, so results lie between 1 and 4: "-4" is raised to 1 and "9" lowered to 4.
    for (const Case c : {Case{"0", 1}, Case{"-4", 1}, Case{"abc", 1}, Case{"4", 4}, Case{"9", 4}, Case{"2", 2}}) {
        // B holds the player at first in every case, so that its clearing is checked each time.
        MissionFile n = missionWith({flightGroup("A", 4), flightGroup("B", 2, 1)});
        storePlayerFlightGroup(n, startingPlayerGroup(n), {0, c.text, false});
        EXPECT_EQ(n.FlightGroups[0].PlayerPosition(), c.position) << c.text;
        EXPECT_EQ(n.FlightGroups[1].PlayerPosition(), 0) << c.text;
    }
}

TEST(PlayerFlightGroup, ReportsWhetherAnythingChanged)
{
    MissionFile m = missionWith({flightGroup("A", 4, 2), flightGroup("B", 2)});
    m.Header.setCapturedOnEject(1);
    const MissionFile before = m;
    EXPECT_FALSE(storePlayerFlightGroup(m, 0, {0, "2", true}));
    EXPECT_EQ(m, before);
    // "002" is read as 2, the position already stored, so the different spelling is no change.
    EXPECT_FALSE(storePlayerFlightGroup(m, 0, {0, "002", true}));
    EXPECT_TRUE(storePlayerFlightGroup(m, 0, {0, "2", false}));
    EXPECT_EQ(m.Header.CapturedOnEject(), 0);
    EXPECT_TRUE(storePlayerFlightGroup(m, 0, {1, "1", false}));
    // The group index is checked before anything is written. Otherwise the starting group would
    // lose the player with no other group taking it.
    EXPECT_FALSE(storePlayerFlightGroup(m, 1, {7, "1", false}));   // no such group: nothing at all
    EXPECT_EQ(m.FlightGroups[1].PlayerPosition(), 1);
}

TEST(PlayerFlightGroup, GroupWithoutCraftGetsNoPosition)
{
    // The position is capped at the group's NumShips, which leaves a group of no craft without
    // the player; the mission check reports the mission as having no player.
    MissionFile m = missionWith({flightGroup("A", 2, 1), flightGroup("Empty", 0)});
    // True, because A gave up its position even though Empty could not take it.
    EXPECT_TRUE(storePlayerFlightGroup(m, 0, {1, "1", false}));
    EXPECT_EQ(m.FlightGroups[0].PlayerPosition(), 0);
    EXPECT_EQ(m.FlightGroups[1].PlayerPosition(), 0);
}
