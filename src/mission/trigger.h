// SPDX-License-Identifier: MIT
#pragma once
// The 4-byte condition the game evaluates to decide when something happens: a flight group
// arrives or leaves, a message appears, a goal is met.
#include <array>
#include <cstdint>

namespace vornak {

// TriggerRecord (TTrigger)
struct TriggerRecord {
    std::array<std::uint8_t, 4> bytes{};

    std::uint8_t Condition() const { return bytes[0]; }     // TriggerConditions, 10 = "none"
    std::uint8_t VariableType() const { return bytes[1]; }  // TriggerVariableTypes
    std::uint8_t Variable() const { return bytes[2]; }      // meaning depends on VariableType
    std::uint8_t Amount() const { return bytes[3]; }        // TriggerAmounts
    void setCondition(std::uint8_t v) { bytes[0] = v; }
    void setVariableType(std::uint8_t v) { bytes[1] = v; }
    void setVariable(std::uint8_t v) { bytes[2] = v; }
    void setAmount(std::uint8_t v) { bytes[3] = v; }

    bool operator==(const TriggerRecord&) const = default;
};
static_assert(sizeof(TriggerRecord) == 4);

inline constexpr std::uint8_t kConditionNone = 10;

} // namespace vornak
