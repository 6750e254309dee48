// SPDX-License-Identifier: MIT
// "Verify Mission..." in the mission window: the findings, errors first; a double-click opens the
// editor of the flight group or message and the list follows the edit; the verifier at save.
#include "app/ui/preferences_dialog.h"
#include "base/verify_findings.h"
#include "briefing/ui/briefing_texts_dialog.h"
#include "base/settings.h"
#include "fgedit/ui/message_edit_dialog.h"
#include "fgedit/ui/ship_dialog.h"
#include "mission/mission.h"
#include "mission/mission_verify.h"
#include "mission/ui/mission_window.h"
#include "mission/ui/mission_check_report_dialog.h"
#include "mission/ui/verify_mission_dialog.h"
#include "support/mission_arrange.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"
#include "support/verify_fixtures.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

// Each test starts from a mission with two planted warnings, one in a flight group and one in a
// message, beside a note about the briefing room that the base mission brings. Dialogs go to the
// scripted handler, so a test can act inside a modal dialog and check the window afterwards.
class VerifyMissionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.newDocument();
        window.document().setUntitled("NONAME1");
        MissionFile m = testutil::playableMission();
        // Beta is a copy of the first group, which carries the player. Its own position is set to
        // 0 so that the mission still has a single player group.
        FlightGroupRecord fg = m.FlightGroups[0];
        fg.setName("Beta");
        fg.setPlayerPosition(0);
        fg.setNumShips(12);   // warning: more than 9 craft
        appendFlightGroup(m, fg);
        MissionMessage msg = newMessage();
        TriggerRecord none;
        none.setCondition(kConditionNone);
        msg.setTrigger2(none);   // warning: never shown
        appendMessage(m, msg);
        // The mission is put together apart from the document and handed over in one step once it
        // is complete.
        window.document().reset(m);
    }
    // The item is found by object name, so a change of its caption shows up in the caption check
    // and not as a missing item. Null means that no menu holds it.
    QAction* verifyItem()
    {
        for (QMenu* menu : window.documentMenus())
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String("VerifyMission1"))
                    return a;
        return nullptr;
    }
    // The list's signal is emitted directly, which needs no mouse position or visible row. The row
    // must exist, since the item is looked up by its number at the time of the call.
    static void doubleClick(VerifyMissionDialog& dialog, int row)
    {
        auto* list = dialog.findChild<QListWidget*>("Findings");
        emit list->itemDoubleClicked(list->item(row));
    }

    testutil::ScriptedUi ui;
    // Declared before the window because the window is built from it and destroyed first. Tests
    // switch options here after construction, and the window is expected to act on the new values.
    AppSettings settings;
    MissionWindow window{settings};
};

} // namespace

TEST_F(VerifyMissionTest, MenuShowsTheFindingsErrorsFirst)
{
    // error: no player
    testutil::arrangeMission(window.document(), [](MissionFile& m) { m.FlightGroups[0].setPlayerPosition(0); });
    QAction* item = verifyItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Ve&rify Mission...") << "R: V is View Mission Goals";
    QStringList lines;
    QString summary, title;
    // The texts are copied out while the dialog is running and checked after the trigger returns.
    // EXPECT with a plain if is used since an ASSERT cannot return from a lambda that yields an
    // int.
    ui.onDialog = [&](QDialog& d) {
        auto* dialog = qobject_cast<VerifyMissionDialog*>(&d);
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            lines = dialog->lines();
            summary = dialog->findChild<QLabel*>("Summary")->text();
            title = dialog->windowTitle();
        }
        return int(QDialog::Accepted);
    };
    item->trigger();
    EXPECT_EQ(ui.dialogsRun, 1);
    EXPECT_EQ(title, "Verify Mission");
    ASSERT_EQ(lines.size(), 4) << lines.join('\n').toStdString();
    // The texts count from 1 while the records count from 0: FlightGroups[1] is reported as flight
    // group 2 and Messages[0] as message 1.
    EXPECT_TRUE(lines[0].startsWith("Error: mission: No flight group carries the player.")) << lines[0].toStdString();
    EXPECT_TRUE(lines[1].startsWith("Warning: flight group 2 \"Beta\": It holds 12 craft")) << lines[1].toStdString();
    EXPECT_TRUE(lines[2].startsWith("Warning: message 1 \"New Message\": ")) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("Note: briefing room: ")) << lines[3].toStdString();
    EXPECT_EQ(summary, "1 error, 2 warnings, 1 note");
}

