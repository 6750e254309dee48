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

#include <functional>
#include <optional>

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
    void read(const QString& file) { readWhileChanged(file, {}); }
    // Reads `file`; when `other` is given, another program writes it there right after the read,
    // before the document takes what it read.
    void readWhileChanged(const QString& file, const std::optional<QByteArray>& other)
    {
        const std::vector<std::uint8_t> bytes = testutil::readBytes(file.toStdString());
        if (other)
            writeText(file, *other);
        markLoaded(file.toStdString(), bytes);
    }
    void wrote(const QString& file, const std::vector<std::uint8_t>& bytes) { markSaved(file.toStdString(), bytes); }

private:
    Result replaceFromBytes(const std::filesystem::path&, std::span<const std::uint8_t>) override
    {
        return Result::failure("not read here");
    }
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
    doc.wrote(file, saved);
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

// Another program writes the file right after the document read or wrote it: the document holds
// what it read or wrote, so the watch tells the other program's bytes as a change.
TEST(DiskWatch, AChangeRightAfterAReadOrAWriteIsTold)
{
    int argc = 0;
    QCoreApplication app(argc, nullptr);
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "m.tie").string());
    const std::vector<std::uint8_t> mine{'m', 'i', 'n', 'e'};
    const QByteArray other = "the other program's";
    struct Case {
        const char* what;
        std::function<void(FileDocument&)> run;
    };
    const std::vector<Case> cases{
        {"read",
         [&](FileDocument& doc) {
             testutil::writeBytes(dir / "m.tie", mine);
             doc.readWhileChanged(file, other);
         }},
        {"written",
         [&](FileDocument& doc) {
             ASSERT_EQ(writeFileSafely(dir / "m.tie", mine), "");
             writeText(file, other);
             doc.wrote(file, mine);
         }},
    };
    for (const Case& c : cases) {
        FileDocument doc;
        c.run(doc);
        EXPECT_EQ(doc.fingerprint(), fingerprintOf(mine)) << c.what;
        std::vector<QByteArray> told;
        DiskWatch watch([&told](DocumentBase&, bool, const QByteArray& now) { told.push_back(now); });
        watch.watch(doc);
        watch.check(file);
        ASSERT_EQ(int(told.size()), 1) << c.what;
        EXPECT_EQ(told[0], fileFingerprint(file)) << c.what;
        EXPECT_NE(told[0], fingerprintOf(mine)) << c.what;
    }
}
