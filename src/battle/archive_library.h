// SPDX-License-Identifier: MIT
#pragma once
// libarchive, loaded the first time an archive is read. Only importing a downloaded battle
// reads archives; loading the library and the half-dozen it needs in turn while the editor
// starts would cost a sizeable part of the start-up.
#include <archive.h>
#include <archive_entry.h>

#include <string>

namespace vornak {

// The library's functions the archive reader calls.
struct ArchiveLibrary {
    decltype(&::archive_read_new) read_new;
    decltype(&::archive_read_free) read_free;
    decltype(&::archive_read_support_filter_all) read_support_filter_all;
    decltype(&::archive_read_support_format_all) read_support_format_all;
#ifdef _WIN32
    decltype(&::archive_read_open_filename_w) read_open_filename_w;
#else
    decltype(&::archive_read_open_filename) read_open_filename;
#endif
    decltype(&::archive_read_open_memory) read_open_memory;
    decltype(&::archive_read_next_header) read_next_header;
    decltype(&::archive_read_data) read_data;
    decltype(&::archive_error_string) error_string;
    decltype(&::archive_entry_pathname) entry_pathname;
    decltype(&::archive_entry_pathname_utf8) entry_pathname_utf8;
    decltype(&::archive_entry_filetype) entry_filetype;
    decltype(&::archive_entry_hardlink) entry_hardlink;
    decltype(&::archive_entry_size) entry_size;
    decltype(&::archive_entry_size_is_set) entry_size_is_set;
};

// The library, loaded on the first call; nullptr, with `error` saying why, when it cannot be
// loaded or lacks a function.
const ArchiveLibrary* loadArchiveLibrary(std::string& error);

} // namespace vornak
