// SPDX-License-Identifier: MIT
#include "pilot/pilot_window_values.h"

#include "pilot/pilot_view.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

namespace vornak {
namespace {

using pilotview::PilotView;

std::vector<std::uint8_t> pilotFixture(const char* name)
{
    return testutil::readBytes(testutil::testData() / "pilots" / name);
}

// Spelled exactly as on disk, capitals included, because a file system that tells case apart finds
// the files only under these names.
const char* const kRealPilots[] = {"NEWACE7.TFR", "RUSTY.tfr", "RUSTY2.tfr", "TOPACE10.TFR"};

// Shown and stored again, the item a page shows changes no byte.
void expectStoredUnchanged(PilotView& view)
{
    // edit returns whether the record changed. A lossy trip from bytes to shown values and back,
    // such as a ticked box that turns a stored 0xFF into 1, would make this empty edit return
    // true.
    EXPECT_FALSE(view.edit([](PilotWindowValues&) {}));
}

TEST(PilotWindowValues, RealPilotsSaveUnchangedAfterVisitingEveryItem)
{
    for (const char* name : kRealPilots) {
        SCOPED_TRACE(name);
        const auto original = pilotFixture(name);
        PilotView view;
        ASSERT_EQ(view.loadBytes(original).error, "");
        EXPECT_EQ(view.doc.fileBytes(), original);
        // Counting down makes each choice a real move, since a freshly loaded pilot shows item 0,
        // and it ends with item 0 current again. The one index drives both craft lists, which have
        // twelve entries each.
        for (int i = PilotRecord::kTrainingCraft - 1; i >= 0; --i) {
            EXPECT_TRUE(view.choose(&PilotPageItems::TrainingCraft, i));
            EXPECT_TRUE(view.choose(&PilotPageItems::ChamberCraft, i));
            expectStoredUnchanged(view);
        }
        for (int b = PilotRecord::kBattles - 1; b >= 0; --b) {
            EXPECT_TRUE(view.choose(&PilotPageItems::Battle, b));
            expectStoredUnchanged(view);
        }
        for (int k = 68; k >= 0; --k) {
            EXPECT_TRUE(view.choose(&PilotPageItems::ShipKills, k));
            expectStoredUnchanged(view);
        }
        EXPECT_EQ(view.doc.fileBytes(), original);
        // Neither choosing items nor an edit that changes nothing may leave a step on the undo
        // stack.
        EXPECT_EQ(view.doc.undoStack()->count(), 0);
    }
}

TEST(PilotWindowValues, NewPilotShowsZerosAndSavesAsZeroBytes)
{
    PilotView view;
    // A real pilot is loaded first, so the zeros below prove that newPilot cleared it and are not
    // just the values of a fresh view.
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    view.doc.newPilot();
    EXPECT_EQ(view.v.Score, "0");
    EXPECT_EQ(view.v.Status.index(), 0);
    EXPECT_EQ(view.v.TrainPatch(), "No");
    EXPECT_EQ(view.v.ChamberMedal(), "None");
    EXPECT_EQ(view.v.LaserPct(), "= 0%");
    EXPECT_EQ(PilotWindowValues::TotalShipsDestroyed(view.regular()), "0");
    testutil::ScratchDir dir;
    ASSERT_EQ(view.doc.save(dir / "new.tfr").error, "");
    // The length is written out here, so a change of the size constant cannot slip through
    // unnoticed.
    EXPECT_EQ(testutil::readBytes(dir / "new.tfr"), std::vector<std::uint8_t>(3856, 0));
}

TEST(PilotWindowValues, FailedLoadShowsAnEmptyPilot)
{
    testutil::ScratchDir dir;
    auto data = pilotFixture("RUSTY.tfr");
    // 3000 of 3856 bytes cover the whole regular record and only part of the backup. Even so
    // nothing is kept: a load gives both records or an empty pilot.
    data.resize(3000);
    testutil::writeBytes(dir / "short.tfr", data);
    PilotView view;
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    // Moves off battle 0, so that the return to item 0 after the failed load can be seen.
    view.choose(&PilotPageItems::Battle, 3);
    EXPECT_EQ(view.doc.load(dir / "short.tfr").error, "Read beyond end of file");
    EXPECT_EQ(view.doc.records(), PilotFile{});
    EXPECT_EQ(view.v.Score, "0");
    EXPECT_EQ(view.v.Rank.index(), 0);
    EXPECT_EQ(view.doc.items().Battle, 0);
    EXPECT_EQ(view.doc.load(dir / "missing.tfr").error, "File not found");
}

// From a file or from its bytes, a longer file warns that saving drops its extra bytes.
TEST(PilotWindowValues, LoadingALongerPilotWarnsFromAFileAndFromBytes)
{
    testutil::ScratchDir dir;
    auto longer = pilotFixture("RUSTY.tfr");
    longer.resize(kPilotFileSize + 3, 0xAA);
    testutil::writeBytes(dir / "long.tfr", longer);
    // The warning is built from the full length of the file, not from the number of extra bytes.
    const std::vector<std::string> warned{pilotFileWarning(longer.size())};
    // Were the text empty, the comparisons below could pass without a useful warning, so the test
    // stops here.
    ASSERT_FALSE(warned[0].empty());
    PilotFileDocument doc;
    EXPECT_EQ(doc.load(dir / "long.tfr").warnings, warned);
    PilotFile read;
    EXPECT_EQ(parsePilotFile(longer, read).warnings, warned);
    EXPECT_TRUE(parsePilotFile(pilotFixture("RUSTY.tfr"), read).warnings.empty());
}

TEST(PilotWindowValues, EmptyPilotAfterAFailedLoadIsNeverWrittenOverTheUnreadableFile)
{
    testutil::ScratchDir dir;
    auto shortFile = pilotFixture("RUSTY.tfr");
    shortFile.resize(3000);
    testutil::writeBytes(dir / "short.tfr", shortFile);
    const std::vector<std::uint8_t> zeros(kPilotFileSize, 0);

    PilotFileDocument doc;
    ASSERT_EQ(doc.load(dir / "short.tfr").error, "Read beyond end of file");
    // The document remembers the path that failed to load. Saving zeros there would destroy the
    // only copy of a file that might still be repaired, so both save and writeCopy refuse it until
    // the path is cleared.
    EXPECT_EQ(doc.unreadableFile(), dir / "short.tfr");
    // The same file under another spelling of its name is refused as well.
    EXPECT_EQ(doc.save(dir / "." / "short.tfr").error, kUnreadablePilotRefusal);
    EXPECT_EQ(doc.writeCopy(dir / "short.tfr").error, kUnreadablePilotRefusal);
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), shortFile);

