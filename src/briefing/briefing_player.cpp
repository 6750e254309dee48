// SPDX-License-Identifier: MIT
#include "briefing/briefing_player.h"

#include "briefing/briefing_frame.h"

#include <algorithm>

namespace vornak {

// Advances and limits the playback time; OnTimer chooses the next tick, and MoveTo clamps it,
// stores it and halts playback at stop points.
bool BriefingPlayer::OnTimer(const BriefingEvents& table)
{
    const int next = currentTime_ + 1;
    // With marks 20 and 50, tick 50 goes back to 20, while a time already past 50 runs on.
    if (loopStart_ && loopEnd_ && *loopStart_ < *loopEnd_ && currentTime_ >= *loopStart_ && currentTime_ <= *loopEnd_
        && next > *loopEnd_)
        return MoveTo(table, *loopStart_);
    // With a reset time of 100, tick 99 is followed by 0; only a direct move can rest on 100.
    return MoveTo(table, next >= resetTime_ ? 0 : next);
}

void BriefingPlayer::SetLoop(std::optional<int> start, std::optional<int> end)
{
    loopStart_ = start;
    loopEnd_ = end;
}

bool BriefingPlayer::MoveTo(const BriefingEvents& table, int t)
{
    const auto clamped = std::int16_t(std::clamp(t, 0, std::max<int>(0, resetTime_)));
    const bool moved = clamped != currentTime_;
    currentTime_ = clamped;
    if (playing_ && StopOnStopPoints && eventAt(table, std::uint16_t(currentTime_), BriefingEventType::StopPoint) >= 0)
        playing_ = false;
    return moved;
}

bool BriefingPlayer::SetResetTime(const BriefingEvents& table, int resetTime)
{
    resetTime_ = std::int16_t(std::max(0, resetTime));
    // Moving to the same time clamps it to the new limit.
    return MoveTo(table, currentTime_);
}

} // namespace vornak
