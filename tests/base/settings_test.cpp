// SPDX-License-Identifier: MIT
// The settings file: where it lives, its one empty-named section, the keys and their defaults,
// the first-run rule and what a refused write reports.
#include "base/qt_text.h"
#include "base/settings.h"
#include "support/testutil.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

QString readText(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readAll());
}

void writeText(const QString& file, const QByteArray& text)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

// Sets an environment variable for the life of the object.
class EnvVar {
public:
    EnvVar(const char* name, const QByteArray& value) : name_(name), had_(qEnvironmentVariableIsSet(name)),
                                                         old_(qgetenv(name))
    {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvVar()
    {
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

} // namespace

TEST(SettingsPath, ConfigDirVariableOrUserConfigFolder)
{
    testutil::ScratchDir dir;
    {
        EnvVar v("VORNAK_CONFIG_DIR", dir.path().string().c_str());
        EXPECT_EQ(settingsFilePath(), QDir(q(dir.path())).filePath("vrk.ini"));
    }
    {
        EnvVar v("VORNAK_CONFIG_DIR", QByteArray());
        EnvVar home("XDG_CONFIG_HOME", dir.path().string().c_str());
        EXPECT_EQ(settingsFilePath(), QDir(q(dir.path())).filePath("vornak/vrk.ini"));
    }
}

TEST(Settings, MissingFileGivesDefaultsAndAsksForPreferences)
{
    testutil::ScratchDir dir;
    SettingsStore store(q(dir / "vrk.ini"));
    AppSettings s;
    s.TIEDir = "stale";
    s.ShowFGNames = false;
    EXPECT_TRUE(readAppSettings(store, s));
    EXPECT_EQ(s, AppSettings{});
    EXPECT_TRUE(s.ShowFGNames && s.MsgShortIDs && s.CheckMission);
    EXPECT_FALSE(s.ShowFGTypes || s.StopOnStopPoints);
    EXPECT_TRUE(s.TIEDir.isEmpty() && s.ResourceDir.isEmpty() && s.MissionDir.isEmpty() && s.TIEExe.isEmpty());
}

TEST(Settings, VersionDecidesTheFirstRun)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "vrk.ini");
    for (const auto& [text, first] : std::vector<std::pair<QByteArray, bool>>{
             {"[]\nVersion=24\n", false}, {"[]\nVersion=25\n", false}, {"[]\nVersion=23\n", true},
             {"[]\nVersion=abc\n", true}, {"[Other]\nVersion=24\n", true}, {"Version=24\n", true}}) {
        writeText(file, text);
        SettingsStore store(file);
        AppSettings s;
        EXPECT_EQ(readAppSettings(store, s), first) << text.constData();
        EXPECT_EQ(s, AppSettings{}) << text.constData();
    }
}

TEST(Settings, ReadsKeysWithoutRegardToCaseAndFlagsAsIntegers)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "vrk.ini");
    writeText(file, "; written by hand\r\n"
                    "[Elsewhere]\r\nDefault TIE Directory=wrong\r\n"
                    "[ ]\r\n"
                    "default tie directory = /games/tie \r\n"
                    "TIE Resource Directory=C:\\TIE\\RESOURCE\r\n"
                    "TIE Mission Directory=\" spaced \"\r\n"
                    "Show FG Names in Breifing=0\r\n"
                    "Show FG Types in Breifing=7\r\n"
                    "Stop Breifing Playback On Stop Points=-1\r\n"
                    "Default to Message Short IDs=off\r\n"
                    "Check Mission for Errors at Save=\r\n"
                    "TIE Exe File=/games/tie/tie.sh\r\n"
                    "Version=24\r\n");
    SettingsStore store(file);
    AppSettings s;
    EXPECT_FALSE(readAppSettings(store, s));
    EXPECT_EQ(s.TIEDir, "/games/tie");
    EXPECT_EQ(s.ResourceDir, "C:\\TIE\\RESOURCE");   // used as typed
    EXPECT_EQ(s.MissionDir, " spaced ");
    EXPECT_FALSE(s.ShowFGNames);
    EXPECT_TRUE(s.ShowFGTypes);
    EXPECT_TRUE(s.StopOnStopPoints);
    EXPECT_FALSE(s.MsgShortIDs);    // not a number: 0
    EXPECT_FALSE(s.CheckMission);   // present but empty: 0
    EXPECT_EQ(s.TIEExe, "/games/tie/tie.sh");
}

