#include "base/file_io.h"

#include "base/bytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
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

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { if (f) std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

FilePtr openFile(const std::filesystem::path& path, const char* mode)
{
#ifdef _WIN32
    std::wstring wmode(mode, mode + std::strlen(mode));
    return FilePtr(_wfopen(path.c_str(), wmode.c_str()));
#else
    return FilePtr(std::fopen(path.c_str(), mode));
#endif
}

#ifdef _WIN32
bool flushToDisk(std::FILE* f)
{
    return std::fflush(f) == 0 && _commit(_fileno(f)) == 0;
}
#endif

} // namespace

std::string readWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out)
{
    out.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return ioErrorMessage(EISDIR);
    errno = 0;
    FilePtr f = openFile(path, "rb");
    if (!f)
        return ioErrorMessage(errno ? errno : ENOENT);
    std::uint8_t buf[65536];
    for (;;) {
        const std::size_t n = std::fread(buf, 1, sizeof buf, f.get());
        out.insert(out.end(), buf, buf + n);
        if (n < sizeof buf) {
            if (std::ferror(f.get())) {
                const int e = errno ? errno : EIO;
                out.clear();
                return ioErrorMessage(e);
            }
            break;
        }
    }
    return {};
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

} // namespace

#ifdef _WIN32

std::string writeFileSafely(const std::filesystem::path& requested, std::span<const std::uint8_t> bytes)
{
    std::filesystem::path path, folder;
    if (std::string e = savePlace(requested, path, folder); !e.empty())
        return e;
    std::error_code ec;
    const auto old = std::filesystem::status(path, ec);
    const bool replacing = !ec && std::filesystem::exists(old);
    if (replacing && (old.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none)
        return ioErrorMessage(EACCES);

    std::random_device rd;
    std::filesystem::path temp;
    FilePtr f;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        temp = folder / ("~vk" + std::to_string(rd() % 100000) + ".tmp");
        if (std::filesystem::exists(temp, ec))
            continue;
        errno = 0;
        f = openFile(temp, "wb");
        if (!f)
            return ioErrorMessage(errno ? errno : EACCES);
    }
    if (!f)
        return ioErrorMessage(EEXIST);

    auto fail = [&](int e) {
        f.reset();
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return ioErrorMessage(e);
    };
    errno = 0;
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
        return fail(errno ? errno : EIO);
    errno = 0;
    if (!flushToDisk(f.get()))
        return fail(errno ? errno : EIO);
    errno = 0;
    if (std::fclose(f.release()) != 0)
        return fail(errno ? errno : EIO);
    if (replacing) {
        std::filesystem::permissions(temp, old.permissions(), ec);
        if (ec)
            return fail(ec.value());
    }
    std::filesystem::rename(temp, path, ec);
    if (ec)
        return fail(ec.value());
    return {};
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

    // A short name beside the target, so a target whose name is as long as the system allows
    // still has room for it; created fresh (never an existing file or link), never more open
    // than the file it becomes.
    std::random_device rd;
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
        char name[16];
        std::snprintf(name, sizeof name, ".vk%06x.tmp", unsigned(rd() & 0xFFFFFF));
        temp = folder / name;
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
    if (::fsync(fd) != 0)
        return fail(errno);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0)
        return fail(errno);
    if (::rename(temp.c_str(), path.c_str()) != 0)
        return fail(errno);
    return {};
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
