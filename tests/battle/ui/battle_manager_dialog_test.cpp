// SPDX-License-Identifier: MIT
// The "Battle Manager" dialog on a temporary game tree, driven through its buttons with the file
// dialogs and questions answered by the scripted Ui.
#include "battle/ui/battle_manager_dialog.h"

#include "app/ui/main_window.h"
#include "base/settings.h"
#include "base/settings.h"
#include "battle/archive_fixtures.h"
#include "battle/battle_fixtures.h"
#include "battle/battle_texts.h"
#include "battle/lfd_file.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace vornak {
namespace {

namespace fs = std::filesystem;
using battlefix::Bytes;

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Reads the slot list as the user sees it. A missing "BattleBox" gives an empty list, so the
// comparison in the test fails instead of the program crashing on a null pointer.
QStringList lines(const BattleManagerDialog& d)
{
    auto* box = d.findChild<QListWidget*>("BattleBox");
    QStringList l;
    for (int i = 0; box && i < box->count(); ++i)
        l << box->item(i)->text();
    return l;
}

// Starts from twenty empty slots and overwrites the filled ones, so a test names only what
// differs. Numbers are slots counted from 1 and must lie in 1 to 20: {2, "Second Tour"} replaces
// l[1] with "Battle 2 - Second Tour".
QStringList expectedLines(std::initializer_list<std::pair<int, const char*>> filled)
{
    QStringList l;
    for (int n = 1; n <= 20; ++n)
        l << QString("Battle %1 - Empty").arg(n);
    for (const auto& [n, title] : filled)
        l[n - 1] = QString("Battle %1 - %2").arg(n).arg(title);
    return l;
}

// A game tree whose files are in upper case, as the game installs them, and a folder outside it.
class BattleManagerDialogTest : public ::testing::Test {
protected:
    // GoogleTest builds a fresh fixture for each test, so each starts with slot 2 filled, the
    // other slots empty, and both missions of that battle on disk.
    BattleManagerDialogTest()
    {
        for (const fs::path& p : {res, msn, other})
            fs::create_directories(p);
        testutil::writeBytes(res / "BATTLE2.LFD", battlefix::battleFile("battle2", "Second Tour", {"B2M1", "B2M2"}));
        testutil::writeBytes(msn / "B2M1.TIE", bytesOf("mission one"));
        testutil::writeBytes(msn / "B2M2.TIE", bytesOf("mission two"));
        settings.ResourceDir = qs(res);   // no trailing separator: listing adds one
        settings.MissionDir = qs(msn);
        settings.TIEDir = qs(root.path());
    }
    // Gives null for an unknown name. Most callers use the result at once, so renaming a button's
    // object breaks these tests with a crash, not with a message.
    QPushButton* button(const BattleManagerDialog& d, const char* name) { return d.findChild<QPushButton*>(name); }
    // Rows count from 0 and slots from 1: row 1 is "Battle 2".
    void select(const BattleManagerDialog& d, int row) { d.findChild<QListWidget*>("BattleBox")->setCurrentRow(row); }

