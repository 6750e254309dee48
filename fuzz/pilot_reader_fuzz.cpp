// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the .tfr reader. A file of at least two records loads, and saving it,
// directly or through the pilot window's show and store steps with every item visited, gives
// back its first 3856 bytes, which read and save again to the same; anything shorter fails with
// "Read beyond end of file".
#include "pilot/pilot_window_values.h"
#include "pilot/pilot_record.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vornak;
    const std::span<const std::uint8_t> input(data, size);
    PilotFile doc;
    doc.Backup.setScore(42);
    const PilotFile before = doc;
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
    PilotFile again;
    if (!parsePilotFile(saved, again).ok() || pilotFileBytes(again) != saved || !(again == doc))
        std::abort();

    // The window's values shown and stored for every item, as choosing each in turn does.
    PilotFile shown = doc;
    PilotWindowValues values;
    PilotPageItems items;
    values.show(shown.Regular, items);
    // The derived labels must be computable for any stored values.
    (void)values.LaserPct();
    (void)values.MissilePct();
    (void)PilotWindowValues::TotalShipsDestroyed(shown.Regular);
    const auto choose = [&](int PilotPageItems::*item, int i, PilotParts page) {
        values.store(shown.Regular, items);
        items.*item = i;
        values.show(shown.Regular, items, page);
    };
    for (int i = 0; i < PilotRecord::kTrainingCraft; ++i) {
        choose(&PilotPageItems::TrainingCraft, i, PilotPart::Training);
        choose(&PilotPageItems::ChamberCraft, i, PilotPart::Chamber);
        (void)values.TrainPatch();
        (void)values.ChamberMedal();
    }
    for (int b = 0; b < PilotRecord::kBattles; ++b)
        choose(&PilotPageItems::Battle, b, PilotPart::Battles);
    for (int k = 0; k < 69; ++k)
        choose(&PilotPageItems::ShipKills, k, PilotPart::Ships);
    values.store(shown.Regular, items);
    if (pilotFileBytes(shown) != saved)
        std::abort();
    values.CalculateTotalScore(shown.Regular, items);
    values.CalculateTotalKills(shown.Regular);
    values.store(shown.Regular, items);
    swapPilots(shown);
    swapPilots(shown);
    clearRegularPilot(shown);
    swapPilots(shown);
    if (!(shown.Regular == doc.Backup) || !(shown.Backup == PilotRecord{}))
        std::abort();
    return 0;
}
