// SPDX-License-Identifier: MIT
#pragma once
// Small helpers shared by the test programs: reading fixtures, scratch folders.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace testutil {

std::vector<std::uint8_t> readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

// A fresh, empty folder under the system's temporary directory, removed when the object dies.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
private:
    std::filesystem::path path_;
};

#ifndef _WIN32
// Limits the size of files this process writes (writes past it fail with EFBIG, as on a full
// disk) for the object's lifetime.
class FileSizeLimit {
public:
    explicit FileSizeLimit(unsigned long bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
private:
    unsigned long long old_;
    void (*oldHandler_)(int);
};
#endif

std::filesystem::path testData();         // tests/data

} // namespace testutil

namespace testutil {

// Runs vornak-cli (VORNAK_CLI_PATH in the tests under tests/cli) with the given arguments.
struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};
CliRun runCli(const std::string& program, const std::vector<std::string>& args);

} // namespace testutil
