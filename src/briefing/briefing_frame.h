// SPDX-License-Identifier: MIT
#pragma once
// The briefing at one moment: what the event table puts on the screen at a tick, the rule that
// finds the event in force, the stop points, and the time as the player bar shows it.
#include "mission/mission.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vornak {

inline constexpr int kNumBriefingTags = 8;   // flight group tag boxes, and text tags
inline constexpr int kTicksPerSecond = 12;

struct BriefingFrame {
    struct FlightGroupTag {
        int FlightGroup = -1;   // -1: the box marks nothing
        int Age = 0;            // ticks since the tag event, 0..9
        int Event = -1;         // index in the event table of the tag event
    };
    struct TextTag {
        bool Active = false;
        std::string Text;
        std::int16_t X = 0;
        std::int16_t Y = 0;
        std::int16_t Color = 0;
        int Event = -1;
    };

    std::string Title;
    std::string Caption;
    std::int16_t MoveX = 0;
    std::int16_t MoveY = 0;
    std::int16_t ZoomX = 50;
    std::int16_t ZoomY = 50;
    int ZoomEvent = -1;   // the "Zoom Map" event in force, -1 for none
    std::array<FlightGroupTag, kNumBriefingTags> FlightGroupTags{};
    std::array<TextTag, kNumBriefingTags> TextTags{};
    bool StopHere = false;        // a stop point has exactly this time
    bool ClearBoxesHere = false;  // a "Clear Boxes" event has exactly this time
    bool ClearTextHere = false;   // a "Clear Text Tags" event has exactly this time
};

// The state at tick t: the table's events up to and including t, in table order, each later one
// overwriting what came before, the clearing events forgetting the tags. An event whose Ref
// lies outside the strings, the tags or the flight groups contributes nothing, and so does an
// event of a type the screen does not show.
BriefingFrame computeBriefingFrame(const BriefingEvents& table, const std::array<CountedString, 32>& tags,
                                   const std::array<CountedString, 32>& strings, int numFlightGroups,
                                   std::uint16_t t);
BriefingFrame computeBriefingFrame(const MissionFile& mission, std::uint16_t t);

// Index of the last event of `type` not after t, forgotten at every event of `clearType`
// (-1: nothing clears it); -1 when none is in force.
int eventInForce(const BriefingEvents& table, std::uint16_t t, int type, int clearType = -1);
// Index of the first event with exactly this time and type, or -1.
int eventAt(const BriefingEvents& table, std::uint16_t t, int type);

// The times of the stop points, ascending, each once.
std::vector<std::uint16_t> stopPointTimes(const BriefingEvents& table);
// The nearest stop point after / before t, if there is one.
std::optional<std::uint16_t> nextStopPoint(const BriefingEvents& table, std::uint16_t t);
std::optional<std::uint16_t> previousStopPoint(const BriefingEvents& table, std::uint16_t t);

// The three boxes of the time display: minutes, seconds, hundredths ("1", "0", "42" for 725).
struct BriefingTimeText {
    std::string Min;
    std::string Sec;
    std::string HSec;
    bool operator==(const BriefingTimeText&) const = default;
};
BriefingTimeText timeDisplayText(int ticks);

} // namespace vornak