    // Must stay declared before the three paths: members are initialised in declaration order, and
    // the paths are built from it.
    testutil::ScratchDir root;
    fs::path res = root / "RESOURCE";
    fs::path msn = root / "MISSION";
    fs::path other = root / "new";
    AppSettings settings;
    // The dialog is never handed this object, yet its questions and file choices arrive here.
    // Answers have to be queued before the click that uses them, because click() returns only
    // after the handler has run.
    testutil::ScriptedUi ui;
};

TEST_F(BattleManagerDialogTest, ShowsItsControlsAndListsTheSlots)
{
    BattleManagerDialog d(settings);
    d.ListBattles();
    EXPECT_EQ(d.windowTitle(), "Battle Manager");
    EXPECT_EQ(lines(d), expectedLines({{2, "Second Tour"}}));
    EXPECT_EQ(d.findChild<QListWidget*>("BattleBox")->currentRow(), 0);
    // The added separator shows up in the fixture's own settings, so the dialog works on the
    // caller's object and not on a copy.
    EXPECT_EQ(settings.ResourceDir, qs(res) + "/");
    EXPECT_EQ(settings.MissionDir, qs(msn) + "/");

    auto* memo = d.findChild<QPlainTextEdit*>("Memo1");
    ASSERT_NE(memo, nullptr);
    EXPECT_FALSE(memo->isEnabled());
    // Compared as one string, so the spaces before some of the line breaks count too.
    EXPECT_EQ(memo->toPlainText(),
              "WARNING:  Whatever actions you take in this \n"
              "dialog box directly affect the battles and missions\n"
              "in the copy of TIE Fighter that resides in the\n"
              "directory specified in the File | Properties dialog \n"
              "box.\n"
              "It is HIGHLY RECOMMENDED that you make a \n"
              "backup copy of TIE Fighter and any battles/\n"
              "missions you want to save before changing \n"
              "anything in this dialog box.");
    // Group titles, label texts and "name=text" for buttons go into one list. The pairing ties
    // each caption to its button, so two swapped captions would be noticed.
    QStringList captions;
    for (auto* g : d.findChildren<QGroupBox*>())
        captions << g->title();
    for (auto* l : d.findChildren<QLabel*>())
        captions << l->text();
    for (auto* b : d.findChildren<QPushButton*>())
        captions << b->objectName() + "=" + b->text();
    // Each text must equal a whole entry, line breaks and the "&" of the shortcut included. Order
    // does not matter, and further captions do not fail the test.
    for (const char* c : {"Battles", "InfoBox", "Actions", "ImportBtn=Import Battle", "ExportBtn=Export Battle",
                          "DelBtn=Delete Battle", "OKBtn=Close", "HelpBtn=&Help", "Replace currently selected battle",
                          "Copy the currently selected\n battle's files to another directory.",
                          "Delete all of the currently\n selected battle's TIE and LFD\nfiles"})
        EXPECT_TRUE(captions.contains(QString::fromLatin1(c))) << c;
    EXPECT_TRUE(button(d, "OKBtn")->isDefault());
    EXPECT_GE(d.width(), 558);
    EXPECT_GE(d.height(), 295);

    button(d, "HelpBtn")->click();
    EXPECT_EQ(ui.helpContexts, std::vector<int>{126});
    QFile help(":/help/126.html");
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    EXPECT_TRUE(help.readAll().contains("Import Battle"));
    // Shown first, as a dialog that was never visible would pass the isVisible() check below
    // without having been closed.
    d.show();
    button(d, "OKBtn")->click();
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_FALSE(d.isVisible());
    EXPECT_TRUE(ui.shown.empty());
}

// The steps share one tree and build on each other: slot 1 is filled by the import, slot 2 is
// exported and then deleted, and slot 1 must be what remains.
TEST_F(BattleManagerDialogTest, ImportExportAndDeleteThroughTheButtons)
{
    testutil::writeBytes(other / "MYBATTLE.LFD", battlefix::battleFile("MYBATTLE", "My Tour", {"NEW1"}));
    testutil::writeBytes(other / "NEW1.TIE", bytesOf("new mission"));
    BattleManagerDialog d(settings);
    d.ListBattles();

    // Import into slot 1: the slot file named after its slot, the mission copied; the list is
    // listed again and its first line selected.
    select(d, 0);
    ui.fileNames.push_back(qs(other / "MYBATTLE.LFD"));
    button(d, "ImportBtn")->click();
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().join("|").toStdString();
    EXPECT_EQ(lines(d), expectedLines({{1, "My Tour"}, {2, "Second Tour"}}));
    BattleFile imported;
    // The written names use a lower-case extension whatever the source had: NEW1.TIE arrives as
    // NEW1.tie. On a case-sensitive file system the spelling here and below matters.
    ASSERT_TRUE(readBattleFile(res / "battle1.lfd", imported).ok());
    EXPECT_EQ(imported.Directory[0].Name(), "battle1");
    EXPECT_EQ(testutil::readBytes(msn / "NEW1.tie"), bytesOf("new mission"));

    // Not over an existing battle; the selection stays where it was.
    select(d, 1);
    button(d, "ImportBtn")->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(ui.shown[0].text, "Cannot import over an existing battle!");
    EXPECT_EQ(d.findChild<QListWidget*>("BattleBox")->currentRow(), 1);

    // Export slot 2 into a folder that already holds one of its missions: asked once, No keeps it.
    testutil::writeBytes(other / "B2M1.tie", bytesOf("keep me"));
    // The record of messages grows across steps, so it is emptied before the next count is taken.
    ui.shown.clear();
    ui.fileNames.push_back(qs(other / "tour2.lfd"));
    // One answer is enough: B2M2.tie is not in the folder yet and raises no question. No skips
    // just the one file; the other mission and the battle file are still written.
    ui.yesNo = {false};
    button(d, "ExportBtn")->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Question");
    EXPECT_EQ(ui.shown[0].text, "File " + qs(other / "B2M1.tie") + " already exists.  Overwrite?");
    EXPECT_EQ(testutil::readBytes(other / "B2M1.tie"), bytesOf("keep me"));
    EXPECT_EQ(testutil::readBytes(other / "B2M2.tie"), bytesOf("mission two"));
    BattleFile exported;
    ASSERT_TRUE(readBattleFile(other / "tour2.lfd", exported).ok());
    EXPECT_EQ(groupText(exported, 1, 0), "Second Tour");

    // An empty slot has nothing to export or delete.
    select(d, 5);
    ui.shown.clear();
    button(d, "ExportBtn")->click();
    button(d, "DelBtn")->click();
    EXPECT_EQ(ui.texts(), (QStringList{"There is no battle in that slot!",
                                       "There is no battle in the currently selected slot!"}));

    // Delete slot 2 after the question; No first changes nothing.
    select(d, 1);
    ui.shown.clear();
    // Answers are used in order, one for each click on Delete: the first leaves the files, the
    // second removes them.
    ui.yesNo = {false, true};
    button(d, "DelBtn")->click();
    EXPECT_TRUE(fs::exists(res / "BATTLE2.LFD"));
    button(d, "DelBtn")->click();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_EQ(ui.shown[1].caption, "Confirmation");
    EXPECT_EQ(ui.shown[1].text,
              "Delete all of the currently selected battle's LFD & TIE files from the TIE Fighter directory?");
    EXPECT_FALSE(fs::exists(res / "BATTLE2.LFD"));
    EXPECT_FALSE(fs::exists(msn / "B2M1.TIE"));
    EXPECT_FALSE(fs::exists(msn / "B2M2.TIE"));
    // This mission belongs to slot 1, so deleting slot 2 must leave it alone.
    EXPECT_TRUE(fs::exists(msn / "NEW1.tie"));
    EXPECT_EQ(lines(d), expectedLines({{1, "My Tour"}}));
    EXPECT_EQ(d.findChild<QListWidget*>("BattleBox")->currentRow(), 0);
}

// Slot 7 lists "b2m2" and slot 2 lists "B2M2". They count as the same mission, so names are
// matched without regard to case, and only B2M1.TIE may go.
TEST_F(BattleManagerDialogTest, DeleteNamesTheMissionsItKeptForAnotherSlot)
{
    testutil::writeBytes(res / "battle7.lfd", battlefix::battleFile("battle7", "Reprise", {"b2m2"}));
    BattleManagerDialog d(settings);
    d.ListBattles();
    select(d, 1);
    ui.yesNo = {true};
    button(d, "DelBtn")->click();
    // The first entry is the question before deleting, the second the report after it.
    ASSERT_EQ(ui.shown.size(), 2u) << ui.texts().join("|").toStdString();
    EXPECT_EQ(ui.shown[1].caption, "Information");
    EXPECT_EQ(ui.shown[1].text, "These mission files were kept, as other battles use them:\nB2M2.TIE (Battle 7)");
    EXPECT_FALSE(fs::exists(msn / "B2M1.TIE"));
    EXPECT_TRUE(fs::exists(msn / "B2M2.TIE"));
    EXPECT_EQ(lines(d), expectedLines({{7, "Reprise"}}));
}

TEST_F(BattleManagerDialogTest, ImportFromArchiveLetsTheUserPickOneOfItsBattles)
{
    using archivefix::file;
    // The missions differ in case from the names in their battles, and m2 lies in a folder below
    // its battle, so the import has to find both in spite of that.
    archivefix::writeArchive(other / "pack.zip", "zip",
                             {file("ONE.LFD", battlefix::battleFile("one", "First", {"m1"})),
                              file("Two/TWO.LFD", battlefix::battleFile("two", "Second", {"m2"})),
                              file("M1.TIE", "1"), file("Two/Missions/m2.TIE", "2")});
    BattleManagerDialog d(settings);
    d.ListBattles();
    EXPECT_EQ(button(d, "ImportArchiveBtn")->text(), "Import from Archive...");
    QString title;
    QStringList offered;
    // Runs in place of the chooser's own event loop; the returned value serves as the dialog's
    // result. The offered lines are copied here, while the chooser still exists.
    ui.onDialog = [&](QDialog& chooser) {
        title = chooser.windowTitle();
        auto* list = chooser.findChild<QListWidget*>("BattleList");
        for (int i = 0; list && i < list->count(); ++i)
            offered << list->item(i)->text();
        // Picks the second battle. Were the choice ignored in favour of the first, slot 3 would
        // read "First" and m1.tie would be installed.
        if (list)
            list->setCurrentRow(1);
        return int(QDialog::Accepted);
    };
    select(d, 2);
    ui.fileNames.push_back(qs(other / "pack.zip"));
    button(d, "ImportArchiveBtn")->click();
    EXPECT_TRUE(ui.shown.empty()) << ui.texts().join("|").toStdString();
    EXPECT_EQ(title, "Choose a Battle");
    EXPECT_EQ(offered, (QStringList{"ONE.LFD - First", "Two/TWO.LFD - Second"}));
    EXPECT_EQ(lines(d), expectedLines({{2, "Second Tour"}, {3, "Second"}}));
    EXPECT_EQ(testutil::readBytes(msn / "m2.tie"), bytesOf("2"));
    EXPECT_FALSE(fs::exists(msn / "m1.tie"));

    // Cancelling the choice installs nothing.
    ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    // Slot 4 is empty, so the cancelled choice, not an occupied slot, is what stops this import.
    select(d, 3);
    ui.fileNames.push_back(qs(other / "pack.zip"));
    button(d, "ImportArchiveBtn")->click();
    EXPECT_EQ(lines(d), expectedLines({{2, "Second Tour"}, {3, "Second"}}));
    EXPECT_FALSE(fs::exists(msn / "m1.tie"));
}

// A slot file that cannot be parsed gets a line of its own, and listing carries on with the other
// slots.
TEST_F(BattleManagerDialogTest, OneUnreadableSlotDoesNotKeepTheManagerClosed)
{
    testutil::writeBytes(res / "battle3.lfd", bytesOf("not a battle"));
    BattleManagerDialog d(settings);
    d.ListBattles();
    EXPECT_EQ(lines(d)[2], "Battle 3 - unreadable");
    EXPECT_EQ(lines(d)[1], "Battle 2 - Second Tour");
}

TEST_F(BattleManagerDialogTest, TheMainWindowsItemRunsTheManagerOnItsSettings)
{
    testutil::ScratchDir config;
    const QByteArray oldConfig = qgetenv("VORNAK_CONFIG_DIR");
    // Set before the window exists, so that it reads the scratch folder's settings and not those
    // of the person running the tests.
    qputenv("VORNAK_CONFIG_DIR", config.path().string().c_str());
    testutil::writeBytes(config / "vrk.ini", bytesOf("[]\nVersion=24\n"));
    {
        MainWindow window;
        window.readSettings();
        // Assigned after readSettings(), so that the values read from the file cannot replace
        // them.
        window.settings().ResourceDir = qs(res);
        window.settings().MissionDir = qs(msn);
        QStringList seen;
        // Takes the lines while the manager is open, since it may be gone once trigger() returns.
        // Nothing here calls ListBattles(), so the menu item itself must have the slots listed
        // before the dialog runs.
        ui.onDialog = [&seen](QDialog& dialog) {
            if (auto* d = qobject_cast<BattleManagerDialog*>(&dialog))
                seen = lines(*d);
            return int(QDialog::Accepted);
        };
        QAction* item = window.findChild<QAction*>("BattleManager1");
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->isEnabled());
        item->trigger();
        EXPECT_EQ(ui.dialogsRun, 1);
        EXPECT_EQ(seen, expectedLines({{2, "Second Tour"}}));
        EXPECT_EQ(window.settings().ResourceDir, qs(res) + "/");
    }
    // Restored only after the inner block has destroyed the window, which therefore sees the
    // scratch folder for its whole life.
    qputenv("VORNAK_CONFIG_DIR", oldConfig);
}

} // namespace
} // namespace vornak
