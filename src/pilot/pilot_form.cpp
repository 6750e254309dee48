// SPDX-License-Identifier: MIT
#include "pilot/pilot_form.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vornak {

// Keeps the raw number beside the chosen entry, because value() is worked out from both. With a
// stored 9 that has no name, the entry "Unknown (9)" is chosen and storing the list gives 9 back,
// until pick() moves the index to a named entry.
void TPilotListValue::show(unsigned stored)
{
    PilotListChoice choice = pilotListChoice(names_, stored);
    stored_ = stored;
    items_ = std::move(choice.items);
    index_ = choice.index;
}

// Without this call the score and count texts would start as empty strings rather than the numbers
// of the new record.
TPilotForm::TPilotForm()
{
    ShowPilot();
}

void TPilotForm::NewPilot()
{
    // The namespace must be spelled out: inside the class the plain name finds the member
    // function, which hides the free one.
    vornak::NewPilot(doc_);
    unreadable_.clear();
    ShowPilot();
}

Result TPilotForm::LoadPilot(const std::filesystem::path& path)
{
    Result r = vornak::LoadPilot(path, doc_);
    // Remembers the path only on failure, so that SavePilot can refuse to put the empty pilot in
    // its place; a successful load lifts an earlier refusal.
    unreadable_ = r.ok() ? std::filesystem::path() : path;
    ShowPilot();
    return r;
}

Result TPilotForm::LoadPilotBytes(std::span<const std::uint8_t> data)
{
    Result r = parsePilotFile(data, doc_);
    // A failed parse leaves doc_ as it was, so the previous pilot has to be emptied here or it
    // would stay on display as if it had been loaded.
    if (!r.ok())
        vornak::NewPilot(doc_);
    unreadable_.clear();
    ShowPilot();
    return r;
}

Result TPilotForm::SavePilot(const std::filesystem::path& path)
{
    // Runs before the refusal below, so even a refused save has already stored the displayed
    // values in doc_.
    GatherPilot();
    // A file that exists but could not be read (too short, say) holds what is left of a pilot;
    // the empty pilot shown instead must not replace it. Once it is gone there is nothing to keep.
    if (!unreadable_.empty()) {
        std::error_code ec;
        // Compares the files themselves, not the spelling of the paths, so a relative path or a
        // link to the unreadable file is refused too. When the comparison fails with an error, the
        // save goes ahead.
        if (std::filesystem::equivalent(path, unreadable_, ec) && !ec)
            return Result::failure(kUnreadablePilotRefusal);
    }
    Result r = vornak::SavePilot(path, doc_);
    // A failed save keeps the refusal in force.
    if (r.ok())
        unreadable_.clear();
    return r;
}

std::vector<std::uint8_t> TPilotForm::SavePilotBytes()
{
    GatherPilot();
    return pilotFileBytes(doc_);
}

// Overwrites the displayed values without storing them first, so a caller that wants to keep
// pending edits runs GatherPilot beforehand. The show functions also reset the current indexes to
// 0, which is where the next gather will store.
void TPilotForm::ShowPilot()
{
    const TPilotRecord& p = doc_.Regular;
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
    showTraining(0);
    showChamber(0);
    showBattle(0);
    showShipKills(0);
}

// Only the current craft, battle and counter need storing here, since the choose functions store
// an item before leaving it. Bytes that no control shows keep their values.
void TPilotForm::GatherPilot()
{
    TPilotRecord& p = doc_.Regular;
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
    storeTraining();
    storeChamber();
    storeBattle();
    p.setShipKills(shipKills_, pilotTextToU16(numKills_));
}

// The counter on display is already included, because setNumKills stores each change. The total
// goes into the Kills text only; the record receives it at the next GatherPilot.
void TPilotForm::CalculateTotalKills()
{
    Kills = std::to_string(totalShipsDestroyed(doc_.Regular));
}

void TPilotForm::CalculateTotalScore()
{
    Score = pilotNumberText(totalScore(doc_.Regular));
}

// Training ---------------------------------------------------------------------------------------

void TPilotForm::showTraining(int craft)
{
    trainCraft_ = craft;
    TrainScore = pilotNumberText(doc_.Regular.TrainingScores(craft));
    TrainLevel.show(doc_.Regular.TrainingLevels(craft));
}

void TPilotForm::storeTraining()
{
    doc_.Regular.setTrainingLevels(trainCraft_, std::uint8_t(TrainLevel.value()));
    doc_.Regular.setTrainingScores(trainCraft_, pilotTextToI32(TrainScore));
}

bool TPilotForm::chooseTrainingCraft(int craft)
{
    if (craft < 0 || craft >= TPilotRecord::kTrainingCraft)
        return false;
    // Must come before showTraining, which changes trainCraft_ and replaces the texts: in the
    // other order the old craft's edits would be lost.
    storeTraining();
    showTraining(craft);
    return true;
}

