// SPDX-License-Identifier: MIT
#pragma once
// The briefing: an 810-byte block of 16-bit words holding a short header and a stream of timed
// events, the unpacked event table every briefing editor works on, and the question entries.
#include "base/result.h"
#include "mission/record_fields.h"
#include "mission/text_bytes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

namespace BriefingEventType {
inline constexpr int StopPoint = 3;
inline constexpr int TitleText = 4;
inline constexpr int CaptionText = 5;
inline constexpr int MoveMap = 6;
inline constexpr int ZoomMap = 7;
inline constexpr int ClearBoxes = 8;
inline constexpr int FlightGroupTag1 = 9;   // .. 16 = tag 8
inline constexpr int ClearTextTags = 17;
inline constexpr int TextTag1 = 18;         // .. 25 = text tag 8
inline constexpr int EndMarker = 34;
} // namespace BriefingEventType

inline constexpr int kEndMarkerTime = 9999;
inline constexpr int kMaxEventWords = 400;
inline constexpr int kMaxBriefingEvents = 200;
inline constexpr const char* kTooManyEvents = "Too many events.";

// BriefingBlock (TBriefing)
struct BriefingBlock {
    std::array<std::uint8_t, 810> bytes{};
    VORNAK_I16_FIELD(ResetTime, 0)
    VORNAK_I16_FIELD(Option1, 2)
    VORNAK_I16_FIELD(Option2, 4)
    VORNAK_I16_FIELD(EventWords, 6)
    VORNAK_I16_FIELD(Option3, 8)
    std::uint16_t EventStream(int w) const { return getU16(bytes.data() + 10 + 2 * w); }
    void setEventStream(int w, std::uint16_t v) { putU16(bytes.data() + 10 + 2 * w, v); }
    bool operator==(const BriefingBlock&) const = default;
};
static_assert(sizeof(BriefingBlock) == 810);

// BriefingEvent (TBriefingEvent)
struct BriefingEvent {
    std::int16_t Time = 0;   // ticks of 1/12 second, compared as unsigned
    std::int16_t Type = 0;
    std::int16_t Ref = 0;
    std::int16_t X = 0;
    std::int16_t Y = 0;
    std::int16_t Color = 0;
    std::uint16_t time() const { return std::uint16_t(Time); }
    bool operator==(const BriefingEvent&) const = default;
};

struct BriefingEvents {
    std::int16_t ResetTime = 0;
    std::int16_t Option1 = 0;
    std::int16_t Option2 = 0;
    std::int16_t EventWords = 0;   // as read; packing computes it afresh
    std::int16_t Option3 = 0;
    std::vector<BriefingEvent> Events;
    int EventCount() const { return int(Events.size()); }
    bool operator==(const BriefingEvents&) const = default;
};

// Words an event of this type takes in the stream (time, type and parameters), or 0 for a type
// the stream cannot hold. Every type 0..34 has a length, also those the editors never create; for
// those, `Ref`, `X`, `Y` and `Color` hold the parameter words in that order.
int briefingEventLength(int type);
// Words one event packs to: its stream length, except type 0, the empty event an empty stream
// unpacks to, which packs to nothing.
int packedEventLength(int type);
// Words the table packs to.
int packedEventWords(const BriefingEvents& table);

struct UnpackResult {
    // Set when the stream held an event that could not be read (a type above 34, or parameters
    // past the block's end); reading stopped there.
    bool truncated = false;
    std::uint16_t stoppedAtTime = 0;
    std::string warning() const;   // "" when nothing was lost
};

UnpackResult unpackBriefing(const BriefingBlock& block, BriefingEvents& table);
// Whether unpacking `block` gives exactly `table`: true until an editor changes the table.
bool briefingUnpacksTo(const BriefingBlock& block, const BriefingEvents& table);
// Never writes past the block's 400 event words.
void packBriefing(const BriefingEvents& table, BriefingBlock& block);

// Adds an event after every event of equal or smaller time, then keeps the newest event of each
// time and type. Refused with "Too many events." at 200 events, or when the stream would pass
// 400 words; a refused addition changes nothing.
Result insertBriefingEvent(BriefingEvents& table, const BriefingEvent& event);
void removeBriefingEvent(BriefingEvents& table, std::uint16_t time, int type);
void removeDuplicateEvents(BriefingEvents& table);
// The default briefing: length 9998, map moved to (0, 0) and zoomed 48/48 at time 0, end at 9999.
void resetBriefing(BriefingBlock& block, BriefingEvents& table);

// CountedString (TCountedString)
// A 16-bit byte count with the text it counts. `Bytes` holds the stored bytes whole (a text with
// a zero byte in it survives); `Text()` is what the editors show: up to the first zero byte.
struct CountedString {
    std::uint16_t Length = 0;
    TextBytes Bytes;
    std::string Text() const;
    void setText(std::string_view text);   // sets Length in the same step
    bool operator==(const CountedString&) const = default;
};

// BriefingQuestion (TBriefingQuestion)
// A briefing-room question. The post-mission form also has Cond1 and Cond2, counted in Length.
struct BriefingQuestion {
    std::uint16_t Length = 0;
    std::uint8_t Cond1 = 0;   // outcome: 4 successful, 5 failed ...
    std::uint8_t Cond2 = 0;   // which goals: 1 primary, 2 secondary ...
    TextBytes Bytes;
    std::string Text() const;
    void setText(std::string_view text, bool postMission);
    bool operator==(const BriefingQuestion&) const = default;
};

// A question's stored text split for editing: byte 1 shows as "]", byte 2 as "[", line feeds as
// CR LF; the question is the first line, the answer the rest.
struct QuestionText {
    std::string question;
    std::string answer;
};
QuestionText splitQuestionText(std::string_view stored);
std::string joinQuestionText(std::string_view question, std::string_view answer);

} // namespace vornak
