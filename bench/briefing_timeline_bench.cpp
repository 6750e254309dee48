// SPDX-License-Identifier: MIT
// The timeline under the briefing's position bar, drawn for the 200 events of the largest
// briefing at full-HD width, against the briefing frame itself computed and drawn at the same
// size, in the same run. The counter "ratio" is the timeline's time over the frame's; the goal is
// below 0.1.
#include "briefing/briefing_renderer.h"
#include "briefing/briefing_timeline.h"
#include "briefing_bench_mission.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace vornak;
using briefing_bench::kTick;
using briefing_bench::largestBriefing;

void TimelineAgainstFrame(benchmark::State& state)
{
    static const auto app = startOffscreenGui();
    const MissionFile& m = largestBriefing();
    const int w = int(state.range(0));
    const int h = int(state.range(1));
    if (m.BriefingEvents.EventCount() != 200)
        state.SkipWithError("the briefing does not have 200 events");

    TimelineGeometry g;
    g.width = w;
    g.resetTime = m.BriefingEvents.ResetTime;
    g.fit();
    TimelineState shown;
    shown.playHead = kTick;
    shown.selection = {10, 20, 30, 40};
    QImage timeline(w, g.height(), QImage::Format_RGB32);
    QImage frame(w, h, QImage::Format_RGB32);
    const BriefingDrawOptions options{true, true};
    BriefingTextCache texts;
    TimelinePictureCache pictures;   // as the widget keeps it

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> timelineTime{0}, frameTime{0};
    for (auto _ : state) {
        const auto start = Clock::now();
        drawTimeline(timeline, m.BriefingEvents, g, shown, &pictures);
        benchmark::DoNotOptimize(timeline.constBits());
        const auto drawn = Clock::now();
        drawBriefingFrame(frame, computeBriefingFrame(m, kTick), m, options, &texts);
        benchmark::DoNotOptimize(frame.constBits());
        timelineTime += drawn - start;
        frameTime += Clock::now() - drawn;
    }
    const double n = double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["ratio"] = timelineTime.count() / frameTime.count();
    state.counters["timeline_us"] = timelineTime.count() / n * 1e6;
    state.counters["frame_us"] = frameTime.count() / n * 1e6;
}
BENCHMARK(TimelineAgainstFrame)->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