// Combat chamber ---------------------------------------------------------------------------------

void TPilotForm::showChamber(int craft)
{
    chamberCraft_ = craft;
    for (int m = 0; m < kGridRows; ++m) {
        ChamberGrid[m] = pilotNumberText(doc_.Regular.ChamberScores(craft, m));
        Msn[m] = doc_.Regular.ChamberComplete(craft, m) != 0;
    }
}

// For example, a completion byte of 5 shows a ticked box and stays 5 while the box is ticked.
// Storing it unticked writes 0, and ticking it again after that writes 1.
void TPilotForm::storeChamber()
{
    TPilotRecord& p = doc_.Regular;
    for (int m = 0; m < kGridRows; ++m) {
        p.setChamberScores(chamberCraft_, m, pilotTextToI32(ChamberGrid[m]));
        // A box shows whether the byte is set; a byte other than 0 or 1 is kept as long as the
        // user leaves its box as shown.
        if (Msn[m] != (p.ChamberComplete(chamberCraft_, m) != 0))
            p.setChamberComplete(chamberCraft_, m, Msn[m] ? 1 : 0);
    }
}

bool TPilotForm::chooseChamberCraft(int craft)
{
    if (craft < 0 || craft >= TPilotRecord::kTrainingCraft)
        return false;
    storeChamber();
    showChamber(craft);
    return true;
}

// Counts the boxes on display rather than the bytes in the record, so the label follows a tick
// before it is stored.
std::string TPilotForm::ChamberMedal() const
{
    return chamberMedalText(int(std::count(Msn.begin(), Msn.end(), true)));
}

// Battles ----------------------------------------------------------------------------------------

void TPilotForm::showBattle(int battle)
{
    battle_ = battle;
    const TPilotRecord& p = doc_.Regular;
    BattleStatus.show(p.BattleStatus(battle));
    LastMsnComplete.show(p.LastMsnComplete(battle));
    for (int m = 0; m < kGridRows; ++m) {
        BattleGrid[m] = pilotNumberText(p.BattleScores(battle, m));
        Sec[m] = (p.BattleSecondary(battle) >> m) & 1;
        Bon[m] = (p.BattleBonus(battle) >> m) & 1;
    }
}

// Both box rows are rebuilt from zero, which loses nothing because eight boxes cover all eight
// bits of the byte. Ticks for missions 1 and 3 give 1 | 4 = 5, the reverse of the shifts in
// showBattle.
void TPilotForm::storeBattle()
{
    TPilotRecord& p = doc_.Regular;
    p.setBattleStatus(battle_, std::uint8_t(BattleStatus.value()));
    p.setLastMsnComplete(battle_, std::uint8_t(LastMsnComplete.value()));
    std::uint8_t secondary = 0;
    std::uint8_t bonus = 0;
    for (int m = 0; m < kGridRows; ++m) {
        p.setBattleScores(battle_, m, pilotTextToI32(BattleGrid[m]));
        secondary |= std::uint8_t(Sec[m] ? 1u << m : 0u);
        bonus |= std::uint8_t(Bon[m] ? 1u << m : 0u);
    }
    p.setBattleSecondary(battle_, secondary);
    p.setBattleBonus(battle_, bonus);
}

bool TPilotForm::chooseBattle(int battle)
{
    if (battle < 0 || battle >= TPilotRecord::kBattles)
        return false;
    storeBattle();
    showBattle(battle);
    return true;
}

// Ships ------------------------------------------------------------------------------------------

void TPilotForm::showShipKills(int type)
{
    shipKills_ = type;
    numKills_ = pilotNumberText(doc_.Regular.ShipKills(type));
}

bool TPilotForm::chooseShipKills(int type)
{
    // The limit is the number of names, not of counters: the record has 70 counters and 69 names,
    // so the last counter cannot be chosen and keeps its value.
    if (type < 0 || std::size_t(type) >= kShipKillNames.size())
        return false;
    doc_.Regular.setShipKills(shipKills_, pilotTextToU16(numKills_));
    showShipKills(type);
    return true;
}

// Storing at once keeps TotalShipsDestroyed() current, since it sums the record and not the text.
void TPilotForm::setNumKills(std::string text)
{
    numKills_ = std::move(text);
    doc_.Regular.setShipKills(shipKills_, pilotTextToU16(numKills_));
}

// Pilot menu -------------------------------------------------------------------------------------

void TPilotForm::SwapRegularAndBackup()
{
    // Edits still on display belong to the regular pilot, so they are stored first and move to the
    // backup with it.
    GatherPilot();
    std::swap(doc_.Regular, doc_.Backup);
    ShowPilot();
}

void TPilotForm::ClearAllData()
{
    // Nothing is gathered first, as the displayed values are being discarded. ShowPilot has to
    // follow, or the next GatherPilot would write the old values back into the cleared record.
    doc_.Regular = TPilotRecord{};
    ShowPilot();
}

} // namespace vornak
