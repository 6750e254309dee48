// SPDX-License-Identifier: MIT
#include "pilot/pilot_form.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

// Drives a pilot form through its public members as its window would: bytes are loaded, values are
// changed on display, and the records or the saved bytes are compared. The form holds values
// twice, in the records and in the fields on display. GatherPilot moves the display into the
// regular record, ShowPilot moves the record back to the display, and choosing another item stores
// the page being left before the new one is shown. A test that reads a record after setting a
// field therefore needs one of these calls in between.
std::vector<std::uint8_t> pilotFixture(const char* name)
{
    return testutil::readBytes(testutil::testData() / "pilots" / name);
}

// The names keep the mixed case of the files on disk, since a case-sensitive file system would not
// find them otherwise.
const char* const kRealPilots[] = {"NEWACE7.TFR", "RUSTY.tfr", "RUSTY2.tfr", "TOPACE10.TFR"};

// Leaving a page writes its displayed values back to the record, so a visit to every item shows
// that showing and storing lose nothing, even for bytes no page can express.
TEST(PilotForm, RealPilotsSaveUnchangedAfterVisitingEveryItem)
{
    for (const char* name : kRealPilots) {
        SCOPED_TRACE(name);
        const auto original = pilotFixture(name);
        TPilotForm form;
        ASSERT_EQ(form.LoadPilotBytes(original).error, "");
        EXPECT_EQ(form.SavePilotBytes(), original);
        // Counting down makes the first call leave item 0 and each later call leave the item shown
        // before it, so every page is both shown and stored.
        for (int i = TPilotRecord::kTrainingCraft - 1; i >= 0; --i) {
            EXPECT_TRUE(form.chooseTrainingCraft(i));
            EXPECT_TRUE(form.chooseChamberCraft(i));
        }
        for (int b = TPilotRecord::kBattles - 1; b >= 0; --b)
            EXPECT_TRUE(form.chooseBattle(b));
        // The list ends at counter 68, although the record itself has 70 counters, 0 to 69.
        for (int k = 68; k >= 0; --k)
            EXPECT_TRUE(form.chooseShipKills(k));
        EXPECT_EQ(form.SavePilotBytes(), original);
    }
}

// A real pilot is loaded first, so the zeros come from NewPilot and not from a form that was empty
// anyway.
TEST(PilotForm, NewPilotShowsZerosAndSavesAsZeroBytes)
{
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).error, "");
    form.NewPilot();
    EXPECT_EQ(form.Score, "0");
    EXPECT_EQ(form.Status.index(), 0);
    EXPECT_EQ(form.TrainPatch(), "No");
    EXPECT_EQ(form.ChamberMedal(), "None");
    // No shots and no hits must give 0%, not a division by zero.
    EXPECT_EQ(form.LaserPct(), "= 0%");
    EXPECT_EQ(form.TotalShipsDestroyed(), "0");
    testutil::ScratchDir dir;
    ASSERT_EQ(form.SavePilot(dir / "new.tfr").error, "");
    // 3856 is two records of 1928 bytes each, so the backup has to be cleared as well.
    EXPECT_EQ(testutil::readBytes(dir / "new.tfr"), std::vector<std::uint8_t>(3856, 0));
}

TEST(PilotForm, FailedLoadShowsAnEmptyPilot)
{
    testutil::ScratchDir dir;
    auto data = pilotFixture("RUSTY.tfr");
    // 3000 bytes hold the whole first record and 1072 bytes of the second. The complete first
    // record must not be kept when the second fails.
    data.resize(3000);
    testutil::writeBytes(dir / "short.tfr", data);
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).error, "");
    // Moves the selection off 0, so that the check of BattleSel below shows that a failed load
    // resets it.
    form.chooseBattle(3);
    EXPECT_EQ(form.LoadPilot(dir / "short.tfr").error, "Read beyond end of file");
    EXPECT_EQ(form.document(), TPilotDocument{});
    EXPECT_EQ(form.Score, "0");
    EXPECT_EQ(form.Rank.index(), 0);
    EXPECT_EQ(form.BattleSel(), 0);
    EXPECT_EQ(form.LoadPilot(dir / "missing.tfr").error, "File not found");
}

