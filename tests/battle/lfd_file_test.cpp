// SPDX-License-Identifier: MIT
#include "battle/battle_fixtures.h"
#include "battle/battle_texts.h"
#include "battle/lfd_file.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

using namespace vornak;
using battlefix::Bytes;

namespace {

Bytes slice(const Bytes& b, std::size_t from, std::size_t n) { return Bytes(b.begin() + from, b.begin() + from + n); }

TEST(LfdFile, NewBattleWritesTheExactLayout)
{
    testutil::ScratchDir dir;
    BattleFile battle;
    makeNewBattle(battle, "Untitled1");
    ASSERT_EQ(writeBattleFile(dir / "BATTLE1.LFD", battle).error, "");
    const Bytes file = testutil::readBytes(dir / "BATTLE1.LFD");

    Bytes expectedText = battlefix::textData({{"", ""}, {"", "", "", ""}, {"batlbmp", "", "60 60 80 75"}, {""}});
    ASSERT_EQ(expectedText.size(), 38u);   // 2 + (2+2) + (2+4) + (2+21) + (2+1)
    Bytes head;
    battlefix::putHeader(head, "RMAP", "Resource", 32);
    battlefix::putHeader(head, "TEXT", "battle1", 38);
    battlefix::putHeader(head, "DELT", "batlbmp", 7285);
    battlefix::putHeader(head, "TEXT", "battle1", 38);
    ASSERT_EQ(file.size(), 64u + 38 + 16 + 7285);
    EXPECT_EQ(slice(file, 0, 64), head);
    EXPECT_EQ(slice(file, 64, 38), expectedText);
    EXPECT_EQ(slice(file, 102, 16), slice(file, 32, 16));   // DELT header = directory entry 1
    EXPECT_EQ(slice(file, 118, 7285), battle.PictureData);
}

TEST(LfdFile, BaseNameRules)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\TIE\\RESOURCE\\BATTLE3.LFD", "battle3"},
        {"/games/tie/resource/Battle12.lfd", "battle12"},
        {"BATTLE", "ba"},             // no extension: still four characters go
        {"MY\xC4X.LFD", "my\xC4x"},   // only A-Z change
        {"abc", ""},
        {"LONGBATTLE.LFD", "longbattle"},
    };
    for (const auto& [path, base] : cases)
        EXPECT_EQ(baseNameOf(path), base) << path;
    EXPECT_EQ(baseNameOf(std::filesystem::path("/x/BATTLE7.LFD")), "battle7");
}

TEST(LfdFile, TextLookupIgnoresCaseAndDeltLookupDoesNot)
{
    testutil::ScratchDir dir;
    const Bytes text = battlefix::textData(battlefix::battleGroups("Title", {}));
    testutil::writeBytes(dir / "battle1.lfd",
                         battlefix::lfdFile({{"TEXT", "BATTLE1", text}, {"DELT", "batlbmp", battlefix::runPicture(3)}}));
    BattleFile b;
    const BattleReadReport ok = readBattleFile(dir / "battle1.lfd", b);
    EXPECT_TRUE(ok.ok()) << ok.error;
    EXPECT_TRUE(ok.warnings.empty());
    EXPECT_EQ(groupText(b, 1, 0), "Title");
    EXPECT_EQ(b.PictureData, battlefix::runPicture(3));

    testutil::writeBytes(dir / "battle2.lfd",
                         battlefix::lfdFile({{"TEXT", "battle2", text}, {"DELT", "BATLBMP", battlefix::runPicture(3)}}));
    const BattleReadReport bad = readBattleFile(dir / "battle2.lfd", b);
    EXPECT_EQ(bad.error, kErrorReadingLfd);
    EXPECT_EQ(groupText(b, 1, 0), "Title");   // what was read stays
    EXPECT_TRUE(b.PictureData.empty());
}

