// SPDX-License-Identifier: MIT
// One briefing frame computed and drawn, as every playback tick (83 ms) and every drag does, for
// a briefing at the editors' limits: 200 events, 256 flight groups at their briefing points, all
// eight tag boxes and all eight text tags in force.
#include "briefing/briefing_renderer.h"
#include "briefing_bench_mission.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vornak;
using briefing_bench::kTick;
using briefing_bench::largestBriefing;

void needGui()
{
    static const auto app = startOffscreenGui();
}

void ComputeFrame(benchmark::State& state)
{
    const MissionFile& m = largestBriefing();
    for (auto _ : state) {
        BriefingFrame f = computeBriefingFrame(m, kTick);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(ComputeFrame)->Unit(benchmark::kMicrosecond);

// The frame computed and drawn into the paint box's picture, which the page keeps between frames.
void ComputeAndDrawFrame(benchmark::State& state)
{
    needGui();
    const MissionFile& m = largestBriefing();
    QImage image(int(state.range(0)), int(state.range(1)), QImage::Format_RGB32);
    const BriefingDrawOptions options{true, true};
    BriefingTextCache texts;
    {
        const BriefingFrame f = computeBriefingFrame(m, kTick);
        int inForce = 0;
        for (int n = 0; n < kNumBriefingTags; ++n)
            inForce += (f.FlightGroupTags[std::size_t(n)].FlightGroup >= 0) + f.TextTags[std::size_t(n)].Active;
        if (inForce != 2 * kNumBriefingTags || m.BriefingEvents.EventCount() != 200)
            state.SkipWithError("the briefing does not have every tag in force");
    }
    for (auto _ : state) {
        drawBriefingFrame(image, computeBriefingFrame(m, kTick), m, options, &texts);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ComputeAndDrawFrame)->Args({386, 179})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
