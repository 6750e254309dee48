// SPDX-License-Identifier: MIT
#pragma once
// The briefing as an animated GIF: one frame a tick (83 ms), drawn by the briefing's own
// renderer, consecutive equal frames merged into one that shows for their summed time, each frame
// storing only the rectangle that changed with a palette built from its own colours.
#include "base/result.h"
#include "briefing/briefing_renderer.h"

#include <QSize>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vornak {

inline constexpr int kBriefingTickMs = 83;

struct BriefingAnimationOptions {
    QSize size{386, 179};
    int from = 0;
    int to = -1;   // the last tick drawn; -1: the one before the reset time, where playback starts again
    BriefingDrawOptions draw;
};

// The ticks an animation of `mission` covers, first and last, or a refusal.
Result briefingAnimationRange(const MissionFile& mission, const BriefingAnimationOptions& options, int& first, int& last);

// The delay of each frame in hundredths of a second, for frames that start at the given ticks
// (counted from the first) and end at `endTick`: rounded on the running total, so that the
// delays add up to the whole time however many frames there are.
std::vector<int> briefingFrameDelays(const std::vector<int>& startTicks, int endTick);

// The GIF's bytes.
Result encodeBriefingAnimation(const MissionFile& mission, const BriefingAnimationOptions& options,
                               std::vector<std::uint8_t>& gif);
// Encodes and writes through the safe writer: an existing file is replaced only by a whole GIF.
Result writeBriefingAnimation(const MissionFile& mission, const BriefingAnimationOptions& options,
                              const std::filesystem::path& file);

} // namespace vornak