TEST(LfdFile, NamesOfEightCharactersAndLongerRoundTrip)
{
    testutil::ScratchDir dir;
    const std::pair<std::string, std::string> cases[] = {{"Battle12.lfd", "battle12"}, {"mybattle1.lfd", "mybattle"}};
    for (const auto& [file, field] : cases) {
        BattleFile battle;
        makeNewBattle(battle, file);
        setGroupText(battle, 0, 0, "Named");
        ASSERT_EQ(writeBattleFile(dir / file, battle).error, "");
        const Bytes bytes = testutil::readBytes(dir / file);
        // Directory entry 0's name field is full, with no NUL.
        EXPECT_EQ(slice(bytes, 20, 8), Bytes(field.begin(), field.end())) << file;
        BattleFile back;
        const BattleReadReport r = readBattleFile(dir / file, back);
        EXPECT_TRUE(r.ok()) << file << ": " << r.error;
        EXPECT_EQ(groupText(back, 0, 0), "Named");
    }
}

TEST(LfdFile, ContainerFaultsAndHeaderMismatches)
{
    const Bytes text = battlefix::textData(battlefix::battleGroups("T", {}));
    const Bytes pic = battlefix::runPicture(1);

    // An empty directory has no TEXT resource.
    Bytes empty;
    battlefix::putHeader(empty, "RMAP", "Resource", 0);
    BattleFile b;
    EXPECT_EQ(parseBattle(empty, "battle1", b).error, kErrorReadingLfd);

    // Name and Length of the TEXT header disagree: two messages, and the groups are still read.
    battlefix::Resource t{"TEXT", "battle1", text};
    t.headerName = "other";
    t.headerLength = 99;
    b = {};
    BattleReadReport r = parseBattle(battlefix::lfdFile({t, {"DELT", "batlbmp", pic}}), "battle1", b);
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.warnings, std::vector<std::string>(2, kErrorReadingLfd));
    EXPECT_EQ(groupText(b, 2, 0), "batlbmp");

    // A DELT header whose Length differs is used as it is, without a message.
    Bytes longer = pic;
    longer.push_back(0xAB);
    battlefix::Resource d{"DELT", "batlbmp", longer};
    d.headerLength = std::int64_t(pic.size());
    b = {};
    r = parseBattle(battlefix::lfdFile({{"TEXT", "battle1", text}, d}), "battle1", b);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.warnings.empty());
    EXPECT_EQ(b.PictureData, pic);

    // A file cut short inside the picture: its directory entry runs past the end.
    Bytes cut = battlefix::lfdFile({{"TEXT", "battle1", text}, {"DELT", "batlbmp", pic}});
    cut.resize(cut.size() - 10);
    b = {};
    EXPECT_NE(parseBattle(cut, "battle1", b).error.find("runs past the end of the file"), std::string::npos);
}

TEST(LfdFile, GroupBytesAfterTheLastNulAreDropped)
{
    // Groups 0..2 as usual; group 3 holds "m1", "", then "xy" without a NUL.
    Bytes text;
    battlefix::put16(text, 4);
    const Bytes usual = battlefix::textData({{"a", "b"}, {"", "", "", ""}, {"batlbmp", "", "1 2 3 4"}});
    text.insert(text.end(), usual.begin() + 2, usual.end());
    battlefix::put16(text, 6);
    for (char c : std::string("m1\0\0xy", 6))
        text.push_back(std::uint8_t(c));
    BattleFile b;
    const BattleReadReport r =
        parseBattle(battlefix::lfdFile({{"TEXT", "b", text}, {"DELT", "batlbmp", battlefix::runPicture(0)}}), "b", b);
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(b.TextGroups[3].Items, (std::vector<std::string>{"m1", ""}));
    EXPECT_EQ(b.TextGroups[3].Size, 6);
}

