// One briefing frame computed and drawn, as every playback tick (83 ms) and every drag does, for
// a briefing at the editors' limits: 200 events, 256 flight groups at their briefing points, all
// eight tag boxes and all eight text tags in force.
#include "briefing/briefing_renderer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace vornak;
namespace T = BriefingEventType;

void needGui()
{
    static const auto app = StartOffscreenGui();
}

constexpr std::uint16_t kTick = 600;

const TMission& largestBriefing()
{
    static const TMission m = [] {
        TMission m;
        NewMission(m);
        for (int i = 0; i < 256; ++i) {
            TFlightGroup fg = NewFlightGroup();
            fg.setName("Group " + std::to_string(i));
            fg.setShipType(std::uint8_t(1 + i % 20));
            fg.setIFF(std::uint8_t(i % 6));
            fg.setPointEnabled(14, 1);
            fg.setX(14, std::int16_t((i % 16 - 8) * 90));
            fg.setY(14, std::int16_t((i / 16 - 8) * 40));
            AppendFlightGroup(m, fg);
        }
        for (int i = 0; i < 32; ++i) {
            m.Strings[std::size_t(i)].setText("Briefing line " + std::to_string(i) + " of the convoy's arrival");
            m.Tags[std::size_t(i)].setText("Tag " + std::to_string(i));
        }
        // 183 events before the tags (titles, captions, moves, zooms, clears, stop points), then
        // the sixteen tags, then the end marker: 200 events.
        std::vector<TBriefingEvent>& ev = m.BriefingEvents.Events;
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

void ComputeFrame(benchmark::State& state)
{
    const TMission& m = largestBriefing();
    for (auto _ : state) {
        BriefingFrame f = ComputeBriefingFrame(m, kTick);
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(ComputeFrame)->Unit(benchmark::kMicrosecond);

// The frame computed and drawn into the paint box's picture, which the page keeps between frames.
void ComputeAndDrawFrame(benchmark::State& state)
{
    needGui();
    const TMission& m = largestBriefing();
    QImage image(int(state.range(0)), int(state.range(1)), QImage::Format_RGB32);
    const BriefingDrawOptions options{true, true};
    BriefingTextCache texts;
    {
        const BriefingFrame f = ComputeBriefingFrame(m, kTick);
        int inForce = 0;
        for (int n = 0; n < kNumBriefingTags; ++n)
            inForce += (f.FlightGroupTags[std::size_t(n)].FlightGroup >= 0) + f.TextTags[std::size_t(n)].Active;
        if (inForce != 2 * kNumBriefingTags || m.BriefingEvents.EventCount() != 200)
            state.SkipWithError("the briefing does not have every tag in force");
    }
    for (auto _ : state) {
        DrawBriefingFrame(image, ComputeBriefingFrame(m, kTick), m, options, &texts);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(ComputeAndDrawFrame)->Args({386, 179})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);

} // namespace
