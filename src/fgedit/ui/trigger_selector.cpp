// SPDX-License-Identifier: MIT
#include "fgedit/ui/trigger_selector.h"

#include "widgets/controls.h"
#include "widgets/pick_list.h"
#include "mission/vocabulary.h"

#include <QComboBox>

namespace vornak {

TTriggerSelector::TTriggerSelector(QComboBox* typeList, QComboBox* variableList,
                                   const TriggerSnapshot* snapshot, std::string rawPrefix,
                                   QObject* parent)
    : QObject(parent), type_(typeList), variable_(variableList), snapshot_(snapshot),
      prefix_(std::move(rawPrefix))
{
    FillPickList(type_, ToItems(MissionVocabulary::TriggerVariableTypes), 0);
    FitPickListToItems(type_);
    FitPickListTo(variable_, LongestVariableListItems(prefix_));
    rebuild();
}

void TTriggerSelector::load(int type, int variable)
{
    // Refilled, so that an unnamed type shown earlier leaves no entry behind.
    FillPickList(type_, ToItems(MissionVocabulary::TriggerVariableTypes), type);
    rebuild();
    SelectPickValue(variable_, variable);
}

void TTriggerSelector::rebuild()
{
    const int type = type_->currentIndex() < 0 ? -1 : PickValue(type_);
    const auto items = type < 0 ? std::vector<std::string>() : VariableListItems(type, *snapshot_, prefix_);
    FillPickList(variable_, items, items.empty() ? -1 : 0);
}

int TTriggerSelector::type() const
{
    return PickValue(type_);
}

int TTriggerSelector::variable() const
{
    return PickValue(variable_);
}

} // namespace vornak

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace vornak {

TriggerRowControls AddTriggerRow(QGridLayout* grid, int row, QWidget* parent, const QString& dependName,
                                 const QString& percentName, const QString& paramName,
                                 const QString& actionName, const QString& dependCaption)
{
    TriggerRowControls c;
    c.depend = NewPickList(parent, dependName);
    c.dependLabel = NewCaption(dependCaption, c.depend, parent);
    c.percent = NewPickList(parent, percentName);
    c.param = NewPickList(parent, paramName);
    c.mustLabel = new QLabel(QStringLiteral("must"), parent);
    c.action = NewPickList(parent, actionName);
    c.param->setMinimumContentsLength(16);
    grid->addWidget(c.dependLabel, row, 0);
    grid->addWidget(c.depend, row, 1);
    grid->addWidget(c.percent, row, 2, 1, 2);
    grid->addWidget(c.param, row + 1, 0, 1, 2);
    grid->addWidget(c.mustLabel, row + 1, 2, Qt::AlignRight);
    grid->addWidget(c.action, row + 1, 3);
    return c;
}

TTriggerEditor::TTriggerEditor(const TriggerRowControls& row, const TriggerSnapshot* snapshot,
                               std::string_view rawPrefix, std::vector<std::string> amounts)
    : row_(row), selector_(row.depend, row.param, snapshot, std::string(rawPrefix)), amounts_(std::move(amounts))
{
    FillPickList(row_.percent, amounts_, 0);
    FillPickList(row_.action, ToItems(MissionVocabulary::TriggerConditions), 0);
    FitPickListToItems(row_.percent);
    FitPickListToItems(row_.action);
}

void TTriggerEditor::load(const TriggerValues& v)
{
    selector_.load(v.type, v.variable);
    FillPickList(row_.percent, amounts_, v.amount);
    FillPickList(row_.action, ToItems(MissionVocabulary::TriggerConditions), v.condition);
}

TriggerValues TTriggerEditor::values() const
{
    return {PickValue(row_.action), selector_.type(), selector_.variable(), PickValue(row_.percent)};
}

TTriggerPairBox::TTriggerPairBox(const QString& title, const QString& dependCaption, const TriggerSnapshot* snapshot,
                                 std::string_view rawPrefix, const std::vector<std::string>& amounts, QWidget* parent)
    : QGroupBox(title, parent)
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(4);
    const TriggerRowControls first =
        AddTriggerRow(grid, 0, this, QStringLiteral("Depend1"), QStringLiteral("Percent1"), QStringLiteral("Param1"),
                      QStringLiteral("Action1"), dependCaption);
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
        AddTriggerRow(grid, 3, this, QStringLiteral("Depend2"), QStringLiteral("Percent2"), QStringLiteral("Param2"),
                      QStringLiteral("Action2"), dependCaption);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    triggers_[0] = std::make_unique<TTriggerEditor>(first, snapshot, rawPrefix, amounts);
    triggers_[1] = std::make_unique<TTriggerEditor>(second, snapshot, rawPrefix, amounts);
}

TTriggerPairBox::~TTriggerPairBox() = default;

void TTriggerPairBox::load(const std::array<TriggerValues, 2>& triggers, bool orChecked)
{
    (orChecked ? or_ : and_)->setChecked(true);
    for (std::size_t i = 0; i < 2; ++i)
        triggers_[i]->load(triggers[i]);
}

std::array<TriggerValues, 2> TTriggerPairBox::triggers() const
{
    return {triggers_[0]->values(), triggers_[1]->values()};
}

bool TTriggerPairBox::orChecked() const
{
    return or_->isChecked();
}

} // namespace vornak
