// SPDX-License-Identifier: MIT
#include "base/file_io.h"

#include "base/bytes.h"

#include <algorithm>
#include <cctype>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <sys/types.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace vornak {

std::string ioErrorMessage(int errnum)
{
    switch (errnum) {
    case ENOENT:
    case ENOTDIR:
        return "File not found";
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return "File access denied";
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(errnum);
    }
}

std::string pathText(const std::filesystem::path& path)
{
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.native();
#endif
}

std::filesystem::path filePathOf(const std::string& text)
{
#ifdef _WIN32
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(text);
#endif
}

std::string fileTooLargeMessage(std::uintmax_t maxBytes)
{
    return "File too large (more than " + std::to_string(maxBytes) + " bytes)";
}

namespace {

// A temporary file's name: ".vk", six hexadecimal digits, ".tmp". Short, so that a target whose
// name is as long as the system allows still has room beside it.
std::string temporaryName(unsigned number)
{
    char name[16];
    std::snprintf(name, sizeof name, ".vk%06x.tmp", number & 0xFFFFFFu);
    return name;
}

} // namespace

bool isSaveTemporaryName(const std::string& name)
{
    if (name.size() != 13 || name.compare(0, 3, ".vk") != 0 || name.compare(9, 4, ".tmp") != 0)
        return false;
    for (std::size_t i = 3; i < 9; ++i)
        if (!std::isxdigit(static_cast<unsigned char>(name[i])))
            return false;
    return true;
}

void removeStaleTemporaryFiles(const std::filesystem::path& folder, std::filesystem::file_time_type now)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& p = it->path();
        if (!isSaveTemporaryName(pathText(p.filename())) || !it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        const auto written = fs::last_write_time(p, ec);
        if (!ec && written < now - kStaleTemporaryAge) {
            std::error_code ignored;
            fs::remove(p, ignored);
        }
    }
}

namespace {
enum class FileKind { Missing, Regular, Folder, Other };
} // namespace

#ifdef _WIN32

// ---- Windows: wide names throughout, Win32 error codes told apart from the C library's.

namespace {

std::string win32ErrorMessage(DWORD code)
{
    switch (code) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_INVALID_NAME:
        return ioErrorMessage(ENOENT);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_WRITE_PROTECT:
    case ERROR_NOT_SAME_DEVICE:
        return ioErrorMessage(EACCES);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ioErrorMessage(ENOSPC);
    default:
        return "I/O error " + std::to_string(code);
    }
}

// What a name or an open file is, and its size.
FileKind kindOf(const struct _stat64& st)
{
    if ((st.st_mode & _S_IFMT) == _S_IFDIR)
        return FileKind::Folder;
    return (st.st_mode & _S_IFMT) == _S_IFREG ? FileKind::Regular : FileKind::Other;
}

FileKind kindOfName(const std::filesystem::path& path, std::uintmax_t& size)
{
    struct _stat64 st {};
    if (_wstat64(path.c_str(), &st) != 0)
        return FileKind::Missing;
    size = std::uintmax_t(st.st_size);
    return kindOf(st);
}

FileKind kindOfOpen(int fd, std::uintmax_t& size)
{
    struct _stat64 st {};
    if (_fstat64(fd, &st) != 0)
        return FileKind::Missing;
    size = std::uintmax_t(st.st_size);
    return kindOf(st);
}

int openToRead(const std::filesystem::path& path)
{
    return _wopen(path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

long long readSome(int fd, std::uint8_t* buf, unsigned n)
{
    return _read(fd, buf, n);
}

void closeFile(int fd)
{
    _close(fd);
}

} // namespace

#else

// ---- POSIX (Linux, macOS)

namespace {

FileKind kindOf(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return FileKind::Folder;
    return S_ISREG(st.st_mode) ? FileKind::Regular : FileKind::Other;
}

FileKind kindOfName(const std::filesystem::path& path, std::uintmax_t& size)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return FileKind::Missing;
    size = std::uintmax_t(st.st_size);
    return kindOf(st);
}

FileKind kindOfOpen(int fd, std::uintmax_t& size)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return FileKind::Missing;
    size = std::uintmax_t(st.st_size);
    return kindOf(st);
}

