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

QWidget* TShipDlg::buildWinCondPage()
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
    const Box boxes[] = {{"Primary Goal", "PriModify", "PriCond", 0},
                         {"Secondary Goal", "SecModify", "SecCond", 1},
                         {"Bonus Goal", "BonModify", "BonCond", 3},
                         {"Secret Goal", "ScrModify", "ScrCond", 2}};
    for (const Box& b : boxes) {
        auto* group = new QGroupBox(QString::fromLatin1(b.caption), page);
        auto* amount = NewPickList(group, QString::fromLatin1(b.modify));
        auto* cond = NewPickList(group, QString::fromLatin1(b.cond));
        FillPickList(amount, ToItems(MV::GoalAmounts), 0);
        FillPickList(cond, ToItems(MV::GoalConditions), 0);
        goalAmount_[std::size_t(b.goal)] = amount;
        goalCondition_[std::size_t(b.goal)] = cond;
        auto* grid = new QGridLayout(group);
        grid->setContentsMargins(8, 4, 8, 6);
        grid->addWidget(amount, 0, 0);
        grid->addWidget(new QLabel(QStringLiteral("of this flight group must"), group), 0, 1);
        grid->addWidget(cond, 0, 2);
        grid->setColumnStretch(0, 2);
        grid->setColumnStretch(2, 3);
        if (b.goal == 3) {
            bonusScore_ = NewNumberEdit(group, QStringLiteral("BonusScore"));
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

void TShipDlg::loadWinCondPage(const ShipDialogValues& v)
{
    for (std::size_t g = 0; g < 4; ++g) {
        FillPickList(goalAmount_[g], ToItems(MV::GoalAmounts), v.goalAmount[g]);
        FillPickList(goalCondition_[g], ToItems(MV::GoalConditions), v.goalCondition[g]);
    }
    SetFieldText(bonusScore_, v.bonusScore);
}

void TShipDlg::storeWinCondPage(ShipDialogValues& v) const
{
    for (std::size_t g = 0; g < 4; ++g) {
        v.goalAmount[g] = PickValue(goalAmount_[g]);
        v.goalCondition[g] = PickValue(goalCondition_[g]);
    }
    v.bonusScore = FieldText(bonusScore_);
}

} // namespace vornak
