// SPDX-License-Identifier: MIT
#include "pilot/pilot_record.h"

#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <numeric>

namespace vornak {
namespace {

// Checks the byte layout of a pilot record and the reading and writing of the file that holds two
// of them. A record is an array of 1928 bytes that getters and setters address by fixed offsets,
// and the file is the regular record followed by the backup, 3856 bytes in all. The first tests
// set single fields and compare the whole array; the later ones send files through a scratch
// folder and compare bytes and error texts. The function here collects the pilot files of the test
// data.
std::vector<std::filesystem::path> realPilots()
{
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(testutil::testData() / "pilots")) {
        std::string ext = e.path().extension().string();
        // std::tolower is undefined for a negative char, hence the cast. Lowering the case lets
        // .TFR and .tfr both match.
        for (auto& c : ext)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (ext == ".tfr")
            files.push_back(e.path());
    }
    // A directory is listed in no specified order; sorting makes the order of the tests the same
    // everywhere.
    std::sort(files.begin(), files.end());
    return files;
}

// Each setter writes its value little-endian at the field's offset, and nowhere else.
struct FieldCase {
    // Used only to name the case when a check fails.
    const char* name;
    // Counted from the start of the record, with the index of an array element already worked in.
    std::size_t offset;
    std::vector<std::uint8_t> expected;   // the bytes at offset after the setter ran
    std::function<void(PilotRecord&)> set;
    // The wide return type holds both unsigned 16-bit and signed 32-bit values unchanged, so a
    // wrong sign in a getter shows up.
    std::function<long long(const PilotRecord&)> get;
    // What the getter must return after the setter ran; written apart from the expected bytes, so
    // a setter and a getter that are wrong in the same way do not cancel out.
    long long value;
};

// The array elements check the stride as well as the start. ChamberScores[11][7] is element 11 * 8
// + 7 = 95 of four bytes, so it sits at 136 + 95 * 4 = 516; ShipKills[69] sits at 1632 + 69 * 2 =
// 1770. Values such as 40000 (0x9C40, stored as 40 9C) and -2 tell unsigned fields from signed
// ones.
TEST(PilotRecord, EachFieldSitsAtItsOffset)
{
    const std::vector<FieldCase> cases = {
        {"Status", 1, {7}, [](auto& r) { r.setStatus(7); }, [](auto& r) { return r.Status(); }, 7},
        {"Rank", 2, {5}, [](auto& r) { r.setRank(5); }, [](auto& r) { return r.Rank(); }, 5},
        {"Difficulty", 3, {2}, [](auto& r) { r.setDifficulty(2); }, [](auto& r) { return r.Difficulty(); }, 2},
        {"Score", 4, {0xFE, 0xFF, 0xFF, 0xFF}, [](auto& r) { r.setScore(-2); }, [](auto& r) { return r.Score(); }, -2},
        {"Skill", 8, {0x40, 0x9C}, [](auto& r) { r.setSkill(40000); }, [](auto& r) { return r.Skill(); }, 40000},
        {"SecretOrder", 10, {9}, [](auto& r) { r.setSecretOrder(9); }, [](auto& r) { return r.SecretOrder(); }, 9},
        {"TrainingScores[0]", 42, {1, 2, 3, 4}, [](auto& r) { r.setTrainingScores(0, 0x04030201); },
         [](auto& r) { return r.TrainingScores(0); }, 0x04030201},
        {"TrainingScores[11]", 86, {0x10, 0, 0, 0}, [](auto& r) { r.setTrainingScores(11, 16); },
         [](auto& r) { return r.TrainingScores(11); }, 16},
        {"TrainingLevels[11]", 101, {12}, [](auto& r) { r.setTrainingLevels(11, 12); },
         [](auto& r) { return r.TrainingLevels(11); }, 12},
        {"ChamberScores[1][0]", 168, {0xFF, 0xFF, 0xFF, 0x7F}, [](auto& r) { r.setChamberScores(1, 0, 0x7FFFFFFF); },
         [](auto& r) { return r.ChamberScores(1, 0); }, 0x7FFFFFFF},
        {"ChamberScores[11][7]", 516, {9, 0, 0, 0}, [](auto& r) { r.setChamberScores(11, 7, 9); },
         [](auto& r) { return r.ChamberScores(11, 7); }, 9},
        {"ChamberComplete[0][1]", 521, {1}, [](auto& r) { r.setChamberComplete(0, 1, 1); },
         [](auto& r) { return r.ChamberComplete(0, 1); }, 1},
        {"ChamberComplete[11][7]", 615, {1}, [](auto& r) { r.setChamberComplete(11, 7, 1); },
         [](auto& r) { return r.ChamberComplete(11, 7); }, 1},
        {"BattleStatus[0]", 617, {3}, [](auto& r) { r.setBattleStatus(0, 3); }, [](auto& r) { return r.BattleStatus(0); }, 3},
        {"BattleStatus[19]", 636, {2}, [](auto& r) { r.setBattleStatus(19, 2); }, [](auto& r) { return r.BattleStatus(19); }, 2},
        {"LastMsnComplete[19]", 656, {8}, [](auto& r) { r.setLastMsnComplete(19, 8); },
         [](auto& r) { return r.LastMsnComplete(19); }, 8},
        {"BattleSecondary[0]", 913, {0x81}, [](auto& r) { r.setBattleSecondary(0, 0x81); },
         [](auto& r) { return r.BattleSecondary(0); }, 0x81},
        {"BattleSecondary[19]", 932, {0x42}, [](auto& r) { r.setBattleSecondary(19, 0x42); },
         [](auto& r) { return r.BattleSecondary(19); }, 0x42},
        {"BattleBonus[19]", 952, {0xFF}, [](auto& r) { r.setBattleBonus(19, 0xFF); }, [](auto& r) { return r.BattleBonus(19); }, 0xFF},
        {"BattleScores[1][0]", 1018, {0x00, 0x01, 0, 0}, [](auto& r) { r.setBattleScores(1, 0, 256); },
         [](auto& r) { return r.BattleScores(1, 0); }, 256},
        {"BattleScores[19][7]", 1622, {0x00, 0x00, 0x00, 0x80}, [](auto& r) { r.setBattleScores(19, 7, INT32_MIN); },
         [](auto& r) { return r.BattleScores(19, 7); }, INT32_MIN},
        {"Kills", 1626, {0x34, 0x12}, [](auto& r) { r.setKills(0x1234); }, [](auto& r) { return r.Kills(); }, 0x1234},
        {"Captures", 1628, {0xFF, 0xFF}, [](auto& r) { r.setCaptures(65535); }, [](auto& r) { return r.Captures(); }, 65535},
        {"ShipKills[0]", 1632, {5, 0}, [](auto& r) { r.setShipKills(0, 5); }, [](auto& r) { return r.ShipKills(0); }, 5},
        {"ShipKills[69]", 1770, {0, 1}, [](auto& r) { r.setShipKills(69, 256); }, [](auto& r) { return r.ShipKills(69); }, 256},
        {"LaserShots", 1908, {0x78, 0x56, 0x34, 0x12}, [](auto& r) { r.setLaserShots(0x12345678); },
         [](auto& r) { return r.LaserShots(); }, 0x12345678},
        {"LaserHits", 1912, {0xFF, 0xFF, 0xFF, 0xFF}, [](auto& r) { r.setLaserHits(-1); }, [](auto& r) { return r.LaserHits(); }, -1},
        {"MissileShots", 1920, {0x01, 0x80}, [](auto& r) { r.setMissileShots(0x8001); },
         [](auto& r) { return r.MissileShots(); }, 0x8001},
        {"MissileHits", 1922, {0x02, 0x00}, [](auto& r) { r.setMissileHits(2); }, [](auto& r) { return r.MissileHits(); }, 2},
        {"CraftLost", 1926, {0xCD, 0xAB}, [](auto& r) { r.setCraftLost(0xABCD); }, [](auto& r) { return r.CraftLost(); }, 0xABCD},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh record is all zeros, so any other byte that changes comes from this setter.
        PilotRecord r;
        c.set(r);
        std::array<std::uint8_t, PilotRecord::kSize> expected{};
        std::copy(c.expected.begin(), c.expected.end(), expected.begin() + c.offset);
        // Comparing the whole array, and not just the field, catches a setter that writes too many
        // bytes or touches a neighbour.
        EXPECT_EQ(r.bytes, expected);
        EXPECT_EQ(c.get(r), c.value);
    }
}

// Fields and reserved areas together must tile the record without gap or overlap. A new field
// therefore has to be added here and taken out of kReserved.
TEST(PilotRecord, FieldsAndReservedBytesCoverTheRecordOnce)
{
    struct Area { std::size_t offset, size; };
    // Each pair is an offset and a size in bytes for a whole array: 384 is 12 * 8 scores of 4
    // bytes, 640 is 20 * 8 of them, and 140 is 70 counters of 2 bytes.
    std::vector<Area> areas = {{1, 1}, {2, 1}, {3, 1}, {4, 4}, {8, 2}, {10, 1}, {42, 48}, {90, 12}, {136, 384},
                               {520, 96}, {617, 20}, {637, 20}, {913, 20}, {933, 20}, {986, 640}, {1626, 2},
                               {1628, 2}, {1632, 140}, {1908, 4}, {1912, 4}, {1920, 2}, {1922, 2}, {1926, 2}};
    for (const auto& r : PilotRecord::kReserved)
        areas.push_back({r.offset, r.size});
    std::vector<int> cover(PilotRecord::kSize, 0);
    for (const auto& a : areas)
        for (std::size_t i = a.offset; i < a.offset + a.size; ++i)
            ++cover.at(i);
    // A count of 0 is a byte nobody claims, and 2 is a byte claimed twice.
    for (std::size_t i = 0; i < cover.size(); ++i)
        EXPECT_EQ(cover[i], 1) << "byte " << i;
}

// Each index is checked against its own dimension, since a flat position can be wrong and still
// lie inside the record.
TEST(PilotRecord, IndexOutsideAnArrayThrows)
{
    PilotRecord r;
    EXPECT_THROW(r.setTrainingScores(12, 1), std::out_of_range);
    EXPECT_THROW(r.TrainingLevels(-1), std::out_of_range);
    // Element 8 of row 0 would otherwise land on ChamberScores[1][0] at byte 168.
    EXPECT_THROW(r.setChamberScores(0, 8, 1), std::out_of_range);
    EXPECT_THROW(r.ChamberComplete(12, 0), std::out_of_range);
    EXPECT_THROW(r.setBattleStatus(20, 1), std::out_of_range);
    // Unchecked, this would read from byte 986 + 160 * 4 = 1626, which belongs to Kills.
    EXPECT_THROW(r.BattleScores(19, 8), std::out_of_range);
    EXPECT_THROW(r.setShipKills(70, 1), std::out_of_range);
    // The setters have to throw before they write anything.
    EXPECT_EQ(r, PilotRecord{});
}

TEST(PilotFile, NewPilotSavesAsZeroBytes)
{
    testutil::ScratchDir dir;
    PilotFile doc;
    // Both records get a value first, so the zeros in the file show that makeNewPilot clears the
    // two of them.
    doc.Regular.setScore(5);
    doc.Backup.setRank(3);
    makeNewPilot(doc);
    ASSERT_EQ(savePilot(dir / "new.tfr", doc).error, "");
    EXPECT_EQ(testutil::readBytes(dir / "new.tfr"), std::vector<std::uint8_t>(3856, 0));
}

TEST(PilotFile, RealPilotsResaveByteForByte)
{
    const auto files = realPilots();
    // Without the count, a missing or emptied folder would let the loop pass with nothing tested.
    ASSERT_EQ(files.size(), 4u);
    testutil::ScratchDir dir;
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        PilotFile doc;
        ASSERT_EQ(loadPilot(file, doc).error, "");
        const auto original = testutil::readBytes(file);
        EXPECT_TRUE(std::equal(doc.Regular.bytes.begin(), doc.Regular.bytes.end(), original.begin()));
        // The backup starts right after the first record, at byte 1928.
        EXPECT_TRUE(std::equal(doc.Backup.bytes.begin(), doc.Backup.bytes.end(), original.begin() + 1928));
        ASSERT_EQ(savePilot(dir / "out.tfr", doc).error, "");
        EXPECT_EQ(testutil::readBytes(dir / "out.tfr"), original);
    }
}

