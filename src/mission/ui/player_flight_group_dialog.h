// SPDX-License-Identifier: MIT
#pragma once
// "Player's Flight Group": which flight group the player flies in, at which position, and what
// happens to the player after ejecting. Made for each use and destroyed afterwards.
#include "mission/dialog_result.h"
#include "mission/mission_dialogs_values.h"

#include <QDialog>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vornak {

struct MissionFile;

// PlayerFlightGroupDialog (TPlayerFGDialog)
class PlayerFlightGroupDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 104;

    // `groups` holds one line per flight group; `choice` the group, position and ejection result
    // the dialog opens with.
    PlayerFlightGroupDialog(const std::vector<std::string>& groups, const PlayerFlightGroupChoice& choice,
                    QWidget* parent = nullptr);

    PlayerFlightGroupChoice choice() const;

private:
    void PositionChange();

    QComboBox* flightGroup_;
    QLineEdit* position_;
    QRadioButton* captBtn_;
    QRadioButton* resqBtn_;
};

// "&Player's Flight Group...": refuses a mission without flight groups ("There are no ships."),
// otherwise runs the dialog and, on OK, returns the header and flight groups with the player
// moved; nothing on Cancel or when no byte changed.
std::optional<HeaderAndFlightGroups> editPlayerFlightGroup(QWidget* parent, const MissionFile& mission);

} // namespace vornak