TEST_F(VerifyMissionTest, DoubleClickOpensTheEditorAndTheListFollowsTheEdit)
{
    std::vector<QString> opened;
    QStringList before, after;
    // One handler serves nested dialogs. A double-click in the findings runs an editor, which
    // calls this handler again while the outer call for the findings is still active; the casts
    // tell the calls apart.
    ui.onDialog = [&](QDialog& d) {
        if (auto* ship = qobject_cast<ShipDialog*>(&d)) {
            // The count shown on opening is recorded as well, which proves that the editor was
            // loaded with Beta and not with the first group.
            opened.push_back("ship " + ship->findChild<QLineEdit*>("NumShips")->text());
            // Nine is the highest count that raises no warning.
            ship->findChild<QLineEdit*>("NumShips")->setText("9");
            return int(QDialog::Accepted);
        }
        if (qobject_cast<MessageEditDialog*>(&d)) {
            opened.push_back("message");
            return int(QDialog::Rejected);
        }
        auto* dialog = qobject_cast<VerifyMissionDialog*>(&d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        before = dialog->lines();
        // The rows are worked from the bottom up. The edit made through row 0 removes that row and
        // moves the others up, so it has to come last.
        doubleClick(*dialog, 2);   // the note about questions: no editor
        doubleClick(*dialog, 1);   // the message
        doubleClick(*dialog, 0);   // flight group 2, 12 craft
        after = dialog->lines();
        return int(QDialog::Accepted);
    };
    window.VerifyMissionClick();
    // Two entries for three double-clicks: the note opened nothing.
    EXPECT_EQ(opened, (std::vector<QString>{"message", "ship 12"}));
    EXPECT_EQ(before.size(), 3);
    // Cancelling the message editor leaves its warning, and the note stays too; the line about
    // Beta is gone, so the warning about the message moves to the top.
    ASSERT_EQ(after.size(), 2) << after.join('\n').toStdString();
    EXPECT_TRUE(after[0].startsWith("Warning: message 1")) << after[0].toStdString();
    // The edit reached the mission itself and not just the list, and it marks the document as
    // modified.
    EXPECT_EQ(window.mission().FlightGroups[1].NumShips(), 9);
    EXPECT_TRUE(window.isModified());
}

TEST_F(VerifyMissionTest, DoubleClickOnABriefingTableFindingOpensItsEditor)
{
    MissionFile m = window.mission();
    // 45 characters pass the limit of 40. Index 1 is reported as "tag 2", the text searched for
    // below.
    m.Tags[1].setText(std::string(45, 'y'));   // warning: a tag of 40 characters or more
    window.document().reset(m);
    std::vector<QString> opened;
    ui.onDialog = [&](QDialog& d) {
        if (qobject_cast<BriefingTextsDialog*>(&d)) {
            opened.push_back(d.windowTitle());
            return int(QDialog::Rejected);
        }
        auto* dialog = qobject_cast<VerifyMissionDialog*>(&d);
        EXPECT_NE(dialog, nullptr);
        if (!dialog)
            return int(QDialog::Rejected);
        // The row is searched by its text, as its place depends on what else the verifier finds.
        // The loop works on a copy of the lines taken before the editor opens.
        const QStringList lines = dialog->lines();
        for (int row = 0; row < lines.size(); ++row)
            if (lines[row].contains("tag 2"))
                doubleClick(*dialog, row);
        return int(QDialog::Accepted);
    };
    window.VerifyMissionClick();
    // A single entry shows that one finding names the tag and that it leads to the tag editor.
    EXPECT_EQ(opened, (std::vector<QString>{"Tag Editor"}));
}

TEST_F(VerifyMissionTest, AtSaveOnlyWhenAskedAndOnlyForErrorsOrWarnings)
{
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "m.tie").string());
    int shown = 0;
    ui.onDialog = [&](QDialog& d) {
        // The comparison adds 1 for a findings dialog and 0 for another kind, so other dialogs run
        // during a save do not disturb the count.
        shown += qobject_cast<VerifyMissionDialog*>(&d) != nullptr;
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(window.saveDocument(file), "");
    EXPECT_EQ(shown, 0) << "off by default";
    settings.VerifyMission = true;
    EXPECT_EQ(window.saveDocument(file), "");
    // The fixture holds no error here, so its two warnings are enough to bring up the list.
    EXPECT_EQ(shown, 1);
    // Notes alone (no questions) show nothing.
    testutil::arrangeMission(window.document(), [](MissionFile& m) {
        // Nine craft clears the first warning and a default trigger the second, which leaves just
        // the note.
        m.FlightGroups[1].setNumShips(9);
        m.Messages[0].setTrigger2(TriggerRecord{});
    });
    EXPECT_EQ(window.saveDocument(file), "");
    // The count stays at 1 from the save before.
    EXPECT_EQ(shown, 1);
}