// Resources the battle gives no meaning are kept: written after the DELT resource in the order
// they were read, so a file laid out that way comes back byte for byte.
TEST(LfdFile, WritingKeepsTheRmapHeaderAndEveryOtherResource)
{
    testutil::ScratchDir dir;
    const Bytes text = battlefix::textData(battlefix::battleGroups("T", {"m1"}));
    const battlefix::Resource extra{"BMAP", "extra", Bytes(40, 9)};
    const battlefix::Resource more{"VOIC", "more", Bytes(5, 1)};
    const battlefix::Resource textRes{"TEXT", "b", text};
    const battlefix::Resource delt{"DELT", "batlbmp", battlefix::runPicture(2)};
    testutil::writeBytes(dir / "b.lfd", battlefix::lfdFile({extra, textRes, delt, more}, "MyRes"));
    BattleFile b;
    ASSERT_TRUE(readBattleFile(dir / "b.lfd", b).ok());
    ASSERT_EQ(b.Directory.size(), 4u);
    EXPECT_EQ(resourcePosition(b, 0), 16 + 64);
    EXPECT_EQ(resourcePosition(b, 2), 16 + 64 + 56 + 16 + std::int64_t(text.size()));
    EXPECT_EQ(resourcePosition(b, 4), -1);
    EXPECT_EQ(resourcePosition(b, b.Directory[1]), resourcePosition(b, 1));
    EXPECT_EQ(resourcePosition(b, LfdEntryHeader{}), -1);
    ASSERT_EQ(b.OtherResources.size(), 2u);

    ASSERT_EQ(writeBattleFile(dir / "b.lfd", b).error, "");
    const Bytes expected = battlefix::lfdFile({textRes, delt, extra, more}, "MyRes");
    EXPECT_EQ(testutil::readBytes(dir / "b.lfd"), expected);
    BattleFile again;
    ASSERT_TRUE(readBattleFile(dir / "b.lfd", again).ok());
    ASSERT_EQ(writeBattleFile(dir / "b.lfd", again).error, "");
    EXPECT_EQ(testutil::readBytes(dir / "b.lfd"), expected);

    // A resource whose data runs past the end of the file is refused, naming the file.
    Bytes cut = battlefix::lfdFile({textRes, delt, more});
    cut.resize(cut.size() - 1);
    testutil::writeBytes(dir / "b.lfd", cut);
    BattleFile c;
    EXPECT_EQ(readBattleFile(dir / "b.lfd", c).error,
              "The directory of b.lfd is damaged: resource 2 (VOIC \"more\", 5 bytes) runs past the end of the file.");
}

// Pairs of entries of lengths L and -(32 + L) would place many entries on the same L bytes: the
// directory is refused before anything is copied, and positions after a negative length are -1.
TEST(LfdFile, DirectoriesWhoseResourcesDoNotFollowEachOtherAreRefused)
{
    const Bytes text = battlefix::textData(battlefix::battleGroups("T", {}));
    const Bytes pic = battlefix::runPicture(1);
    const Bytes good = battlefix::lfdFile({{"TEXT", "b", text}, {"DELT", "batlbmp", pic}});

    Bytes multiplying;
    const std::uint32_t L = 16;
    battlefix::putHeader(multiplying, "RMAP", "Resource", 16 * 8);
    for (int k = 0; k < 4; ++k) {
        battlefix::putHeader(multiplying, "BMAP", "copy", L);
        battlefix::putHeader(multiplying, "BMAP", "back", std::uint32_t(-std::int32_t(32 + L)));
    }
    multiplying.resize(multiplying.size() + 16 + L, 0);

    // The TEXT entry is 10 bytes short of its groups, which would be read from the DELT resource.
    battlefix::Resource shortText{"TEXT", "b", text};
    Bytes shortFile = battlefix::lfdFile({shortText, {"DELT", "batlbmp", pic}});
    battlefix::Bytes entryLength;
    battlefix::put32(entryLength, std::uint32_t(text.size() - 10));
    std::copy(entryLength.begin(), entryLength.end(), shortFile.begin() + 28);
    shortFile.erase(shortFile.begin() + 48 + 16 + std::ptrdiff_t(text.size() - 10),
                    shortFile.begin() + 48 + 16 + std::ptrdiff_t(text.size()));

    // The DELT header claims one byte more than its entry holds.
    battlefix::Resource bigHeader{"DELT", "batlbmp", pic};
    bigHeader.headerLength = std::int64_t(pic.size() + 1);
    const Bytes bigHeaderFile = battlefix::lfdFile({{"TEXT", "b", text}, bigHeader, {"BMAP", "x", Bytes(4, 1)}});

    const std::pair<Bytes, std::string> cases[] = {
        {multiplying, "resource 1 (BMAP \"back\", -48 bytes) has a negative length"},
        {shortFile, "runs past the end of its TEXT resource"},
        {bigHeaderFile, "more than the " + std::to_string(pic.size()) + " its directory entry holds"},
    };
    for (const auto& [file, why] : cases) {
        BattleFile b;
        const BattleReadReport r = parseBattle(file, "b", b, "b.lfd");
        EXPECT_NE(r.error.find(why), std::string::npos) << r.error;
        EXPECT_TRUE(b.OtherResources.empty() && b.PictureData.empty());
    }

    BattleFile m;
    EXPECT_FALSE(parseBattle(multiplying, "b", m).ok());   // what came before the refusal stays
    ASSERT_EQ(m.Directory.size(), 8u);
    EXPECT_EQ(resourcePosition(m, 1), 16 + 128 + 32);
    EXPECT_EQ(resourcePosition(m, 2), -1);
    BattleFile ok;
    EXPECT_TRUE(parseBattle(good, "b", ok).ok());
}

