// SPDX-License-Identifier: MIT
#pragma once
// One trigger selector: binds a "Depends On" type list and the variable list beside it. The
// dialog connects the type list's change to its own handler, which calls rebuild().
#include "fgedit/trigger_selector_values.h"

#include <QObject>

#include <string>

class QComboBox;

namespace vornak {

class TTriggerSelector : public QObject {
    Q_OBJECT
public:
    // `snapshot` must outlive the selector; `rawPrefix` is "Item " or "Items ".
    TTriggerSelector(QComboBox* typeList, QComboBox* variableList, const TriggerSnapshot* snapshot,
                     std::string rawPrefix, QObject* parent = nullptr);

    // Selects the stored type, rebuilds the variable list and selects the stored variable.
    void load(int type, int variable);
    // Empties the variable list, fills it for the type now selected and selects its first item
    // (nothing when the list is empty).
    void rebuild();

    // The stored type and variable (0 for an empty variable list).
    int type() const;
    int variable() const;

    QComboBox* typeList() const { return type_; }
    QComboBox* variableList() const { return variable_; }

private:
    QComboBox* type_;
    QComboBox* variable_;
    const TriggerSnapshot* snapshot_;
    std::string prefix_;
};

} // namespace vornak

class QGridLayout;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace vornak {

// The four lists of one trigger laid out on two lines of `grid` from `row` on:
//   <dependCaption> [type]    [amount]
//   [variable ..........] must [condition]
struct TriggerRowControls {
    QLabel* dependLabel = nullptr;
    QComboBox* depend = nullptr;
    QComboBox* percent = nullptr;
    QComboBox* param = nullptr;
    QLabel* mustLabel = nullptr;
    QComboBox* action = nullptr;
};
TriggerRowControls AddTriggerRow(QGridLayout* grid, int row, QWidget* parent, const QString& dependName,
                                 const QString& percentName, const QString& paramName,
                                 const QString& actionName, const QString& dependCaption);

// Two triggers joined by AND or OR, filling `box`: the lists Depend1, Percent1, Param1, Action1,
// then the buttons AndButton and OrButton, then Depend2, Percent2, Param2, Action2.
struct TriggerPairControls {
    TriggerRowControls first, second;
    QRadioButton* andButton = nullptr;
    QRadioButton* orButton = nullptr;
};
TriggerPairControls AddTriggerPair(QGroupBox* box, const QString& dependCaption);

} // namespace vornak