    // Saved elsewhere, the pilot belongs to the new file; the old name may then be chosen again.
    ASSERT_EQ(doc.save(dir / "other.tfr").error, "");
    EXPECT_EQ(testutil::readBytes(dir / "other.tfr"), zeros);
    EXPECT_TRUE(doc.unreadableFile().empty());
    // The path is no longer remembered after the save elsewhere, so this one goes through and does
    // replace the short file with zeros.
    EXPECT_EQ(doc.save(dir / "short.tfr").error, "");
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), zeros);

    // A successful load, or a new pilot, ends the refusal too.
    testutil::writeBytes(dir / "short.tfr", shortFile);
    ASSERT_NE(doc.load(dir / "short.tfr").error, "");
    doc.newPilot();
    EXPECT_EQ(doc.save(dir / "short.tfr").error, "");
    // The save above left a readable file of zeros under this name, so the short bytes must go
    // back before the next load can fail.
    testutil::writeBytes(dir / "short.tfr", shortFile);
    ASSERT_NE(doc.load(dir / "short.tfr").error, "");
    ASSERT_EQ(doc.load(testutil::testData() / "pilots" / "RUSTY.tfr").error, "");
    EXPECT_TRUE(doc.unreadableFile().empty());
}

TEST(PilotWindowValues, ShowsTheRegularPilot)
{
    PilotView view;
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    const PilotWindowValues& v = view.v;
    // index() is a position in items(), so this reads the entry the list has selected.
    EXPECT_EQ(v.Rank.items()[std::size_t(v.Rank.index())], "Lieutenant");
    EXPECT_EQ(v.Order.items()[std::size_t(v.Order.index())], "In The Second Circle");
    EXPECT_EQ(v.Score, "78781");
    EXPECT_EQ(v.Kills, "44");
    EXPECT_EQ(v.LaserPct(), "= 56%");     // 351 hits for 629 shots
    EXPECT_EQ(v.MissilePct(), "= 91%");   // 20 for 22
    EXPECT_EQ(v.TrainScore, "21020");
    EXPECT_EQ(v.TrainLevel.index(), 6);
    EXPECT_EQ(v.TrainPatch(), "Yes");
    EXPECT_EQ(v.BattleStatus.index(), 3);
    EXPECT_EQ(v.LastMsnComplete.index(), 6);
    // Bit 0 is the first mission: 59 = 1 + 2 + 8 + 16 + 32 sets missions 1, 2, 4, 5 and 6.
    const std::array<bool, 8> sec{true, true, false, true, true, true, false, false};   // 59
    EXPECT_EQ(v.Sec, sec);
    EXPECT_EQ(v.NumKills, "1");
    // The sum of the kill counters is 26 while the stored Kills says 44; the two are separate
    // values and showing the pilot does not bring them into line.
    EXPECT_EQ(PilotWindowValues::TotalShipsDestroyed(view.regular()), "26");
}

