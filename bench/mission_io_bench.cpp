// Loading and saving the largest mission a file can hold, against a plain read and write of the
// same bytes.
#include "mission/mission.h"
#include "support/mission_builder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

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
        vornak::TMission m;
        if (!vornak::LoadMission(largestFile(), m).ok())
            state.SkipWithError("load failed");
        if (!vornak::SaveMission(outFile(), m).ok())
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(LoadAndSaveMission)->Unit(benchmark::kMicrosecond);

} // namespace
