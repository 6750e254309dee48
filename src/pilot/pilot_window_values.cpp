// SPDX-License-Identifier: MIT
#include "pilot/pilot_window_values.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <utility>

namespace vornak {

// Moves data between a pilot record and the values the window displays. show() turns record fields
// into texts, list entries and boxes, and store() turns them back for the pages' current items.
// edit() applies a change to the values first and then stores all of them through the document,
// with editing_ set so that a documentChanged() call arriving meanwhile is ignored. Beside the
// visible values, takeShown() keeps the raw scores and "Completed" bytes, which store() and
// CalculateTotalScore() read later.
void PilotListValue::show(unsigned stored)
{
    PilotListChoice choice = pilotListChoice(names_, stored);
    // Kept so that value() can return it while the extra entry, or no entry, is chosen.
    stored_ = stored;
    items_ = std::move(choice.items);
    index_ = choice.index;
}

PilotWindowValues::PilotWindowValues()
{
    // Fills the number texts, which would otherwise start out empty, from a default record.
    show(PilotRecord{}, PilotPageItems{});
}

// Pages outside `parts` keep their old values. store() writes every page, so after an item changes
// its page must be shown before the next store, or the previous item's values land in the new
// item.
void PilotWindowValues::show(const PilotRecord& p, const PilotPageItems& items, PilotParts parts)
{
    if (parts & PilotPart::General) {
        Status.show(p.Status());
        Rank.show(p.Rank());
        Difficulty.show(p.Difficulty());
        Order.show(p.SecretOrder());
        Score = pilotNumberText(p.Score());
        Skill = pilotNumberText(p.Skill());
        Kills = pilotNumberText(p.Kills());
        Captures = pilotNumberText(p.Captures());
        CraftLost = pilotNumberText(p.CraftLost());
        LaserHits = pilotNumberText(p.LaserHits());
        LaserShots = pilotNumberText(p.LaserShots());
        MissileHits = pilotNumberText(p.MissileHits());
        MissileShots = pilotNumberText(p.MissileShots());
    }
    if (parts & PilotPart::Training) {
        TrainScore = pilotNumberText(p.TrainingScores(items.TrainingCraft));
        TrainLevel.show(p.TrainingLevels(items.TrainingCraft));
    }
    if (parts & PilotPart::Chamber)
        for (int m = 0; m < kGridRows; ++m) {
            ChamberGrid[std::size_t(m)] = pilotNumberText(p.ChamberScores(items.ChamberCraft, m));
            Msn[std::size_t(m)] = p.ChamberComplete(items.ChamberCraft, m) != 0;
        }
    if (parts & PilotPart::Battles) {
        BattleStatus.show(p.BattleStatus(items.Battle));
        LastMsnComplete.show(p.LastMsnComplete(items.Battle));
        for (int m = 0; m < kGridRows; ++m) {
            BattleGrid[std::size_t(m)] = pilotNumberText(p.BattleScores(items.Battle, m));
            // Bit m belongs to mission m + 1: a byte of 5 (binary 101) ticks missions 1 and 3.
            Sec[std::size_t(m)] = (p.BattleSecondary(items.Battle) >> m) & 1;
            Bon[std::size_t(m)] = (p.BattleBonus(items.Battle) >> m) & 1;
        }
    }
    if (parts & PilotPart::Ships)
        NumKills = pilotNumberText(p.ShipKills(items.ShipKills));
    // Must use the same items and parts as the values above, or store() would compare the boxes
    // with another craft's bytes.
    takeShown(p, items, parts);
}

// Reads the record rather than the texts, and leaves the visible values alone, so markStored() can
// call it without disturbing what the user sees.
void PilotWindowValues::takeShown(const PilotRecord& p, const PilotPageItems& items, PilotParts parts)
{
    if (parts & PilotPart::Training)
        shownTrainScore_ = p.TrainingScores(items.TrainingCraft);
    for (int m = 0; m < kGridRows; ++m) {
        if (parts & PilotPart::Chamber) {
            shownChamberScores_[std::size_t(m)] = p.ChamberScores(items.ChamberCraft, m);
            shownComplete_[std::size_t(m)] = p.ChamberComplete(items.ChamberCraft, m);
        }
        if (parts & PilotPart::Battles)
            shownBattleScores_[std::size_t(m)] = p.BattleScores(items.Battle, m);
    }
}

void PilotWindowValues::store(PilotRecord& p, const PilotPageItems& items) const
{
    p.setStatus(std::uint8_t(Status.value()));
    p.setRank(std::uint8_t(Rank.value()));
    p.setDifficulty(std::uint8_t(Difficulty.value()));
    p.setSecretOrder(std::uint8_t(Order.value()));
    p.setScore(pilotTextToI32(Score));
    p.setSkill(pilotTextToU16(Skill));
    p.setKills(pilotTextToU16(Kills));
    p.setCaptures(pilotTextToU16(Captures));
    p.setCraftLost(pilotTextToU16(CraftLost));
    p.setLaserHits(pilotTextToI32(LaserHits));
    p.setLaserShots(pilotTextToI32(LaserShots));
    p.setMissileHits(pilotTextToU16(MissileHits));
    p.setMissileShots(pilotTextToU16(MissileShots));

    p.setTrainingLevels(items.TrainingCraft, std::uint8_t(TrainLevel.value()));
    p.setTrainingScores(items.TrainingCraft, pilotTextToI32(TrainScore));

    for (int m = 0; m < kGridRows; ++m) {
        p.setChamberScores(items.ChamberCraft, m, pilotTextToI32(ChamberGrid[std::size_t(m)]));
        // A box shows whether the byte is set; a byte other than 0 or 1 is kept as long as the
        // user leaves its box as shown.
        const std::uint8_t shown = shownComplete_[std::size_t(m)];
        const bool ticked = Msn[std::size_t(m)];
        // A byte of 5 shows as ticked. Left ticked, it is written back as 5; unticked, it becomes
        // 0; ticked again before the next takeShown() for this page, it returns to 5, because the
        // comparison is still with the byte last taken.
        p.setChamberComplete(items.ChamberCraft, m, ticked == (shown != 0) ? shown : std::uint8_t(ticked ? 1 : 0));
    }

    p.setBattleStatus(items.Battle, std::uint8_t(BattleStatus.value()));
    p.setLastMsnComplete(items.Battle, std::uint8_t(LastMsnComplete.value()));
    // Both bytes are built from zero, so an unticked box clears its bit. The eight rows cover all
    // eight bits, so no bit of the old byte is dropped unseen.
    std::uint8_t secondary = 0;
    std::uint8_t bonus = 0;
    for (int m = 0; m < kGridRows; ++m) {
        p.setBattleScores(items.Battle, m, pilotTextToI32(BattleGrid[std::size_t(m)]));
        secondary |= std::uint8_t(Sec[std::size_t(m)] ? 1u << m : 0u);
        bonus |= std::uint8_t(Bon[std::size_t(m)] ? 1u << m : 0u);
    }
    p.setBattleSecondary(items.Battle, secondary);
    p.setBattleBonus(items.Battle, bonus);

    p.setShipKills(items.ShipKills, pilotTextToU16(NumKills));
}

bool PilotWindowValues::edit(PilotFileDocument& doc, const QString& text, int field,
                              const std::function<void(PilotWindowValues&)>& change)
{
    // Restores the previous value on every way out, including an exception thrown by `change`.
    const QScopedValueRollback<bool> editing(editing_, true);
    // Has to run before doc.change(), whose callback copies the values into the record as they
    // then stand.
    change(*this);
    const PilotPageItems items = doc.items();
    return doc.change(text, field, [this, &items](PilotFile& d) { store(d.Regular, items); });
}

bool PilotWindowValues::documentChanged(const PilotFileDocument& doc, PilotParts parts)
{
    // Showing the record again here would rewrite the text being typed: "007" would turn into "7",
    // and an emptied field into "0".
    if (editing_)
        return false;
    show(doc, parts);
    return true;
}

void PilotWindowValues::markStored(const PilotRecord& r, const PilotPageItems& items)
{
    takeShown(r, items, PilotPart::Training | PilotPart::Chamber | PilotPart::Battles);
}

void PilotWindowValues::CalculateTotalKills(const PilotRecord& r)
{
    // The total is signed, so 40000 appears as "-25536". Storing that text through
    // pilotTextToU16() gives 40000 again, as only the low 16 bits count.
    Kills = std::to_string(totalShipsDestroyed(r));
}

void PilotWindowValues::CalculateTotalScore(const PilotRecord& r, const PilotPageItems& items)
{
    // Works on a copy, so `r` stays as it is. Edits reach the record at once, so the scores of the
    // current items are put back to those last taken: with 100 shown and 500 typed since, the
    // total counts 100.
    PilotRecord stored = r;
    stored.setTrainingScores(items.TrainingCraft, shownTrainScore_);
    for (int m = 0; m < kGridRows; ++m) {
        stored.setChamberScores(items.ChamberCraft, m, shownChamberScores_[std::size_t(m)]);
        stored.setBattleScores(items.Battle, m, shownBattleScores_[std::size_t(m)]);
    }
    Score = pilotNumberText(totalScore(stored));
}

std::string PilotWindowValues::ChamberMedal() const
{
    // Counts the ticked boxes, not the stored bytes: three ticks give "Silver".
    return chamberMedalText(int(std::count(Msn.begin(), Msn.end(), true)));
}

} // namespace vornak