// From a file or from its bytes, a longer file warns that saving drops its extra bytes.
TEST(PilotForm, LoadingALongerPilotWarnsFromAFileAndFromBytes)
{
    testutil::ScratchDir dir;
    auto longer = pilotFixture("RUSTY.tfr");
    longer.resize(kPilotFileSize + 3, 0xAA);
    testutil::writeBytes(dir / "long.tfr", longer);
    const std::vector<std::string> warned{pilotFileWarning(longer.size())};
    // Without this, an empty text would let the comparisons below pass for a warning that says
    // nothing.
    ASSERT_FALSE(warned[0].empty());
    TPilotForm form;
    EXPECT_EQ(form.LoadPilot(dir / "long.tfr").warnings, warned);
    EXPECT_EQ(form.LoadPilotBytes(longer).warnings, warned);
    EXPECT_TRUE(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).warnings.empty());
}

// After a failed load the form holds an empty pilot and remembers the path it could not read.
// Saving to that path is refused until a save elsewhere, a successful load or a new pilot clears
// the remembered path; otherwise zeros would replace the user's data.
TEST(PilotForm, EmptyPilotAfterAFailedLoadIsNeverWrittenOverTheUnreadableFile)
{
    testutil::ScratchDir dir;
    auto shortFile = pilotFixture("RUSTY.tfr");
    shortFile.resize(3000);
    testutil::writeBytes(dir / "short.tfr", shortFile);
    const std::vector<std::uint8_t> zeros(kPilotFileSize, 0);

    TPilotForm form;
    ASSERT_EQ(form.LoadPilot(dir / "short.tfr").error, "Read beyond end of file");
    EXPECT_EQ(form.unreadableFile(), dir / "short.tfr");
    // The same file under another spelling of its name is refused as well.
    EXPECT_EQ(form.SavePilot(dir / "." / "short.tfr").error, kUnreadablePilotRefusal);
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), shortFile);

    // Saved elsewhere, the pilot belongs to the new file; the old name may then be chosen again.
    ASSERT_EQ(form.SavePilot(dir / "other.tfr").error, "");
    EXPECT_EQ(testutil::readBytes(dir / "other.tfr"), zeros);
    EXPECT_TRUE(form.unreadableFile().empty());
    EXPECT_EQ(form.SavePilot(dir / "short.tfr").error, "");
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), zeros);

    // A successful load, or a new pilot, ends the refusal too.
    testutil::writeBytes(dir / "short.tfr", shortFile);
    // The short bytes had to be written again first, because the save above left a valid file of
    // zeros that would load without an error.
    ASSERT_NE(form.LoadPilot(dir / "short.tfr").error, "");
    form.NewPilot();
    EXPECT_EQ(form.SavePilot(dir / "short.tfr").error, "");
    testutil::writeBytes(dir / "short.tfr", shortFile);
    ASSERT_NE(form.LoadPilot(dir / "short.tfr").error, "");
    ASSERT_EQ(form.LoadPilot(testutil::testData() / "pilots" / "RUSTY.tfr").error, "");
    EXPECT_TRUE(form.unreadableFile().empty());
}

