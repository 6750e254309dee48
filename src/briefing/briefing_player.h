// SPDX-License-Identifier: MIT
#pragma once
// The briefing player: the current time and whether it is playing, moved by the player bar's
// buttons, the position bar and the playback timer's ticks, which are handed to it.
#include "mission/briefing.h"

#include <cstdint>
#include <optional>

namespace vornak {

class BriefingPlayer {
public:
    std::int16_t CurrentTime() const { return currentTime_; }
    std::int16_t ResetTime() const { return resetTime_; }
    bool Playing() const { return playing_; }
    bool StopOnStopPoints = false;

    // Each returns whether the current time changed. Every move of the time, the timer's
    // included, stops playback when it lands on a stop point and StopOnStopPoints is set.
    void OnPlay() { playing_ = true; }
    void OnStop() { playing_ = false; }
    bool OnRewind(const BriefingEvents& table) { return MoveTo(table, 0); }
    bool OnStepBack(const BriefingEvents& table) { return MoveTo(table, currentTime_ - 1); }
    bool OnStepForw(const BriefingEvents& table) { return MoveTo(table, currentTime_ + 1); }
    bool OnFastForw(const BriefingEvents& table) { return MoveTo(table, resetTime_); }
    // One tick of playback: the next tick, back to 0 on reaching the reset time.
    bool OnTimer(const BriefingEvents& table);
    // A move of the position bar, kept between 0 and the reset time.
    bool MoveTo(const BriefingEvents& table, int t);
    // The bar's new upper end; a time beyond it is pulled back to it.
    bool SetResetTime(const BriefingEvents& table, int resetTime);

    // The loop marks of the timeline. While both are set, the first before the second, playback
    // that reaches the second from within the loop goes on at the first.
    void SetLoop(std::optional<int> start, std::optional<int> end);
    std::optional<int> LoopStart() const { return loopStart_; }
    std::optional<int> LoopEnd() const { return loopEnd_; }

private:
    std::int16_t currentTime_ = 0;
    std::int16_t resetTime_ = 0;
    bool playing_ = false;
    std::optional<int> loopStart_;
    std::optional<int> loopEnd_;
};

} // namespace vornak
