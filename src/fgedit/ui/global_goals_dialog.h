// SPDX-License-Identifier: MIT
#pragma once
// "Global Mission Goals": the primary, secondary and bonus goal sets, one shown at a time. It
// works on a working copy; the caller writes it back after OK (see editGlobalGoals in
// fgedit/ui/editors.h).
#include "fgedit/global_goals_values.h"
#include "fgedit/trigger_selector_values.h"

#include <QDialog>

class QComboBox;

namespace vornak {

class TriggerPairBox;

inline constexpr int kGlobalGoalsHelpContext = 103;

// GlobalGoalsDialog (TGlobalGoalsDlg)
class GlobalGoalsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GlobalGoalsDialog(QWidget* parent = nullptr);
    ~GlobalGoalsDialog() override;

    // Copies the three sets into the working copy and shows the primary goals.
    void loadGoals(const GlobalGoalsRecord& goals, const TriggerSnapshot& snapshot);
    // Stores the set on show and writes all three sets back into `goals`.
    void storeGoals(GlobalGoalsRecord& goals) const;

public slots:
    void SelectorChange();
    void Depend1Change();
    void Depend2Change();

private:
    GoalSetValues shownControls() const;
    void showSet(const GoalSetValues& v);

    TriggerSnapshot snapshot_;
    GlobalGoalsWorkingCopy working_;
    QComboBox* selector_;
    TriggerPairBox* goals_;
};

} // namespace vornak
