// SPDX-License-Identifier: MIT
// Saving over a file: what the replaced file keeps (mode, links, its bytes on a refusal) and the
// names a save still manages.
#include "base/file_io.h"
#include "support/testutil.h"

#include <gtest/gtest.h>

#include <filesystem>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace vornak;
namespace fs = std::filesystem;

namespace {

const std::vector<std::uint8_t> kOld = {'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew = {'n', 'e', 'w', '!'};

std::string save(const fs::path& path, const std::vector<std::uint8_t>& bytes)
{
    return writeFileSafely(path, bytes);
}

// Names in the folder other than the ones given: what a save left behind.
std::vector<std::string> strays(const fs::path& dir, std::initializer_list<std::string> known)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string n = e.path().filename().string();
        if (std::find(known.begin(), known.end(), n) == known.end())
            out.push_back(n);
    }
    return out;
}

} // namespace

#ifndef _WIN32
TEST(WriteFileSafely, KeepsTheModeOfTheFileItReplaces)
{
    for (const fs::perms mode : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
        testutil::ScratchDir dir;
        testutil::writeBytes(dir / "a.tfr", kOld);
        fs::permissions(dir / "a.tfr", mode);
        ASSERT_EQ(save(dir / "a.tfr", kNew), "");
        EXPECT_EQ(fs::status(dir / "a.tfr").permissions(), mode);
        EXPECT_EQ(testutil::readBytes(dir / "a.tfr"), kNew);
        EXPECT_TRUE(strays(dir.path(), {"a.tfr"}).empty());
    }
}

TEST(WriteFileSafely, RefusesAReadOnlyFileInAWritableFolder)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "a.tie", kOld);
    fs::permissions(dir / "a.tie", fs::perms(0444));
    EXPECT_EQ(save(dir / "a.tie", kNew), "File access denied");
    EXPECT_EQ(testutil::readBytes(dir / "a.tie"), kOld);
    EXPECT_EQ(fs::status(dir / "a.tie").permissions(), fs::perms(0444));
    EXPECT_TRUE(strays(dir.path(), {"a.tie"}).empty());
}

TEST(WriteFileSafely, ASymbolicLinkStaysAndItsTargetReceivesTheSave)
{
    testutil::ScratchDir dir;
    fs::create_directory(dir / "real");
    fs::create_directory(dir / "links");
    testutil::writeBytes(dir / "real" / "vrk.ini", kOld);
    fs::permissions(dir / "real" / "vrk.ini", fs::perms(0600));
    fs::create_symlink("../real/vrk.ini", dir / "links" / "hop");
    fs::create_symlink("hop", dir / "links" / "vrk.ini");   // a chain of two links
    ASSERT_EQ(save(dir / "links" / "vrk.ini", kNew), "");
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "vrk.ini"));
    EXPECT_EQ(fs::read_symlink(dir / "links" / "vrk.ini"), "hop");
    EXPECT_EQ(testutil::readBytes(dir / "real" / "vrk.ini"), kNew);
    EXPECT_EQ(fs::status(dir / "real" / "vrk.ini").permissions(), fs::perms(0600));
    EXPECT_TRUE(strays(dir / "real", {"vrk.ini"}).empty());
    EXPECT_TRUE(strays(dir / "links", {"vrk.ini", "hop"}).empty());

    // A link to a file that does not exist yet: the file is made where the link points.
    fs::create_symlink("../real/new.tie", dir / "links" / "new.tie");
    ASSERT_EQ(save(dir / "links" / "new.tie", kNew), "");
    EXPECT_TRUE(fs::is_symlink(dir / "links" / "new.tie"));
    EXPECT_EQ(testutil::readBytes(dir / "real" / "new.tie"), kNew);
}
#endif

TEST(WriteFileSafely, SavesANameAsLongAsTheSystemAllows)
{
    testutil::ScratchDir dir;
    const fs::path path = dir / (std::string(251, 'n') + ".tie");   // 255 bytes
    ASSERT_EQ(save(path, kOld), "");
    ASSERT_EQ(save(path, kNew), "");
    EXPECT_EQ(testutil::readBytes(path), kNew);
    EXPECT_TRUE(strays(dir.path(), {path.filename().string()}).empty());
}

#ifndef _WIN32
// Reading what is not a regular file neither waits nor reads without end: a pipe nobody writes,
// a link to an endless device, a device itself.
TEST(ReadWholeFile, RefusesWhatIsNotARegularFileWithoutWaiting)
{
    testutil::ScratchDir dir;
    ASSERT_EQ(::mkfifo((dir / "pipe.tie").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.lfd");
    struct Case {
        fs::path path;
        std::string error;
    } cases[] = {
        {dir / "pipe.tie", kNotARegularFile},
        {dir / "zero.lfd", kNotARegularFile},
        {"/dev/null", kNotARegularFile},
        {dir.path(), "File access denied"},
        {dir / "none.tie", "File not found"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bytes{1, 2, 3};
        EXPECT_EQ(readWholeFile(c.path, bytes), c.error) << c.path;
        EXPECT_TRUE(bytes.empty()) << c.path;
    }
}
#endif

TEST(ReadWholeFile, RefusesAFileLargerThanTheLimit)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "a.tfr", std::vector<std::uint8_t>(3857, 7));
    std::vector<std::uint8_t> bytes;
    EXPECT_EQ(readWholeFile(dir / "a.tfr", bytes, 3856), fileTooLargeMessage(3856));
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(readWholeFile(dir / "a.tfr", bytes, 3857), "");
    EXPECT_EQ(bytes.size(), 3857u);
}

// A save killed before its rename leaves its temporary file; the next save in that folder removes
// the old ones of this program's naming, and nothing else.
TEST(WriteFileSafely, RemovesTemporaryFilesThatKilledSavesLeft)
{
    testutil::ScratchDir dir;
    const auto old = fs::file_time_type::clock::now() - kStaleTemporaryAge - std::chrono::minutes(1);
    const std::vector<std::string> kept = {
        ".vk00ab12.tmp",   // a save going on right now
        ".vkzz0000.tmp",   // not this program's name
        "vk00ab12.tmp",    // nor this
        ".vk00ab1.tmp",
        "a.tie",
    };
    for (const std::string& n : kept)
        testutil::writeBytes(dir / n, kOld);
    for (const char* n : {".vkzz0000.tmp", "vk00ab12.tmp", ".vk00ab1.tmp"})
        fs::last_write_time(dir / n, old);
    testutil::writeBytes(dir / ".vk1234ef.tmp", kOld);
    fs::last_write_time(dir / ".vk1234ef.tmp", old);
    fs::create_directory(dir / ".vkabcdef.tmp");   // a folder is not a temporary file
    fs::last_write_time(dir / ".vkabcdef.tmp", old);

    ASSERT_EQ(save(dir / "b.tie", kNew), "");
    EXPECT_FALSE(fs::exists(dir / ".vk1234ef.tmp"));
    for (const std::string& n : kept)
        EXPECT_TRUE(fs::exists(dir / n)) << n;
    EXPECT_TRUE(fs::is_directory(dir / ".vkabcdef.tmp"));
}