TEST(PilotForm, ShowsTheRegularPilot)
{
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).error, "");
    EXPECT_EQ(form.Rank.items()[std::size_t(form.Rank.index())], "Lieutenant");
    EXPECT_EQ(form.Order.items()[std::size_t(form.Order.index())], "In The Second Circle");
    EXPECT_EQ(form.Score, "78781");
    EXPECT_EQ(form.Kills, "44");
    // 351 / 629 is 55.8%, so the percentage is rounded to the nearest whole number, not cut off.
    EXPECT_EQ(form.LaserPct(), "= 56%");     // 351 hits for 629 shots
    EXPECT_EQ(form.MissilePct(), "= 91%");   // 20 for 22
    EXPECT_EQ(form.TrainScore, "21020");
    EXPECT_EQ(form.TrainLevel.index(), 6);
    EXPECT_EQ(form.TrainPatch(), "Yes");
    EXPECT_EQ(form.BattleStatus.index(), 3);
    EXPECT_EQ(form.LastMsnComplete.index(), 6);
    // Bit 0 is the first box: 59 = 1 + 2 + 8 + 16 + 32, which ticks boxes 0, 1, 3, 4 and 5.
    const std::array<bool, 8> sec{true, true, false, true, true, true, false, false};   // 59
    EXPECT_EQ(form.Sec, sec);
    EXPECT_EQ(form.NumKills(), "1");
    // The total is added up from the ship counters and is independent of the stored Kills field,
    // which holds 44 for this pilot.
    EXPECT_EQ(form.TotalShipsDestroyed(), "26");
}

TEST(PilotForm, SixteenBitFieldsShowUnsignedAndKeepTheirLowBits)
{
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("TOPACE10.TFR")).error, "");
    EXPECT_EQ(form.Skill, "65535");
    // 65536 is 0x10000, whose low 16 bits are 0. In the same way 65537 keeps 1, and -1 keeps
    // 0xFFFF, which is 65535.
    form.Skill = "65536";
    form.Captures = "65537";
    form.CraftLost = "-1";
    // Score is a signed 32-bit field: 4294967295 is 0xFFFFFFFF and is stored as -1.
    form.Score = "4294967295";
    form.GatherPilot();
    EXPECT_EQ(form.Regular().Skill(), 0);
    EXPECT_EQ(form.Regular().Captures(), 1);
    EXPECT_EQ(form.Regular().CraftLost(), 65535);
    EXPECT_EQ(form.Regular().Score(), -1);
    // The typed texts stay on display until the record is shown again; only then does "-1" turn
    // into "65535".
    form.ShowPilot();
    EXPECT_EQ(form.CraftLost, "65535");
    EXPECT_EQ(form.Score, "-1");
}

// A stored number without a name in its list gets one extra entry at the end, which must save as
// the original number and not as its position in the list.
TEST(PilotForm, UnlistedValuesShowAnExtraEntryAndSaveUnchanged)
{
    TPilotDocument doc;
    doc.Regular.setStatus(7);
    doc.Regular.setRank(200);
    doc.Regular.setDifficulty(3);
    doc.Regular.setSecretOrder(10);
    // The list names levels 0 to 12, so 13 is the first value that needs the extra entry.
    doc.Regular.setTrainingLevels(0, 13);
    doc.Regular.setTrainingLevels(5, 99);
    doc.Regular.setBattleStatus(0, 4);
    doc.Regular.setLastMsnComplete(0, 9);
    doc.Regular.setLastMsnComplete(7, 255);
    doc.Regular.setChamberComplete(0, 0, 2);
    doc.Regular.setChamberComplete(4, 7, 0xFF);
    const auto bytes = pilotFileBytes(doc);

    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(bytes).error, "");
    EXPECT_EQ(form.Status.items().size(), 4u);
    EXPECT_EQ(form.Status.items().back(), "Unknown (7)");
    EXPECT_EQ(form.Status.index(), 3);
    EXPECT_EQ(form.Rank.items()[std::size_t(form.Rank.index())], "Unknown (200)");
    EXPECT_EQ(form.TrainLevel.items()[std::size_t(form.TrainLevel.index())], "Unknown (13)");
    EXPECT_TRUE(form.Msn[0]);   // a stored 2 shows ticked
    EXPECT_EQ(form.ChamberMedal(), "Bronze");
    // Each page left here is stored through its lists and boxes, so 99, 255 and 0xFF have to
    // survive a round trip through the display.
    for (int i = 0; i < 12; ++i) {
        form.chooseTrainingCraft(i);
        form.chooseChamberCraft(i);
    }
    for (int b = 0; b < 20; ++b)
        form.chooseBattle(b);
    EXPECT_EQ(form.SavePilotBytes(), bytes);

    // The extra entry goes away for an item whose value has a name.
    form.chooseTrainingCraft(1);
    EXPECT_EQ(form.TrainLevel.items().size(), 13u);

    // Choosing a named entry stores it; choosing the extra entry again restores the stored value.
    form.ShowPilot();
    form.Status.pick(2);
    form.Rank.pick(1);
    // The extra entry is the last one, so this goes back to "Unknown (200)" after a named rank was
    // picked.
    form.Rank.pick(int(form.Rank.items().size()) - 1);
    // This box shows the stored 2 of craft 0. Unticking it differs from what was shown, so a 0
    // replaces the byte when the page is left.
    form.Msn[0] = false;
    form.chooseChamberCraft(4);
    form.Msn[7] = false;
    form.Msn[7] = true;   // ticked as shown: the stored byte stays
    form.GatherPilot();
    EXPECT_EQ(form.Regular().Status(), 2);
    EXPECT_EQ(form.Regular().Rank(), 200);
    EXPECT_EQ(form.Regular().ChamberComplete(0, 0), 0);
    EXPECT_EQ(form.Regular().ChamberComplete(4, 7), 0xFF);
    form.ShowPilot();
    EXPECT_EQ(form.Status.items().size(), 3u);
}

