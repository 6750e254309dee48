// SPDX-License-Identifier: MIT
// The flight group dialog and the message editor are one instance per main window: reloaded at
// every opening, keeping the page shown between uses.
#include "fgedit/ui/editors.h"
#include "fgedit/ui/message_edit_dialog.h"
#include "fgedit/ui/ship_dialog.h"
#include "fgedit/fgedit_fixtures.h"
#include "fgedit/fgedit_widgets.h"
#include "support/scripted_ui.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace vornak;
using fgtest::control;

TEST(LongLivedEditors, TheFlightGroupDialogKeepsItsPageAndReloadsEveryControl)
{
    // The onDialog callback stands in for the user: it gets the dialog that was opened and returns
    // the result code it closes with.
    testutil::ScriptedUi ui;
    MissionFile m = fgtest::missionWith(2);
    QWidget mainWindow;
    // A child of the main window, which also deletes it. It serves as the parent passed to the
    // editor, to prove that the dialog attaches itself to the window above and not to the one that
    // asked for it.
    QWidget* missionWindow = new QWidget(&mainWindow);
    std::vector<QDialog*> seen;
    std::vector<QString> names;
    std::vector<int> pages;
    std::vector<int> editorsOpen;
    ui.onDialog = [&](QDialog& d) {
        // The state found on opening is recorded first and only then disturbed. The second run
        // therefore shows what was left over from the first and what was loaded afresh.
        seen.push_back(&d);
        names.push_back(control<QLineEdit>(d, "FGName")->text());
        auto* notebook = control<QTabWidget>(d, "Notebook");
        pages.push_back(notebook->currentIndex());
        notebook->setCurrentIndex(5);
        control<QLineEdit>(d, "FGName")->setText("edited");
        // A coordinate cell left in editing: the next use must not find it open.
        auto* grid = control<QTableWidget>(d, "NavGrid");
        int openEditors = 0;
        // Qt places a cell's editor inside the viewport and may delete a closed one only later, so
        // just finding one proves nothing. Visibility is tested relative to the grid because that
        // does not depend on the window itself being shown.
        for (QLineEdit* e : grid->viewport()->findChildren<QLineEdit*>())
            openEditors += e->isVisibleTo(grid);
        editorsOpen.push_back(openEditors);
        grid->setCurrentCell(0, 0);
        grid->editItem(grid->item(0, 0));
        // Cancelling is what makes the second run telling: the typed name and the open cell belong
        // to an edit that was given up.
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(m, flightGroupPlace(0), editFlightGroup(missionWindow, m, 0)));
    EXPECT_FALSE(storeResult(m, flightGroupPlace(1), editFlightGroup(missionWindow, m, 1)));
    ASSERT_EQ(seen.size(), 2u);
    // The same address in both runs means one dialog reused. The next line reads through the
    // pointer after both edits are over, which relies on the dialog living on with the main
    // window.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0]->parentWidget(), &mainWindow);
    EXPECT_EQ(names, (std::vector<QString>{"FG0", "FG1"}));
    // The page left at 5 is still there in the second run, whereas the name shown is that of the
    // flight group opened, not "edited".
    EXPECT_EQ(pages, (std::vector<int>{0, 5}));
    EXPECT_EQ(editorsOpen, (std::vector<int>{0, 0}));
    EXPECT_EQ(m.FlightGroups[0].Name(), "FG0");
}

TEST(LongLivedEditors, TheMessageEditorIsOneInstanceReloadedAtEveryOpening)
{
    testutil::ScriptedUi ui;
    MissionFile m = fgtest::missionWith(1);
    // One blue message and one without a digit, so both the text and the colour have to change
    // between the two openings.
    for (const char* text : {"2Blue one", "Red two"}) {
        MissionMessage msg = newMessage();
        msg.setText(text);
        appendMessage(m, msg);
    }
    QWidget mainWindow;
    std::vector<QDialog*> seen;
    std::vector<QString> texts;
    std::vector<bool> red;
    ui.onDialog = [&](QDialog& d) {
        seen.push_back(&d);
        texts.push_back(control<QLineEdit>(d, "Msg")->text());
        red.push_back(control<QRadioButton>(d, "RedButton")->isChecked());
        // Left behind on purpose: if the second opening did not reload, it would show Purple and
        // "cancelled".
        control<QRadioButton>(d, "PurpleButton")->setChecked(true);
        control<QLineEdit>(d, "Msg")->setText("cancelled");
        return int(QDialog::Rejected);
    };
    EXPECT_FALSE(storeResult(m, messagePlace(0), editMissionMessage(&mainWindow, m, 0)));
    EXPECT_FALSE(storeResult(m, messagePlace(1), editMissionMessage(&mainWindow, m, 1)));
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(texts, (std::vector<QString>{"Blue one", "Red two"}));
    // The first message is Blue by its digit and the second Red for lack of one. Purple from the
    // cancelled run must not stay checked.
    EXPECT_EQ(red, (std::vector<bool>{false, true}));
}
