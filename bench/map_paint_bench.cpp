// SPDX-License-Identifier: MIT
// The mission map at its fullest: 256 flight groups with all 14 points used and in view, labels on,
// in the default paint box and in a full-HD one. Painting it after an edit, a press that picks a
// point, a rubber band over every point, and one step of dragging all of them (the move and the
// repaint it causes). Each benchmark times a fill of the same picture between its own runs and
// reports how many such fills one run costs as the counter "ratio".
#include "base/offscreen_gui.h"
#include "map/map_painter.h"
#include "map/map_session.h"
#include "mission/mission.h"
#include "support/mission_builder.h"

#include <QPainter>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace vornak;
using Clock = std::chrono::steady_clock;

void needGui()
{
    static const auto app = startOffscreenGui();
}

const MissionFile& fullestMission()
{
    static const MissionFile mission = [] {
        MissionFile m;
        const auto bytes = testutil::buildRawMission({.flightGroups = 256, .messages = 0, .seed = 9, .mapPoints = 14});
        if (!parseMission(bytes, m).ok())
            std::abort();
        return m;
    }();
    return mission;
}

// Every point of every group in view: zoom 10 shows 90 units across.
void openFullestMap(MapSession& s, int width, int height)
{
    needGui();
    s.View.SetBoxSize(width, height);
    MapPointSets sets;
    sets.Sets[0].Points.fill(true);
    s.Open(fullestMission(), sets, false);
    s.View.SetZoom(10);
    s.View.SetAxis(kPlaneXY);
}

// Runs `subject` and, after each run, `reference`; the benchmark's time is the subject's alone and
// "ratio" is the subject's time over the reference's, so a busy machine slows both alike.
template <class Subject, class Reference>
void timeAgainst(benchmark::State& state, Subject&& subject, Reference&& reference)
{
    Clock::duration subjectTime{}, referenceTime{};
    for (auto _ : state) {
        const auto a = Clock::now();
        subject();
        const auto b = Clock::now();
        reference();
        const auto c = Clock::now();
        subjectTime += b - a;
        referenceTime += c - b;
        state.SetIterationTime(std::chrono::duration<double>(b - a).count());
    }
    if (referenceTime.count() > 0)
        state.counters["ratio"] = double(subjectTime.count()) / double(referenceTime.count());
}

// The reference: one fill of a picture of the map's size, as a paint begins.
struct Fill {
    explicit Fill(QSize size) : image(size, QImage::Format_RGB32) {}
    void operator()()
    {
        QPainter p(&image);
        p.fillRect(image.rect(), Qt::black);
        benchmark::DoNotOptimize(image.constBits());
    }
    QImage image;
};

// A pixel of the paint box on which no point is drawn.
QPointF emptyPixel(const MapSession& s)
{
    for (int y = 1; y < s.View.Height; y += 7)
        for (int x = 1; x < s.View.Width; x += 7)
            if (!pickPointByColour(s.View, s.FlightGroups, {x, y}).hit)
                return {double(x), double(y)};
    std::abort();
}

void selectEverything(MapSession& s)
{
    s.Press(Qt::LeftButton, emptyPixel(s), false);
    s.Move({0, 0});
    s.Move({double(s.View.Width - 1), double(s.View.Height - 1)});
    s.Release(Qt::LeftButton);
}

// The first paint of a canvas also makes the pictures of every label, once for as long as the
// mission's names stay; it is timed by itself as "first_paint_ms", outside the paints that follow,
// so that the figure of a paint does not depend on how many paints a run makes.
void firstPaint(benchmark::State& state, MapCanvas& canvas, const MapSession& s,
                std::span<const MapPointRef> selection = {})
{
    const auto a = Clock::now();
    benchmark::DoNotOptimize(canvas.PaintMap(s.View, s.FlightGroups, selection).constBits());
    state.counters["first_paint_ms"] = std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

// A paint of the whole map. One point of one group moves a stored unit before each paint, as an
// edit does, so the canvas cannot hand back the picture it kept from the paint before: what is
// timed is always a full paint.
void paintAfterEdits(benchmark::State& state, MapSession& s)
{
    MapCanvas canvas;
    firstPaint(state, canvas, s);
    int step = 0;
    timeAgainst(
        state,
        [&] {
            FlightGroupRecord& fg = s.FlightGroups[100];
            fg.setX(5, std::int16_t(fg.X(5) + (step++ % 2 ? -1 : 1)));
            const QImage& picture = canvas.PaintMap(s.View, s.FlightGroups);
            benchmark::DoNotOptimize(picture.constBits());
        },
        Fill({s.View.Width, s.View.Height}));
}

void PaintMap(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, int(state.range(0)), int(state.range(1)));
    int drawn = 0;
    forEachDrawnPoint(s.View, s.FlightGroups, [&](int, int) { ++drawn; });
    paintAfterEdits(state, s);
    state.counters["points"] = drawn;
}
BENCHMARK(PaintMap)->Args({384, 283})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

// The same with the routes, point kinds, altitude cues and legend drawn, full HD.
void PaintMapPaths(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, 1920, 1080);
    s.View.ShowPaths = true;
    paintAfterEdits(state, s);
}
BENCHMARK(PaintMapPaths)->UseManualTime()->Unit(benchmark::kMillisecond);

void PickPoint(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, 1920, 1080);
    // A press on a point and its release: picking, and the selection it makes.
    const QPointF at = s.View.PointToScreen(s.FlightGroups[100], 5);
    timeAgainst(
        state,
        [&] {
            s.Press(Qt::LeftButton, at, false);
            s.Release(Qt::LeftButton);
        },
        Fill({1920, 1080}));
    if (s.Selection().empty())
        state.SkipWithError("no point under the press");
}
BENCHMARK(PickPoint)->UseManualTime()->Unit(benchmark::kMicrosecond);

void RubberBand(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, 1920, 1080);
    const QPointF from = emptyPixel(s);
    timeAgainst(
        state,
        [&] {
            s.Press(Qt::LeftButton, from, false);
            s.Move({0, 0});
            s.Move({1919, 1079});
            s.Release(Qt::LeftButton);
        },
        Fill({1920, 1080}));
    state.counters["selected"] = double(s.Selection().size());
}
BENCHMARK(RubberBand)->UseManualTime()->Unit(benchmark::kMicrosecond);

void DragStep(benchmark::State& state)
{
    MapSession s;
    openFullestMap(s, int(state.range(0)), int(state.range(1)));
    selectEverything(s);
    MapCanvas canvas;
    firstPaint(state, canvas, s, s.Selection());
    const QPointF start = s.View.PointToScreen(s.FlightGroups[100], 5);
    s.Press(Qt::LeftButton, start, false);
    if (!s.Dragging())
        state.SkipWithError("no point under the press");
    int step = 0;
    timeAgainst(
        state,
        [&] {
            s.Move(start + QPointF(step++ % 40, 0));
            const QImage& picture = canvas.PaintMap(s.View, s.FlightGroups, s.Selection());
            benchmark::DoNotOptimize(picture.constBits());
        },
        Fill({s.View.Width, s.View.Height}));
    state.counters["selected"] = double(s.Selection().size());
}
BENCHMARK(DragStep)->Args({384, 283})->Args({1920, 1080})->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
