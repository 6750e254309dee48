// SPDX-License-Identifier: MIT
#pragma once
// The pilot window's document and the values its controls hold, with every step between them:
// showing the regular pilot, gathering the controls back, the pages that show one item at a time,
// the derived labels, the two recalculations, the exchange with the backup and clearing.
//
// The window keeps its controls equal to these values: it writes what the user types or picks
// into the public members (or calls the choose/set functions), and after every operation it
// refreshes its controls from the members and the derived labels.
#include "pilot/pilot_record.h"
#include "pilot/pilot_rules.h"

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vornak {

// A drop-down list that shows one stored number. A value without a name shows an extra entry
// "Unknown (N)" after the names, and storing the list keeps that value until the user picks a
// named entry.
class TPilotListValue {
public:
    explicit TPilotListValue(PilotNames names) : names_(names) {}

    // Shows `stored`: the list's entries become items() and index() the entry chosen for it.
    void show(unsigned stored);
    // The user chose entry `i` of items(); -1 means no entry.
    void pick(int i) { index_ = i; }

    const std::vector<std::string>& items() const { return items_; }
    int index() const { return index_; }
    // What storing the list writes.
    unsigned value() const { return pilotListValue(names_, stored_, index_); }

private:
    PilotNames names_;
    unsigned stored_ = 0;
    int index_ = 0;
    std::vector<std::string> items_{names_.begin(), names_.end()};
};

class TPilotForm {
public:
    static constexpr int kGridRows = 8;   // missions 1 to 8 of the chamber and battle grids

    TPilotForm();

    // --- The document -------------------------------------------------------------------------
    const TPilotDocument& document() const { return doc_; }
    const TPilotRecord& Regular() const { return doc_.Regular; }
    const TPilotRecord& Backup() const { return doc_.Backup; }

    // Both records become zero bytes; then ShowPilot.
    void NewPilot();
    // Reads the file (warning as LoadPilot of pilot_record.h does); then ShowPilot. After a failure
    // the form shows an empty (new) pilot, and SavePilot refuses to write that pilot over the file
    // that could not be read (kUnreadablePilotRefusal) until a load, a save elsewhere or NewPilot
    // succeeds.
    [[nodiscard]] Result LoadPilot(const std::filesystem::path& path);
    // As LoadPilot, from a file's bytes.
    [[nodiscard]] Result LoadPilotBytes(std::span<const std::uint8_t> data);
    // GatherPilot, then writes Regular and Backup.
    [[nodiscard]] Result SavePilot(const std::filesystem::path& path);
    // The file the last load failed to read, while saving over it is refused; empty otherwise.
    const std::filesystem::path& unreadableFile() const { return unreadable_; }
    // GatherPilot, then the file's bytes.
    std::vector<std::uint8_t> SavePilotBytes();

    // Copies Regular into every value on display, with training craft, chamber craft, battle and
    // kill counter 0 current.
    void ShowPilot();
    // Copies every value on display back into Regular (the current items' values included).
    void GatherPilot();

    // --- General page -------------------------------------------------------------------------
    TPilotListValue Status{kStatusNames};
    TPilotListValue Rank{kRankNames};
    TPilotListValue Difficulty{kDifficultyNames};
    TPilotListValue Order{kSecretOrderNames};
    std::string Score, Skill, Kills, Captures, CraftLost;
    std::string LaserHits, LaserShots, MissileHits, MissileShots;

    // Accuracy labels, from the four texts above.
    std::string LaserPct() const { return laserAccuracyText(LaserHits, LaserShots); }
    std::string MissilePct() const { return missileAccuracyText(MissileHits, MissileShots); }

    // "Calculate Total Kills..." after Yes: Kills receives the total of craft destroyed.
    void CalculateTotalKills();
    // "Calculate Total Score..." after Yes: Score receives the sum of the scores stored in
    // Regular; the values on display for the current items count as they were last stored.
    void CalculateTotalScore();

    // --- Training page ------------------------------------------------------------------------
    int TrainShipSel() const { return trainCraft_; }
    // Stores TrainScore and TrainLevel into the current training craft, then shows `craft`.
    // An index outside 0..11 is ignored (returns false).
    bool chooseTrainingCraft(int craft);
    std::string TrainScore;
    TPilotListValue TrainLevel{kTrainingLevelNames};
    std::string TrainPatch() const { return trainingPatchText(TrainLevel.value()); }

    // --- Chamber page -------------------------------------------------------------------------
    int ChamberShipSel() const { return chamberCraft_; }
    // Stores the grid scores and the "Completed" boxes into the current chamber craft, then shows
    // `craft`. An index outside 0..11 is ignored (returns false).
    bool chooseChamberCraft(int craft);
    std::array<std::string, kGridRows> ChamberGrid;   // the scores of missions 1 to 8
    std::array<bool, kGridRows> Msn{};                // Msn1 .. Msn8, "Completed"
    std::string ChamberMedal() const;

    // --- Battles page -------------------------------------------------------------------------
    int BattleSel() const { return battle_; }
    // Stores status, last mission, grid scores and the Sec / Bon boxes into the current battle,
    // then shows `battle`. An index outside 0..19 is ignored (returns false).
    bool chooseBattle(int battle);
    TPilotListValue BattleStatus{kBattleStatusNames};
    TPilotListValue LastMsnComplete{kLastMsnCompleteNames};
    std::array<std::string, kGridRows> BattleGrid;
    std::array<bool, kGridRows> Sec{};   // Sec1 .. Sec8: bits 0..7 of BattleSecondary
    std::array<bool, kGridRows> Bon{};   // Bon1 .. Bon8: bits 0..7 of BattleBonus

    // --- Ships page ---------------------------------------------------------------------------
    // The entries of ShipKillsSel are kShipKillNames (counters 0 to 68).
    int ShipKillsSel() const { return shipKills_; }
    // Stores NumKills into the current counter, then shows counter `type`. An index outside
    // 0..68 is ignored (returns false).
    bool chooseShipKills(int type);
    const std::string& NumKills() const { return numKills_; }
    // Every change of NumKills is stored into the current counter at once.
    void setNumKills(std::string text);
    std::string TotalShipsDestroyed() const { return std::to_string(totalShipsDestroyed(doc_.Regular)); }

    // --- Pilot menu ---------------------------------------------------------------------------
    // "&Swap Regular and Backup Data..." after Yes: GatherPilot, exchange the records, ShowPilot.
    void SwapRegularAndBackup();
    // "Clear All Data..." after Yes: Regular becomes zero bytes and ShowPilot runs; Backup stays.
    void ClearAllData();

private:
    void showTraining(int craft);
    void storeTraining();
    void showChamber(int craft);
    void storeChamber();
    void showBattle(int battle);
    void storeBattle();
    void showShipKills(int type);

    TPilotDocument doc_;
    std::filesystem::path unreadable_;
    int trainCraft_ = 0;
    int chamberCraft_ = 0;
    int battle_ = 0;
    int shipKills_ = 0;
    std::string numKills_;
};

} // namespace vornak