// The values of a page stay on display until another item is chosen, while medal and patch follow
// the display at once.
TEST(PilotForm, CurrentItemPagesStoreWhenLeft)
{
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).error, "");
    const std::int32_t stored = totalScore(form.Regular());

    form.TrainScore = "100";
    form.CalculateTotalScore();   // the typed score is not stored yet
    EXPECT_EQ(form.Score, std::to_string(stored));

    form.chooseTrainingCraft(1);
    EXPECT_EQ(form.TrainScore, "23610");
    form.chooseTrainingCraft(0);
    EXPECT_EQ(form.TrainScore, "100");
    form.CalculateTotalScore();   // now it counts, as last stored
    // 21020 was the stored score of craft 0, so only that part of the total is exchanged for the
    // typed 100.
    EXPECT_EQ(form.Score, std::to_string(stored - 21020 + 100));

    form.ChamberGrid[7] = "5";
    form.Msn = {true, true, false, false, false, false, false, false};
    // The medal is worked out from the boxes as ticked now, before anything is stored.
    EXPECT_EQ(form.ChamberMedal(), "Silver");
    form.chooseChamberCraft(11);
    EXPECT_EQ(form.ChamberMedal(), "None");
    EXPECT_EQ(form.Regular().ChamberScores(0, 7), 5);
    EXPECT_EQ(form.Regular().ChamberComplete(0, 1), 1);
    form.Msn = {true, true, true, true, false, false, false, false};
    EXPECT_EQ(form.ChamberMedal(), "Gold");
    form.Msn = {false, false, false, false, false, true, false, false};
    EXPECT_EQ(form.ChamberMedal(), "Bronze");

    // The last battle is used to check the far end of each battle array; choosing battle 0 below
    // stores the page.
    form.chooseBattle(19);
    form.BattleStatus.pick(2);
    form.LastMsnComplete.pick(8);
    form.BattleGrid[0] = "-7";
    form.Sec = {false, false, false, false, false, false, false, true};
    // Boxes 0 and 2 give 1 + 4 = 0x05, while box 7 alone gives 0x80 above.
    form.Bon = {true, false, true, false, false, false, false, false};
    form.chooseBattle(0);
    EXPECT_EQ(form.Regular().BattleStatus(19), 2);
    EXPECT_EQ(form.Regular().LastMsnComplete(19), 8);
    EXPECT_EQ(form.Regular().BattleScores(19, 0), -7);
    EXPECT_EQ(form.Regular().BattleSecondary(19), 0x80);
    EXPECT_EQ(form.Regular().BattleBonus(19), 0x05);

    form.TrainLevel.pick(5);
    EXPECT_EQ(form.TrainPatch(), "No");
    form.TrainLevel.pick(6);
    EXPECT_EQ(form.TrainPatch(), "Yes");

    // These indexes lie just outside their lists. A refused choice returns false and leaves the
    // selection where it was.
    EXPECT_FALSE(form.chooseTrainingCraft(12));
    EXPECT_FALSE(form.chooseChamberCraft(-1));
    EXPECT_FALSE(form.chooseBattle(20));
    EXPECT_FALSE(form.chooseShipKills(69));   // the list names counters 0 to 68
    EXPECT_EQ(form.TrainShipSel(), 0);
    EXPECT_EQ(form.BattleSel(), 0);
}

