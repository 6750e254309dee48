// SPDX-License-Identifier: MIT
// Files changed on disk by another program: noticed once per change, the editor's own writes and
// unchanged bytes never, and a file replaced by a rename still watched.
#include "app/disk_watch.h"
#include "base/document.h"
#include "base/file_io.h"
#include "support/testutil.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

void writeText(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Lets the watcher's notifications arrive.
void settle(int ms = 300)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

TEST(DiskWatch, NoticesOtherProgramsChangesOnce)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "m.tie").string());
    writeText(file, "first");
    struct Told {
        QString file;
        bool exists;
    };
    std::vector<Told> told;
    TDiskWatch watch([&told](const QString& f, bool e) { told.push_back({f, e}); });
    watch.acknowledge(file);

    // The same bytes written again are no change.
    writeText(file, "first");
    settle();
    EXPECT_EQ(int(told.size()), 0);

    // Another program's change: told once, with the file still there.
    writeText(file, "second");
    settle();
    ASSERT_EQ(int(told.size()), 1);
    EXPECT_EQ(told[0].file, file);
    EXPECT_TRUE(told[0].exists);
    watch.check(file);
    EXPECT_EQ(int(told.size()), 1);

    // The editor's own save, a new file renamed over the old one: acknowledged, not told; the
    // name is still watched afterwards.
    const std::vector<std::uint8_t> saved{'s', 'a', 'v', 'e', 'd'};
    ASSERT_EQ(writeFileSafely(dir / "m.tie", saved), "");
    watch.acknowledge(file);
    settle();
    EXPECT_EQ(int(told.size()), 1);
    writeText(file, "third");
    settle();
    EXPECT_EQ(int(told.size()), 2);

    // Removed: told with exists false; a file no longer watched is never told.
    QFile::remove(file);
    settle();
    ASSERT_EQ(int(told.size()), 3);
    EXPECT_FALSE(told[2].exists);
    watch.forget(file);
    writeText(file, "fourth");
    settle();
    watch.check(file);
    EXPECT_EQ(int(told.size()), 3);
}

// A document acknowledges the fingerprint of the bytes it read: a change made after the read and
// before the watch began is still told, not taken for what the editor holds.
TEST(DiskWatch, AChangeBetweenTheReadAndTheWatchIsTold)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "m.tie").string());
    writeText(file, "read");
    const QByteArray read = FileFingerprint(file);
    writeText(file, "changed meanwhile");
    int told = 0;
    TDiskWatch watch([&told](const QString&, bool) { ++told; });
    watch.acknowledge(file, read);
    watch.check(file);
    EXPECT_EQ(told, 1);
    watch.check(file);
    EXPECT_EQ(told, 1);
}
