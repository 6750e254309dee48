// Recovery copies: written per run, found after a run that ended without a clean close, never
// taken from a run still going on, and gone after a clean close.
#include "base/file_io.h"
#include "app/recovery.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

void writeCopy(TRecoveryStore& store, int id, const QString& ext, const QString& name, bool hadFile, const char* bytes)
{
    const QString copy = store.prepareCopy(id, ext, name, hadFile);
    ASSERT_FALSE(copy.isEmpty());
    testutil::writeBytes(copy.toStdString(), std::vector<std::uint8_t>(bytes, bytes + std::strlen(bytes)));
}

// A run in a process of its own that writes copies and ends without finishing, as a crash does.
void crashedRun(const QString& folder)
{
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        TRecoveryStore store(folder);
        writeCopy(store, 1, ".tie", "/missions/first.tie", true, "mission");
        writeCopy(store, 2, ".lfd", "NONAME2", false, "battle");
        writeCopy(store, 10, ".tfr", "/pilots/ace.tfr", true, "pilot");
        writeCopy(store, 3, ".tie", "/missions/saved.tie", true, "saved");
        store.removeCopy(3);   // saved before the crash
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
}

} // namespace

TEST(Recovery, ACrashedRunsCopiesAreFoundWithTheirNames)
{
    testutil::ScratchDir dir;
    const QString root = q(dir / "recovery");
    crashedRun(root);

    TRecoveryStore next(root);
    ASSERT_TRUE(next.isReady());
    const std::vector<RecoveredDocument> found = next.orphans();
    ASSERT_EQ(found.size(), 3u);
    struct Expected {
        const char* name;
        bool hadFile;
        const char* bytes;
        const char* ext;
    };
    const Expected expected[] = {{"/missions/first.tie", true, "mission", ".tie"},
                                 {"NONAME2", false, "battle", ".lfd"},
                                 {"/pilots/ace.tfr", true, "pilot", ".tfr"}};
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].originalName, expected[i].name);
        EXPECT_EQ(found[i].hadFile, expected[i].hadFile);
        EXPECT_TRUE(found[i].copyFile.endsWith(expected[i].ext));
        const auto bytes = testutil::readBytes(found[i].copyFile.toStdString());
        EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected[i].bytes);
    }
    // Claimed once: asking again finds nothing new. Released, they are found again by a later run.
    EXPECT_TRUE(next.orphans().empty());
    next.releaseOrphans();
    {
        TRecoveryStore again(root);
        EXPECT_EQ(again.orphans().size(), 3u);
    }
    EXPECT_EQ(next.orphans().size(), 3u);
    next.discardOrphans();
    TRecoveryStore later(root);
    EXPECT_TRUE(later.orphans().empty());
    next.finish();
    later.finish();
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Recovery, ARunStillGoingOnIsLeftAloneAndACleanCloseLeavesNothing)
{
    testutil::ScratchDir dir;
    const QString root = q(dir / "recovery");
    TRecoveryStore running(root);
    ASSERT_TRUE(running.isReady());
    writeCopy(running, 1, ".tie", "/missions/open.tie", true, "open");
    writeCopy(running, 1, ".tie", "/missions/renamed.tie", true, "newer");

    TRecoveryStore other(root);
    EXPECT_TRUE(other.orphans().empty());
    other.finish();

    running.finish();
    EXPECT_FALSE(running.isReady());
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(running.prepareCopy(2, ".tie", "late", false).isEmpty());
}

TEST(Recovery, AFolderThatCannotBeMadeIsNotReady)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "recovery", {1});   // a file where the folder would go
    TRecoveryStore store(q(dir / "recovery"));
    EXPECT_FALSE(store.isReady());
    EXPECT_TRUE(store.prepareCopy(1, ".tie", "x", false).isEmpty());
    EXPECT_TRUE(store.orphans().empty());
}
