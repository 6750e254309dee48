// SPDX-License-Identifier: MIT
#include "fgedit/ui/global_goals_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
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

    goals_ = new TTriggerPairBox(QStringLiteral("Goals"), QStringLiteral("Goal Depends On"), &snapshot_,
                                 kRawItemsPrefix, ToItems(MV::GlobalTriggerAmounts), this);

    const TDialogButtons buttons = AddDialogButtons(this, kGlobalGoalsHelpContext);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(selectorBox);
    boxes->addWidget(goals_);
    boxes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(ButtonColumn(buttons));

    connect(selector_, &QComboBox::currentIndexChanged, this, &TGlobalGoalsDlg::SelectorChange);
    connect(goals_->trigger(0).controls().depend, &QComboBox::currentIndexChanged, this, &TGlobalGoalsDlg::Depend1Change);
    connect(goals_->trigger(1).controls().depend, &QComboBox::currentIndexChanged, this, &TGlobalGoalsDlg::Depend2Change);

    goals_->andButton()->setChecked(true);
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
    v.triggers = goals_->triggers();
    v.orChecked = goals_->orChecked();
    return v;
}

void TGlobalGoalsDlg::showSet(const GoalSetValues& v)
{
    goals_->load(v.triggers, v.orChecked);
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
    goals_->trigger(0).rebuild();
}

void TGlobalGoalsDlg::Depend2Change()
{
    goals_->trigger(1).rebuild();
}

} // namespace vornak
