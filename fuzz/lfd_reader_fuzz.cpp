// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the battle file reader and the battle check. What the reader keeps is
// never more than the file holds; whatever it accepts and the writer can store is written back
// with every byte of the file, reads back to the same texts and picture, and a resave of that is
// identical; the same holds when the texts are encoded afresh.
#include "battle/battle_check.h"
#include "battle/lfd_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

namespace {

using Bytes = std::vector<std::uint8_t>;

void require(bool holds)
{
    if (!holds)
        __builtin_trap();
}

std::size_t keptBytes(const vornak::BattleFile& b)
{
    std::size_t n = 16 * b.Directory.size() + b.RmapTail.size() + b.Trailer.size() + b.TextAsRead.Data.size()
        + b.PictureAsRead.Data.size();
    for (const auto& r : b.OtherResources)
        n += r.Data.size();
    return n;
}

// Reads `written` back: it must read without warnings to the same texts and picture, and write
// again to the same bytes.
void requireStableResave(const Bytes& written, const vornak::BattleFile& battle)
{
    vornak::BattleFile back;
    const vornak::BattleReadReport again = vornak::parseBattle(written, "BATTLE1", back);
    require(again.ok() && back.PictureData == battle.PictureData && back.TextGroups.size() == battle.TextGroups.size());
    for (std::size_t g = 0; g < battle.TextGroups.size(); ++g)
        require(back.TextGroups[g].Items == battle.TextGroups[g].Items);
    require(vornak::serializeBattle(back, "battle1") == written);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    vornak::BattleFile battle;
    const vornak::BattleReadReport report = vornak::parseBattle(bytes, "battle1", battle);
    (void)vornak::checkBattleBytes(bytes, "battle1");
    require(keptBytes(battle) <= size);
    if (!report.ok() || !vornak::checkBattleLimits(battle).empty())
        return 0;

    // Unedited, every byte of the file is written back once (resources in the writer's order).
    const Bytes written = vornak::serializeBattle(battle, "battle1");
    require(written.size() == size);
    requireStableResave(written, battle);

    // Edited texts are encoded afresh.
    vornak::BattleFile edited = battle;
    edited.TextGroupsAsRead.clear();
    const Bytes encoded = vornak::serializeBattle(edited, "battle1");
    requireStableResave(encoded, battle);
    return 0;
}
