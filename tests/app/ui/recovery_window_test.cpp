// SPDX-License-Identifier: MIT
// Never losing work in the main window: changed documents copied quietly, offered after a crash,
// gone after a clean close; what came from no file asks to be saved; a file changed on disk is
// reloaded only after asking, and one removed shows on the bar.
#include "app/ui/main_window.h"
#include "app/recovery.h"
#include "mission/mission.h"
#include "mission/ui/mission_window.h"
#include "pilot/pilot_rules.h"
#include "pilot/ui/pilot_window.h"
#include "support/scripted_ui.h"
#include "support/list_lines.h"
#include "support/testutil.h"
#include "textform/text_form.h"
#include "widgets/changed_on_disk_bar.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QListView>
#include <QMdiSubWindow>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QLineEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

void writeMission(const std::filesystem::path& file, int flightGroups)
{
    MissionFile m;
    makeNewMission(m);
    for (int i = 0; i < flightGroups; ++i)
        appendFlightGroup(m, newFlightGroup());
    ASSERT_EQ(saveMission(file, m).error, "");
}

// One edit, as the window's New does it: a command in the document's history.
void addFlightGroup(MissionWindow* m)
{
    ASSERT_TRUE(m->document().change("New Ship", [](MissionFile& x) {
        appendFlightGroup(x, newFlightGroup());
        return true;
    }));
    ASSERT_TRUE(m->isModified());
}

