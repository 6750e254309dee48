// SPDX-License-Identifier: MIT
#pragma once
// The briefing the briefing benchmarks draw, at the editors' limits: 200 events, 256 flight groups
// at their briefing points, all eight tag boxes and all eight text tags in force at kTick.
#include "mission/mission.h"

namespace briefing_bench {

using namespace vornak;
namespace T = BriefingEventType;

inline constexpr std::uint16_t kTick = 600;

inline const MissionFile& largestBriefing()
{
    static const MissionFile m = [] {
        MissionFile m;
        makeNewMission(m);
        for (int i = 0; i < 256; ++i) {
            FlightGroupRecord fg = newFlightGroup();
            fg.setName("Group " + std::to_string(i));
            fg.setShipType(std::uint8_t(1 + i % 20));
            fg.setIFF(std::uint8_t(i % 6));
            fg.setPointEnabled(14, 1);
            fg.setX(14, std::int16_t((i % 16 - 8) * 90));
            fg.setY(14, std::int16_t((i / 16 - 8) * 40));
            appendFlightGroup(m, fg);
        }
        for (int i = 0; i < 32; ++i) {
            m.Strings[std::size_t(i)].setText("Briefing line " + std::to_string(i) + " of the convoy's arrival");
            m.Tags[std::size_t(i)].setText("Tag " + std::to_string(i));
        }
        // 183 events before the tags (titles, captions, moves, zooms, clears, stop points), then
        // the sixteen tags, then the end marker: 200 events.
        std::vector<BriefingEvent>& ev = m.BriefingEvents.Events;
        ev.clear();
        const int kinds[] = {T::TitleText, T::CaptionText, T::MoveMap, T::ZoomMap, T::ClearBoxes, T::ClearTextTags, T::StopPoint};
        for (int i = 0; i < 183; ++i) {
            const int type = kinds[i % 7];
            ev.push_back({std::int16_t(i * 3), std::int16_t(type), std::int16_t(i % 32), std::int16_t(type == T::ZoomMap ? 40 + i % 20 : i),
                          std::int16_t(type == T::ZoomMap ? 45 : -i), 0});
        }
        for (int n = 0; n < kNumBriefingTags; ++n) {
            ev.push_back({std::int16_t(kTick - 4), std::int16_t(T::FlightGroupTag1 + n), std::int16_t(n * 30), 0, 0, 0});
            ev.push_back({std::int16_t(kTick - 4), std::int16_t(T::TextTag1 + n), std::int16_t(n),
                          std::int16_t(-700 + n * 180), std::int16_t(-200 + n * 50), std::int16_t(n)});
        }
        ev.push_back({std::int16_t(kEndMarkerTime), std::int16_t(T::EndMarker), 0, 0, 0, 0});
        m.BriefingEvents.ResetTime = 9998;
        return m;
    }();
    return m;
}

} // namespace briefing_bench
