// Feeds arbitrary bytes to the battle file reader and the battle check. Whatever the reader
// accepts and the writer can store must read back to the same texts and picture.
#include "battle/battle_check.h"
#include "battle/lfd_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    vornak::TBattle battle;
    const vornak::BattleReadReport report = vornak::ParseBattle(bytes, "battle1", battle);
    (void)vornak::CheckBattleData(bytes, "battle1");
    if (!report.ok() || !vornak::CheckBattleLimits(battle).empty())
        return 0;

    const std::vector<std::uint8_t> written = vornak::SerializeBattle(battle, "battle1");
    vornak::TBattle back;
    const vornak::BattleReadReport again = vornak::ParseBattle(written, "BATTLE1", back);
    if (!again.ok() || !again.warnings.empty() || back.PictureData != battle.PictureData
        || back.TextGroups.size() != battle.TextGroups.size())
        __builtin_trap();
    for (std::size_t g = 0; g < battle.TextGroups.size(); ++g)
        if (back.TextGroups[g].Items != battle.TextGroups[g].Items)
            __builtin_trap();
    return 0;
}
