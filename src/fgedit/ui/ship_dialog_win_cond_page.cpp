// SPDX-License-Identifier: MIT
// The flight group dialog's Win Cond page (the flight group's four goals and the bonus points).
#include "fgedit/ui/ship_dialog.h"

#include "mission/vocabulary.h"
#include "widgets/controls.h"
#include "widgets/pick_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

// Builds a group box for each of four goals, with an amount list and a condition list joined by
// fixed words, and keeps the lists in goalAmount_ and goalCondition_ under the goal's record
// index. Loading and storing walk those indices from 0 to 3 and so do not depend on the order on
// screen. Both use the pointers set here, so the page must be built first.
QWidget* ShipDialog::buildWinCondPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("WinCondPage"));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    // Shown primary, secondary, bonus, secret; held in record order.
    struct Box {
        const char* caption;
        const char* modify;
        const char* cond;
        int goal;
    };
    // The last number is the index into the goal arrays, not the place on the page: the bonus box
    // comes third but uses index 3, and the secret box comes fourth but uses index 2.
    const Box boxes[] = {{"Primary Goal", "PriModify", "PriCond", 0},
                         {"Secondary Goal", "SecModify", "SecCond", 1},
                         {"Bonus Goal", "BonModify", "BonCond", 3},
                         {"Secret Goal", "ScrModify", "ScrCond", 2}};
    for (const Box& b : boxes) {
        auto* group = new QGroupBox(QString::fromLatin1(b.caption), page);
        auto* amount = newPickList(group, QString::fromLatin1(b.modify));
        auto* cond = newPickList(group, QString::fromLatin1(b.cond));
        fillPickList(amount, toItems(MV::GoalAmounts), 0);
        fillPickList(cond, toItems(MV::GoalConditions), 0);
        goalAmount_[std::size_t(b.goal)] = amount;
        goalCondition_[std::size_t(b.goal)] = cond;
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(8, 4, 8, 6);
        grid->addWidget(amount, 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("of this flight group must"), group), 0, 1);
        grid->addWidget(cond, 0, 2);
        grid->setColumnStretch(0, 2);
        grid->setColumnStretch(2, 3);
        // The points field goes into the bonus box alone, on a second grid row across all three
        // columns. The test is on the record index, so reordering the boxes does not move the
        // field to another goal.
        if (b.goal == 3) {
            bonusScore_ = newNumberEdit(group, QStringLiteral("BonusScore"));
            bonusScore_->setMaximumWidth(90);
            auto* points = new QHBoxLayout;
            points->addWidget(new QLabel(QStringLiteral("Points for Completing Bonus Goal"), group));
            points->addWidget(bonusScore_);
            points->addStretch(1);
            grid->addLayout(points, 1, 0, 1, 3);
        }
        layout->addWidget(group);
    }
    layout->addStretch(1);
    return page;
}

void ShipDialog::loadWinCondPage(const ShipDialogValues& v)
{
    for (std::size_t g = 0; g < 4; ++g) {
        // Both lists are filled anew around the stored value, not just moved to it, so that no
        // entry made for the flight group shown before stays behind.
        fillPickList(goalAmount_[g], toItems(MV::GoalAmounts), v.goalAmount[g]);
        fillPickList(goalCondition_[g], toItems(MV::GoalConditions), v.goalCondition[g]);
    }
    setFieldText(bonusScore_, v.bonusScore);
}

void ShipDialog::storeWinCondPage(ShipDialogValues& v) const
{
    for (std::size_t g = 0; g < 4; ++g) {
        v.goalAmount[g] = pickValue(goalAmount_[g]);
        v.goalCondition[g] = pickValue(goalCondition_[g]);
    }
    // The points leave as the edit's text; they are not turned into a number here.
    v.bonusScore = lineEditText(bonusScore_);
}

} // namespace vornak