// Nothing of a file is lost or rewritten unless the battle was edited: the RMAP data after its
// entries, headers that disagree with their entries, the bytes after the last resource.
TEST(LfdFile, UneditedResourcesAndTrailingBytesAreWrittenBackAsRead)
{
    testutil::ScratchDir dir;
    const Bytes text = battlefix::textData(battlefix::battleGroups("T", {"m1"}));
    Bytes picData = battlefix::runPicture(3);
    picData.push_back(0xAB);   // one byte in the entry beyond the header's Length
    battlefix::Resource textRes{"TEXT", "BATTLE1", text};
    textRes.headerName = "other";
    battlefix::Resource delt{"DELT", "batlbmp", picData};
    delt.headerLength = std::int64_t(picData.size() - 1);
    Bytes file = battlefix::lfdFile({textRes, delt, {"VOIC", "v", Bytes(3, 5)}});
    // RMAP Length 52: three entries and four bytes more, which sit before the first resource.
    file[12] = 52;
    const Bytes tail = {0xDE, 0xAD, 0xBE, 0xEF};
    file.insert(file.begin() + 64, tail.begin(), tail.end());
    const Bytes trailer = {1, 2, 3, 0, 0, 9};
    file.insert(file.end(), trailer.begin(), trailer.end());
    testutil::writeBytes(dir / "battle1.lfd", file);

    BattleFile b;
    ASSERT_TRUE(readBattleFile(dir / "battle1.lfd", b).ok());
    EXPECT_EQ(b.Trailer, trailer);
    EXPECT_EQ(b.RmapTail, tail);
    const BattleFile before = b;
    ASSERT_EQ(writeBattleFile(dir / "battle1.lfd", b).error, "");
    EXPECT_EQ(testutil::readBytes(dir / "battle1.lfd"), file);
    EXPECT_EQ(b, before);   // saving changes nothing in memory

    // An edited text is encoded afresh; the picture, the other resource and the trailer stay.
    setGroupText(b, 1, 0, "New title");
    ASSERT_EQ(writeBattleFile(dir / "battle1.lfd", b).error, "");
    Bytes edited = testutil::readBytes(dir / "battle1.lfd");
    ASSERT_GT(edited.size(), trailer.size());
    EXPECT_EQ(Bytes(edited.end() - std::ptrdiff_t(trailer.size()), edited.end()), trailer);
    BattleFile back;
    ASSERT_TRUE(readBattleFile(dir / "battle1.lfd", back).ok());
    EXPECT_EQ(groupText(back, 1, 0), "New title");
    EXPECT_EQ(back.TextAsRead.Entry, back.TextAsRead.Header);
    EXPECT_EQ(back.TextAsRead.Entry.Name(), "battle1");
    EXPECT_EQ(back.PictureAsRead, b.PictureAsRead);
    EXPECT_EQ(back.OtherResources, b.OtherResources);

    // Saved under another name, the TEXT resource takes that name so the file reads back.
    ASSERT_EQ(writeBattleFile(dir / "battle2.lfd", before).error, "");
    BattleFile renamed;
    ASSERT_TRUE(readBattleFile(dir / "battle2.lfd", renamed).ok());
    EXPECT_EQ(renamed.TextGroups, before.TextGroups);
    // A new picture gets a fresh entry and header.
    b.PictureData = battlefix::runPicture(4);
    ASSERT_EQ(writeBattleFile(dir / "battle1.lfd", b).error, "");
    ASSERT_TRUE(readBattleFile(dir / "battle1.lfd", back).ok());
    EXPECT_EQ(back.PictureData, battlefix::runPicture(4));
    EXPECT_EQ(back.PictureAsRead.Entry, back.PictureAsRead.Header);
}

