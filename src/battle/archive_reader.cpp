// SPDX-License-Identifier: MIT
#include "battle/archive_reader.h"

#include "base/file_io.h"
#include "battle/archive_library.h"
#include "battle/lfd_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <memory>
#include <system_error>

namespace vornak {

namespace fs = std::filesystem;

namespace {

// Reads chosen files out of an archive into memory through libarchive, and gives up the whole
// archive once it breaks a limit. readArchiveFiles and readArchiveBytes each fetch the function
// table, open a reader and hand it to readEntries, which walks the headers in archive order,
// checks names with checkEntryPath and decompresses the regular entries that are not links. An
// entry with a bad path or type is only listed as refused and the walk goes on; a broken limit or
// a read error drops the files gathered so far.
constexpr const char* kArchiveExtensions[] = {".zip", ".7z", ".rar", ".lzh", ".lha", ".cab", ".tar",
                                              ".tgz", ".tbz", ".tbz2", ".txz", ".tar.gz", ".tar.bz2", ".tar.xz"};

// The free function is itself a resolved pointer, so the deleter carries the table. The table must
// outlive the handle, which holds because loadArchiveLibrary returns a static one.
struct ArchiveFree {
    const ArchiveLibrary* library;
    void operator()(archive* a) const { library->read_free(a); }
};

std::string sizeText(std::uint64_t bytes)
{
    // A whole number of 2^20 bytes is shown in MB: 67108864 gives "64 MB", 1000 gives "1000
    // bytes".
    return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MB" : std::to_string(bytes) + " bytes";
}

bool endsWithNoCase(std::string_view name, std::string_view ending)
{
    // Only the name is lowered, so `ending` must be in lower case already. The length test comes
    // first because the subtraction would wrap for a name shorter than the ending.
    return name.size() >= ending.size() && asciiLower(name.substr(name.size() - ending.size())) == ending;
}

std::string libraryError(const ArchiveLibrary& lib, archive* a)
{
    const char* text = lib.error_string(a);
    return text ? text : "unknown error";
}

} // namespace

std::string ArchiveFile::Name() const
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string ArchiveFile::Folder() const
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string checkEntryPath(std::string_view path)
{
    if (path.empty())
        return "it has no name";
    if (path.front() == '/' || path.front() == '\\')
        return "its path is absolute";
    if (path.find(':') != std::string_view::npos)
        return "its path names a drive or holds \":\"";
    std::size_t start = 0;
    // Splits at both kinds of slash and looks at whole steps: "a/../b" is stopped at its second
    // step, while "a..b" is a single step and passes. `end` is at most path.size(), so after the
    // last step `start` becomes size + 1 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find_first_of("/\\", start), path.size());
        if (path.substr(start, end - start) == "..")
            return "its path climbs out of the archive with \"..\"";
        start = end + 1;
    }
    return {};
}

bool isArchiveName(const fs::path& path)
{
    const std::string name = pathText(path.filename());
    for (const char* ext : kArchiveExtensions)
        if (endsWithNoCase(name, ext))
            return true;
    return false;
}

std::string archiveFilter()
{
    std::string patterns;
    for (const char* ext : kArchiveExtensions)
        patterns += (patterns.empty() ? "*" : " *") + std::string(ext);
    return "Archives (" + patterns + ")";
}