// Keys are matched as texts, letter case aside: a key written with letters outside ASCII is
// found as it reads (the Kelvin sign folds to k), a key that only begins alike is not.
TEST(Settings, KeysBeyondAsciiMatchWithoutRegardToCase)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "vrk.ini");
    writeText(file, "[]\n"
                    "Keys=wrong\n"
                    "\xE2\x84\xAA" "ey=kelvin\n"
                    "\xC3\x84rger=umlaut\n"
                    "B\xFF=byte\n"
                    "Plain=ascii\n");
    SettingsStore store(file);
    const struct {
        QString key;
        QString value;   // null: not found
    } cases[] = {
        {QStringLiteral("KEY"), QStringLiteral("kelvin")},
        {QStringLiteral("key"), QStringLiteral("kelvin")},
        {QStringLiteral("\u00E4RGER"), QStringLiteral("umlaut")},
        {QStringLiteral("Arger"), QString()},
        {fileNameToQString("b\xFF"), QStringLiteral("byte")},
        {QStringLiteral("pLAIN"), QStringLiteral("ascii")},
        {QStringLiteral("Plai"), QString()},
        {QStringLiteral("Plain2"), QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(store.hasKey(c.key), !c.value.isNull()) << c.key.toStdString();
        EXPECT_EQ(store.readString(c.key, QStringLiteral("-")), c.value.isNull() ? QStringLiteral("-") : c.value)
            << c.key.toStdString();
    }
}

TEST(Settings, PreferencesAndVersionWrittenInOrderAndReadBack)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "sub" / "vrk.ini");   // the folder is made on the first write
    AppSettings s;
    s.TIEExe = "/games/tie/tie.exe";
    s.TIEDir = "  /games/tie";
    s.ResourceDir = "/games/tie/resource";
    s.MissionDir = "\"quoted\"";
    s.ShowFGNames = false;
    s.ShowFGTypes = true;
    s.StopOnStopPoints = true;
    s.MsgShortIDs = false;
    s.CheckMission = false;
    s.VerifyMission = true;
    {
        SettingsStore store(file);
        EXPECT_EQ(writePreferences(store, s), "");
        EXPECT_EQ(writeSettingsVersion(store), "");
    }
    const QStringList lines = readText(file).split('\n', Qt::SkipEmptyParts);
    const QStringList expected{"[]",
                               "TIE Exe File=/games/tie/tie.exe",
                               "Default TIE Directory=\"  /games/tie\"",
                               "TIE Resource Directory=/games/tie/resource",
                               "TIE Mission Directory=\"\"quoted\"\"",
                               "Show FG Names in Breifing=0",
                               "Show FG Types in Breifing=1",
                               "Stop Breifing Playback On Stop Points=1",
                               "Default to Message Short IDs=0",
                               "Check Mission for Errors at Save=0",
                               "Verify Mission at Save=1",
                               "Version=24"};
    EXPECT_EQ(lines, expected);

    SettingsStore again(file);
    AppSettings back;
    EXPECT_FALSE(readAppSettings(again, back));
    EXPECT_EQ(back, s);
}

TEST(Settings, WritesReplaceKeysInPlaceAndKeepOtherLines)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "vrk.ini");
    writeText(file, "[Other]\nKeep=me\n\n[]\nversion=3\n\n[Last]\nA=1\n");
    SettingsStore store(file);
    EXPECT_EQ(writeSettingsVersion(store), "");
    EXPECT_EQ(store.writeString(SettingsKey::TIEExe, "a\nb=c"), "");   // no line break gets in
    EXPECT_EQ(readText(file), "[Other]\nKeep=me\n\n[]\nVersion=24\nTIE Exe File=ab=c\n\n[Last]\nA=1\n");
    EXPECT_EQ(SettingsStore(file).readString(SettingsKey::TIEExe), "ab=c");
}

TEST(Settings, RefusedWriteIsReportedWithTheFileName)
{
    testutil::ScratchDir dir;
    testutil::writeBytes(dir / "blocker", {'x'});
    const QString file = q(dir / "blocker" / "vrk.ini");   // its folder is a file
    SettingsStore store(file);
    AppSettings s;
    s.TIEExe = "/x";
    EXPECT_EQ(writePreferences(store, s), "Unable to write to " + file);
    EXPECT_EQ(writeSettingsVersion(store), "Unable to write to " + file);
    // The store keeps what it was asked to write; the file does not exist.
    EXPECT_EQ(store.readString(SettingsKey::TIEExe), "/x");
    EXPECT_FALSE(QFile::exists(file));
}

