// SPDX-License-Identifier: MIT
#pragma once
// A game pilot's career record, held as the 1928 bytes a .tfr file stores, and the pilot file
// itself: the regular pilot's record followed by the backup pilot's.
#include "base/bytes.h"
#include "base/result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace vornak {

// PilotRecord (TPilotRecord)
struct PilotRecord {
    static constexpr std::size_t kSize = 1928;

    static constexpr int kTrainingCraft = 12;     // training and combat chamber craft
    static constexpr int kChamberMissions = 8;
    static constexpr int kBattles = 20;
    static constexpr int kBattleMissions = 8;
    static constexpr int kShipKillCounters = 70;

    // Offsets of the fields inside the record.
    static constexpr std::size_t kStatusAt = 1;
    static constexpr std::size_t kRankAt = 2;
    static constexpr std::size_t kDifficultyAt = 3;
    static constexpr std::size_t kScoreAt = 4;
    static constexpr std::size_t kSkillAt = 8;
    static constexpr std::size_t kSecretOrderAt = 10;
    static constexpr std::size_t kTrainingScoresAt = 42;
    static constexpr std::size_t kTrainingLevelsAt = 90;
    static constexpr std::size_t kChamberScoresAt = 136;
    static constexpr std::size_t kChamberCompleteAt = 520;
    static constexpr std::size_t kBattleStatusAt = 617;
    static constexpr std::size_t kLastMsnCompleteAt = 637;
    static constexpr std::size_t kBattleSecondaryAt = 913;
    static constexpr std::size_t kBattleBonusAt = 933;
    static constexpr std::size_t kBattleScoresAt = 986;
    static constexpr std::size_t kKillsAt = 1626;
    static constexpr std::size_t kCapturesAt = 1628;
    static constexpr std::size_t kShipKillsAt = 1632;
    static constexpr std::size_t kLaserShotsAt = 1908;
    static constexpr std::size_t kLaserHitsAt = 1912;
    static constexpr std::size_t kMissileShotsAt = 1920;
    static constexpr std::size_t kMissileHitsAt = 1922;
    static constexpr std::size_t kCraftLostAt = 1926;

    // The bytes this program gives no meaning to; they are carried through every load and save.
    struct Span {
        std::size_t offset;
        std::size_t size;
    };
    static constexpr std::array<Span, 10> kReserved{{{0, 1},
                                                     {11, 31},
                                                     {102, 34},
                                                     {616, 1},
                                                     {657, 256},
                                                     {953, 33},
                                                     {1630, 2},
                                                     {1772, 136},
                                                     {1916, 4},
                                                     {1924, 2}}};

    std::array<std::uint8_t, kSize> bytes{};

    // Pilot data
    std::uint8_t Status() const { return bytes[kStatusAt]; }           // kStatusNames
    void setStatus(std::uint8_t v) { bytes[kStatusAt] = v; }
    std::uint8_t Rank() const { return bytes[kRankAt]; }               // kRankNames
    void setRank(std::uint8_t v) { bytes[kRankAt] = v; }
    std::uint8_t Difficulty() const { return bytes[kDifficultyAt]; }   // kDifficultyNames
    void setDifficulty(std::uint8_t v) { bytes[kDifficultyAt] = v; }
    std::int32_t Score() const { return getI32(at(kScoreAt)); }
    void setScore(std::int32_t v) { putI32(at(kScoreAt), v); }
    std::uint16_t Skill() const { return getU16(at(kSkillAt)); }
    void setSkill(std::uint16_t v) { putU16(at(kSkillAt), v); }
    std::uint8_t SecretOrder() const { return bytes[kSecretOrderAt]; } // kSecretOrderNames
    void setSecretOrder(std::uint8_t v) { bytes[kSecretOrderAt] = v; }

    // Training, by training craft 0..11 (kTrainingCraftNames)
    std::int32_t TrainingScores(int craft) const { return getI32(at(kTrainingScoresAt + 4 * index(craft, kTrainingCraft))); }
    void setTrainingScores(int craft, std::int32_t v) { putI32(at(kTrainingScoresAt + 4 * index(craft, kTrainingCraft)), v); }
    std::uint8_t TrainingLevels(int craft) const { return bytes[kTrainingLevelsAt + index(craft, kTrainingCraft)]; }
    void setTrainingLevels(int craft, std::uint8_t v) { bytes[kTrainingLevelsAt + index(craft, kTrainingCraft)] = v; }

    // Combat chamber, by craft 0..11 and mission 0..7
    std::int32_t ChamberScores(int craft, int mission) const { return getI32(at(kChamberScoresAt + 4 * chamber(craft, mission))); }
    void setChamberScores(int craft, int mission, std::int32_t v) { putI32(at(kChamberScoresAt + 4 * chamber(craft, mission)), v); }
    std::uint8_t ChamberComplete(int craft, int mission) const { return bytes[kChamberCompleteAt + chamber(craft, mission)]; }
    void setChamberComplete(int craft, int mission, std::uint8_t v) { bytes[kChamberCompleteAt + chamber(craft, mission)] = v; }

