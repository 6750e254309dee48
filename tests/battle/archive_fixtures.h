// SPDX-License-Identifier: MIT
#pragma once
// Archives written in the tests with libarchive's writer: zip, 7z or tar, holding files, folders,
// links and special files under any path, hostile ones included.
#include <archive.h>
#include <archive_entry.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace archivefix {

using Bytes = std::vector<std::uint8_t>;

// Builds test archives from a list of entries: an Entry carries a path, contents and a kind, and
// writeArchive hands the list in order to libarchive's writer, which puts one file on disk. The
// two file() helpers make plain files from bytes or text; folders, links and special files are
// spelled out as braces by the caller. Paths go to the library unchecked, so a test can ask for
// names that climb or are absolute. A format, filter, header or write that libarchive does not
// accept throws a runtime_error with the library's own message.
struct Entry {
    enum class Kind { File, Folder, Symlink, Hardlink, Fifo, Device };
    std::string path;
    Bytes data;
    Kind kind = Kind::File;
    std::string link = {};   // the target of a link
};

inline Entry file(std::string path, Bytes data) { return {std::move(path), std::move(data)}; }
inline Entry file(std::string path, const std::string& text) { return {std::move(path), Bytes(text.begin(), text.end())}; }

// Writes `entries` to `out` in `format` ("zip", "7zip", "gnutar") with `filter` ("none", "gzip").
inline void writeArchive(const std::filesystem::path& out, const std::string& format, const std::vector<Entry>& entries,
                         const std::string& filter = "none")
{
    archive* a = archive_write_new();
    // Format and filter have to be set before the file is opened, and || stops at the first call
    // that fails, so the error string belongs to that call.
    if (archive_write_set_format_by_name(a, format.c_str()) != ARCHIVE_OK
        || (filter != "none" && archive_write_add_filter_by_name(a, filter.c_str()) != ARCHIVE_OK)
        || archive_write_open_filename(a, out.string().c_str()) != ARCHIVE_OK)
        throw std::runtime_error(archive_error_string(a));
    for (const Entry& e : entries) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, e.path.c_str());
        archive_entry_set_perm(entry, 0644);
        switch (e.kind) {
        case Entry::Kind::File: archive_entry_set_filetype(entry, AE_IFREG); break;
        case Entry::Kind::Folder: archive_entry_set_filetype(entry, AE_IFDIR); break;
        case Entry::Kind::Symlink:
            archive_entry_set_filetype(entry, AE_IFLNK);
            archive_entry_set_symlink(entry, e.link.c_str());
            break;
        case Entry::Kind::Hardlink:
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_hardlink(entry, e.link.c_str());
            break;
        case Entry::Kind::Fifo: archive_entry_set_filetype(entry, AE_IFIFO); break;
        case Entry::Kind::Device:
            archive_entry_set_filetype(entry, AE_IFCHR);
            archive_entry_set_rdev(entry, 0x0103);
            break;
        }
        // A header announces how many bytes follow it, so kinds without contents announce 0 and a
        // plain file its exact size: file("a.tie", "fine") gives 4.
        archive_entry_set_size(entry, e.kind == Entry::Kind::File ? la_int64_t(e.data.size()) : 0);
        if (archive_write_header(a, entry) != ARCHIVE_OK)
            throw std::runtime_error(archive_error_string(a));
        if (!e.data.empty() && archive_write_data(a, e.data.data(), e.data.size()) < 0)
            throw std::runtime_error(archive_error_string(a));
        archive_entry_free(entry);
    }
    archive_write_close(a);
    archive_write_free(a);
}

} // namespace archivefix
