// SPDX-License-Identifier: MIT
#include "fgedit/ui/trigger_selector.h"

#include "mission/vocabulary.h"
#include "widgets/controls.h"
#include "widgets/pick_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace vornak {

// Links a trigger's type list to its variable list, whose entries depend on the type, and builds
// the larger trigger editors on top of that. Values go down from the pair box through its two
// editors to their selectors on loading, and come back up the same way on reading. The lists
// themselves hold the current state; the classes here keep pointers to them. The snapshot supplies
// what rebuild() needs to name the variables, and is read again at each rebuild.
TriggerSelector::TriggerSelector(QComboBox* typeList, QComboBox* variableList,
                                   const TriggerSnapshot* snapshot, std::string rawPrefix,
                                   QObject* parent)
    : QObject(parent), type_(typeList), variable_(variableList), snapshot_(snapshot),
      prefix_(std::move(rawPrefix))
{
    fillPickList(type_, toItems(MissionVocabulary::TriggerVariableTypes), 0);
    fitPickListToItems(type_);
    // Sized for the longest variable list of all, not the one about to be shown, so the width need
    // not change when another type is picked.
    fitPickListTo(variable_, longestVariableListItems(prefix_));
    rebuild();
}

void TriggerSelector::load(int type, int variable)
{
    // Refilled, so that an unnamed type shown earlier leaves no entry behind.
    fillPickList(type_, toItems(MissionVocabulary::TriggerVariableTypes), type);
    // The order matters: the type must be selected before the rebuild reads it, and the variable
    // can be selected only once its list is filled, since rebuild() itself goes to the first item.
    rebuild();
    selectPickValue(variable_, variable);
}

void TriggerSelector::rebuild()
{
    // With no type selected, -1 leads to an empty variable list without consulting the snapshot,
    // and an empty list is filled with no selection.
    const int type = type_->currentIndex() < 0 ? -1 : pickValue(type_);
    const auto items = type < 0 ? std::vector<std::string>() : variableListItems(type, *snapshot_, prefix_);
    fillPickList(variable_, items, items.empty() ? -1 : 0);
}

int TriggerSelector::type() const
{
    return pickValue(type_);
}

int TriggerSelector::variable() const
{
    return pickValue(variable_);
}

// Takes up two grid rows and four columns, so the next free row is row + 2. The widgets belong to
// `parent`; the returned struct only points to them. The lists come back empty, to be filled by a
// TriggerEditor.
TriggerRowControls addTriggerRow(QGridLayout* grid, int row, QWidget* parent, const QString& dependName,
                                 const QString& percentName, const QString& paramName,
                                 const QString& actionName, const QString& dependCaption)
{
    TriggerRowControls c;
    c.depend = newPickList(parent, dependName);
    c.dependLabel = newCaptionLabel(dependCaption, c.depend, parent);
    c.percent = newPickList(parent, percentName);
    c.param = newPickList(parent, paramName);
    c.mustLabel = new QLabel(QStringLiteral("must"), parent);
    c.action = newPickList(parent, actionName);
    c.param->setMinimumContentsLength(16);
    grid->addWidget(c.dependLabel, row, 0);
    grid->addWidget(c.depend, row, 1);
    grid->addWidget(c.percent, row, 2, 1, 2);
    grid->addWidget(c.param, row + 1, 0, 1, 2);
    grid->addWidget(c.mustLabel, row + 1, 2, Qt::AlignRight);
    grid->addWidget(c.action, row + 1, 3);
    return c;
}

// The selector's constructor has already filled the type and variable lists, which leaves the
// amount and condition lists for the body. `amounts` is kept because each load fills the amount
// list again.
TriggerEditor::TriggerEditor(const TriggerRowControls& row, const TriggerSnapshot* snapshot,
                               std::string_view rawPrefix, std::vector<std::string> amounts)
    : row_(row), selector_(row.depend, row.param, snapshot, std::string(rawPrefix)), amounts_(std::move(amounts))
{
    fillPickList(row_.percent, amounts_, 0);
    fillPickList(row_.action, toItems(MissionVocabulary::TriggerConditions), 0);
    fitPickListToItems(row_.percent);
    fitPickListToItems(row_.action);
}

void TriggerEditor::load(const TriggerValues& v)
{
    selector_.load(v.type, v.variable);
    fillPickList(row_.percent, amounts_, v.amount);
    fillPickList(row_.action, toItems(MissionVocabulary::TriggerConditions), v.condition);
}

TriggerValues TriggerEditor::values() const
{
    // The braces fill the struct by position, in the order condition, type, variable, amount,
    // which is not the order on screen. A change to the field order of TriggerValues must be
    // followed here.
    return {pickValue(row_.action), selector_.type(), selector_.variable(), pickValue(row_.percent)};
}

// Stacks two triggers in one grid: the first takes rows 0 and 1, the AND and OR buttons row 2, the
// second rows 3 and 4. The rows are made before the editors, which fill the lists as soon as they
// are constructed.
TriggerPairBox::TriggerPairBox(const QString& title, const QString& dependCaption, const TriggerSnapshot* snapshot,
                                 std::string_view rawPrefix, const std::vector<std::string>& amounts, QWidget* parent)
    : QGroupBox(title, parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(4);
    const TriggerRowControls first =
        addTriggerRow(grid, 0, this, QStringLiteral("Depend1"), QStringLiteral("Percent1"), QStringLiteral("Param1"),
                      QStringLiteral("Action1"), dependCaption);
    // The two buttons share this parent, so Qt lets only one be checked at a time. Neither is
    // checked until load() runs.
    and_ = new QRadioButton(QStringLiteral("AND"), this);
    and_->setObjectName(QStringLiteral("AndButton"));
    or_ = new QRadioButton(QStringLiteral("OR"), this);
    or_->setObjectName(QStringLiteral("OrButton"));
    auto* andOr = new QHBoxLayout;
    andOr->addStretch(1);
    andOr->addWidget(and_);
    andOr->addSpacing(24);
    andOr->addWidget(or_);
    andOr->addStretch(1);
    grid->addLayout(andOr, 2, 0, 1, 4);
    const TriggerRowControls second =
        addTriggerRow(grid, 3, this, QStringLiteral("Depend2"), QStringLiteral("Percent2"), QStringLiteral("Param2"),
                      QStringLiteral("Action2"), dependCaption);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    triggers_[0] = std::make_unique<TriggerEditor>(first, snapshot, rawPrefix, amounts);
    triggers_[1] = std::make_unique<TriggerEditor>(second, snapshot, rawPrefix, amounts);
}

// The editors are destroyed first, as members; the base class then deletes the lists they point
// to. Their selectors have no QObject parent, so they are not deleted a second time.
TriggerPairBox::~TriggerPairBox() = default;

// Checking one button clears the other, so only the wanted one is set.
void TriggerPairBox::load(const std::array<TriggerValues, 2>& triggers, bool orChecked)
{
    (orChecked ? or_ : and_)->setChecked(true);
    for (std::size_t i = 0; i < 2; ++i)
        triggers_[i]->load(triggers[i]);
}

std::array<TriggerValues, 2> TriggerPairBox::triggers() const
{
    return {triggers_[0]->values(), triggers_[1]->values()};
}

bool TriggerPairBox::orChecked() const
{
    // False for AND, and also before the first load, when neither button is checked.
    return or_->isChecked();
}

} // namespace vornak