TEST_F(VerifyMissionTest, AtSaveAfterTheCheckListsOnlyWhatTheCheckDidNotReport)
{
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "m.tie").string());
    settings.CheckMission = true;
    settings.VerifyMission = true;
    int reports = 0;
    std::vector<QStringList> lists;
    ui.onDialog = [&](QDialog& d) {
        // Both dialogs of a save come through here: the check's report is counted, and the
        // verifier's lines are kept for comparison.
        reports += qobject_cast<MissionCheckReportDialog*>(&d) != nullptr;
        if (auto* v = qobject_cast<VerifyMissionDialog*>(&d))
            lists.push_back(v->lines());
        return int(QDialog::Accepted);
    };
    EXPECT_EQ(window.saveDocument(file), "");
    EXPECT_EQ(reports, 1) << "the check reports the 12 craft of Beta";
    ASSERT_EQ(lists.size(), 1u) << "the message that is never shown is the verifier's own";
    EXPECT_TRUE(lists[0].filter("12 craft").isEmpty()) << lists[0].join("\n").toStdString();
    // The full run has three findings: Beta's craft, the message and the note. With Beta's craft
    // left to the check's report, two remain.
    EXPECT_EQ(lists[0].size(), verifyMissionFile(window.mission()).size() - 1);

    // With only the check's finding left, the verifier stays quiet.
    testutil::arrangeMission(window.document(), [](MissionFile& m) { m.Messages[0].setTrigger2(TriggerRecord{}); });
    EXPECT_EQ(window.saveDocument(file), "");
    // Beta still has 12 craft, so the check reports a second time. The verifier has nothing but
    // the note left to add and opens no list.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(lists.size(), 1u);
    // Verify Mission... itself lists everything.
    verifyItem()->trigger();
    // The menu command does not leave out what the check reported at save.
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_FALSE(lists[1].filter("12 craft").isEmpty()) << lists[1].join("\n").toStdString();
}

TEST(VerifyMissionPreference, TheCheckBoxShowsAndStoresTheSetting)
{
    // Both starting values are tried, and the box is flipped before storing. A load that ignores
    // the setting or a store that does nothing therefore fails in at least one round.
    for (bool on : {true, false}) {
        AppSettings s;
        s.VerifyMission = on;
        PreferencesDialog prefs;
        prefs.load(s);
        auto* box = prefs.findChild<QCheckBox*>("VerifyMsn");
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->isChecked(), on);
        box->setChecked(!on);
        prefs.store(s);
        EXPECT_EQ(s.VerifyMission, !on);
    }
}