TEST(PilotWindowValues, SixteenBitFieldsShowUnsignedAndKeepTheirLowBits)
{
    PilotView view;
    ASSERT_EQ(view.loadBytes(pilotFixture("TOPACE10.TFR")).error, "");
    EXPECT_EQ(view.v.Skill, "65535");
    // All four texts lie outside the range of their field. Each is stored modulo the field's size:
    // 65536 gives 0, 65537 gives 1, -1 gives 65535, and 4294967295 in 32 signed bits gives -1.
    view.edit([](PilotWindowValues& v) {
        v.Skill = "65536";
        v.Captures = "65537";
        v.CraftLost = "-1";
        v.Score = "4294967295";
    });
    EXPECT_EQ(view.regular().Skill(), 0);
    EXPECT_EQ(view.regular().Captures(), 1);
    EXPECT_EQ(view.regular().CraftLost(), 65535);
    EXPECT_EQ(view.regular().Score(), -1);
    // An edit leaves the text as it was typed; showing the pilot again reads the record, and only
    // then does -1 turn into 65535.
    view.v.show(view.doc, kWholePilot);
    EXPECT_EQ(view.v.CraftLost, "65535");
    EXPECT_EQ(view.v.Score, "-1");
}

TEST(PilotWindowValues, UnlistedValuesShowAnExtraEntryAndSaveUnchanged)
{
    PilotFile doc;
    doc.Regular.setStatus(7);
    doc.Regular.setRank(200);
    doc.Regular.setDifficulty(3);
    doc.Regular.setSecretOrder(10);
    doc.Regular.setTrainingLevels(0, 13);
    doc.Regular.setTrainingLevels(5, 99);
    doc.Regular.setBattleStatus(0, 4);
    doc.Regular.setLastMsnComplete(0, 9);
    doc.Regular.setLastMsnComplete(7, 255);
    // Neither 2 nor 0xFF is the 1 that ticking a clear box stores, so these bytes survive only if
    // an untouched box writes nothing new.
    doc.Regular.setChamberComplete(0, 0, 2);
    doc.Regular.setChamberComplete(4, 7, 0xFF);
    const auto bytes = pilotFileBytes(doc);

    PilotView view;
    const PilotWindowValues& v = view.v;
    ASSERT_EQ(view.loadBytes(bytes).error, "");
    EXPECT_EQ(v.Status.items().size(), 4u);
    EXPECT_EQ(v.Status.items().back(), "Unknown (7)");
    EXPECT_EQ(v.Status.index(), 3);
    EXPECT_EQ(v.Rank.items()[std::size_t(v.Rank.index())], "Unknown (200)");
    EXPECT_EQ(v.TrainLevel.items()[std::size_t(v.TrainLevel.index())], "Unknown (13)");
    EXPECT_TRUE(v.Msn[0]);   // a stored 2 shows ticked
    // One mission counts as completed, whatever nonzero byte is stored for it: the 2 is not taken
    // as two missions.
    EXPECT_EQ(v.ChamberMedal(), "Bronze");
    for (int i = 0; i < 12; ++i) {
        view.choose(&PilotPageItems::TrainingCraft, i);
        view.choose(&PilotPageItems::ChamberCraft, i);
        expectStoredUnchanged(view);
    }
    for (int b = 0; b < 20; ++b) {
        view.choose(&PilotPageItems::Battle, b);
        expectStoredUnchanged(view);
    }
    EXPECT_EQ(view.doc.fileBytes(), bytes);

    // The extra entry goes away for an item whose value has a name.
    view.choose(&PilotPageItems::TrainingCraft, 1);
    EXPECT_EQ(v.TrainLevel.items().size(), 13u);

    // Choosing a named entry stores it; choosing the extra entry again restores the stored value.
    view.doc.choose(PilotPageItems{});
    view.v.show(view.doc, kWholePilot);
    view.edit([](PilotWindowValues& v) { v.Status.pick(2); });
    view.edit([](PilotWindowValues& v) { v.Rank.pick(1); });
    // The list has not been shown again since the named rank was picked, so its last entry is
    // still the extra one and brings back 200, although the record holds 1 by now.
    view.edit([](PilotWindowValues& v) { v.Rank.pick(int(v.Rank.items().size()) - 1); });
    view.edit([](PilotWindowValues& v) { v.Msn[0] = false; });
    view.choose(&PilotPageItems::ChamberCraft, 4);
    view.edit([](PilotWindowValues& v) { v.Msn[7] = false; });
    view.edit([](PilotWindowValues& v) { v.Msn[7] = true; });   // ticked as shown: the stored byte stays
    EXPECT_EQ(view.regular().Status(), 2);
    EXPECT_EQ(view.regular().Rank(), 200);
    EXPECT_EQ(view.regular().ChamberComplete(0, 0), 0);
    EXPECT_EQ(view.regular().ChamberComplete(4, 7), 0xFF);
    view.v.show(view.doc, kWholePilot);
    EXPECT_EQ(v.Status.items().size(), 3u);
}

