// SPDX-License-Identifier: MIT
#pragma once
// The 458-byte header at the start of a .tie file, held as stored.
#include "mission/record_fields.h"

#include <array>
#include <cstdint>
#include <string>

namespace vornak {

// MissionHeader (TMissionHeader)
struct MissionHeader {
    std::array<std::uint8_t, 458> bytes{};

    VORNAK_I16_FIELD(Marker, 0)            // -1 in every new mission; not examined when loading
    VORNAK_I16_FIELD(NumFGs, 2)
    VORNAK_I16_FIELD(NumMessages, 4)
    VORNAK_I16_FIELD(Reserved6, 6)
    VORNAK_I16_FIELD(BriefingOfficers, 10) // 0 none, 1 both, 2 flight officer, 3 secret order officer
    VORNAK_U8_FIELD(Reserved12, 12)
    VORNAK_U8_FIELD(CapturedOnEject, 13)
    VORNAK_TEXT_FIELD(PriSucc1, 24, 64)
    VORNAK_TEXT_FIELD(PriSucc2, 88, 64)
    VORNAK_TEXT_FIELD(SecSucc1, 152, 64)
    VORNAK_TEXT_FIELD(SecSucc2, 216, 64)
    VORNAK_TEXT_FIELD(PriFail1, 280, 64)
    VORNAK_TEXT_FIELD(PriFail2, 344, 64)
    VORNAK_TEXT_FIELD(IFF3Name, 410, 12)
    VORNAK_TEXT_FIELD(IFF4Name, 422, 12)
    VORNAK_TEXT_FIELD(IFF5Name, 434, 12)
    VORNAK_TEXT_FIELD(IFF6Name, 446, 12)

    // The six end-of-mission lines in header order (PriSucc1 .. PriFail2), index 0..5.
    static constexpr std::size_t kEndMessageOffset = 24;
    static constexpr std::size_t kEndMessageWidth = 64;
    std::string EndMessage(int i) const { return getFixedText(bytes.data() + kEndMessageOffset + 64 * i, 64); }
    void setEndMessage(int i, std::string_view v) { putFixedText(bytes.data() + kEndMessageOffset + 64 * i, 64, v); }

    // The stored name of IFF code 2..5 (IFF3Name .. IFF6Name), including any hostile "1".
    static constexpr std::size_t kIffNameWidth = 12;
    std::string IffName(int code) const { return getFixedText(bytes.data() + 410 + 12 * (code - 2), 12); }
    void setIffName(int code, std::string_view v) { putFixedText(bytes.data() + 410 + 12 * (code - 2), 12, v); }

    bool operator==(const MissionHeader&) const = default;
};
static_assert(sizeof(MissionHeader) == 458);

} // namespace vornak
