// SPDX-License-Identifier: MIT
#pragma once
// The values the pilot window's controls hold, with every step between them and the pilot
// document: showing the regular record's fields as texts, list entries and boxes, storing them
// back into the record, the derived labels and the two recalculations.
//
// The window keeps its controls equal to these values: it writes what the user types or picks
// into the public members through edit(), which stores them into the document's regular record
// at once, and it shows the values again from the document after every other change.
#include "pilot/pilot_file_document.h"
#include "pilot/pilot_record.h"
#include "pilot/pilot_rules.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace vornak {

// A drop-down list that shows one stored number. A value without a name shows an extra entry
// "Unknown (N)" after the names, and storing the list keeps that value until the user picks a
// named entry.
class PilotListValue {
public:
    explicit PilotListValue(PilotNames names) : names_(names) {}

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

class PilotWindowValues {
public:
    static constexpr int kGridRows = 8;   // missions 1 to 8 of the chamber and battle grids

    PilotWindowValues();

    // ShowPilot for the pages `parts`: copies the regular record into their values, each page
    // showing its item of `items`.
    void show(const PilotRecord& r, const PilotPageItems& items, PilotParts parts = kWholePilot);
    void show(const PilotFileDocument& doc, PilotParts parts) { show(doc.regular(), doc.items(), parts); }
    // GatherPilot: copies every value back into `r`, each page's into its item of `items`.
    void store(PilotRecord& r, const PilotPageItems& items) const;

    // The user changed values: `change` makes the change here, and the values are stored into
    // the document's regular record at once, as one step named `text` when a byte changed
    // (edits of one `field`, 0 or more, merge; -1 makes a step of its own). Returns whether a
    // byte changed.
    bool edit(PilotFileDocument& doc, const QString& text, int field,
              const std::function<void(PilotWindowValues&)>& change);
    // The document changed: the pages `parts` show it again, except while edit() stores values,
    // which show already. Returns whether they were shown again.
    bool documentChanged(const PilotFileDocument& doc, PilotParts parts);
    // After a save: the values on display for the current items count as stored.
    void markStored(const PilotRecord& r, const PilotPageItems& items);

    // --- General page -------------------------------------------------------------------------
    PilotListValue Status{kStatusNames};
    PilotListValue Rank{kRankNames};
    PilotListValue Difficulty{kDifficultyNames};
    PilotListValue Order{kSecretOrderNames};
    std::string Score, Skill, Kills, Captures, CraftLost;
    std::string LaserHits, LaserShots, MissileHits, MissileShots;

    // Accuracy labels, from the four texts above.
    std::string LaserPct() const { return laserAccuracyText(LaserHits, LaserShots); }
    std::string MissilePct() const { return missileAccuracyText(MissileHits, MissileShots); }

    // "Calculate Total Kills..." after Yes: Kills receives the total of craft destroyed.
    void CalculateTotalKills(const PilotRecord& r);
    // "Calculate Total Score..." after Yes: Score receives the sum of the scores stored in `r`;
    // the values on display for the current items count as they were last stored, when the item
    // was last shown (or saved).
    void CalculateTotalScore(const PilotRecord& r, const PilotPageItems& items);

    // --- Training page ------------------------------------------------------------------------
    std::string TrainScore;
    PilotListValue TrainLevel{kTrainingLevelNames};
    std::string TrainPatch() const { return trainingPatchText(TrainLevel.value()); }

    // --- Chamber page -------------------------------------------------------------------------
    std::array<std::string, kGridRows> ChamberGrid;   // the scores of missions 1 to 8
    std::array<bool, kGridRows> Msn{};                // Msn1 .. Msn8, "Completed"
    std::string ChamberMedal() const;

    // --- Battles page -------------------------------------------------------------------------
    PilotListValue BattleStatus{kBattleStatusNames};
    PilotListValue LastMsnComplete{kLastMsnCompleteNames};
    std::array<std::string, kGridRows> BattleGrid;
    std::array<bool, kGridRows> Sec{};   // Sec1 .. Sec8: bits 0..7 of BattleSecondary
    std::array<bool, kGridRows> Bon{};   // Bon1 .. Bon8: bits 0..7 of BattleBonus

    // --- Ships page ---------------------------------------------------------------------------
    // The entries of ShipKillsSel are kShipKillNames (counters 0 to 68).
    std::string NumKills;
    static std::string TotalShipsDestroyed(const PilotRecord& r) { return std::to_string(totalShipsDestroyed(r)); }

private:
    // What the current items held when they were last shown: the scores Calculate Total Score
    // counts, and the "Completed" bytes, of which one other than 0 or 1 is kept as long as the
    // user leaves its box as shown.
    void takeShown(const PilotRecord& r, const PilotPageItems& items, PilotParts parts);

    std::int32_t shownTrainScore_ = 0;
    std::array<std::int32_t, kGridRows> shownChamberScores_{};
    std::array<std::uint8_t, kGridRows> shownComplete_{};
    std::array<std::int32_t, kGridRows> shownBattleScores_{};
    bool editing_ = false;
};

} // namespace vornak
