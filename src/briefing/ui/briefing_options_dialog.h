// SPDX-License-Identifier: MIT
#pragma once
// "Briefing Options": the officers present at the briefing, the briefing's reset time and the
// three values of the briefing block the game's use of is unknown. Made for each use.
#include "briefing/briefing_dialogs_values.h"

#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vornak {

struct MissionFile;

// BriefingOptionsDialog (TBreifingOptionsDialog)
class BriefingOptionsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 105;

    BriefingOptionsDialog(const BriefingOptionsFields& fields, const MissionFile& mission, QWidget* parent = nullptr);

    BriefingOptionsFields fields() const;
    // What the fields read as, with the refusal of a reset time out of range.
    BriefingOptionsReading reading() const;

    // A reset time out of range is refused with a message and the dialog stays open.
    void accept() override;

private:
    const MissionFile& mission_;
    BriefingOptionsFields opened_;
    QComboBox* officers_;
    QLineEdit* minutes_;
    QLineEdit* seconds_;
    QLineEdit* hundredths_;
    QLineEdit* option1_;
    QLineEdit* option2_;
    QLineEdit* option3_;
};

// "&Options...": on OK returns the header and event table with the options stored; nothing on
// Cancel, on a refused reset time or when no byte changed.
std::optional<HeaderAndEventTable> editBriefingOptions(QWidget* parent, const MissionFile& mission);

} // namespace vornak