// Opened without waiting, should a pipe have taken the file's place since it was looked at.
int openToRead(const std::filesystem::path& path)
{
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

long long readSome(int fd, std::uint8_t* buf, unsigned n)
{
    for (;;) {
        const ssize_t got = ::read(fd, buf, n);
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

void closeFile(int fd)
{
    ::close(fd);
}

// Every byte written so far on the disk itself: on macOS fsync leaves them in the drive's cache,
// F_FULLFSYNC does not (where a file system has no F_FULLFSYNC, fsync is the best there is).
int flushToDisk(int fd)
{
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return 0;
#endif
    return ::fsync(fd);
}

} // namespace

#endif

std::string readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::uintmax_t maxBytes)
{
    out.clear();
    // Looked at before it is opened, as opening a pipe or a device may wait or act; looked at once
    // more once open, should it have been replaced in between.
    std::uintmax_t size = 0;
    const auto refusal = [&](FileKind kind) -> std::string {
        if (kind == FileKind::Folder)
            return ioErrorMessage(EISDIR);
        if (kind == FileKind::Other)
            return kNotARegularFile;
        return {};
    };
    if (std::string refused = refusal(kindOfName(path, size)); !refused.empty())
        return refused;
    errno = 0;
    const int fd = openToRead(path);
    if (fd < 0)
        return ioErrorMessage(errno ? errno : ENOENT);
    struct Closer {
        int fd;
        ~Closer() { closeFile(fd); }
    } closer{fd};
    const FileKind kind = kindOfOpen(fd, size);
    if (kind == FileKind::Missing)
        return ioErrorMessage(errno ? errno : EIO);
    if (std::string refused = refusal(kind); !refused.empty())
        return refused;
    if (size > maxBytes)
        return fileTooLargeMessage(maxBytes);
    out.reserve(std::size_t(size));
    // Read to the end, which a file still growing may put past its size.
    std::uint8_t buf[65536];
    for (;;) {
        errno = 0;
        const long long n = readSome(fd, buf, sizeof buf);
        if (n < 0) {
            const int e = errno ? errno : EIO;
            out.clear();
            return ioErrorMessage(e);
        }
        if (n == 0)
            return {};
        if (out.size() + std::size_t(n) > maxBytes) {
            out.clear();
            return fileTooLargeMessage(maxBytes);
        }
        out.insert(out.end(), buf, buf + n);
    }
}

namespace {

// The file a save replaces: a symbolic link is followed to the file it names, so the link stays
// and its target receives the save. A chain of links is followed as the system would.
std::filesystem::path saveTarget(std::filesystem::path path)
{
    std::error_code ec;
    for (int hops = 0; hops < 40 && std::filesystem::is_symlink(path, ec); ++hops) {
        const std::filesystem::path link = std::filesystem::read_symlink(path, ec);
        if (ec)
            break;
        path = link.is_absolute() ? link : path.parent_path() / link;
    }
    return path;
}

// Where a save goes: the file it replaces and the folder that holds it (and the temporary file).
// Returns "" or the failure text.
std::string savePlace(const std::filesystem::path& requested, std::filesystem::path& path, std::filesystem::path& folder)
{
    path = saveTarget(requested);
    folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return ioErrorMessage(ENOENT);
    if (std::filesystem::is_directory(path, ec))
        return ioErrorMessage(EISDIR);
    return {};
}

// What a successful save does last: the leftovers of saves killed half-way go.
std::string saved(const std::filesystem::path& folder)
{
    removeStaleTemporaryFiles(folder, std::filesystem::file_time_type::clock::now());
    return {};
}

} // namespace

#ifdef _WIN32

std::string writeFileSafely(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path path, folder;
    if (std::string e = savePlace(requested, path, folder); !e.empty())
        return e;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    const bool replacing = attributes != INVALID_FILE_ATTRIBUTES;
    if (replacing && (attributes & FILE_ATTRIBUTE_READONLY))
        return ioErrorMessage(EACCES);

    // Created fresh: never an existing file.
    std::random_device rd;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / temporaryName(rd());
        fd = _wopen(temp.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT, _S_IREAD | _S_IWRITE);
        if (fd < 0 && errno != EEXIST)
            return ioErrorMessage(errno);
    }
    if (fd < 0)
        return ioErrorMessage(EEXIST);

    auto fail = [&](const std::string& message) {
        if (fd >= 0)
            _close(fd);
        _wunlink(temp.c_str());
        return message;
    };
    std::size_t done = 0;
    while (done < bytes.size()) {
        const unsigned chunk = unsigned(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        const int n = _write(fd, bytes.data() + done, chunk);
        if (n <= 0)
            return fail(ioErrorMessage(n < 0 ? errno : EIO));
        done += std::size_t(n);
    }
    if (_commit(fd) != 0)
        return fail(ioErrorMessage(errno));
    const int closed = _close(fd);
    fd = -1;
    if (closed != 0)
        return fail(ioErrorMessage(errno));
    if (!MoveFileExW(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return fail(win32ErrorMessage(GetLastError()));
    return saved(folder);
}

#else

std::string writeFileSafely(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path path, folder;
    if (std::string e = savePlace(requested, path, folder); !e.empty())
        return e;

    // The new file takes the old one's mode and owner; a file nobody may write is not replaced,
    // even where the folder would allow it (and even for a user whom the system lets write it).
    struct stat old {};
    const bool replacing = ::stat(path.c_str(), &old) == 0;
    if (replacing && ((old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0))
        return ioErrorMessage(EACCES);
    const mode_t mode = replacing ? (old.st_mode & 07777) : 0666;

    // Created fresh (never an existing file or link), never more open than the file it becomes.
    std::random_device rd;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        temp = folder / temporaryName(rd());
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode & 0777);
        if (fd < 0 && errno != EEXIST)
            return ioErrorMessage(errno);
    }
    if (fd < 0)
        return ioErrorMessage(EEXIST);

    auto fail = [&](int e) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        return ioErrorMessage(e);
    };
    struct stat made {};
    if (::fstat(fd, &made) != 0)
        return fail(errno);
    if (replacing && (made.st_uid != old.st_uid || made.st_gid != old.st_gid)
        && ::fchown(fd, old.st_uid, old.st_gid) != 0)
        return fail(errno);
    if (replacing && (made.st_mode & 07777) != mode && ::fchmod(fd, mode) != 0)
        return fail(errno);

    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return fail(n < 0 ? errno : EIO);
        done += std::size_t(n);
    }
    if (flushToDisk(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    return saved(folder);
}

#endif

bool ByteReader::read(void* dst, std::size_t n)
{
    if (failed_ || n > remaining()) {
        failed_ = true;
        return false;
    }
    if (n)
        std::memcpy(dst, data_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool ByteReader::readU16(std::uint16_t& v)
{
    std::uint8_t b[2];
    if (!read(b, 2))
        return false;
    v = getU16(b);
    return true;
}

bool ByteReader::skip(std::size_t n)
{
    if (failed_ || n > remaining()) {
        failed_ = true;
        return false;
    }
    pos_ += n;
    return true;
}

void ByteWriter::write(const void* src, std::size_t n)
{
    const auto* p = static_cast<const std::uint8_t*>(src);
    out_.insert(out_.end(), p, p + n);
}

void ByteWriter::writeU16(std::uint16_t v)
{
    std::uint8_t b[2];
    putU16(b, v);
    write(b, 2);
}

} // namespace vornak
