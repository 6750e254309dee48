// SPDX-License-Identifier: MIT
// Loading and saving the largest mission a file can hold, against a plain read and write of the
// same bytes; parsing and serializing missions in memory, against a memcpy of the same bytes.
#include "mission/mission.h"
#include "support/mission_builder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>

#include <unistd.h>

namespace {

const std::filesystem::path& largestFile()
{
    static const std::filesystem::path path = [] {
        auto p = std::filesystem::temp_directory_path() / "vornak-bench-largest.tie";
        const auto bytes = testutil::buildLargestMission();
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return p;
    }();
    return path;
}

std::filesystem::path outFile() { return std::filesystem::temp_directory_path() / "vornak-bench-out.tie"; }

void PlainReadWrite(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::uint8_t> bytes;
        {
            std::FILE* f = std::fopen(largestFile().c_str(), "rb");
            std::uint8_t buf[65536];
            std::size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, f)) > 0)
                bytes.insert(bytes.end(), buf, buf + n);
            std::fclose(f);
        }
        // The same safe write the program does: temporary file, flush to disk, rename.
        const auto temp = outFile().string() + ".tmp";
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        fsync(fileno(f));
        std::fclose(f);
        std::filesystem::rename(temp, outFile());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(PlainReadWrite)->Unit(benchmark::kMicrosecond);

void LoadAndSaveMission(benchmark::State& state)
{
    for (auto _ : state) {
        vornak::MissionFile m;
        if (!vornak::loadMission(largestFile(), m).ok())
            state.SkipWithError("load failed");
        if (!vornak::saveMission(outFile(), m).ok())
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(LoadAndSaveMission)->Unit(benchmark::kMicrosecond);

// Parsing a mission held in memory and serializing it again, against a memcpy of the same bytes:
// both run in turn in every iteration, batched so that reading the clock costs nothing, and the
// counter `ratio` is the parse and serialize time over the memcpy time. The mission is made
// afresh and released in each pass, as a load and a save do.
using Clock = std::chrono::steady_clock;

const std::vector<std::uint8_t>& largestBytes()
{
    static const auto bytes = testutil::buildLargestMission();
    return bytes;
}

// A mission as designers commonly leave one: a few dozen flight groups on the map, some messages,
// a briefing of some sixty events, and its texts and questions.
const std::vector<std::uint8_t>& typicalBytes()
{
    static const auto bytes = [] {
        testutil::RawMissionOptions o;
        o.flightGroups = 40;
        o.messages = 24;
        o.briefingEvents = 60;
        o.mapPoints = 6;
        o.seed = 7;
        return testutil::buildRawMission(o);
    }();
    return bytes;
}

// A buffer that starts a page. This processor's memcpy (rep movsb) is many times slower when the
// destination lies a few bytes past the source modulo 4096, as two heap blocks easily do; the
// reference copies between page starts, so that it runs at the machine's full speed.
struct PageBuffer {
    explicit PageBuffer(std::size_t n) : size(n), data(static_cast<std::uint8_t*>(std::aligned_alloc(4096, (n + 4095) / 4096 * 4096))) {}
    ~PageBuffer() { std::free(data); }
    PageBuffer(const PageBuffer&) = delete;
    PageBuffer& operator=(const PageBuffer&) = delete;
    std::span<const std::uint8_t> bytes() const { return {data, size}; }
    std::size_t size;
    std::uint8_t* data;
};

void ParseSerialize(benchmark::State& state, const std::vector<std::uint8_t>& fileBytes)
{
    PageBuffer source(fileBytes.size());
    std::memcpy(source.data, fileBytes.data(), fileBytes.size());
    const std::span<const std::uint8_t> file = source.bytes();
    {
        vornak::MissionFile m;
        if (!vornak::parseMission(file, m).ok() || vornak::serializeMission(m) != fileBytes) {
            state.SkipWithError("the mission does not come back byte for byte");
            return;
        }
    }
    constexpr int kBatch = 16;
    PageBuffer copy(file.size());
    std::memset(copy.data, 0, file.size());
    Clock::duration ours{}, reference{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            std::memcpy(copy.data, file.data(), file.size());
            benchmark::DoNotOptimize(copy.data);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            vornak::MissionFile m;
            benchmark::DoNotOptimize(vornak::parseMission(file, m));
            const auto out = vornak::serializeMission(m);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        reference += t1 - t0;
        ours += t2 - t1;
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count() / kBatch);
    }
    state.counters["ratio"] = double(ours.count()) / double(reference.count());
    state.counters["memcpy_us"] = std::chrono::duration<double, std::micro>(reference).count() / double(kBatch * state.iterations());
    state.counters["bytes"] = double(file.size());
}
BENCHMARK_CAPTURE(ParseSerialize, largest, largestBytes())->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ParseSerialize, typical, typicalBytes())->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
