// SPDX-License-Identifier: MIT
#include "fgedit/ui/global_goals_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

TGlobalGoalsDlg::TGlobalGoalsDlg(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GlobalGoalsDlg"));
    setWindowTitle(QStringLiteral("Global Mission Goals"));

    auto* selectorBox = new QGroupBox(QStringLiteral("Goal Selector"), this);
    selector_ = NewPickList(selectorBox, QStringLiteral("Selector"));
    selector_->setMinimumContentsLength(16);
    FillPickList(selector_, {kGoalSetNames.begin(), kGoalSetNames.end()}, 0);
    auto* selectorLayout = new QHBoxLayout(selectorBox);
    selectorLayout->setContentsMargins(8, 4, 8, 6);
    selectorLayout->addWidget(selector_);
    selectorLayout->addStretch(1);

    auto* goals = new QGroupBox(QStringLiteral("Goals"), this);
    const TriggerPairControls pair = AddTriggerPair(goals, QStringLiteral("Goal Depends On"));
    const TriggerRowControls& row1 = pair.first;
    const TriggerRowControls& row2 = pair.second;
    andButton_ = pair.andButton;
    orButton_ = pair.orButton;
    triggers_[0] = std::make_unique<TTriggerSelector>(row1.depend, row1.param, &snapshot_, std::string(kRawItemsPrefix));
    triggers_[1] = std::make_unique<TTriggerSelector>(row2.depend, row2.param, &snapshot_, std::string(kRawItemsPrefix));
    percent_ = {row1.percent, row2.percent};
    action_ = {row1.action, row2.action};
    for (std::size_t i = 0; i < 2; ++i) {
        FillPickList(percent_[i], ToItems(MV::GlobalTriggerAmounts), 0);
        FillPickList(action_[i], ToItems(MV::TriggerConditions), 0);
        FitPickListToItems(percent_[i]);
        FitPickListToItems(action_[i]);
    }

    const TDialogButtons buttons = AddDialogButtons(this, kGlobalGoalsHelpContext);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(selectorBox);
    boxes->addWidget(goals);
    boxes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(ButtonColumn(buttons));

    connect(selector_, &QComboBox::currentIndexChanged, this, &TGlobalGoalsDlg::SelectorChange);
    connect(row1.depend, &QComboBox::currentIndexChanged, this, &TGlobalGoalsDlg::Depend1Change);
    connect(row2.depend, &QComboBox::currentIndexChanged, this, &TGlobalGoalsDlg::Depend2Change);

    andButton_->setChecked(true);
    MakeFixedDialog(this, 461, 249);
}

TGlobalGoalsDlg::~TGlobalGoalsDlg() = default;

void TGlobalGoalsDlg::loadGoals(const TGlobalGoals& goals, const TriggerSnapshot& snapshot)
{
    working_ = CopyGlobalGoals(goals);
    {
        const QSignalBlocker block(selector_);
        selector_->setCurrentIndex(0);
    }
    snapshot_ = snapshot;
    SelectorChange();
}

GoalSetValues TGlobalGoalsDlg::shownControls() const
{
    GoalSetValues v;
    for (std::size_t i = 0; i < 2; ++i)
        v.triggers[i] = {PickValue(action_[i]), triggers_[i]->type(), triggers_[i]->variable(), PickValue(percent_[i])};
    v.orChecked = orButton_->isChecked();
    return v;
}

void TGlobalGoalsDlg::showSet(const GoalSetValues& v)
{
    (v.orChecked ? orButton_ : andButton_)->setChecked(true);
    for (std::size_t i = 0; i < 2; ++i) {
        const TriggerValues& t = v.triggers[i];
        FillPickList(action_[i], ToItems(MV::TriggerConditions), t.condition);
        triggers_[i]->load(t.type, t.variable);
        FillPickList(percent_[i], ToItems(MV::GlobalTriggerAmounts), t.amount);
    }
}

void TGlobalGoalsDlg::SelectorChange()
{
    showSet(SwitchGoalSet(working_, shownControls(), selector_->currentIndex()));
}

void TGlobalGoalsDlg::storeGoals(TGlobalGoals& goals) const
{
    StoreGlobalGoals(working_, shownControls(), selector_->currentIndex(), goals);
}

void TGlobalGoalsDlg::Depend1Change()
{
    triggers_[0]->rebuild();
}

void TGlobalGoalsDlg::Depend2Change()
{
    triggers_[1]->rebuild();
}

} // namespace vornak