namespace {

using ArchivePtr = std::unique_ptr<archive, ArchiveFree>;

ArchivePtr newReader(const ArchiveLibrary& lib)
{
    // The handle is owned from here on, so each early return of the callers frees it. Filters and
    // formats have to be enabled before the archive is opened, as opening picks among them by
    // content; the file name's extension plays no part.
    ArchivePtr a(lib.read_new(), ArchiveFree{&lib});
    lib.read_support_filter_all(a.get());
    lib.read_support_format_all(a.get());
    return a;
}

std::string notAnArchive(const ArchiveLibrary& lib, archive* a)
{
    return "The file is not an archive the program can read (" + libraryError(lib, a) + ").";
}

// Reads the entries of an opened archive of `packed` bytes.
ArchiveRead readEntries(const ArchiveLibrary& lib, archive* a, std::uint64_t packed, const std::vector<std::string>& extensions,
                         const ArchiveLimits& limits)
{
    ArchiveRead result;
    // Drops the files but keeps the list of refused entries, so the caller can still show it
    // beside the error.
    auto refuse = [&result](std::string why) {
        result.files.clear();
        result.error = std::move(why);
        return result;
    };
    const std::string tooBig = "The archive expands to more than " + sizeText(limits.totalBytes)
        + ", far more than any battle needs; it is refused as a decompression bomb.";
    std::uint64_t expanded = 0;
    std::size_t entries = 0;
    std::array<char, 1 << 16> buffer;
    for (;;) {
        archive_entry* entry = nullptr;
        const int r = lib.read_next_header(a, &entry);
        if (r == ARCHIVE_EOF)
            break;
        // A warning still delivers a usable entry; only codes below ARCHIVE_WARN are failures.
        if (r < ARCHIVE_WARN)
            return refuse("The archive cannot be read (" + libraryError(lib, a) + ").");
        // Counted before the type is looked at, so folders, links and refused entries use up the
        // limit too.
        if (++entries > limits.entries)
            return refuse("The archive holds more than " + std::to_string(limits.entries)
                          + " entries; it is refused.");
        // libarchive returns null here when the name cannot be converted to the current locale;
        // the UTF-8 form may still be available then.
        const char* stored = lib.entry_pathname(entry);
        if (!stored)
            stored = lib.entry_pathname_utf8(entry);
        const std::string name = stored ? stored : "";
        const auto type = lib.entry_filetype(entry);
        if (type == AE_IFDIR)
            continue;
        std::string reason = stored ? checkEntryPath(name) : "its name cannot be read";
        // A hard link can carry the type of a regular file, so the type alone would not show it.
        const bool link = type == AE_IFLNK || lib.entry_hardlink(entry) != nullptr;
        if (reason.empty() && link)
            reason = "it is a link";
        else if (reason.empty() && type != AE_IFREG)
            reason = "it is a device or special file";
        if (!reason.empty())
            result.refused.push_back({name, reason});
        // A regular file refused for its path does not leave here: its data is still read below so
        // that it counts against the caps, but `keep` is false for it.
        if (link || type != AE_IFREG)
            continue;   // nothing to read

        // Refuses by the declared size before any data is decompressed. The subtraction cannot
        // wrap, since the loop below returns as soon as `expanded` passes totalBytes. The header
        // is only a claim and may lack a size, so the real bytes are counted as well.
        if (lib.entry_size_is_set(entry) && std::uint64_t(lib.entry_size(entry)) > limits.totalBytes - expanded)
            return refuse(tooBig);
        const bool keep = reason.empty() && std::any_of(extensions.begin(), extensions.end(), [&](const std::string& ext) {
            return endsWithNoCase(name, asciiLower(ext));
        });
        ArchiveFile file{name, {}};
        // Name() and Folder() split at "/" only, so backslashes are turned here; the refused list
        // above keeps the stored spelling.
        std::replace(file.path.begin(), file.path.end(), '\\', '/');
        // Every byte is decompressed and counted, kept or not, so the caps bound the work.
        for (;;) {
            const la_ssize_t n = lib.read_data(a, buffer.data(), buffer.size());
            if (n < 0)
                return refuse("The archive cannot be read (" + libraryError(lib, a) + ").");
            if (n == 0)
                break;
            expanded += std::uint64_t(n);
            if (expanded > limits.totalBytes)
                return refuse(tooBig);
            // With the default limits, an archive of 20,000 bytes may expand to 2,000,000. One of
            // 5,000 bytes would be held to 500,000 by the ratio alone, but the floor lets it reach
            // 1,048,576, so small, well-packed archives get through.
            if (expanded > limits.ratioFloor && expanded > limits.ratio * packed)
                return refuse("The archive expands to more than " + std::to_string(limits.ratio)
                              + " times its own size, as a decompression bomb does; it is refused.");
            if (keep)
                file.bytes.insert(file.bytes.end(), buffer.data(), buffer.data() + n);
        }
        if (keep)
            result.files.push_back(std::move(file));
    }
    return result;
}

} // namespace

ArchiveRead readArchiveFiles(const fs::path& path, const std::vector<std::string>& extensions,
                              const ArchiveLimits& limits)
{
    ArchiveRead result;
    std::error_code ec;
    // The error_code overloads keep the file system from throwing. A folder is reported as EISDIR;
    // anything else that is not a regular file, a missing path included, as ENOENT.
    if (!fs::is_regular_file(path, ec)) {
        result.error = ioErrorMessage(fs::is_directory(path, ec) ? EISDIR : ENOENT);
        return result;
    }
    const std::uint64_t packed = fs::file_size(path, ec);
    const ArchiveLibrary* lib = loadArchiveLibrary(result.error);
    if (!lib)
        return result;
    ArchivePtr a = newReader(*lib);
#ifdef _WIN32
    // The native path string is wide on Windows, hence the separate function. The last argument is
    // the block size for reading the file.
    const int opened = lib->read_open_filename_w(a.get(), path.c_str(), 1 << 16);
#else
    const int opened = lib->read_open_filename(a.get(), path.c_str(), 1 << 16);
#endif
    if (opened != ARCHIVE_OK) {
        result.error = notAnArchive(*lib, a.get());
        return result;
    }
    return readEntries(*lib, a.get(), packed, extensions, limits);
}

ArchiveRead readArchiveBytes(std::span<const std::uint8_t> bytes, const std::vector<std::string>& extensions,
                              const ArchiveLimits& limits)
{
    ArchiveRead result;
    const ArchiveLibrary* lib = loadArchiveLibrary(result.error);
    if (!lib)
        return result;
    ArchivePtr a = newReader(*lib);
    // libarchive reads from the caller's buffer without copying it, so `bytes` must stay alive
    // until readEntries has returned.
    if (lib->read_open_memory(a.get(), bytes.data(), bytes.size()) != ARCHIVE_OK) {
        result.error = notAnArchive(*lib, a.get());
        return result;
    }
    return readEntries(*lib, a.get(), bytes.size(), extensions, limits);
}

} // namespace vornak