// Unlike the fields of the other pages, a kill count goes through a setter that writes the record
// directly, so the total is right without leaving the page.
TEST(PilotForm, KillCountsAreStoredAtOnce)
{
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).error, "");
    form.chooseShipKills(16);
    EXPECT_EQ(form.NumKills(), "8");
    form.setNumKills("10");
    EXPECT_EQ(form.Regular().ShipKills(16), 10);
    // The total was 26 with 8 in this counter: 26 - 8 + 10 = 28. The Kills field keeps 44 until
    // CalculateTotalKills copies the total into it.
    EXPECT_EQ(form.TotalShipsDestroyed(), "28");
    EXPECT_EQ(form.Kills, "44");
    form.CalculateTotalKills();
    EXPECT_EQ(form.Kills, "28");
    form.setNumKills("65535");   // the total is added in 16 bits and shown signed
    // The other counters add up to 18, and 18 + 65535 = 65553 wraps by 65536 to 17.
    EXPECT_EQ(form.TotalShipsDestroyed(), std::to_string(std::int16_t(18 + 65535)));
    form.chooseShipKills(0);
    form.chooseShipKills(16);
    EXPECT_EQ(form.NumKills(), "65535");
}

TEST(PilotForm, SwapTwiceRestoresBothPilots)
{
    const auto original = pilotFixture("RUSTY.tfr");
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(original).error, "");
    const TPilotDocument before = form.document();
    // With equal records a swap that did nothing would pass the checks below.
    ASSERT_NE(before.Regular, before.Backup);

    form.SwapRegularAndBackup();
    EXPECT_EQ(form.Regular(), before.Backup);
    EXPECT_EQ(form.Backup(), before.Regular);
    EXPECT_EQ(form.Score, "68509");   // the backup pilot is on display
    form.SwapRegularAndBackup();
    EXPECT_EQ(form.document(), before);
    EXPECT_EQ(form.SavePilotBytes(), original);

    // What is on display goes along into the backup.
    form.Skill = "1234";
    // The swap first gathers the display, so the typed 1234 reaches the regular record and then
    // moves with it into the backup.
    form.SwapRegularAndBackup();
    EXPECT_EQ(form.Backup().Skill(), 1234);
}

// Clearing affects the regular pilot only; the backup stays and can be brought back by a swap.
TEST(PilotForm, ClearAllDataThenSwap)
{
    TPilotForm form;
    ASSERT_EQ(form.LoadPilotBytes(pilotFixture("RUSTY.tfr")).error, "");
    const TPilotRecord backup = form.Backup();
    // A typed value not yet stored must not find its way back into the cleared record.
    form.Score = "55";
    form.ClearAllData();
    EXPECT_EQ(form.Regular(), TPilotRecord{});
    EXPECT_EQ(form.Backup(), backup);
    EXPECT_EQ(form.Score, "0");
    form.SwapRegularAndBackup();
    EXPECT_EQ(form.Regular(), backup);
    EXPECT_EQ(form.Backup(), TPilotRecord{});
    EXPECT_EQ(form.Score, "68509");
}

} // namespace
} // namespace vornak
