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

// One pair of triggers serves all the goal sets in turn. The set on show lives in the controls,
// the others in working_, and the selector's index tells which is which.
GlobalGoalsDialog::GlobalGoalsDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GlobalGoalsDlg"));
    setWindowTitle(QStringLiteral("Global Mission Goals"));

    auto* selectorBox = new QGroupBox(QStringLiteral("Goal Selector"), this);
    selector_ = newPickList(selectorBox, QStringLiteral("Selector"));
    selector_->setMinimumContentsLength(16);
    fillPickList(selector_, {kGoalSetNames.begin(), kGoalSetNames.end()}, 0);
    auto* selectorLayout = new QHBoxLayout(selectorBox);
    selectorLayout->setContentsMargins(8, 4, 8, 6);
    selectorLayout->addWidget(selector_);
    selectorLayout->addStretch(1);

    // The box gets the address of snapshot_, not a copy. loadGoals assigns into that same member,
    // so the pointer stays good and the lists see the new names.
    goals_ = new TriggerPairBox(QStringLiteral("Goals"), QStringLiteral("Goal Depends On"), &snapshot_,
                                 kRawItemsPrefix, toItems(MV::GlobalTriggerAmounts), this);

    const DialogButtons buttons = addDialogButtons(this, kGlobalGoalsHelpContext);

    auto* boxes = new QVBoxLayout;
    boxes->addWidget(selectorBox);
    boxes->addWidget(goals_);
    boxes->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(boxes, 1);
    layout->addLayout(buttonColumn(buttons));

    // Connected after the selector is filled and goals_ is made, because SelectorChange reads and
    // loads goals_.
    connect(selector_, &QComboBox::currentIndexChanged, this, &GlobalGoalsDialog::SelectorChange);
    connect(goals_->trigger(0).controls().depend, &QComboBox::currentIndexChanged, this, &GlobalGoalsDialog::Depend1Change);
    connect(goals_->trigger(1).controls().depend, &QComboBox::currentIndexChanged, this, &GlobalGoalsDialog::Depend2Change);

    goals_->andButton()->setChecked(true);
    makeFixedDialog(this, 461, 249);
}

GlobalGoalsDialog::~GlobalGoalsDialog() = default;

void GlobalGoalsDialog::loadGoals(const GlobalGoalsRecord& goals, const TriggerSnapshot& snapshot)
{
    working_ = copyGlobalGoals(goals);
    {
        // Without the blocker, a selector left on another set would run SelectorChange here,
        // before the new snapshot is in place.
        const QSignalBlocker block(selector_);
        selector_->setCurrentIndex(0);
    }
    snapshot_ = snapshot;
    // Called by hand because the signal was blocked, and because an index already at 0 would have
    // sent none.
    SelectorChange();
}

GoalSetValues GlobalGoalsDialog::shownControls() const
{
    GoalSetValues v;
    v.triggers = goals_->triggers();
    v.orChecked = goals_->orChecked();
    return v;
}

void GlobalGoalsDialog::showSet(const GoalSetValues& v)
{
    goals_->load(v.triggers, v.orChecked);
}

void GlobalGoalsDialog::SelectorChange()
{
    // When this runs the selector already stands on the new set while the triggers still show the
    // old one. The controls are therefore read first and passed on with the new index, before
    // showSet overwrites them.
    showSet(switchGoalSet(working_, shownControls(), selector_->currentIndex()));
}

void GlobalGoalsDialog::storeGoals(GlobalGoalsRecord& goals) const
{
    // Edits to the set on show may not have reached working_ yet, so the controls and their index
    // go along with it.
    storeGlobalGoals(working_, shownControls(), selector_->currentIndex(), goals);
}

void GlobalGoalsDialog::Depend1Change()
{
    goals_->trigger(0).rebuild();
}

void GlobalGoalsDialog::Depend2Change()
{
    goals_->trigger(1).rebuild();
}

} // namespace vornak
