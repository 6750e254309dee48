// SPDX-License-Identifier: MIT
// The main window's Open Recent menu, files dropped on it, and the window's place and the file
// dialogs' folders kept for the next run.
#include "app/ui/main_window.h"
#include "mission/mission.h"
#include "pilot/pilot_record.h"
#include "mission/ui/mission_window.h"
#include "widgets/document_window.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QUndoStack>
#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

// The path goes through std::string, which QString reads as UTF-8. The tests compare these strings
// directly with the names the window reports, so both sides must be spelled alike.
QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

// Saves a newly made mission under the given path and returns that path as the window expects it.
// A failed save is reported with EXPECT because ASSERT macros can't be used in a function that
// returns a value.
QString writeMission(const std::filesystem::path& file)
{
    MissionFile m;
    makeNewMission(m);
    EXPECT_EQ(saveMission(file, m).error, "");
    return q(file);
}

// Gives each test its own scratch folder, with the settings kept in its config subfolder. Several
// MainWindow objects made in one test therefore share one set of settings, and a later one stands
// for the next run of the program.
class SessionTest : public ::testing::Test {
protected:
    // The old value is read in the initializer list, before the body overwrites the variable; the
    // destructor puts it back so that other tests in the process don't inherit the scratch folder.
    SessionTest() : oldConfig_(qgetenv("VORNAK_CONFIG_DIR"))
    {
        std::filesystem::create_directory(dir / "config");
        qputenv("VORNAK_CONFIG_DIR", (dir / "config").string().c_str());
        // The file is flushed and closed when f leaves scope at the end of the constructor, so it
        // is complete before a test body creates a window.
        QFile f(q(dir / "config" / "vrk.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]\nVersion=24\n");
    }
    ~SessionTest() override { qputenv("VORNAK_CONFIG_DIR", oldConfig_); }

    // Emits aboutToShow by hand, as Qt does just before a menu pops up, so the entries can be read
    // without showing the menu. Separators are left out and a disabled entry gets the suffix "
    // (off)"; with no recent files the result is just "Clear List (off)".
    QStringList recentMenuTexts(MainWindow& w)
    {
        auto* menu = w.findChild<QMenu*>("OpenRecent1");
        EXPECT_NE(menu, nullptr);
        emit menu->aboutToShow();
        QStringList l;
        for (QAction* a : menu->actions())
            if (!a->isSeparator())
                l << a->text() + (a->isEnabled() ? "" : " (off)");
        return l;
    }

    testutil::ScratchDir dir;
    testutil::ScriptedUi ui;

private:
    QByteArray oldConfig_;
};

} // namespace

TEST_F(SessionTest, OpenRecentListsTheNewestFirstPrunedAndClears)
{
    const QString a = writeMission(dir / "a.tie");
    const QString b = writeMission(dir / "b.tie");
    const QString c = writeMission(dir / "c.tie");
    {
        MainWindow w;
        w.readSettings();
        EXPECT_EQ(recentMenuTexts(w), QStringList{"Clear List (off)"});
        // Opening a a second time moves it to the front instead of listing it twice: a, b, c, a
        // gives a, c, b.
        for (const QString& f : {a, b, c, a})
            w.openFile(f);
        // A file that failed to load is not listed.
        QFile bad(q(dir / "bad.tie"));
        ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
        bad.close();
        w.openFile(q(dir / "bad.tie"));
        EXPECT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(w.recentFiles(), (QStringList{a, c, b}));
        // Save As puts the new name first.
        ui.fileNames = {q(dir / "d.tie")};
        // Save As acts on the active document, a. The new name goes in front and a keeps its own
        // entry, giving d, a, c, b.
        ASSERT_TRUE(w.SaveAsClick());
        EXPECT_EQ(w.recentFiles(), (QStringList{q(dir / "d.tie"), a, c, b}));
    }
    // The next run has the list; files gone since then leave it.
    std::filesystem::remove(dir / "c.tie");
    MainWindow w;
    w.readSettings();
    // With c.tie deleted, d, a, c, b shrinks to d, a, b, and the numbers close up so that b
    // becomes entry 3.
    EXPECT_EQ(recentMenuTexts(w), (QStringList{"&1 " + q(dir / "d.tie"), "&2 " + a, "&3 " + b, "Clear List"}));
    w.findChild<QAction*>("RecentFile3")->trigger();
    auto* opened = qobject_cast<MissionWindow*>(w.activeDocument());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->fileName(), b);
    EXPECT_EQ(w.recentFiles().first(), b);
    w.findChild<QAction*>("ClearRecent1")->trigger();
    EXPECT_EQ(recentMenuTexts(w), QStringList{"Clear List (off)"});
    // w is still open here, so the cleared list must already have been stored when the command
    // ran, not only on closing.
    MainWindow next;
    next.readSettings();
    EXPECT_TRUE(next.recentFiles().isEmpty());
}