// A write changes one line's text and nothing else of the file: not the other lines' bytes
// (text that is not UTF-8 included), not the line endings, not the byte-order marks; a folder
// name read from the file writes back as the same bytes.
TEST(Settings, WritesKeepEveryOtherByteOfTheFile)
{
    const QByteArray bom = "\xEF\xBB\xBF";
    struct Case {
        const char* name;
        QByteArray before;
        const char* key;
        QString value;   // null: write back what the file holds for the key
        QByteArray after;
    };
    const std::vector<Case> cases = {
        {"crlf, a bom and latin-1 lines", bom + "[]\r\nDefault TIE Directory=C:\\t\xe9\r\n; caf\xe9\r\nVersion=3\r\n",
         "Version", "24", bom + "[]\r\nDefault TIE Directory=C:\\t\xe9\r\n; caf\xe9\r\nVersion=24\r\n"},
        {"three boms before the section", bom + bom + bom + "[]\nVersion=3\n", "Version", "24",
         bom + bom + bom + "[]\nVersion=24\n"},
        {"a key on the first line after the boms", bom + bom + bom + "Version=3\n", "Version", "24",
         bom + bom + bom + "Version=3\n\n[]\nVersion=24\n"},
        {"a folder name that is not utf-8", "[]\nTIE Mission Directory=/g/t\xe9\xff/m\n", "TIE Mission Directory",
         QString(), "[]\nTIE Mission Directory=/g/t\xe9\xff/m\n"},
        {"a key added after a last line without its ending", "[]\r\nVersion=24", "TIE Exe File", "/t/tie.exe",
         "[]\r\nVersion=24\r\nTIE Exe File=/t/tie.exe\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testutil::ScratchDir dir;
        const QString file = q(dir / "vrk.ini");
        writeText(file, c.before);
        SettingsStore store(file);
        const QString value = c.value.isNull() ? store.readString(c.key) : c.value;
        ASSERT_EQ(store.writeString(c.key, value), "");
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll().toHex(' '), c.after.toHex(' '));
        // The next start reads what was written, and writing it again changes nothing.
        SettingsStore next(file);
        EXPECT_EQ(next.readString(c.key), value);
        ASSERT_EQ(next.writeString(c.key, value), "");
        f.seek(0);
        EXPECT_EQ(f.readAll().toHex(' '), c.after.toHex(' '));
    }
}

// The folder name read from the file names the folder whose bytes the file holds.
TEST(Settings, FolderNamesKeepTheirBytesOnTheWayToTheFileSystem)
{
    testutil::ScratchDir dir;
    const std::string folder = (dir.path() / "t\xe9\xff").string();
    std::filesystem::create_directory(folder);
    const QString file = q(dir / "vrk.ini");
    writeText(file, "[]\nTIE Mission Directory=" + QByteArray::fromStdString(folder) + "\n");
    AppSettings s;
    readAppSettings(SettingsStore(file), s);
    EXPECT_FALSE(s.MissionDir.contains(QChar(0xFFFD)));
    EXPECT_EQ(toFilePath(s.MissionDir).string(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(toFilePath(s.MissionDir)));
}

// Two editors running at once, each with its own store of the same file: each write changes only
// its own keys in the file as the other left it, so what either wrote survives the other's exit.
TEST(Settings, TwoRunningEditorsKeepEachOthersKeys)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "vrk.ini");
    writeText(file, "[]\nVersion=24\n");
    SettingsStore first(file);
    SettingsStore second(file);
    AppSettings prefs;
    prefs.TIEDir = "/games/tie";
    prefs.ShowFGTypes = true;
    EXPECT_EQ(writePreferences(first, prefs), "");
    EXPECT_EQ(second.writeString("Recent File 1", "/m/a.tie"), "");
    EXPECT_EQ(first.writeString("Main Window Geometry", "AAAA"), "");   // the first's exit
    EXPECT_EQ(second.writeString("Main Window Geometry", "BBBB"), "");  // the second's exit

    const SettingsStore after(file);
    AppSettings read;
    EXPECT_FALSE(readAppSettings(after, read));
    EXPECT_EQ(read, prefs);
    EXPECT_EQ(after.readString("Recent File 1"), "/m/a.tie");
    EXPECT_EQ(after.readString("Main Window Geometry"), "BBBB");
}

// A write waits for the lock another program holds, and gives up with the failure text rather
// than write past it.
TEST(Settings, AWriteKeepsToTheFilesLock)
{
    testutil::ScratchDir dir;
    const QString file = q(dir / "vrk.ini");
    writeText(file, "[]\nVersion=24\n");
    SettingsStore store(file);
    QLockFile other(file + ".lock");
    ASSERT_TRUE(other.lock());
    EXPECT_EQ(store.writeString(SettingsKey::TIEExe, "/x"), "Unable to write to " + file);
    EXPECT_EQ(readText(file), "[]\nVersion=24\n");
    other.unlock();
    EXPECT_EQ(store.writeString(SettingsKey::TIEExe, "/x"), "");
    EXPECT_EQ(readText(file), "[]\nVersion=24\nTIE Exe File=/x\n");
}
