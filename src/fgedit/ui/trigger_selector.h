// SPDX-License-Identifier: MIT
#pragma once
// The trigger editors of the flight group, message and global goals dialogs. A trigger selector
// binds a "Depends On" type list and the variable list beside it; a trigger editor adds the amount
// and condition lists; a trigger pair box holds two of them joined by AND or OR. The dialog
// connects each type list's change to its own handler, which calls rebuild().
#include "fgedit/trigger_selector_values.h"

#include <QGroupBox>
#include <QObject>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QRadioButton;
class QWidget;

namespace vornak {

class TriggerSelector : public QObject {
    Q_OBJECT
public:
    // `snapshot` must outlive the selector; `rawPrefix` is "Item " or "Items ".
    TriggerSelector(QComboBox* typeList, QComboBox* variableList, const TriggerSnapshot* snapshot,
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
TriggerRowControls addTriggerRow(QGridLayout* grid, int row, QWidget* parent, const QString& dependName,
                                 const QString& percentName, const QString& paramName,
                                 const QString& actionName, const QString& dependCaption);

// One trigger's four lists bound to their rules: the type and variable lists, the amount list
// filled from `amounts` (the global goals have amounts of their own) and the condition list.
class TriggerEditor {
public:
    TriggerEditor(const TriggerRowControls& row, const TriggerSnapshot* snapshot, std::string_view rawPrefix,
                   std::vector<std::string> amounts);

    void load(const TriggerValues& v);
    TriggerValues values() const;
    // The variable list for the type now selected; the dialog's type-change handler calls it.
    void rebuild() { selector_.rebuild(); }
    const TriggerRowControls& controls() const { return row_; }

private:
    TriggerRowControls row_;
    TriggerSelector selector_;
    std::vector<std::string> amounts_;
};

// Two triggers joined by AND or OR in a group box: the lists Depend1, Percent1, Param1, Action1,
// then the buttons AndButton and OrButton, then Depend2, Percent2, Param2, Action2. The global
// goals, a message's conditions and a flight group's arrival each have one.
class TriggerPairBox : public QGroupBox {
    Q_OBJECT
public:
    TriggerPairBox(const QString& title, const QString& dependCaption, const TriggerSnapshot* snapshot,
                    std::string_view rawPrefix, const std::vector<std::string>& amounts, QWidget* parent);
    ~TriggerPairBox() override;

    void load(const std::array<TriggerValues, 2>& triggers, bool orChecked);
    std::array<TriggerValues, 2> triggers() const;
    bool orChecked() const;

    TriggerEditor& trigger(std::size_t i) { return *triggers_[i]; }
    QRadioButton* andButton() const { return and_; }

private:
    std::array<std::unique_ptr<TriggerEditor>, 2> triggers_;
    QRadioButton* and_;
    QRadioButton* or_;
};

} // namespace vornak
