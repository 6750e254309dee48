/*
 * Keeps two lists in step for a trigger or order target: the type list decides what the variable
 * list holds, and the stored numbers are read back from the selections. The selector works on
 * lists handed to it and reads the snapshot through a pointer, so all of these must outlive it. It
 * does not watch the type list itself, so its owner has to call rebuild when the type changes. A
 * separate helper makes the controls of one trigger and places them in a grid.
 */
#include "fgedit/trigger_selector_widget.h"

#include "fgedit/pick_list_widget.h"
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
    rebuild();
}

void TTriggerSelector::load(int type, int variable)
{
    // Refilled, so that an unnamed type shown earlier leaves no entry behind.
    FillPickList(type_, ToItems(MissionVocabulary::TriggerVariableTypes), type);
    // The items of the new type must be in place before the variable is selected, since a rebuild
    // puts the selection back to the first item.
    rebuild();
    SelectPickValue(variable_, variable);
}

void TTriggerSelector::rebuild()
{
    // With no type selected there is no value to read; -1 then stands for "none" and leaves the
    // variable list empty with nothing selected.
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
#include <QLabel>

namespace vornak {

// Fills two grid rows, row and row + 1, over four columns, so a second trigger in the same grid
// must start at row + 2 or later.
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

} // namespace vornak