TEST(PilotWindowValues, CurrentItemPagesStoreWhenLeft)
{
    PilotView view;
    PilotWindowValues& v = view.v;
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    const std::int32_t stored = totalScore(view.regular());

    view.edit([](PilotWindowValues& v) { v.TrainScore = "100"; });
    // The edit has put 100 into the record, yet the total still uses the score last marked as
    // stored for the item on display. Leaving the item, or markStored, makes the new score count.
    v.CalculateTotalScore(view.regular(), view.doc.items());   // the typed score is not stored yet
    EXPECT_EQ(v.Score, std::to_string(stored));

    view.choose(&PilotPageItems::TrainingCraft, 1);
    EXPECT_EQ(v.TrainScore, "23610");
    view.choose(&PilotPageItems::TrainingCraft, 0);
    EXPECT_EQ(v.TrainScore, "100");
    v.CalculateTotalScore(view.regular(), view.doc.items());   // now it counts, as last stored
    // The total moves by exactly the one score that changed: 21020 for training craft 0 goes out
    // and 100 comes in.
    EXPECT_EQ(v.Score, std::to_string(stored - 21020 + 100));

    view.edit([](PilotWindowValues& v) {
        v.ChamberGrid[7] = "5";
        v.Msn = {true, true, false, false, false, false, false, false};
    });
    EXPECT_EQ(v.ChamberMedal(), "Silver");
    view.choose(&PilotPageItems::ChamberCraft, 11);
    EXPECT_EQ(v.ChamberMedal(), "None");
    EXPECT_EQ(view.regular().ChamberScores(0, 7), 5);
    EXPECT_EQ(view.regular().ChamberComplete(0, 1), 1);
    // Set straight on the shown values, not through edit, so the record is untouched. The medal
    // follows the ticks on display, and the show call below brings back what the record holds.
    v.Msn = {true, true, true, true, false, false, false, false};
    EXPECT_EQ(v.ChamberMedal(), "Gold");
    // Only the number of ticks matters, not which mission has one: mission 6 alone is still
    // Bronze.
    v.Msn = {false, false, false, false, false, true, false, false};
    EXPECT_EQ(v.ChamberMedal(), "Bronze");
    v.show(view.doc, PilotPart::Chamber);

    view.choose(&PilotPageItems::Battle, 19);
    view.edit([](PilotWindowValues& v) {
        v.BattleStatus.pick(2);
        v.LastMsnComplete.pick(8);
        v.BattleGrid[0] = "-7";
        // Box n is bit n of one byte: the last box alone stores 0x80, and boxes 0 and 2 together
        // store 1 + 4 = 0x05.
        v.Sec = {false, false, false, false, false, false, false, true};
        v.Bon = {true, false, true, false, false, false, false, false};
    });
    view.choose(&PilotPageItems::Battle, 0);
    EXPECT_EQ(view.regular().BattleStatus(19), 2);
    EXPECT_EQ(view.regular().LastMsnComplete(19), 8);
    EXPECT_EQ(view.regular().BattleScores(19, 0), -7);
    EXPECT_EQ(view.regular().BattleSecondary(19), 0x80);
    EXPECT_EQ(view.regular().BattleBonus(19), 0x05);

    v.TrainLevel.pick(5);
    EXPECT_EQ(v.TrainPatch(), "No");
    v.TrainLevel.pick(6);
    EXPECT_EQ(v.TrainPatch(), "Yes");

    // An item outside its list is refused and the current items stay as they were, so no page can
    // point at a record entry that does not exist.
    EXPECT_FALSE(view.choose(&PilotPageItems::TrainingCraft, 12));
    EXPECT_FALSE(view.choose(&PilotPageItems::ChamberCraft, -1));
    EXPECT_FALSE(view.choose(&PilotPageItems::Battle, 20));
    EXPECT_FALSE(view.choose(&PilotPageItems::ShipKills, 69));   // the list names counters 0 to 68
    EXPECT_EQ(view.doc.items().TrainingCraft, 0);
    EXPECT_EQ(view.doc.items().Battle, 0);
}

