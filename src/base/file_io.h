// SPDX-License-Identifier: MIT
#pragma once
// Whole-file reads and safe whole-file writes for the game's data files, with the failure texts
// the program shows: "File not found", "File access denied", "Read beyond end of file",
// "Disk full" and "I/O error %d". All of the program's system-specific file code lives here.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vornak {

inline constexpr const char* kReadBeyondEnd = "Read beyond end of file";

// A path as text for messages, in UTF-8 on Windows (never through the ANSI code page, which
// cannot hold every name), as its bytes elsewhere. Never throws.
std::string pathText(const std::filesystem::path& path);

// The path a file name text names: the inverse of pathText (UTF-8 on Windows, bytes elsewhere).
std::filesystem::path filePathOf(const std::string& text);

// The text shown for a failed system call with error number `errnum`.
std::string ioErrorMessage(int errnum);

inline constexpr const char* kNotARegularFile = "Not a regular file (a device, a pipe or a socket)";

// The largest file a reader takes by default. No file of the game's comes near it: a mission's
// records and texts come to under 6 MB, a pilot file is 3,856 bytes, and a battle file holds a
// picture of the game's screen and a few hundred strings. Readers hold a whole file in memory, so
// anything larger is refused before it is read.
inline constexpr std::uintmax_t kMaxGameFileSize = std::uintmax_t(64) << 20;

// "File too large (more than N bytes)".
std::string fileTooLargeMessage(std::uintmax_t maxBytes);

// Reads the whole file into `out`. Only a regular file (or a link to one) is read: a folder is
// refused with "File access denied", a device, a pipe or a socket with kNotARegularFile, without
// waiting on it; a file of more than `maxBytes` is refused with fileTooLargeMessage, also one that
// grows while it is read. Returns "" on success, otherwise the failure text.
std::string readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out,
                          std::uintmax_t maxBytes = kMaxGameFileSize);

// Writes `bytes` to a temporary file in the target's folder and renames it over the target only
// when every byte has reached the disk. The new file keeps the old one's mode and owner (a
// failure to give it them fails the save); a file without write permission is refused with
// "File access denied"; a symbolic link keeps pointing where it did and its target receives the
// bytes. On failure the old file is untouched and the temporary file is removed. After a save,
// temporary files of this program's own naming that saves killed half-way left in that folder
// more than kStaleTemporaryAge ago are removed. Returns "" on success, otherwise the failure text.
std::string writeFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

// Whether `name` is one of the temporary files writeFileSafely makes: ".vk", six hexadecimal
// digits, ".tmp".
bool isSaveTemporaryName(const std::string& name);
// How old a temporary file must be before a later save takes it for one a killed save left: no
// save runs for anything near this long.
inline constexpr std::chrono::hours kStaleTemporaryAge{12};
// Removes from `folder` the regular files with a temporary file's name last written more than
// kStaleTemporaryAge before `now`. Nothing else is touched; failures are ignored.
void removeStaleTemporaryFiles(const std::filesystem::path& folder, std::filesystem::file_time_type now);

// Sequential reader over a file's bytes. A read past the end fails with "Read beyond end of file"
// and leaves the reader failed; nothing is ever read outside the buffer.
class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> data) : data_(data) {}
    bool read(void* dst, std::size_t n);
    bool readU16(std::uint16_t& v);
    bool readU8(std::uint8_t& v) { return read(&v, 1); }
    bool skip(std::size_t n);
    std::size_t position() const { return pos_; }
    std::size_t remaining() const { return data_.size() - pos_; }
    bool failed() const { return failed_; }
private:
    std::span<const std::uint8_t> data_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Appends little-endian numbers and raw bytes to a growing buffer.
class ByteWriter {
public:
    void write(const void* src, std::size_t n);
    void writeU16(std::uint16_t v);
    void writeU8(std::uint8_t v) { write(&v, 1); }
    std::vector<std::uint8_t>& bytes() { return out_; }
    const std::vector<std::uint8_t>& bytes() const { return out_; }
private:
    std::vector<std::uint8_t> out_;
};

} // namespace vornak