TEST(PilotFile, ShortFileFailsAndLeavesAnEmptyPilot)
{
    testutil::ScratchDir dir;
    const auto real = testutil::readBytes(testutil::testData() / "pilots" / "RUSTY.tfr");
    // An empty file, exactly one record, a cut inside the second record, and one byte too few.
    for (std::size_t size : {std::size_t(0), std::size_t(1928), std::size_t(3000), std::size_t(3855)}) {
        SCOPED_TRACE(size);
        testutil::writeBytes(dir / "short.tfr", std::vector<std::uint8_t>(real.begin(), real.begin() + size));
        PilotFile doc;
        // Fills the document first, so that the checks can tell one left alone from one that was
        // cleared.
        ASSERT_EQ(parsePilotFile(real, doc).error, "");
        const PilotFile before = doc;
        EXPECT_EQ(parsePilotFile(std::span(real).first(size), doc).error, "Read beyond end of file");
        EXPECT_EQ(doc, before);   // parsing alone changes nothing on failure
        // Loading differs from parsing here: on failure it also empties the document, so the old
        // pilot is not left behind under the name of the new file.
        EXPECT_EQ(loadPilot(dir / "short.tfr", doc).error, "Read beyond end of file");
        EXPECT_EQ(doc, PilotFile{});
    }
}

