// SPDX-License-Identifier: MIT
// The trigger pair box gives back what it was loaded with, numbers without a name included, and
// each dialog's amounts.
#include "fgedit/ui/trigger_selector.h"
#include "fgedit/fgedit_fixtures.h"
#include "fgedit/fgedit_widgets.h"
#include "base/pick_list_values.h"
#include "mission/vocabulary.h"

#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace vornak;
using fgtest::control;

namespace MV = MissionVocabulary;

TEST(TriggerPairBox, GivesBackTheLoadedTriggersAndTheJoin)
{
    const MissionFile m = fgtest::missionWith(3);
    const TriggerSnapshot snapshot = takeTriggerSnapshot(m);
    TriggerPairBox box(QStringLiteral("Conditions"), QStringLiteral("Depends On"), &snapshot, kRawItemsPrefix,
                        toItems(MV::TriggerAmounts), nullptr);
    struct Case {
        TriggerValues first, second;
        bool orChecked;
    };
    // {condition, type, variable, amount}: named values, a flight group, the raw items, and
    // numbers beyond every list (type 14, condition 200, amount 77, variable 250 of 3 groups).
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}, false},
        {{2, 1, 2, 3}, {5, 8, 255, 9}, true},
        {{200, 14, 3, 77}, {1, 1, 250, 0}, false},
    };
    for (const Case& c : cases) {
        box.load({c.first, c.second}, c.orChecked);
        const std::array<TriggerValues, 2> back = box.triggers();
        EXPECT_EQ(back[0], c.first);
        EXPECT_EQ(back[1], c.second);
        EXPECT_EQ(box.orChecked(), c.orChecked);
        EXPECT_NE(control<QRadioButton>(box, "AndButton")->isChecked(), c.orChecked);
    }
}

TEST(TriggerPairBox, TheAmountListsHoldTheDialogsOwnAmounts)
{
    const TriggerSnapshot snapshot = takeTriggerSnapshot(fgtest::missionWith(1));
    TriggerPairBox goals(QStringLiteral("Goals"), QStringLiteral("Goal Depends On"), &snapshot, kRawItemsPrefix,
                          toItems(MV::GlobalTriggerAmounts), nullptr);
    goals.load({TriggerValues{0, 0, 0, 9}, TriggerValues{0, 0, 0, 6}}, false);
    EXPECT_EQ(control<QComboBox>(goals, "Percent1")->currentText(), "The player's craft in");
    EXPECT_EQ(control<QComboBox>(goals, "Percent2")->currentText(), "The special craft in");
    EXPECT_EQ(goals.trigger(0).controls().dependLabel->text(), "Goal Depends On");
    EXPECT_EQ(control<QComboBox>(goals, "Action2")->count(), int(MV::TriggerConditions.size()));
}
