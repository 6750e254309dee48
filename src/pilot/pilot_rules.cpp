// SPDX-License-Identifier: MIT
#include "pilot/pilot_rules.h"

#include <cmath>

namespace vornak {

// Turns stored numbers into names and list entries, typed text into integers, and record counters
// into labels and totals. The functions keep no state, so each result depends only on the
// arguments. Field text goes through parsePilotInteger(), whose 64-bit result the callers cut down
// to the width of the field. pilotListChoice() and pilotListValue() are a pair: the first builds
// the entries for a stored value and the second maps the picked entry back, so both need the same
// names and stored value.
std::string pilotValueName(PilotNames names, unsigned value)
{
    if (value < names.size())
        return names[value];
    return "Unknown (" + std::to_string(value) + ")";
}

PilotListChoice pilotListChoice(PilotNames names, unsigned stored)
{
    PilotListChoice choice;
    choice.items.assign(names.begin(), names.end());
    if (stored >= names.size())
        choice.items.push_back(pilotValueName(names, stored));
    // With 3 names, a stored 7 appends "Unknown (7)" at position 3 and chooses index 3; a stored 1
    // chooses index 1 and appends nothing.
    choice.index = int(stored < names.size() ? stored : names.size());
    return choice;
}

unsigned pilotListValue(PilotNames names, unsigned stored, int picked)
{
    // With 3 names and a stored 7, picking entry 3 returns 7: the position of the extra entry is
    // never stored as a value.
    if (picked >= 0 && std::size_t(picked) < names.size())
        return unsigned(picked);
    return stored;
}

std::optional<std::uint64_t> parsePilotInteger(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text and a lone sign, which would otherwise skip the digit loop and read as 0.
    if (text.empty())
        return std::nullopt;
    // Unsigned arithmetic wraps modulo 2^64, which keeps exactly the low-order bits of any
    // number however long it is typed.
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + std::uint64_t(c - '0');
    }
    // "-1" becomes 2^64 - 1, so a 16-bit field receives 65535 and a signed 32-bit field -1.
    return negative ? std::uint64_t(0) - value : value;
}

std::uint16_t pilotTextToU16(std::string_view text)
{
    return std::uint16_t(parsePilotInteger(text).value_or(0));
}

std::int32_t pilotTextToI32(std::string_view text)
{
    return std::int32_t(std::uint32_t(parsePilotInteger(text).value_or(0)));
}

std::string pilotNumberText(std::uint16_t v) { return std::to_string(v); }
std::string pilotNumberText(std::int32_t v) { return std::to_string(v); }

std::string accuracyText(std::int64_t hits, std::int64_t shots)
{
    if (shots == 0)
        shots = 1;
    // 1 hit in 8 shots is 12.5 and shows "= 12%"; 3 in 8 is 37.5 and shows "= 38%".
    const float ratio = float(hits) / float(shots) * 100.0f;
    // nearbyint rounds in the default mode: to the nearest, halves to even.
    const auto percent = static_cast<long long>(std::nearbyint(ratio));
    return "= " + std::to_string(percent) + "%";
}

std::string laserAccuracyText(std::string_view hitsText, std::string_view shotsText)
{
    const auto shots = parsePilotInteger(shotsText);
    // The shots are narrowed before accuracyText() tests for 0, so 4294967296 becomes 0 and then
    // counts as 1.
    return accuracyText(pilotTextToI32(hitsText), shots ? std::int32_t(std::uint32_t(*shots)) : 1);
}

std::string missileAccuracyText(std::string_view hitsText, std::string_view shotsText)
{
    const auto shots = parsePilotInteger(shotsText);
    // Both counts are unsigned here: "-1" hits count as 65535, while the laser label keeps them
    // negative.
    return accuracyText(pilotTextToU16(hitsText), shots ? std::uint16_t(*shots) : 1);
}

const char* trainingPatchText(unsigned level)
{
    return level >= 6 ? "Yes" : "No";
}

const char* chamberMedalText(int completed)
{
    if (completed <= 0)
        return "None";
    if (completed == 1)
        return "Bronze";
    if (completed <= 3)
        return "Silver";
    return "Gold";
}

std::int16_t totalShipsDestroyed(const PilotRecord& pilot)
{
    std::uint16_t sum = 0;
    for (int i = 0; i < PilotRecord::kShipKillCounters; ++i)
        sum = std::uint16_t(sum + pilot.ShipKills(i));
    // A sum of 40000 reads as -25536.
    return std::int16_t(sum);
}

std::int32_t totalScore(const PilotRecord& pilot)
{
    // Unsigned, because the sum may wrap and signed overflow would be undefined.
    std::uint32_t sum = 0;
    for (int c = 0; c < PilotRecord::kTrainingCraft; ++c)
        sum += std::uint32_t(pilot.TrainingScores(c));
    for (int c = 0; c < PilotRecord::kTrainingCraft; ++c)
        for (int m = 0; m < PilotRecord::kChamberMissions; ++m)
            sum += std::uint32_t(pilot.ChamberScores(c, m));
    for (int b = 0; b < PilotRecord::kBattles; ++b)
        for (int m = 0; m < PilotRecord::kBattleMissions; ++m)
            sum += std::uint32_t(pilot.BattleScores(b, m));
    return std::int32_t(sum);
}

} // namespace vornak
