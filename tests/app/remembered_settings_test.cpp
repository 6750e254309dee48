// SPDX-License-Identifier: MIT
// What is remembered between runs: the recent files' order and pruning, and the keys they and the
// window's geometry take in the settings file.
#include "app/remembered_settings.h"
#include "base/settings.h"
#include "support/testutil.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace vornak;

TEST(RecentFiles, NewestFirstEachOnceAtMostEight)
{
    struct Case {
        QStringList before;
        QString used;
        QStringList after;
    };
    const QStringList eight{"/m/1.tie", "/m/2.tie", "/m/3.tie", "/m/4.tie", "/m/5.tie", "/m/6.tie", "/m/7.tie", "/m/8.tie"};
    const std::vector<Case> cases{
        {{}, "/m/a.tie", {"/m/a.tie"}},
        {{"/m/a.tie", "/m/b.lfd"}, "/m/c.tfr", {"/m/c.tfr", "/m/a.tie", "/m/b.lfd"}},
        {{"/m/a.tie", "/m/b.lfd", "/m/c.tfr"}, "/m/b.lfd", {"/m/b.lfd", "/m/a.tie", "/m/c.tfr"}},
        // The same file under another spelling of its path is still one entry.
        {{"/m/a.tie", "/m/b.lfd"}, "/m/x/../b.lfd", {"/m/b.lfd", "/m/a.tie"}},
        {eight, "/m/9.tie", QStringList{"/m/9.tie"} + eight.mid(0, 7)},
        {eight, "/m/8.tie", QStringList{"/m/8.tie"} + eight.mid(0, 7)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(withRecentFile(c.before, c.used), c.after) << c.used.toStdString();

    const QStringList pruned = withoutMissingFiles(eight, [](const QString& f) { return !f.contains('3') && !f.contains('8'); });
    EXPECT_EQ(pruned, (QStringList{"/m/1.tie", "/m/2.tie", "/m/4.tie", "/m/5.tie", "/m/6.tie", "/m/7.tie"}));
}

TEST(RecentFiles, KeysFollowThePreferencesAndOnlyChangesAreWritten)
{
    testutil::ScratchDir dir;
    const QString ini = QString::fromStdString((dir / "vrk.ini").string());
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]\nVersion=24\nTIE Exe File=tie.exe\n");
    }
    const auto fileText = [&ini] {
        QFile f(ini);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    SettingsStore store(ini);
    ASSERT_EQ(writeRecentFiles(store, {"/m/a.tie", "/m/b.lfd", "/m/c.tfr"}), "");
    ASSERT_EQ(writeGeometry(store, QByteArray("\x01\x02\xff geometry", 12)), "");
    EXPECT_TRUE(fileText().startsWith("[]\nVersion=24\nTIE Exe File=tie.exe\nRecent File 1=/m/a.tie\n"
                                      "Recent File 2=/m/b.lfd\nRecent File 3=/m/c.tfr\nMain Window Geometry="))
        << fileText().toStdString();

    // A shorter list empties the keys past its end.
    ASSERT_EQ(writeRecentFiles(store, {"/m/a.tie"}), "");
    SettingsStore reread(ini);
    EXPECT_EQ(readRecentFiles(reread), QStringList{"/m/a.tie"});
    EXPECT_EQ(reread.readString("Recent File 2", "missing"), "");
    EXPECT_EQ(readGeometry(reread), QByteArray("\x01\x02\xff geometry", 12));

    // Keys that keep their value are not written: the file is not rewritten at all.
    {
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write("; written by someone else\n");
    }
    const QByteArray before = fileText();
    EXPECT_EQ(writeRecentFiles(reread, {"/m/a.tie"}), "");
    EXPECT_EQ(writeGeometry(reread, QByteArray("\x01\x02\xff geometry", 12)), "");
    EXPECT_EQ(fileText(), before);
}
