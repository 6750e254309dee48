// SPDX-License-Identifier: MIT
// Recovery copies: written per run, found after a run that ended without a clean close, never
// taken from a run still going on, and gone after a clean close.
#include "base/file_io.h"
#include "app/recovery.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

void writeCopy(RecoveryStore& store, int id, const QString& ext, const QString& name, bool hadFile, const char* bytes)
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
        RecoveryStore store(folder);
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

    RecoveryStore next(root);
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
        RecoveryStore again(root);
        EXPECT_EQ(again.orphans().size(), 3u);
    }
    EXPECT_EQ(next.orphans().size(), 3u);
    next.discardOrphans();
    RecoveryStore later(root);
    EXPECT_TRUE(later.orphans().empty());
    next.finish();
    later.finish();
    EXPECT_TRUE(QDir(root).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST(Recovery, ARunStillGoingOnIsLeftAloneAndACleanCloseLeavesNothing)
{
    testutil::ScratchDir dir;
    const QString root = q(dir / "recovery");
    RecoveryStore running(root);
    ASSERT_TRUE(running.isReady());
    writeCopy(running, 1, ".tie", "/missions/open.tie", true, "open");
    writeCopy(running, 1, ".tie", "/missions/renamed.tie", true, "newer");

    RecoveryStore other(root);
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
    RecoveryStore store(q(dir / "recovery"));
    EXPECT_FALSE(store.isReady());
    EXPECT_TRUE(store.prepareCopy(1, ".tie", "x", false).isEmpty());
    EXPECT_TRUE(store.orphans().empty());
}

namespace {

// A run folder as a crashed run leaves it, written by hand: `files` are name and bytes.
void leftRun(const QString& root, const QString& run, const std::vector<std::pair<std::string, std::string>>& files)
{
    const std::filesystem::path folder = (root + "/" + run).toStdString();
    std::filesystem::create_directories(folder);
    for (const auto& [name, bytes] : files)
        testutil::writeBytes(folder / name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

QStringList offeredNames(const std::vector<RecoveredDocument>& found)
{
    QStringList l;
    for (const RecoveredDocument& r : found)
        l << QFileInfo(r.copyFile).fileName() + "=" + r.originalName + (r.hadFile ? "+" : "");
    return l;
}

} // namespace

// The note keeps the name as the run meant it: a relative name becomes absolute, so that a later
// run started elsewhere saves to the same file. An older note with a relative name is no name
// to save under.
TEST(Recovery, NotesKeepAbsoluteNamesAndRelativeOnesAreNotSavedUnder)
{
    testutil::ScratchDir dir;
    const QString root = q(dir / "recovery");
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(q(dir.path())));
    {
        RecoveryStore store(root);
        writeCopy(store, 1, ".tie", "docs/a.tie", true, "m");
        writeCopy(store, 2, ".tie", "NONAME2", false, "n");
        const auto note = testutil::readBytes((QFileInfo(store.prepareCopy(1, ".tie", "docs/a.tie", true)).filePath() + ".name").toStdString());
        EXPECT_EQ(std::string(note.begin(), note.end()), q(dir / "docs" / "a.tie").toStdString() + "\n1\n");
    }
    QDir::setCurrent(before);
    leftRun(root, "20200101-000000000-1", {{"3.tie", "old"}, {"3.tie.name", "docs/b.tie\n1\n"}});
    RecoveryStore next(root);
    EXPECT_EQ(offeredNames(next.orphans()), (QStringList{"3.tie=docs/b.tie", "1.tie=" + q(dir / "docs" / "a.tie") + "+",
                                                         "2.tie=NONAME2"}));
    next.releaseOrphans();
}

// A copy whose note is empty, cut short or missing is still offered, without its name; nothing
// that was not opened is removed, and a later run offers it again.
TEST(Recovery, CopiesWithBrokenNotesAreOfferedAndKept)
{
    testutil::ScratchDir dir;
    const QString root = q(dir / "recovery");
    leftRun(root, "20200101-000000000-1",
            {{"1.tie", "a"}, {"1.tie.name", ""},
             {"2.tie", "b"}, {"2.tie.name", "/m/two.tie"},
             {"3.lfd", "c"}, {"3.lfd.name", "/m/three.lfd\n1"},
             {"4.tfr", "d"},
             {"5.tie", "e"}, {"5.tie.name", "/m/five.tie\n1\n"},
             {".vk00ab12.tmp", "half a copy"}});
    RecoveryStore next(root);
    std::vector<RecoveredDocument> found = next.orphans();
    EXPECT_EQ(offeredNames(found), (QStringList{"1.tie=", "2.tie=/m/two.tie", "3.lfd=/m/three.lfd", "4.tfr=",
                                                "5.tie=/m/five.tie+"}));
    // Only the last was opened again.
    next.discardRecovered({found.back()});
    RecoveryStore later(root);
    found = later.orphans();
    EXPECT_EQ(found.size(), 4u);
    // Opened all, the folder goes, with what a killed write left in it.
    later.discardRecovered(found);
    EXPECT_FALSE(QFileInfo::exists(root + "/20200101-000000000-1"));
}

// A lock file that no program holds does not hide its run: one holding garbage (once it is old
// enough not to be one being written), a folder in its place.
TEST(Recovery, ALockThatNoProgramCanHoldDoesNotHideItsCopies)
{
    testutil::ScratchDir dir;
    const QString root = q(dir / "recovery");
    leftRun(root, "20200101-000000000-1", {{"1.tie", "a"}, {"1.tie.name", "/m/a.tie\n1\n"}});
    leftRun(root, "20200101-000000000-2", {{"1.tie", "b"}, {"1.tie.name", "/m/b.tie\n1\n"}});
    leftRun(root, "20200101-000000000-3", {{"1.tie", "c"}, {"1.tie.name", "/m/c.tie\n1\n"}});
    testutil::writeBytes(dir / "recovery" / "20200101-000000000-1.lock", {'x', 0x7f, '\n'});
    std::filesystem::last_write_time(dir / "recovery" / "20200101-000000000-1.lock",
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    std::filesystem::create_directories(dir / "recovery" / "20200101-000000000-2.lock" / "inside");
    testutil::writeBytes(dir / "recovery" / "20200101-000000000-3.lock", {'y'});   // just made: left alone

    RecoveryStore next(root);
    const std::vector<RecoveredDocument> found = next.orphans();
    EXPECT_EQ(offeredNames(found), (QStringList{"1.tie=/m/a.tie+", "1.tie=/m/b.tie+"}));
    next.discardRecovered(found);
    EXPECT_FALSE(QFileInfo::exists(root + "/20200101-000000000-1"));
    EXPECT_FALSE(QFileInfo::exists(root + "/20200101-000000000-2"));
    EXPECT_TRUE(QFileInfo::exists(root + "/20200101-000000000-3/1.tie"));
}

// Copies move from the old place to the new one without any being lost or overwritten.
TEST(Recovery, CopiesMoveToTheNewPlaceWithoutOverwritingAny)
{
    testutil::ScratchDir dir;
    const QString from = q(dir / "config" / "recovery");
    const QString to = q(dir / "state" / "vornak" / "recovery");
    leftRun(from, "20200101-000000000-1", {{"1.tie", "old one"}, {"1.tie.name", "/m/a.tie\n1\n"}});
    leftRun(from, "20200101-000000000-2", {{"1.tie", "old two"}, {"1.tie.name", "/m/b.tie\n1\n"}});
    leftRun(to, "20200101-000000000-1", {{"1.tie", "already here"}, {"1.tie.name", "/m/c.tie\n1\n"}});
    RecoveryStore running(from);   // a run of an older version, still going on, stays where it is
    writeCopy(running, 1, ".tie", "/m/live.tie", true, "live");

    EXPECT_FALSE(moveRecoveryCopies(from, to));
    QStringList bytes;
    for (const RecoveredDocument& r : RecoveryStore(to).orphans()) {
        const auto b = testutil::readBytes(r.copyFile.toStdString());
        bytes << QString::fromStdString(std::string(b.begin(), b.end())) + "=" + r.originalName;
    }
    bytes.sort();
    EXPECT_EQ(bytes, (QStringList{"already here=/m/c.tie", "old one=/m/a.tie", "old two=/m/b.tie"}));
    EXPECT_EQ(RecoveryStore(from).orphans().size(), 0u);   // only the live run is left there
    running.finish();
    EXPECT_TRUE(moveRecoveryCopies(from, to));
    EXPECT_FALSE(QFileInfo::exists(from));
}

TEST(Recovery, CopiesLiveInTheStateFolder)
{
    const QByteArray config = qgetenv("VORNAK_CONFIG_DIR"), state = qgetenv("XDG_STATE_HOME");
    qunsetenv("VORNAK_CONFIG_DIR");
    qputenv("XDG_STATE_HOME", "/somewhere/state");
    EXPECT_EQ(recoveryFolder(), "/somewhere/state/vornak/recovery");
    qputenv("XDG_STATE_HOME", "relative/is/ignored");
    EXPECT_EQ(recoveryFolder(), QDir::home().filePath(".local/state/vornak/recovery"));
    qputenv("VORNAK_CONFIG_DIR", "/all/here");
    EXPECT_EQ(recoveryFolder(), "/all/here/recovery");
    qputenv("VORNAK_CONFIG_DIR", config);
    qputenv("XDG_STATE_HOME", state);
    if (state.isEmpty())
        qunsetenv("XDG_STATE_HOME");
}
