// SPDX-License-Identifier: MIT
#include "battle/archive_library.h"

#include <QLibrary>

#include <type_traits>

namespace vornak {

namespace {

// Binds libarchive at run time through QLibrary. The first call of loadArchiveLibrary runs
// loadOnce, which finds the library with load and resolves each symbol into the ArchiveLibrary
// table. The outcome, good or bad, stays in a function-local static, so later calls only copy the
// stored error text and return the same pointer, and a failed load is not tried again while the
// program runs.
struct Loaded {
    ArchiveLibrary functions{};
    std::string error;
};

// The names the library goes by: versioned on Linux and macOS ("libarchive.so.13",
// "libarchive.13.dylib" as Homebrew and MacPorts build it; 13 is the interface version of every
// libarchive 3), macOS's own "/usr/lib/libarchive.2.dylib" (a libarchive 3 under Apple's
// numbering), as built on Windows ("archive.dll", "libarchive-13.dll").
bool load(QLibrary& library)
{
    // The versioned name goes first: on Linux the plain libarchive.so usually comes only with the
    // development package.
    constexpr int kInterfaceVersion = 13;
    library.setFileNameAndVersion(QStringLiteral("archive"), kInterfaceVersion);
    if (library.load())
        return true;
#ifdef Q_OS_MACOS
    constexpr int kAppleInterfaceVersion = 2;
    library.setFileNameAndVersion(QStringLiteral("archive"), kAppleInterfaceVersion);
    if (library.load())
        return true;
#endif
    for (const char* name : {"archive", "libarchive", "libarchive-13"}) {
        library.setFileName(QString::fromLatin1(name));
        if (library.load())
            return true;
    }
    return false;
}

Loaded loadOnce()
{
    Loaded loaded;
    static QLibrary library;   // stays loaded while the program runs
    if (!load(library)) {
        loaded.error = "The archive library (libarchive) cannot be loaded: " + library.errorString().toStdString();
        return loaded;
    }
    bool complete = true;
    auto resolve = [&](auto& function, const char* name) {
        // The pointer type comes from the field, which the header takes from libarchive's own
        // declaration, so cast and signature cannot drift apart.
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
        // Only the first missing name is reported. The rest are still resolved, but the error text
        // makes loadArchiveLibrary return nullptr, so a table with gaps does not get out.
        if (!function && complete) {
            complete = false;
            loaded.error = std::string("The archive library (libarchive) lacks ") + name + ".";
        }
    };
    ArchiveLibrary& f = loaded.functions;
    resolve(f.read_new, "archive_read_new");
    resolve(f.read_free, "archive_read_free");
    resolve(f.read_support_filter_all, "archive_read_support_filter_all");
    resolve(f.read_support_format_all, "archive_read_support_format_all");
#ifdef _WIN32
    resolve(f.read_open_filename_w, "archive_read_open_filename_w");
#else
    resolve(f.read_open_filename, "archive_read_open_filename");
#endif
    resolve(f.read_open_memory, "archive_read_open_memory");
    resolve(f.read_next_header, "archive_read_next_header");
    resolve(f.read_data, "archive_read_data");
    resolve(f.error_string, "archive_error_string");
    resolve(f.entry_pathname, "archive_entry_pathname");
    resolve(f.entry_pathname_utf8, "archive_entry_pathname_utf8");
    resolve(f.entry_filetype, "archive_entry_filetype");
    resolve(f.entry_hardlink, "archive_entry_hardlink");
    resolve(f.entry_size, "archive_entry_size");
    resolve(f.entry_size_is_set, "archive_entry_size_is_set");
    return loaded;
}

} // namespace

const ArchiveLibrary* loadArchiveLibrary(std::string& error)
{
    static const Loaded loaded = loadOnce();
    // Written on success too, which clears whatever text the caller's string held.
    error = loaded.error;
    return loaded.error.empty() ? &loaded.functions : nullptr;
}

} // namespace vornak
