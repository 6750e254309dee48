// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the .tie reader; whatever loads and was not edited saves back to exactly
// the file's bytes, and loads and saves again to the same bytes.
#include "mission/mission.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vornak::MissionFile m;
    const vornak::LoadResult r = vornak::parseMission({data, size}, m);
    if (!r.ok())
        return 0;
    const auto saved = vornak::serializeMission(m);
    if (saved.size() != size || !std::equal(saved.begin(), saved.end(), data))
        std::abort();
    vornak::MissionFile again;
    if (!vornak::parseMission(saved, again).ok())
        std::abort();
    if (vornak::serializeMission(again) != saved)
        std::abort();
    return 0;
}
