// SPDX-License-Identifier: MIT
#pragma once
// Game files read out of a downloaded archive (zip, 7z, rar, lha/lzh, cab, tar and the other
// formats libarchive reads, compressed or not) straight into memory: nothing is ever unpacked to
// disk.
//
// An archive is outside input. Only plain file entries under a safe path are read: an entry with
// an absolute path, a ".." step, a drive letter or any ":", a link or a device file is never read
// and is listed as refused. Every byte the archive expands to counts against a cap, and so does
// the ratio of what it expands to against the archive's own size, so a decompression bomb is
// refused as soon as it shows itself; then nothing read is kept.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct ArchiveLimits {
    std::uint64_t totalBytes = 64ull << 20;   // everything the archive expands to
    std::uint64_t ratio = 100;                // expanded bytes per byte of the archive...
    std::uint64_t ratioFloor = 1ull << 20;    // ...once it has expanded to more than this
    std::size_t entries = 10000;              // entries of any kind
};

struct ArchiveFile {
    std::string path;                  // the entry's path inside the archive, "/" between folders
    std::vector<std::uint8_t> bytes;

    // The name after the last folder.
    std::string Name() const;
    // The folder part of the path ("" at the top).
    std::string Folder() const;
};

struct ArchiveRefusal {
    std::string path;     // as the archive stores it
    std::string reason;   // "it is a link", ...
};

struct ArchiveRead {
    std::string error;                       // the archive is unreadable or refused; then no files
    std::vector<ArchiveFile> files;         // in archive order
    std::vector<ArchiveRefusal> refused;    // entries never read
    bool ok() const { return error.empty(); }
};

// Reads the plain file entries whose names end with one of `extensions` (".tie", compared without
// regard to ASCII case); the others are decompressed (and counted) but not kept.
ArchiveRead readArchiveFiles(const std::filesystem::path& archive, const std::vector<std::string>& extensions,
                              const ArchiveLimits& limits = {});

// The same for an archive held in memory.
ArchiveRead readArchiveBytes(std::span<const std::uint8_t> archive, const std::vector<std::string>& extensions,
                              const ArchiveLimits& limits = {});

// Why an entry stored under `path` must not be read, or "" for a safe relative path.
std::string checkEntryPath(std::string_view path);

// Whether `path` has the extension of an archive format the program reads (.zip, .7z, .rar, .lzh,
// .lha, .cab, .tar and compressed tars).
bool isArchiveName(const std::filesystem::path& path);

// The Open dialog's filter entry for archives ("Archives (*.zip *.7z ...)").
std::string archiveFilter();

} // namespace vornak
