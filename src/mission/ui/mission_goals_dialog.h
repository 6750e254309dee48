// SPDX-License-Identifier: MIT
#pragma once
// "Mission Goals": the goals of the mission, global and per flight group, as sentences, one kind
// at a time. Shows only; made for each use and destroyed afterwards.
#include "mission/mission_goals_values.h"

#include <QDialog>

#include <array>
#include <string>
#include <vector>

class QComboBox;
class QListWidget;

namespace vornak {

struct MissionFile;

// MissionGoalsDialog (TMissionGoalsDlg)
class MissionGoalsDialog : public QDialog {
    Q_OBJECT
public:
    explicit MissionGoalsDialog(const MissionFile& mission, QWidget* parent = nullptr);

private:
    void ShowWhatChange();

    QComboBox* showWhat_;
    QListWidget* goals_;
    std::array<std::vector<std::string>, 4> views_;   // the lines of each view, by GoalsView
};

// "&View Mission Goals...": shows the dialog; it changes nothing.
void showMissionGoals(QWidget* parent, const MissionFile& mission);

} // namespace vornak
