// SPDX-License-Identifier: MIT
#include "support/testutil.h"

#include <fstream>
#include <random>
#include <stdexcept>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace testutil {

// Gives tests their file, folder and process access. readBytes and writeBytes throw when the
// stream reports failure, while runCli reports through its result. ScratchDir and FileSizeLimit
// undo in their destructors what their constructors set up, so their scope decides how long it
// lasts.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot open " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

ScratchDir::ScratchDir()
{
    std::random_device rd;
    for (;;) {
        auto p = std::filesystem::temp_directory_path() / ("vornak-test-" + std::to_string(rd()));
        // False means the name is taken, so another number is tried; other failures throw and end
        // the loop.
        if (std::filesystem::create_directory(p)) {
            path_ = p;
            return;
        }
    }
}

ScratchDir::~ScratchDir()
{
    std::error_code ec;
    // The error code overload keeps a failed removal from throwing out of a destructor.
    std::filesystem::remove_all(path_, ec);
}

#ifndef _WIN32
FileSizeLimit::FileSizeLimit(unsigned long bytes)
{
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    old_ = r.rlim_cur;
    // By default SIGXFSZ ends the process; ignored, the write fails instead.
    oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit drops, so the destructor may raise it again.
    r.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit r{};
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = old_;
    // The limit goes back before the handler, so no write meets the old handler under the low
    // limit.
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, oldHandler_);
}
#endif

std::filesystem::path testData() { return VORNAK_TEST_DATA; }

} // namespace testutil

#include <QProcess>
#include <QStringList>

namespace testutil {

CliRun runCli(const std::string& program, const std::vector<std::string>& args)
{
    QStringList list;
    for (const auto& a : args)
        list << QString::fromStdString(a);
    QProcess p;
    p.start(QString::fromStdString(program), list);
    CliRun r;
    // A timeout or failed start leaves exitCode at -1.
    if (!p.waitForFinished(60000))
        return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

} // namespace testutil
