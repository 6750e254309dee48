// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the .tfr reader. A file of at least two records loads, and saving it,
// directly or through the pilot window's show and gather steps with every item visited, gives
// back its first 3856 bytes, which read and save again to the same; anything shorter fails with
// "Read beyond end of file".
#include "pilot/pilot_form.h"
#include "pilot/pilot_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vornak;
    const std::span<const std::uint8_t> input(data, size);
    TPilotDocument doc;
    doc.Backup.setScore(42);
    const TPilotDocument before = doc;
    const Result read = parsePilotFile(input, doc);
    if (size < kPilotFileSize) {
        if (read.error != "Read beyond end of file" || !(doc == before))
            std::abort();
        return 0;
    }
    if (!read.ok())
        std::abort();
    const auto saved = pilotFileBytes(doc);
    if (!std::equal(saved.begin(), saved.end(), data, data + kPilotFileSize))
        std::abort();
    // A resave of the resave is identical.
    TPilotDocument again;
    if (!parsePilotFile(saved, again).ok() || pilotFileBytes(again) != saved || !(again == doc))
        std::abort();

    TPilotForm form;
    if (!form.LoadPilotBytes(input).ok())
        std::abort();
    // The derived labels must be computable for any stored values.
    (void)form.LaserPct();
    (void)form.MissilePct();
    (void)form.TotalShipsDestroyed();
    for (int i = 0; i < TPilotRecord::kTrainingCraft; ++i) {
        form.chooseTrainingCraft(i);
        form.chooseChamberCraft(i);
        (void)form.TrainPatch();
        (void)form.ChamberMedal();
    }
    for (int b = 0; b < TPilotRecord::kBattles; ++b)
        form.chooseBattle(b);
    for (int k = 0; k < 69; ++k)
        form.chooseShipKills(k);
    if (form.SavePilotBytes() != saved)
        std::abort();
    form.CalculateTotalScore();
    form.CalculateTotalKills();
    form.SwapRegularAndBackup();
    form.SwapRegularAndBackup();
    form.ClearAllData();
    form.SwapRegularAndBackup();
    if (!(form.Regular() == doc.Backup) || !(form.Backup() == TPilotRecord{}))
        std::abort();
    return 0;
}