// Lets the file watcher's notifications arrive until `done`, for at most five seconds.
void settleUntil(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

int flightGroupsIn(const QString& file)
{
    MissionFile m;
    return loadMission(file.toStdString(), m).ok() ? m.NumFGs() : -1;
}

class RecoveryWindowTest : public ::testing::Test {
protected:
    RecoveryWindowTest() : oldConfig_(qgetenv("VORNAK_CONFIG_DIR"))
    {
        std::filesystem::create_directory(dir / "config");
        qputenv("VORNAK_CONFIG_DIR", (dir / "config").string().c_str());
        QFile f(q(dir / "config" / "vrk.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]\nVersion=24\n");
        ui.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    }
    ~RecoveryWindowTest() override { qputenv("VORNAK_CONFIG_DIR", oldConfig_); }

    QStringList filesUnder(const QString& folder)
    {
        QStringList l;
        for (const QFileInfo& run : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
            l += QDir(run.filePath()).entryList(QDir::Files, QDir::Name);
        return l;
    }
    // A mission window opened on a file with `flightGroups` flight groups, then changed to one more.
    MissionWindow* openChanged(MainWindow& w, const std::filesystem::path& file, int flightGroups)
    {
        writeMission(file, flightGroups);
        auto* m = qobject_cast<MissionWindow*>(w.openFile(q(file)));
        EXPECT_NE(m, nullptr);
        addFlightGroup(m);
        return m;
    }

    testutil::ScratchDir dir;
    testutil::ScriptedUi ui;

private:
    QByteArray oldConfig_;
};

} // namespace

TEST_F(RecoveryWindowTest, ChangedDocumentsAreCopiedQuietlyAndACleanCloseRemovesThem)
{
    MainWindow w;
    w.readSettings();
    auto* timer = w.findChild<QTimer*>("RecoveryTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 120000);
    EXPECT_TRUE(timer->isActive());

    MissionWindow* changed = openChanged(w, dir / "changed.tie", 1);
    writeMission(dir / "same.tie", 0);
    w.openFile(q(dir / "same.tie"));
    const int dialogs = ui.dialogsRun;
    w.writeRecoveryCopies();

    // One copy, of the changed mission as it stands, beside the note of its name; the user's file
    // and the window are as they were, and no check report was shown.
    const QString folder = recoveryFolder();
    EXPECT_EQ(filesUnder(folder), (QStringList{"1.tie", "1.tie.name"}));
    EXPECT_EQ(flightGroupsIn(q(dir / "changed.tie")), 1);
    EXPECT_EQ(changed->fileName(), q(dir / "changed.tie"));
    EXPECT_TRUE(changed->hasFile());
    EXPECT_TRUE(changed->isModified());
    EXPECT_EQ(ui.dialogsRun, dialogs);
    const QString copy = QDir(QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)[0].filePath()).filePath("1.tie");
    EXPECT_EQ(flightGroupsIn(copy), 2);

    // Saved, the copy goes at the next round; a clean close leaves nothing behind.
    ASSERT_TRUE(w.saveDocument(changed));
    EXPECT_EQ(filesUnder(folder), QStringList{});
    openChanged(w, dir / "again.tie", 0);
    w.writeRecoveryCopies();
    EXPECT_EQ(filesUnder(folder).size(), 2);
    ui.saveAnswers = {Ui::SaveAnswer::Discard};
    w.close();
    EXPECT_TRUE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// Exit asks for every changed document before any closes. Cancelled part-way, or done with and
// the run going on with new windows, a window closed on its own asks again before its changes go.
TEST_F(RecoveryWindowTest, AfterAnExitClosingAChangedWindowStillAsks)
{
    MainWindow w;
    w.readSettings();
    w.show();
    const auto closingAsks = [&](DocumentWindow* doc) {
        ui.shown.clear();
        ui.saveAnswers = {Ui::SaveAnswer::Cancel};
        auto* frame = qobject_cast<QMdiSubWindow*>(doc->parentWidget());
        return frame && !frame->close() && ui.shown.size() == 1 && w.documents().contains(doc);
    };
    MissionWindow* first = openChanged(w, dir / "first.tie", 0);
    openChanged(w, dir / "second.tie", 0);
    ui.saveAnswers = {Ui::SaveAnswer::Discard, Ui::SaveAnswer::Cancel};
    w.close();
    ASSERT_EQ(w.documents().size(), 2);
    EXPECT_TRUE(closingAsks(first));

    ui.saveAnswers = {Ui::SaveAnswer::Discard, Ui::SaveAnswer::Discard};
    w.close();
    ASSERT_TRUE(w.documents().isEmpty());
    w.show();
    MissionWindow* later = openChanged(w, dir / "later.tie", 0);
    EXPECT_TRUE(closingAsks(later));
    later->undoStack()->setClean();
}

TEST_F(RecoveryWindowTest, ACopyLeavesTheDocumentAsItWas)
{
    MainWindow w;
    w.readSettings();
    // Undo back to the state on disk is unchanged again, copy or no copy.
    MissionWindow* m = openChanged(w, dir / "saved.tie", 1);
    w.writeRecoveryCopies();
    EXPECT_EQ(m->windowTitle(), q(dir / "saved.tie") + "*");
    m->undoStack()->undo();
    EXPECT_FALSE(m->isModified());
    EXPECT_EQ(m->windowTitle(), q(dir / "saved.tie"));

    // A pilot whose file could not be read still refuses to write its empty pilot over that file.
    const std::vector<std::uint8_t> shortFile(3000, 7);
    testutil::writeBytes(dir / "short.tfr", shortFile);
    auto* p = qobject_cast<PilotWindow*>(w.openFile(q(dir / "short.tfr")));
    ASSERT_NE(p, nullptr);
    p->findChild<QLineEdit*>("Score")->setText("5");
    ASSERT_TRUE(p->isModified());
    w.writeRecoveryCopies();
    EXPECT_EQ(filesUnder(recoveryFolder()), (QStringList{"2.tfr", "2.tfr.name"}));   // the mission is saved again
    EXPECT_FALSE(p->hasFile());
    EXPECT_EQ(p->saveDocument(q(dir / "short.tfr")), QString::fromLatin1(kUnreadablePilotRefusal));
    EXPECT_EQ(testutil::readBytes(dir / "short.tfr"), shortFile);
    m->undoStack()->setClean();
    p->undoStack()->setClean();
}

TEST_F(RecoveryWindowTest, ACrashedRunsDocumentsAreOfferedAtTheNextStart)
{
    writeMission(dir / "lost.tie", 1);
    // The crashed run: its process wrote a copy with three flight groups and ended.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        RecoveryStore store(recoveryFolder());
        MissionFile m;
        makeNewMission(m);
        for (int i = 0; i < 3; ++i)
            appendFlightGroup(m, newFlightGroup());
        const QString copy = store.prepareCopy(4, ".tie", q(dir / "lost.tie"), true);
        _exit(!copy.isEmpty() && saveMission(copy.toStdString(), m).ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    {
        // No opens nothing and keeps the copies for the next start.
        MainWindow declined;
        declined.readSettings();
        ui.yesNo = {false};
        declined.offerRecoveredDocuments();
        ASSERT_EQ(ui.shown.size(), 1u);
        EXPECT_EQ(ui.shown[0].caption, "Recovered Documents");
        EXPECT_TRUE(ui.shown[0].text.contains(q(dir / "lost.tie")));
        EXPECT_TRUE(declined.documents().isEmpty());
    }
    MainWindow w;
    w.readSettings();
    ui.yesNo = {true};
    w.offerRecoveredDocuments();
    ASSERT_EQ(ui.shown.size(), 2u);
    ASSERT_EQ(w.documents().size(), 1);
    EXPECT_EQ(w.documents()[0]->fileName(), q(dir / "lost.tie"));
    EXPECT_EQ(qobject_cast<MissionWindow*>(w.documents()[0])->mission().NumFGs(), 3);
    // Opened, they belong to this run: a clean close after discarding the changes leaves nothing.
    ui.saveAnswers = {Ui::SaveAnswer::Discard};
    w.close();
    MainWindow later;
    later.readSettings();
    later.offerRecoveredDocuments();
    EXPECT_EQ(ui.shown.size(), 3u);   // the save question only
    EXPECT_TRUE(QDir(recoveryFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

TEST_F(RecoveryWindowTest, RecoveredDocumentsOpenUnderTheirNamesWithTheirChanges)
{
    {
        // A run that writes its copy and is then gone without closing: its lock is released by
        // the store's end, as a dead program's lock is no longer held.
        MainWindow crashed;
        crashed.readSettings();
        openChanged(crashed, dir / "work.tie", 1);
        crashed.writeRecoveryCopies();
    }
    MainWindow w;
    w.readSettings();
    ui.yesNo = {true};
    w.offerRecoveredDocuments();
    ASSERT_EQ(w.documents().size(), 1);
    auto* m = qobject_cast<MissionWindow*>(w.documents()[0]);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->fileName(), q(dir / "work.tie"));
    EXPECT_TRUE(m->hasFile());
    EXPECT_TRUE(m->isModified());
    EXPECT_EQ(m->mission().NumFGs(), 2);
    EXPECT_EQ(flightGroupsIn(q(dir / "work.tie")), 1);   // the user's file is untouched
    // The copy now belongs to this run: a crash now would offer it again.
    MainWindow third;
    third.readSettings();
    third.offerRecoveredDocuments();
    EXPECT_EQ(ui.shown.size(), 1u);
    ui.saveAnswers = {Ui::SaveAnswer::Save};
    ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    w.close();
    EXPECT_EQ(flightGroupsIn(q(dir / "work.tie")), 2);
}

TEST_F(RecoveryWindowTest, AFileChangedOnDiskIsReloadedOnlyAfterAsking)
{
    MainWindow w;
    w.readSettings();
    writeMission(dir / "shared.tie", 1);
    auto* m = qobject_cast<MissionWindow*>(w.openFile(q(dir / "shared.tie")));
    ASSERT_NE(m, nullptr);
    const QString file = q(dir / "shared.tie");

    // The window's own save is not another program's change.
    m->document().markUnsaved();
    ASSERT_TRUE(w.saveDocument(m));
    w.checkFileOnDisk(file);
    EXPECT_TRUE(ui.shown.empty());

    struct Case {
        int onDisk;
        bool changedHere;
        bool reload;      // Reload on the bar, otherwise Keep Mine
        int shownAfter;   // flight groups the window holds after the answer
        const char* says;
    };
    const std::vector<Case> cases{
        {2, false, true, 2, "has been changed by another program."},
        {3, false, false, 2, "has been changed by another program."},
        {4, true, false, 3, "Reload replaces the changes made here; Undo brings them back."},
        {5, true, true, 5, "Reload replaces the changes made here; Undo brings them back."},
    };
    // The bar is made when a change is first told.
    EXPECT_EQ(m->findChild<ChangedOnDiskBar*>(), nullptr);
    for (const Case& c : cases) {
        if (c.changedHere) {
            addFlightGroup(m);
        }
        const int before = m->mission().NumFGs();
        const auto held = serializeMission(m->mission());
        const int steps = m->document().undoStack()->count();
        writeMission(dir / "shared.tie", c.onDisk);
        ui.shown.clear();
        w.checkFileOnDisk(file);
        // Asked by the bar, not by a window of its own.
        EXPECT_TRUE(ui.shown.empty()) << c.onDisk;
        auto* bar = m->findChild<ChangedOnDiskBar*>("ChangedOnDiskBar");
        ASSERT_NE(bar, nullptr) << c.onDisk;
        ASSERT_TRUE(bar->isVisibleTo(m)) << c.onDisk;
        auto* text = bar->findChild<QLabel*>();
        EXPECT_TRUE(text->text().startsWith("shared.tie ")) << c.onDisk;
        EXPECT_TRUE(text->text().endsWith(c.says)) << text->text().toStdString();
        EXPECT_EQ(m->mission().NumFGs(), before);
        bar->findChild<QPushButton*>(c.reload ? "Reload" : "Keep Mine")->click();
        EXPECT_FALSE(bar->isVisibleTo(m));
        EXPECT_TRUE(ui.shown.empty()) << c.onDisk;
        EXPECT_EQ(m->mission().NumFGs(), c.reload ? c.onDisk : before);
        EXPECT_EQ(m->mission().NumFGs(), c.shownAfter);
        EXPECT_EQ(m->isModified(), !c.reload && c.changedHere);
        if (c.reload) {
            // The reload is one step: undone, the window holds what it held, byte for byte.
            QUndoStack* history = m->document().undoStack();
            ASSERT_EQ(history->count(), steps + 1);
            EXPECT_EQ(history->text(steps), "Reload");
            history->undo();
            EXPECT_EQ(serializeMission(m->mission()), held);
            EXPECT_TRUE(m->isModified());
            history->redo();
            EXPECT_EQ(m->mission().NumFGs(), c.onDisk);
            EXPECT_FALSE(m->isModified());
        }
        // Asked once per change.
        w.checkFileOnDisk(file);
        EXPECT_FALSE(bar->isVisibleTo(m));
        EXPECT_TRUE(ui.shown.empty());
    }
    m->undoStack()->setClean();
}

// Another program writes the file while a dialog is open: no question opens inside it, the bar
// shows, and the user reloads from it. Closing the dialog with OK does not write what it made from
// the old mission over the reloaded one, and says so; the reloaded mission stays as the file holds
// it, with nothing to save and only the reload to undo.
TEST_F(RecoveryWindowTest, ADialogClosedAfterAReloadDoesNotRevertIt)
{
    MainWindow w;
    w.readSettings();
    writeMission(dir / "shared.tie", 1);
    auto* m = qobject_cast<MissionWindow*>(w.openFile(q(dir / "shared.tie")));
    ASSERT_NE(m, nullptr);

    struct Case {
        const char* item;
        std::function<void(QDialog&)> fill;
    };
    const std::vector<Case> cases{
        {"IFFCodes1", [](QDialog& d) { d.findChild<QLineEdit*>("IFF3Name")->setText("Pirates"); }},
        {"EditShip1", [](QDialog& d) { d.findChild<QLineEdit*>("FGName")->setText("Gamma"); }},
    };
    int onDisk = 1;
    for (const Case& c : cases) {
        ++onDisk;
        ui.shown.clear();
        ui.onDialog = [&](QDialog& d) {
            c.fill(d);
            // The other program's save, told by the file watcher while the dialog is open: the
            // bar shows, and no question opens inside the dialog.
            writeMission(dir / "shared.tie", onDisk);
            auto* bar = m->changedOnDiskBar();
            QElapsedTimer t;
            t.start();
            while (!bar->isVisibleTo(m) && t.elapsed() < 5000)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            EXPECT_TRUE(bar->isVisibleTo(m)) << c.item;
            EXPECT_TRUE(ui.shown.empty()) << c.item;
            bar->findChild<QPushButton*>("Reload")->click();
            EXPECT_EQ(m->mission().NumFGs(), onDisk) << c.item;
            return int(QDialog::Accepted);
        };
        m->showPage(MissionWindow::ShipsPage);
        auto* ships = m->findChild<QListView*>("ListBox1");
        testutil::setCurrentLine(ships, 0);
        QAction* item = nullptr;
        for (QMenu* menu : m->documentMenus())
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(c.item))
                    item = a;
        ASSERT_NE(item, nullptr);
        item->trigger();

        ASSERT_EQ(ui.shown.size(), 1u) << c.item;
        EXPECT_EQ(ui.shown[0].text, kReloadedWhileDialogOpen) << c.item;
        MissionFile disk;
        ASSERT_TRUE(loadMission(dir / "shared.tie", disk).ok());
        EXPECT_EQ(serializeMission(m->mission()), serializeMission(disk)) << c.item;
        EXPECT_FALSE(m->isModified()) << c.item;
        // The reload is the one step of the history; the dialog added none.
        EXPECT_EQ(m->document().undoStack()->count(), &c == &cases.front() ? 1 : 2) << c.item;
        EXPECT_EQ(m->document().undoStack()->text(m->document().undoStack()->count() - 1), "Reload") << c.item;
    }
}

// The bar's three choices, each after a change told by the file watcher: Show What Changed lists
// the differences in words in a window that asks nothing, Keep Mine keeps the edits, Reload takes
// the file as one step that Undo takes back.
TEST_F(RecoveryWindowTest, TheChangedOnDiskBarShowsKeepsOrReloads)
{
    MainWindow w;
    w.readSettings();
    MissionWindow* m = openChanged(w, dir / "shared.tie", 1);
    ASSERT_NE(m, nullptr);
    auto* bar = m->changedOnDiskBar();
    ASSERT_NE(bar, nullptr);
    const auto edited = serializeMission(m->mission());
    const auto changeOnDisk = [&](int flightGroups) {
        writeMission(dir / "shared.tie", flightGroups);
        QElapsedTimer t;
        t.start();
        while (!bar->isVisibleTo(m) && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(bar->isVisibleTo(m)) << flightGroups;
    };

    changeOnDisk(0);
    bar->findChild<QPushButton*>("Show What Changed")->click();
    auto* shown = w.findChild<QDialog*>("ChangedOnDiskDifferences");
    ASSERT_NE(shown, nullptr);
    EXPECT_FALSE(shown->isModal());
    auto* words = shown->findChild<QPlainTextEdit*>();
    ASSERT_NE(words, nullptr);
    EXPECT_TRUE(words->isReadOnly());
    const QStringList lines = words->toPlainText().split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines[0], "From the document as held here to " + q(dir / "shared.tie") + " on disk:");
    // The two flight groups held here are not in the file.
    ASSERT_EQ(lines.size(), 3) << words->toPlainText().toStdString();
    EXPECT_EQ(lines[1], "FG 0 \"New Ship\" (None): removed \"record\"");
    EXPECT_TRUE(lines[2].startsWith("FG 1 ") && lines[2].endsWith(" removed \"record\"")) << lines[2].toStdString();
    EXPECT_TRUE(bar->isVisibleTo(m));
    EXPECT_EQ(serializeMission(m->mission()), edited);
    shown->close();

    bar->findChild<QPushButton*>("Keep Mine")->click();
    EXPECT_FALSE(bar->isVisibleTo(m));
    EXPECT_EQ(serializeMission(m->mission()), edited);
    EXPECT_TRUE(m->isModified());

    changeOnDisk(4);
    bar->findChild<QPushButton*>("Reload")->click();
    EXPECT_FALSE(bar->isVisibleTo(m));
    EXPECT_EQ(m->mission().NumFGs(), 4);
    EXPECT_FALSE(m->isModified());
    m->document().undoStack()->undo();
    EXPECT_EQ(serializeMission(m->mission()), edited);
    EXPECT_TRUE(ui.shown.empty());
    m->undoStack()->setClean();
}

// A file changed into one that cannot be read: Reload says why and changes nothing, and the bar
// stays until the change is answered.
TEST_F(RecoveryWindowTest, AReloadThatCannotReadTheFileKeepsTheBar)
{
    MainWindow w;
    w.readSettings();
    MissionWindow* m = openChanged(w, dir / "shared.tie", 1);
    ASSERT_NE(m, nullptr);
    auto* bar = m->changedOnDiskBar();
    ASSERT_NE(bar, nullptr);
    const auto edited = serializeMission(m->mission());
    {
        QFile f(q(dir / "shared.tie"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a mission");
    }
    settleUntil([&] { return bar->isVisibleTo(m); });
    ASSERT_TRUE(bar->isVisibleTo(m));
    bar->findChild<QPushButton*>("Reload")->click();
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_TRUE(bar->isVisibleTo(m));
    EXPECT_EQ(serializeMission(m->mission()), edited);
    EXPECT_TRUE(m->isModified());
    m->undoStack()->setClean();
}

// Keep Mine answers the change the bar told of, the last one it told: that change is not told
// again, nor is the window's own save afterwards; a change written after the last look is told
// even when Keep Mine comes before the look.
TEST_F(RecoveryWindowTest, KeepMineAnswersTheChangeToldAndNoLaterOne)
{
    MainWindow w;
    w.readSettings();
    MissionWindow* m = openChanged(w, dir / "shared.tie", 1);
    ASSERT_NE(m, nullptr);
    auto* bar = m->changedOnDiskBar();
    ASSERT_NE(bar, nullptr);
    const QString file = q(dir / "shared.tie");
    const auto keepMine = [&] {
        bar->findChild<QPushButton*>("Keep Mine")->click();
        EXPECT_FALSE(bar->isVisibleTo(m));
    };

    // Told twice while the bar shows; Keep Mine answers the second.
    writeMission(dir / "shared.tie", 2);
    w.checkFileOnDisk(file);
    writeMission(dir / "shared.tie", 3);
    w.checkFileOnDisk(file);
    ASSERT_TRUE(bar->isVisibleTo(m));
    keepMine();
    w.checkFileOnDisk(file);
    EXPECT_FALSE(bar->isVisibleTo(m));

    // Written after the bar's last look, answered before the next one: still told.
    writeMission(dir / "shared.tie", 4);
    w.checkFileOnDisk(file);
    writeMission(dir / "shared.tie", 5);
    keepMine();
    w.checkFileOnDisk(file);
    EXPECT_TRUE(bar->isVisibleTo(m));
    keepMine();
    w.checkFileOnDisk(file);
    EXPECT_FALSE(bar->isVisibleTo(m));

    // The window's own save, seen by the file watcher, is not told; the next change is.
    ASSERT_TRUE(w.saveDocument(m));
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(bar->isVisibleTo(m));
    EXPECT_EQ(flightGroupsIn(file), 2);
    writeMission(dir / "shared.tie", 6);
    settleUntil([&] { return bar->isVisibleTo(m); });
    EXPECT_TRUE(bar->isVisibleTo(m));
    EXPECT_TRUE(ui.shown.empty());
}

// A copy that no longer loads is kept and the message says where; one whose note holds an old
// relative name, or none, opens as a document that Save asks a name for.
TEST_F(RecoveryWindowTest, CopiesThatCannotBeSavedUnderTheirNameOrLoadedAreKeptOrAskedFor)
{
    const QString run = recoveryFolder() + "/20200101-000000000-1";
    ASSERT_TRUE(QDir().mkpath(run));
    writeMission((run + "/1.tie").toStdString(), 2);
    testutil::writeBytes((run + "/1.tie.name").toStdString(), {'a', '.', 't', 'i', 'e', '\n', '1', '\n'});
    testutil::writeBytes((run + "/2.tie").toStdString(), std::vector<std::uint8_t>(10, 0));   // cut short
    testutil::writeBytes((run + "/2.tie.name").toStdString(), {'/', 'x', '.', 't', 'i', 'e', '\n', '1', '\n'});
    writeMission((run + "/3.tie").toStdString(), 1);   // no note
    writeMission(dir / "a.tie", 0);   // an unrelated a.tie where this run starts

    MainWindow w;
    w.readSettings();
    ui.yesNo = {true};
    w.offerRecoveredDocuments();
    ASSERT_EQ(ui.shown.size(), 2u);
    EXPECT_TRUE(ui.shown[0].text.contains(run + "/3.tie (its name is lost)")) << ui.shown[0].text.toStdString();
    EXPECT_EQ(ui.shown[1].text, "Unable to recover /x.tie: Read beyond end of file\n\nThe copy is kept in " + run + "/2.tie");
    EXPECT_TRUE(QFileInfo::exists(run + "/2.tie"));
    EXPECT_TRUE(QFileInfo::exists(run + "/2.tie.name"));
    EXPECT_FALSE(QFileInfo::exists(run + "/1.tie"));
    ASSERT_EQ(w.documents().size(), 2);
    for (DocumentWindow* doc : w.documents())
        EXPECT_FALSE(doc->hasFile()) << doc->fileName().toStdString();

    // Save asks where: the unrelated file is not overwritten.
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(q(dir.path())));
    ui.fileNames = {QString()};   // the Save As dialog, cancelled
    EXPECT_FALSE(w.saveDocument(w.documents()[0]));
    QDir::setCurrent(before);
    EXPECT_EQ(flightGroupsIn(q(dir / "a.tie")), 0);
    for (DocumentWindow* doc : w.documents())
        doc->undoStack()->setClean();
}

// A recovered copy and an imported text form hold what no file holds: modified (the caption says
// so) however Undo and Redo go, and closing asks to save them; once saved they are clean and
// close without a question.
TEST_F(RecoveryWindowTest, WhatCameFromNoFileAsksToBeSavedUntilSaved)
{
    MainWindow w;
    w.readSettings();
    writeMission(dir / "m.tie", 2);
    ASSERT_TRUE(textform::writeTextFormOf(dir / "m.tie", dir / "m.json").ok());
    {
        MainWindow crashed;
        crashed.readSettings();
        auto* m = qobject_cast<MissionWindow*>(crashed.openFile(q(dir / "m.tie")));
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->document().change("New Ship", [](MissionFile& x) {
            appendFlightGroup(x, newFlightGroup());
            return true;
        }));
        crashed.writeRecoveryCopies();
    }
    struct Case {
        const char* what;
        std::function<DocumentWindow*()> open;
        QString savedAs;   // the Save As answer; empty when Save writes to the document's file
    };
    const std::vector<Case> cases{
        {"recovery copy",
         [&] {
             ui.yesNo = {true};
             w.offerRecoveredDocuments();
             return w.documents().isEmpty() ? nullptr : w.documents().back();
         },
         {}},
        {"text form", [&] { return w.openFile(q(dir / "m.json")); }, q(dir / "imported.tie")},
    };
    for (const Case& c : cases) {
        DocumentWindow* doc = c.open();
        ASSERT_NE(doc, nullptr) << c.what;
        EXPECT_TRUE(doc->isModified()) << c.what;
        EXPECT_TRUE(doc->windowTitle().endsWith('*')) << c.what;
        auto* mission = qobject_cast<MissionWindow*>(doc);
        ASSERT_NE(mission, nullptr) << c.what;
        ASSERT_TRUE(mission->document().change("Delete Ship", [](MissionFile& x) {
            deleteFlightGroup(x, 0);
            return true;
        }));
        doc->undoStack()->undo();
        EXPECT_TRUE(doc->isModified()) << c.what << ": undone to where it was opened";

        ui.shown.clear();
        ui.saveAnswers = {Ui::SaveAnswer::Cancel};
        EXPECT_FALSE(w.confirmClose(doc)) << c.what;
        ASSERT_EQ(ui.shown.size(), 1u) << c.what;
        EXPECT_EQ(ui.shown[0].caption, "Save changes") << c.what;

        if (!c.savedAs.isEmpty())
            ui.fileNames.push_back(c.savedAs);
        ASSERT_TRUE(w.saveDocument(doc)) << c.what;
        EXPECT_FALSE(doc->isModified()) << c.what;
        EXPECT_FALSE(doc->windowTitle().endsWith('*')) << c.what;
        ui.shown.clear();
        EXPECT_TRUE(w.confirmClose(doc)) << c.what;
        EXPECT_TRUE(ui.shown.empty()) << c.what;
    }
}

// Another program removes the open file, told by the real file watcher: no question opens, the
// window's bar says so with Save, Close and Keep Editing, and the document counts as modified, as
// its content is now in no file. Keep Editing keeps it open; Save writes it again; Close closes
// it after asking to save.
TEST_F(RecoveryWindowTest, AFileRemovedOnDiskShowsOnTheBar)
{
    MainWindow w;
    w.readSettings();
    writeMission(dir / "gone.tie", 2);
    auto* m = qobject_cast<MissionWindow*>(w.openFile(q(dir / "gone.tie")));
    ASSERT_NE(m, nullptr);
    auto* bar = m->changedOnDiskBar();
    ASSERT_NE(bar, nullptr);
    const auto held = serializeMission(m->mission());
    const auto button = [bar](const char* name) { return bar->findChild<QPushButton*>(name); };

    struct Case {
        const char* click;
        bool open;      // the window is still open afterwards
        bool written;   // the file is on disk again
    };
    const std::vector<Case> cases{
        {"Keep Editing", true, false},
        {"Save", true, true},
        {"Close", false, false},
    };
    for (const Case& c : cases) {
        if (!QFile::exists(q(dir / "gone.tie"))) {
            ASSERT_TRUE(w.saveDocument(m)) << c.click;
        }
        ASSERT_FALSE(m->isModified()) << c.click;
        ui.shown.clear();
        ASSERT_TRUE(QFile::remove(q(dir / "gone.tie")));
        settleUntil([&] { return bar->isVisibleTo(m); });
        ASSERT_TRUE(bar->isVisibleTo(m)) << c.click;
        EXPECT_TRUE(ui.shown.empty()) << c.click;
        EXPECT_EQ(bar->findChild<QLabel*>()->text(),
                  "gone.tie has been removed by another program.  Save writes it again.");
        for (const char* shown : {"Save", "Close", "Keep Editing"})
            EXPECT_TRUE(button(shown)->isVisibleTo(bar)) << shown;
        for (const char* hidden : {"Reload", "Keep Mine", "Show What Changed"})
            EXPECT_FALSE(button(hidden)->isVisibleTo(bar)) << hidden;
        EXPECT_TRUE(m->isModified()) << c.click;
        EXPECT_TRUE(m->windowTitle().endsWith('*')) << c.click;

        ui.saveAnswers = {Ui::SaveAnswer::Discard};
        button(c.click)->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(w.documents().size(), c.open ? 1 : 0) << c.click;
        EXPECT_EQ(QFile::exists(q(dir / "gone.tie")), c.written) << c.click;
        if (c.written) {
            EXPECT_EQ(testutil::readBytes(dir / "gone.tie"), held);
            EXPECT_FALSE(m->isModified());
        }
        if (c.open) {
            EXPECT_FALSE(bar->isVisibleTo(m)) << c.click;
            EXPECT_EQ(serializeMission(m->mission()), held) << c.click;
        } else {
            EXPECT_EQ(ui.shown.size(), 1u);   // the save question of the close
        }
    }
}