// Saving makes what is on display for the current items count as stored.
TEST(PilotWindowValues, AfterASaveTheTypedScoreCounts)
{
    PilotView view;
    PilotWindowValues& v = view.v;
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    const std::int32_t stored = totalScore(view.regular());
    view.edit([](PilotWindowValues& v) { v.TrainScore = "100"; });
    ASSERT_TRUE(view.doc.save(view.dir / "saved.tfr").ok());
    // Leaves the item current but takes its values as stored, so that the typed 100 enters the
    // total without a move to another craft.
    v.markStored(view.regular(), view.doc.items());
    v.CalculateTotalScore(view.regular(), view.doc.items());
    EXPECT_EQ(v.Score, std::to_string(stored - 21020 + 100));
}

TEST(PilotWindowValues, KillCountsAreStoredAtOnce)
{
    PilotView view;
    PilotWindowValues& v = view.v;
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    view.choose(&PilotPageItems::ShipKills, 16);
    EXPECT_EQ(v.NumKills, "8");
    view.edit([](PilotWindowValues& v) { v.NumKills = "10"; });
    EXPECT_EQ(view.regular().ShipKills(16), 10);
    // Counter 16 goes from 8 to 10, so the total goes from 26 to 28. Kill counters need no change
    // of item before they count.
    EXPECT_EQ(PilotWindowValues::TotalShipsDestroyed(view.regular()), "28");
    EXPECT_EQ(v.Kills, "44");
    v.CalculateTotalKills(view.regular());
    EXPECT_EQ(v.Kills, "28");
    view.edit([](PilotWindowValues& v) { v.NumKills = "65535"; });   // the total is added in 16 bits and shown signed
    // The other counters add up to 28 - 10 = 18, and 18 + 65535 = 65553 wraps to 17.
    EXPECT_EQ(PilotWindowValues::TotalShipsDestroyed(view.regular()), std::to_string(std::int16_t(18 + 65535)));
    view.choose(&PilotPageItems::ShipKills, 0);
    view.choose(&PilotPageItems::ShipKills, 16);
    EXPECT_EQ(v.NumKills, "65535");
}

TEST(PilotWindowValues, SwapTwiceRestoresBothPilots)
{
    const auto original = pilotFixture("RUSTY.tfr");
    PilotView view;
    ASSERT_EQ(view.loadBytes(original).error, "");
    const PilotFile before = view.doc.records();
    // With two equal records a swap would change nothing, and the checks below would pass without
    // proving anything.
    ASSERT_NE(before.Regular, before.Backup);

    view.doc.swapRegularAndBackup();
    EXPECT_EQ(view.regular(), before.Backup);
    EXPECT_EQ(view.doc.backup(), before.Regular);
    EXPECT_EQ(view.v.Score, "68509");   // the backup pilot is on display
    view.doc.swapRegularAndBackup();
    EXPECT_EQ(view.doc.records(), before);
    EXPECT_EQ(view.doc.fileBytes(), original);

    // What is on display goes along into the backup.
    view.edit([](PilotWindowValues& v) { v.Skill = "1234"; });
    view.doc.swapRegularAndBackup();
    EXPECT_EQ(view.doc.backup().Skill(), 1234);
}

TEST(PilotWindowValues, ClearAllDataThenSwap)
{
    PilotView view;
    ASSERT_EQ(view.loadBytes(pilotFixture("RUSTY.tfr")).error, "");
    // Kept for comparison: clearing empties the regular record alone, and the swap afterwards must
    // bring this backup forward and put the empty record in its place.
    const PilotRecord backup = view.doc.backup();
    view.edit([](PilotWindowValues& v) { v.Score = "55"; });
    view.doc.clearAllData();
    EXPECT_EQ(view.regular(), PilotRecord{});
    EXPECT_EQ(view.doc.backup(), backup);
    EXPECT_EQ(view.v.Score, "0");
    view.doc.swapRegularAndBackup();
    EXPECT_EQ(view.regular(), backup);
    EXPECT_EQ(view.doc.backup(), PilotRecord{});
    EXPECT_EQ(view.v.Score, "68509");
}

} // namespace
} // namespace vornak
