// SPDX-License-Identifier: MIT
// Feeds arbitrary bytes to the archive reader as a downloaded archive. Whatever it keeps lies under
// a safe path, has a wanted extension and stays within the caps; a refused archive keeps nothing.
#include "battle/archive_reader.h"
#include "battle/lfd_file.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    vornak::ArchiveLimits limits;
    limits.totalBytes = 1u << 20;
    limits.ratioFloor = 64u << 10;
    limits.entries = 256;
    const vornak::ArchiveRead read = vornak::readArchiveBytes(std::span(data, size), {".tie", ".lfd"}, limits);
    if (!read.ok() && !read.files.empty())
        __builtin_trap();
    std::uint64_t kept = 0;
    for (const auto& f : read.files) {
        kept += f.bytes.size();
        const std::string name = vornak::asciiLower(f.Name());
        if (!vornak::checkEntryPath(f.path).empty() || f.path.find('\\') != std::string::npos
            || !(name.ends_with(".tie") || name.ends_with(".lfd")))
            __builtin_trap();
    }
    if (kept > limits.totalBytes || (kept > limits.ratioFloor && kept > limits.ratio * size))
        __builtin_trap();
    for (const auto& r : read.refused)
        if (r.reason.empty())
            __builtin_trap();
    return 0;
}
