// SPDX-License-Identifier: MIT
// The Mission Goals view: its controls, the view it opens on, and the list rebuilt for the chosen
// view.
#include "mission/ui/mission_goals_dialog.h"

#include "mission/mission.h"
#include "support/scripted_ui.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vornak;

namespace {

QStringList items(QListWidget* list)
{
    QStringList l;
    for (int i = 0; i < list->count(); ++i)
        l << list->item(i)->text();
    return l;
}

// The mission behind both tests: one flight group with goals in slots 0 and 2, and a global goal
// in set 0. Nothing here fills a secondary goal, which the empty list in the first test relies on.
MissionFile goalsMission()
{
    MissionFile m;
    makeNewMission(m);
    FlightGroupRecord fg = newFlightGroup();
    fg.setName("Alpha");
    fg.setShipType(5);
    FlightGroupGoal g;
    g.setCondition(2);
    fg.setGoals(0, g);
    // The same goal object is reused, so the amount set below reaches slot 2 only. Slot 0 keeps
    // the default amount and reads as 100%, while amount 1 reads as 50%.
    g.setCondition(9);
    g.setAmount(1);
    fg.setGoals(2, g);
    appendFlightGroup(m, fg);
    GlobalGoalSet s = m.GlobalGoals.Set(0);
    TriggerRecord t;
    t.setCondition(1);
    t.setVariableType(5);
    t.setVariable(0);
    // Only the second trigger is filled, yet the OR line still heads the primary list, with no
    // line for the first trigger above it.
    s.setTrigger2(t);
    s.setTriggersOr(1);
    m.GlobalGoals.setSet(0, s);
    return m;
}

} // namespace

TEST(MissionGoalsDialog, ViewsAndLines)
{
    const MissionFile m = goalsMission();
    MissionGoalsDialog d(m);
    EXPECT_EQ(d.windowTitle(), "Mission Goals");
    auto* showWhat = d.findChild<QComboBox*>("ShowWhat");
    auto* goals = d.findChild<QListWidget*>("Goals");
    // Stops the test here if a control is missing, since both pointers are dereferenced below.
    ASSERT_TRUE(showWhat && goals);
    QStringList views;
    for (int i = 0; i < showWhat->count(); ++i)
        views << showWhat->itemText(i);
    EXPECT_EQ(views, (QStringList{"Primary Goals", "Secondary Goals", "Bonus Goals", "Secret Goals"}));
    QStringList buttons;
    for (auto* b : d.findChildren<QPushButton*>())
        buttons << b->text();
    EXPECT_EQ(buttons, QStringList{"Close"});

    EXPECT_EQ(showWhat->currentIndex(), 0);
    EXPECT_EQ(items(goals), (QStringList{QString(62, u' ') + "OR", "100% of all Rebel craft must arrive",
                                         "100% of all ships in TIE Fighter group Alpha must be destroyed"}));
    // Index 3, the secret view, shows the goal stored in slot 2; view indexes and goal slots do
    // not match one to one.
    showWhat->setCurrentIndex(3);
    EXPECT_EQ(items(goals), QStringList{"50% of all ships in TIE Fighter group Alpha must have survived"});
    showWhat->setCurrentIndex(1);
    EXPECT_TRUE(items(goals).isEmpty());
    // Coming back must give three lines again, which fails if old lines are kept.
    showWhat->setCurrentIndex(0);
    EXPECT_EQ(goals->count(), 3);
}

TEST(MissionGoalsDialog, ShowRunsOneDialog)
{
    testutil::ScriptedUi ui;
    const MissionFile m = goalsMission();
    bool seen = false;
    ui.onDialog = [&](QDialog& d) {
        seen = d.windowTitle() == "Mission Goals";
        return int(QDialog::Accepted);
    };
    showMissionGoals(nullptr, m);
    EXPECT_EQ(ui.dialogsRun, 1);
    EXPECT_TRUE(seen);
}
