// Painting the mission map at its fullest: 256 flight groups with all 14 points used and in view,
// labels on, in the default paint box and in a full-HD one; and one step of dragging a point (the
// move and the repaint it causes).
#include "base/offscreen_gui.h"
#include "map/map_painter.h"
#include "map/map_session.h"
#include "mission/mission.h"
#include "support/mission_builder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace vornak;

void needGui()
{
    static const auto app = StartOffscreenGui();
}

// Every point of every group in view: zoom 10 shows 90 units across.
void openFullestMap(MapSession& s, int width, int height)
{
    needGui();
    static const TMission mission = [] {
        TMission m;
        const auto bytes = testutil::buildRawMission({.flightGroups = 256, .messages = 0, .seed = 9, .mapPoints = 14});
        if (!ParseMission(bytes, m).ok())
            std::abort();
        return m;
    }();
    s.View.SetBoxSize(width, height);
    TMapPointSets sets;
    sets.Sets[0].Points.fill(true);
    s.Open(mission, sets, false);
    s.View.SetZoom(10);
    s.View.SetAxis(kPlaneXY);
}

void PaintMap(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, int(state.range(0)), int(state.range(1)));
    MapCanvas canvas;
    int drawn = 0;
    ForEachDrawnPoint(s.View, s.FlightGroups, [&](int, int) { ++drawn; });
    for (auto _ : state) {
        const QImage& picture = canvas.PaintMap(s.View, s.FlightGroups);
        benchmark::DoNotOptimize(picture.constBits());
    }
    state.counters["points"] = drawn;
}
BENCHMARK(PaintMap)->Args({384, 283})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

void DragStep(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, int(state.range(0)), int(state.range(1)));
    MapCanvas canvas;
    const QPointF start = s.View.PointToScreen(s.FlightGroups[100], 5);
    s.Press(Qt::LeftButton, start, false);
    if (!s.Dragging())
        state.SkipWithError("no point under the press");
    int step = 0;
    for (auto _ : state) {
        s.Move(start + QPointF(step++ % 40, 0));
        const QImage& picture = canvas.PaintMap(s.View, s.FlightGroups, s.Selection());
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(DragStep)->Args({384, 283})->Args({1920, 1080})->Unit(benchmark::kMillisecond);

} // namespace
