// SPDX-License-Identifier: MIT
#pragma once
// An in-flight radio message, 90 bytes, with its two triggers and its delay.
#include "mission/record_fields.h"
#include "mission/trigger.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vornak {

enum class MessageColor { Red = 0, Green = 1, Blue = 2, Purple = 3 };

// MissionMessage (TMissionMessage)
struct MissionMessage {
    static constexpr std::size_t kTextWidth = 64;
    static constexpr std::size_t kShortTextWidth = 16;

    std::array<std::uint8_t, 90> bytes{};

    VORNAK_TEXT_FIELD(Text, 0, 64)          // optionally led by one colour digit "0".."3"
    VORNAK_RECORD_FIELD(TriggerRecord, Trigger1, 64)
    VORNAK_RECORD_FIELD(TriggerRecord, Trigger2, 68)
    VORNAK_TEXT_FIELD(ShortText, 72, 16)
    VORNAK_U8_FIELD(Delay, 88)              // units of 5 seconds
    VORNAK_U8_FIELD(TriggersOr, 89)

    bool operator==(const MissionMessage&) const = default;
};
static_assert(sizeof(MissionMessage) == 90);

// A new message: "New Message", empty short text, triggers "always", no delay, AND.
MissionMessage newMessage();

// The colour named by the first character of the text ("1" green, "2" blue, "3" purple, else red).
MessageColor readMessageColor(const MissionMessage& m);
// The text the player sees: without a leading "0".."3".
std::string visibleMessageText(const MissionMessage& m);
// Stores the digit of the colour (none for red) followed by `visible`, cut to the field.
void writeMessageText(MissionMessage& m, MessageColor color, std::string_view visible);

// Delay in seconds; the entered seconds / 5, truncated (non-numeric counts as 0).
inline int delaySeconds(const MissionMessage& m) { return m.Delay() * 5; }
std::uint8_t textToDelay(std::string_view seconds);

} // namespace vornak
