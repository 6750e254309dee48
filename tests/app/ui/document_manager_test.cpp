// SPDX-License-Identifier: MIT
// The document manager: what came from no file asks to be saved until it is, and a file removed
// by another program shows on the changed-on-disk bar of its window, with no question of its own.
#include "app/ui/main_window.h"
#include "mission/mission.h"
#include "mission/ui/mission_window.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"
#include "textform/text_form.h"
#include "widgets/changed_on_disk_bar.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

using namespace vornak;

namespace {

QString q(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

void writeMission(const std::filesystem::path& file, int flightGroups)
{
    TMission m;
    NewMission(m);
    for (int i = 0; i < flightGroups; ++i)
        AppendFlightGroup(m, NewFlightGroup());
    ASSERT_EQ(SaveMission(file, m).error, "");
}

class DocumentManagerTest : public ::testing::Test {
protected:
    DocumentManagerTest() : oldConfig_(qgetenv("VORNAK_CONFIG_DIR"))
    {
        std::filesystem::create_directory(dir / "config");
        qputenv("VORNAK_CONFIG_DIR", (dir / "config").string().c_str());
        QFile f(q(dir / "config" / "vrk.ini"));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[]\nVersion=24\n");
        f.close();
        window = std::make_unique<TTIEMainWindow>();
        window->readSettings();
        ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    }
    ~DocumentManagerTest() override
    {
        for (TDocumentWindow* doc : window->documents())
            doc->undoStack()->setClean();
        window.reset();
        qputenv("VORNAK_CONFIG_DIR", oldConfig_);
    }

    testutil::ScratchDir dir;
    testutil::ScriptedUi ui;
    std::unique_ptr<TTIEMainWindow> window;

private:
    QByteArray oldConfig_;
};

// Lets the file watcher's notifications arrive until `done`, for at most five seconds.
void waitFor(const std::function<bool()>& done)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

} // namespace

// A recovered copy and an imported text form hold what no file holds: modified (the caption says
// so) however Undo and Redo go, and closing asks to save them; once saved they are clean and
// close without a question.
TEST_F(DocumentManagerTest, WhatCameFromNoFileAsksToBeSavedUntilSaved)
{
    writeMission(dir / "m.tie", 2);
    ASSERT_TRUE(textform::WriteTextFormOf(dir / "m.tie", dir / "m.json").ok());
    {
        TTIEMainWindow crashed;
        crashed.readSettings();
        auto* m = qobject_cast<TTIEMissionWindow*>(crashed.openFile(q(dir / "m.tie")));
        ASSERT_NE(m, nullptr);
        ASSERT_TRUE(m->document().change("New Ship", [](TMission& x) {
            AppendFlightGroup(x, NewFlightGroup());
            return true;
        }));
        crashed.writeRecoveryCopies();
    }
    struct Case {
        const char* what;
        std::function<TDocumentWindow*()> open;
        QString savedAs;   // the Save As answer; empty when Save writes to the document's file
    };
    const std::vector<Case> cases{
        {"recovery copy",
         [&] {
             ui.yesNo = {true};
             window->offerRecoveredDocuments();
             return window->documents().isEmpty() ? nullptr : window->documents().back();
         },
         {}},
        {"text form", [&] { return window->openFile(q(dir / "m.json")); }, q(dir / "imported.tie")},
    };
    for (const Case& c : cases) {
        TDocumentWindow* doc = c.open();
        ASSERT_NE(doc, nullptr) << c.what;
        EXPECT_TRUE(doc->isModified()) << c.what;
        EXPECT_TRUE(doc->windowTitle().endsWith('*')) << c.what;
        auto* mission = qobject_cast<TTIEMissionWindow*>(doc);
        ASSERT_NE(mission, nullptr) << c.what;
        ASSERT_TRUE(mission->document().change("Delete Ship", [](TMission& x) {
            DeleteFlightGroup(x, 0);
            return true;
        }));
        doc->undoStack()->undo();
        EXPECT_TRUE(doc->isModified()) << c.what << ": undone to where it was opened";

        ui.shown.clear();
        ui.saveAnswers = {Ui::SaveAnswer::Cancel};
        EXPECT_FALSE(window->confirmClose(doc)) << c.what;
        ASSERT_EQ(ui.shown.size(), 1u) << c.what;
        EXPECT_EQ(ui.shown[0].caption, "Save changes") << c.what;

        if (!c.savedAs.isEmpty())
            ui.fileNames.push_back(c.savedAs);
        ASSERT_TRUE(window->saveDocument(doc)) << c.what;
        EXPECT_FALSE(doc->isModified()) << c.what;
        EXPECT_FALSE(doc->windowTitle().endsWith('*')) << c.what;
        ui.shown.clear();
        EXPECT_TRUE(window->confirmClose(doc)) << c.what;
        EXPECT_TRUE(ui.shown.empty()) << c.what;
    }
}

// Another program removes the open file, told by the real file watcher: no question opens, the
// window's bar says so with Save, Close and Keep Editing, and the document counts as modified, as
// its content is now in no file. Keep Editing keeps it open; Save writes it again; Close closes
// it after asking to save.
TEST_F(DocumentManagerTest, AFileRemovedOnDiskShowsOnTheBar)
{
    writeMission(dir / "gone.tie", 2);
    auto* m = qobject_cast<TTIEMissionWindow*>(window->openFile(q(dir / "gone.tie")));
    ASSERT_NE(m, nullptr);
    auto* bar = m->findChild<TChangedOnDiskBar*>("ChangedOnDiskBar");
    ASSERT_NE(bar, nullptr);
    const auto held = SerializeMission(m->mission());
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
            ASSERT_TRUE(window->saveDocument(m)) << c.click;
        }
        ASSERT_FALSE(m->isModified()) << c.click;
        ui.shown.clear();
        ASSERT_TRUE(QFile::remove(q(dir / "gone.tie")));
        waitFor([&] { return bar->isVisibleTo(m); });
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
        EXPECT_EQ(window->documents().size(), c.open ? 1 : 0) << c.click;
        EXPECT_EQ(QFile::exists(q(dir / "gone.tie")), c.written) << c.click;
        if (c.written) {
            EXPECT_EQ(testutil::readBytes(dir / "gone.tie"), held);
            EXPECT_FALSE(m->isModified());
        }
        if (c.open) {
            EXPECT_FALSE(bar->isVisibleTo(m)) << c.click;
            EXPECT_EQ(SerializeMission(m->mission()), held) << c.click;
        } else {
            EXPECT_EQ(ui.shown.size(), 1u);   // the save question of the close
        }
    }
}
