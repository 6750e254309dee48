#include "base/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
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

bool flushToDisk(std::FILE* f)
{
    if (std::fflush(f) != 0)
        return false;
#ifdef _WIN32
    return _commit(_fileno(f)) == 0;
#else
    return fsync(fileno(f)) == 0;
#endif
}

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

std::string writeFileSafely(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return ioErrorMessage(ENOENT);
    if (std::filesystem::is_directory(path, ec))
        return ioErrorMessage(EISDIR);

    std::random_device rd;
    std::filesystem::path temp;
    FilePtr f;
    for (int attempt = 0; attempt < 16 && !f; ++attempt) {
        temp = folder / ("." + path.filename().string() + ".vornak-" + std::to_string(rd()) + ".tmp");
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

    // Keep the permissions of the file being replaced.
    const auto old = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::exists(old))
        std::filesystem::permissions(temp, old.permissions(), ec);

    std::filesystem::rename(temp, path, ec);
    if (ec) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return ioErrorMessage(ec.value());
    }
    return {};
}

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
    v = std::uint16_t(b[0] | (b[1] << 8));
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
    const std::uint8_t b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    write(b, 2);
}

} // namespace vornak
