// SPDX-License-Identifier: MIT
#include "fgedit/ui/trigger_selector.h"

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
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

namespace vornak {

TriggerRowControls AddTriggerRow(QGridLayout* grid, int row, QWidget* parent, const QString& dependName,
                                 const QString& percentName, const QString& paramName,
                                 const QString& actionName, const QString& dependCaption)
{
    TriggerRowControls c;
    c.dependLabel = new QLabel(dependCaption, parent);
    c.depend = NewPickList(parent, dependName);
    c.percent = NewPickList(parent, percentName);
    c.param = NewPickList(parent, paramName);
    c.mustLabel = new QLabel(QStringLiteral("must"), parent);
    c.action = NewPickList(parent, actionName);
    c.dependLabel->setBuddy(c.depend);
    c.param->setMinimumContentsLength(16);
    grid->addWidget(c.dependLabel, row, 0);
    grid->addWidget(c.depend, row, 1);
    grid->addWidget(c.percent, row, 2, 1, 2);
    grid->addWidget(c.param, row + 1, 0, 1, 2);
    grid->addWidget(c.mustLabel, row + 1, 2, Qt::AlignRight);
    grid->addWidget(c.action, row + 1, 3);
    return c;
}

TriggerPairControls AddTriggerPair(QGroupBox* box, const QString& dependCaption)
{
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(4);
    TriggerPairControls c;
    c.first = AddTriggerRow(grid, 0, box, QStringLiteral("Depend1"), QStringLiteral("Percent1"), QStringLiteral("Param1"),
                            QStringLiteral("Action1"), dependCaption);
    c.andButton = new QRadioButton(QStringLiteral("AND"), box);
    c.andButton->setObjectName(QStringLiteral("AndButton"));
    c.orButton = new QRadioButton(QStringLiteral("OR"), box);
    c.orButton->setObjectName(QStringLiteral("OrButton"));
    auto* andOr = new QHBoxLayout;
    andOr->addStretch(1);
    andOr->addWidget(c.andButton);
    andOr->addSpacing(24);
    andOr->addWidget(c.orButton);
    andOr->addStretch(1);
    grid->addLayout(andOr, 2, 0, 1, 4);
    c.second = AddTriggerRow(grid, 3, box, QStringLiteral("Depend2"), QStringLiteral("Percent2"), QStringLiteral("Param2"),
                             QStringLiteral("Action2"), dependCaption);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return c;
}

} // namespace vornak