TEST_F(SessionTest, DroppedFilesOpenAsOpenDoes)
{
    // The upper-case extension checks that the file type is recognised whatever the case.
    const QString mission = writeMission(dir / "drop.TIE");
    QFile other(q(dir / "notes.txt"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    MainWindow w;
    w.readSettings();
    w.show();

    QMimeData data;
    // One usable file is enough for the whole drag to be accepted. On the drop each URL is judged
    // by itself: the mission opens, the text file brings one message, and the remote URL is passed
    // over silently.
    data.setUrls({QUrl::fromLocalFile(mission), QUrl::fromLocalFile(q(dir / "notes.txt")),
                  QUrl("https://example.invalid/remote.tie")});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &drop);
    ASSERT_EQ(w.documents().size(), 1);
    EXPECT_EQ(w.documents()[0]->fileName(), mission);
    EXPECT_EQ(ui.texts(), QStringList{"Unknown File Type!"});
    EXPECT_EQ(w.recentFiles(), QStringList{mission});

    // Text or remote files only are refused.
    QMimeData remote;
    remote.setUrls({QUrl("https://example.invalid/remote.tie")});
    QDragEnterEvent refused(QPoint(10, 10), Qt::CopyAction, &remote, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&w, &refused);
    EXPECT_FALSE(refused.isAccepted());
    w.hide();
}

// A file dragged from a file manager carries its name also as text. Dropped on a text field of a
// document (the pilot's Total Score), it opens; the field and the document stay as they were.
// A dialog takes no files.
TEST_F(SessionTest, FilesDroppedOnAFieldOpenAndLeaveTheFieldAlone)
{
    const QString mission = writeMission(dir / "drop.tie");
    MainWindow w;
    w.readSettings();
    w.show();
    PilotFile ace;
    makeNewPilot(ace);
    ASSERT_TRUE(savePilot(dir / "ace.tfr", ace).ok());
    DocumentWindow* pilot = w.openFile(q(dir / "ace.tfr"));
    ASSERT_NE(pilot, nullptr);
    auto* score = pilot->findChild<QLineEdit*>("Score");
    ASSERT_NE(score, nullptr);
    const QString before = score->text();
    // The undo count is kept as well as the text, since an edit that was made and then reverted
    // would leave the text equal but the count changed.
    const int steps = pilot->undoStack()->count();

    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(mission)});
    // A line edit accepts dropped text by itself, so without this the field would have nothing to
    // insert and the test would prove little.
    data.setText(QUrl::fromLocalFile(mission).toString());
    // Sends enter, move and drop in turn, even if the enter was refused, and returns only whether
    // the enter was accepted. A target that refuses must therefore also ignore the drop itself.
    auto dropOn = [&](QWidget* target) {
        QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        const bool entered = enter.isAccepted();
        QDragMoveEvent move(QPoint(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &move);
        QDropEvent drop(QPointF(3, 3), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &drop);
        return entered;
    };
    EXPECT_TRUE(dropOn(score));
    EXPECT_EQ(score->text(), before);
    EXPECT_EQ(pilot->undoStack()->count(), steps);
    // The pilot was opened first and holds index 0, so the dropped mission is at index 1.
    ASSERT_EQ(w.documents().size(), 2);
    EXPECT_EQ(w.documents()[1]->fileName(), mission);

    // The dialog is a child of the main window, which shows that having the window as parent is
    // not enough for a field to pass files on to it.
    QDialog dialog(&w);
    auto* field = new QLineEdit(&dialog);
    EXPECT_FALSE(dropOn(field));
    EXPECT_EQ(field->text(), "");
    EXPECT_EQ(w.documents().size(), 2);
    pilot->undoStack()->setClean();
    w.hide();
}

// Two editors running at once: what each opened stays in the list, whichever closes last.
TEST_F(SessionTest, TwoRunningEditorsKeepEachOthersRecentFiles)
{
    const QString a = writeMission(dir / "a.tie");
    const QString b = writeMission(dir / "b.tie");
    MainWindow first;
    first.readSettings();
    // Both windows read the settings before either opens a file, so neither starts out knowing the
    // other's entry. If second simply wrote its own list on closing last, a would be lost.
    MainWindow second;
    second.readSettings();
    first.openFile(a);
    second.openFile(b);
    ui.saveAnswers = {};
    first.close();
    second.close();
    MainWindow next;
    next.readSettings();
    EXPECT_EQ(next.recentFiles(), (QStringList{b, a}));
}

TEST_F(SessionTest, WindowPlaceAndDialogFoldersComeBackNextRun)
{
    std::filesystem::create_directory(dir / "missions");
    std::filesystem::create_directory(dir / "saved");
    const QString mission = writeMission(dir / "missions" / "m.tie");
    QRect placed;
    {
        MainWindow w;
        w.readSettings();
        w.setGeometry(120, 90, 700, 500);
        w.show();
        // The geometry is read back after show() because the window system may not grant exactly
        // what was asked for.
        placed = w.geometry();
        // The names are used in order, the first by Open and the second by Save As. They lie in
        // different folders so that mixing up the two remembered folders would show.
        ui.fileNames = {mission, q(dir / "saved" / "copy.tie")};
        w.OpenClick();
        ASSERT_TRUE(w.SaveAsClick());
        w.close();
    }
    MainWindow w;
    w.readSettings();
    EXPECT_EQ(w.geometry(), placed);
    EXPECT_EQ(w.openDialogDir(), q(dir / "missions"));
    EXPECT_EQ(w.saveDialogDir(), q(dir / "saved"));
    // Preferences' OK starts both dialogs in the TIE directory again, in this run and the next.
    ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    w.settings().TIEDir = q(dir.path());
    w.PreferencesClick();
    // w has not been closed, so the new folders must have been stored when the dialog was
    // accepted.
    MainWindow next;
    next.readSettings();
    EXPECT_EQ(next.openDialogDir(), q(dir.path()));
    EXPECT_EQ(next.saveDialogDir(), q(dir.path()));
}
