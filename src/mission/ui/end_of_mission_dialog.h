// SPDX-License-Identifier: MIT
#pragma once
// "End of Mission Messages": the two lines the game shows after a primary success, a primary
// failure and a secondary success. Made for each use and destroyed afterwards.
#include "mission/mission_dialogs_values.h"
#include "mission/dialog_result.h"
#include "mission/mission_header.h"

#include <QDialog>

#include <array>
#include <optional>

class QLineEdit;

namespace vornak {

struct MissionFile;

// EndOfMissionDialog (TEndofMissionDlg)
class EndOfMissionDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 101;

    explicit EndOfMissionDialog(const EndOfMissionTexts& texts, QWidget* parent = nullptr);

    // The six lines as the fields hold them, in header order.
    EndOfMissionTexts texts() const;

private:

    std::array<QLineEdit*, kEndMessageLines> fields_{};
};

// "&End of Mission Messages...": runs the dialog and, on OK, returns the header with the six lines
// stored; nothing on Cancel or when no byte changed.
std::optional<MissionHeader> editEndOfMission(QWidget* parent, const MissionFile& mission);

} // namespace vornak
