// SPDX-License-Identifier: MIT
// Files changed on disk by another program: noticed once per change, the editor's own writes and
// unchanged bytes never, and a file replaced by a rename still watched. The file is compared with
// its document's fingerprint.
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

// A document as far as the watch sees one: it reads and writes its file and holds its fingerprint.
class FileDocument : public DocumentBase {
public:
    void read(const QString& file) { markLoaded(file.toStdString()); }
    void wrote(const QString& file) { markSaved(file.toStdString()); }

private:
    Result replaceFromFile(const std::filesystem::path&) override { return Result::failure("not read here"); }
};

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
    // Each change is answered as soon as it is told, as Keep Mine answers it.
    DiskWatch watch([&told](DocumentBase& d, bool e, const QByteArray& now) {
        told.push_back({d.fileName(), e});
        d.noteFileOnDisk(now);
    });
    FileDocument doc;
    doc.read(file);
    watch.watch(doc);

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
    doc.wrote(file);
    watch.watch(doc);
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
    watch.forget(doc);
    writeText(file, "fourth");
    settle();
    watch.check(file);
    EXPECT_EQ(int(told.size()), 3);
}

// A document holds the fingerprint of the bytes it read: a change made after the read and before
// the watch began is still told, not taken for what the editor holds.
TEST(DiskWatch, AChangeBetweenTheReadAndTheWatchIsTold)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "m.tie").string());
    writeText(file, "read");
    FileDocument doc;
    doc.read(file);
    writeText(file, "changed meanwhile");
    int told = 0;
    DiskWatch watch([&told](DocumentBase& d, bool, const QByteArray& now) {
        ++told;
        d.noteFileOnDisk(now);
    });
    watch.watch(doc);
    watch.check(file);
    EXPECT_EQ(told, 1);
    watch.check(file);
    EXPECT_EQ(told, 1);
}
