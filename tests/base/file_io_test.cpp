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