TEST(PilotFile, LoadIgnoresBytesAfterTheTwoRecordsAndSaveWritesOnlyThem)
{
    testutil::ScratchDir dir;
    std::vector<std::uint8_t> data(3856 + 17);
    // The counter is one byte and wraps from 255 to 0, so byte i holds (i + 1) mod 256. Bytes
    // shifted by a few places therefore cannot compare equal.
    std::iota(data.begin(), data.end(), std::uint8_t(1));
    testutil::writeBytes(dir / "long.tfr", data);
    PilotFile doc;
    const Result longer = loadPilot(dir / "long.tfr", doc);
    ASSERT_EQ(longer.error, "");
    EXPECT_EQ(longer.warnings,
              std::vector<std::string>{"This file holds 17 bytes after the two pilot records; saving will not keep them."});
    // The last byte of the second record is 1928 + 1927 = 3855 in the file; the 17 bytes after it
    // are not read into a record.
    EXPECT_EQ(doc.Backup.bytes[1927], data[3855]);
    // Saving over the same file has to shorten it from 3873 to 3856 bytes; old bytes left at the
    // end would fail the next check.
    ASSERT_EQ(savePilot(dir / "long.tfr", doc).error, "");
    EXPECT_EQ(testutil::readBytes(dir / "long.tfr"), std::vector<std::uint8_t>(data.begin(), data.begin() + 3856));
    const Result exact = loadPilot(dir / "long.tfr", doc);
    ASSERT_EQ(exact.error, "");
    EXPECT_TRUE(exact.warnings.empty());   // a file of the two records exactly has nothing to warn of
}

TEST(PilotFile, OpenAndCreateFailuresGiveTheirMessages)
{
    testutil::ScratchDir dir;
    PilotFile doc;
    // A value to lose: the comparison below then shows that a missing file empties the document
    // too.
    doc.Regular.setScore(1);
    EXPECT_EQ(loadPilot(dir / "missing.tfr", doc).error, "File not found");
    EXPECT_EQ(doc, PilotFile{});
    EXPECT_EQ(savePilot(dir / "no such folder" / "x.tfr", doc).error, "File not found");
    // A folder with the name of a pilot exists but cannot be opened as a file, which gives the
    // access error for both loading and saving.
    std::filesystem::create_directory(dir / "folder.tfr");
    EXPECT_EQ(loadPilot(dir / "folder.tfr", doc).error, "File access denied");
    EXPECT_EQ(savePilot(dir / "folder.tfr", doc).error, "File access denied");
}

} // namespace
} // namespace vornak