    // Battles, by battle 0..19 and mission 0..7
    std::uint8_t BattleStatus(int battle) const { return bytes[kBattleStatusAt + index(battle, kBattles)]; }   // kBattleStatusNames
    void setBattleStatus(int battle, std::uint8_t v) { bytes[kBattleStatusAt + index(battle, kBattles)] = v; }
    std::uint8_t LastMsnComplete(int battle) const { return bytes[kLastMsnCompleteAt + index(battle, kBattles)]; }  // kLastMsnCompleteNames
    void setLastMsnComplete(int battle, std::uint8_t v) { bytes[kLastMsnCompleteAt + index(battle, kBattles)] = v; }
    // Bit m - 1 is set when the secondary (bonus) goals of mission m were met.
    std::uint8_t BattleSecondary(int battle) const { return bytes[kBattleSecondaryAt + index(battle, kBattles)]; }
    void setBattleSecondary(int battle, std::uint8_t v) { bytes[kBattleSecondaryAt + index(battle, kBattles)] = v; }
    std::uint8_t BattleBonus(int battle) const { return bytes[kBattleBonusAt + index(battle, kBattles)]; }
    void setBattleBonus(int battle, std::uint8_t v) { bytes[kBattleBonusAt + index(battle, kBattles)] = v; }
    std::int32_t BattleScores(int battle, int mission) const { return getI32(at(kBattleScoresAt + 4 * battleMission(battle, mission))); }
    void setBattleScores(int battle, int mission, std::int32_t v) { putI32(at(kBattleScoresAt + 4 * battleMission(battle, mission)), v); }

    // Kills and accuracy
    std::uint16_t Kills() const { return getU16(at(kKillsAt)); }
    void setKills(std::uint16_t v) { putU16(at(kKillsAt), v); }
    std::uint16_t Captures() const { return getU16(at(kCapturesAt)); }
    void setCaptures(std::uint16_t v) { putU16(at(kCapturesAt), v); }
    // Craft destroyed, by craft type 0..69 (kShipKillNames names the first 69).
    std::uint16_t ShipKills(int type) const { return getU16(at(kShipKillsAt + 2 * index(type, kShipKillCounters))); }
    void setShipKills(int type, std::uint16_t v) { putU16(at(kShipKillsAt + 2 * index(type, kShipKillCounters)), v); }
    std::int32_t LaserShots() const { return getI32(at(kLaserShotsAt)); }
    void setLaserShots(std::int32_t v) { putI32(at(kLaserShotsAt), v); }
    std::int32_t LaserHits() const { return getI32(at(kLaserHitsAt)); }
    void setLaserHits(std::int32_t v) { putI32(at(kLaserHitsAt), v); }
    std::uint16_t MissileShots() const { return getU16(at(kMissileShotsAt)); }
    void setMissileShots(std::uint16_t v) { putU16(at(kMissileShotsAt), v); }
    std::uint16_t MissileHits() const { return getU16(at(kMissileHitsAt)); }
    void setMissileHits(std::uint16_t v) { putU16(at(kMissileHitsAt), v); }
    std::uint16_t CraftLost() const { return getU16(at(kCraftLostAt)); }
    void setCraftLost(std::uint16_t v) { putU16(at(kCraftLostAt), v); }

    bool operator==(const PilotRecord&) const = default;

private:
    static std::size_t index(int i, int count) { return recordIndex(i, count); }
    static std::size_t chamber(int craft, int mission)
    {
        return index(craft, kTrainingCraft) * kChamberMissions + index(mission, kChamberMissions);
    }
    static std::size_t battleMission(int battle, int mission)
    {
        return index(battle, kBattles) * kBattleMissions + index(mission, kBattleMissions);
    }
    std::uint8_t* at(std::size_t offset) { return bytes.data() + offset; }
    const std::uint8_t* at(std::size_t offset) const { return bytes.data() + offset; }
};
static_assert(sizeof(PilotRecord) == PilotRecord::kSize);
static_assert(PilotRecord::kBattleScoresAt + 4 * PilotRecord::kBattles * PilotRecord::kBattleMissions == PilotRecord::kKillsAt);
static_assert(PilotRecord::kShipKillsAt + 2 * PilotRecord::kShipKillCounters == 1772);

// The contents of a pilot file: the pilot the window shows and edits, and the backup pilot.
struct PilotFile {
    PilotRecord Regular;
    PilotRecord Backup;
    bool operator==(const PilotFile&) const = default;
};

// A pilot file is the two records, regular then backup; bytes after them are ignored on loading.
inline constexpr std::size_t kPilotFileSize = 2 * PilotRecord::kSize;

// Reads the two records from the start of `data`. Fails with "Read beyond end of file" for data
// shorter than a pilot file; on failure `doc` is left as it was. Warns with pilotFileWarning when
// there is something to warn of.
Result parsePilotFile(std::span<const std::uint8_t> data, PilotFile& doc);

// The bytes of the pilot file: Regular, then Backup.
std::vector<std::uint8_t> pilotFileBytes(const PilotFile& doc);

// Both records become zero bytes.
void makeNewPilot(PilotFile& doc);
// "&Swap Regular and Backup Data...": the two records exchange places.
void swapPilots(PilotFile& doc);
// "Clear All Data...": the regular record becomes zero bytes; the backup stays.
void clearRegularPilot(PilotFile& doc);

// What loading a file of `fileSize` bytes warns of: a pilot file holds the two records and no
// more, so bytes after them are not saved. "" when there are none.
std::string pilotFileWarning(std::size_t fileSize);

// Reads `path` into `doc`; after a failure `doc` holds an empty (new) pilot, never half a file.
Result loadPilot(const std::filesystem::path& path, PilotFile& doc);

// Writes Regular and Backup to `path` through a temporary file, so a failed save leaves any
// existing file as it was.
Result savePilot(const std::filesystem::path& path, const PilotFile& doc);

} // namespace vornak