TEST(LfdFile, LimitsAreRefusedNotCut)
{
    const Bytes pic = battlefix::runPicture(0);
    auto read = [](const Bytes& file) {
        BattleFile b;
        return parseBattle(file, "b", b).error;
    };
    // More than 256 directory entries.
    Bytes many;
    battlefix::putHeader(many, "RMAP", "Resource", 257 * 16);
    many.resize(many.size() + 257 * 16);
    EXPECT_NE(read(many).find("at most 256"), std::string::npos);
    // A string of 256 characters.
    auto groups = battlefix::battleGroups("T", {});
    groups[0][0] = std::string(256, 'x');
    EXPECT_NE(read(battlefix::lfdFile({{"TEXT", "b", battlefix::textData(groups)}, {"DELT", "batlbmp", pic}}))
                  .find("at most 255"),
              std::string::npos);
    // More than 256 groups.
    Bytes text;
    battlefix::put16(text, 300);
    EXPECT_NE(read(battlefix::lfdFile({{"TEXT", "b", text}})).find("at most 256"), std::string::npos);
    // A picture of 32768 bytes.
    EXPECT_NE(read(battlefix::lfdFile({{"TEXT", "b", battlefix::textData(battlefix::battleGroups("T", {}))},
                                       {"DELT", "batlbmp", Bytes(32768, 0)}}))
                  .find("at most 32767"),
              std::string::npos);

    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "keep.lfd", Bytes{1, 2, 3});
    BattleFile b;
    makeNewBattle(b, "keep");
    b.TextGroups[1].Items[0] = std::string(256, 'y');
    EXPECT_NE(writeBattleFile(dir / "keep.lfd", b).error.find("at most 255"), std::string::npos);
    makeNewBattle(b, "keep");
    b.TextGroups[3].Items.assign(256, "m");
    EXPECT_NE(writeBattleFile(dir / "keep.lfd", b).error.find("at most 255"), std::string::npos);
    makeNewBattle(b, "keep");
    b.PictureData.assign(32768, 0);
    EXPECT_NE(writeBattleFile(dir / "keep.lfd", b).error.find("at most 32767"), std::string::npos);
    EXPECT_EQ(testutil::readBytes(dir / "keep.lfd"), (Bytes{1, 2, 3}));   // untouched
}

TEST(LfdFile, WriteFailuresAreReported)
{
    testutil::ScratchDir dir;
    BattleFile b;
    makeNewBattle(b, "x");
    EXPECT_EQ(writeBattleFile(dir / "missing" / "x.lfd", b).error, "File not found");
    std::filesystem::create_directory(dir / "x.lfd");
    EXPECT_EQ(writeBattleFile(dir / "x.lfd", b).error, "File access denied");
}

} // namespace
