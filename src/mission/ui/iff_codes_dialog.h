// SPDX-License-Identifier: MIT
#pragma once
// "IFF Codes": the names of IFF codes 3 to 6 and whether each is hostile. Made for each use and
// destroyed afterwards.
#include "mission/mission_dialogs_values.h"
#include "mission/dialog_result.h"
#include "mission/mission_header.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QLineEdit;

namespace vornak {

struct MissionFile;

// IffCodesDialog (TIFFCodesDlg)
class IffCodesDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 102;

    explicit IffCodesDialog(const IffCodes& codes, QWidget* parent = nullptr);

    // The four entries as the controls hold them, codes 2..5.
    IffCodes codes() const;

private:
    void EnemyClick(int i);

    std::array<QLineEdit*, kNamedIffs> names_{};
    std::array<QCheckBox*, kNamedIffs> enemies_{};
    std::array<std::string, kNamedIffs> opened_;   // each name as stored when the dialog opened
};

// "&IFF Codes...": runs the dialog and, on OK, returns the header with the four names stored;
// nothing on Cancel or when no byte changed.
std::optional<MissionHeader> editIffCodes(QWidget* parent, const MissionFile& mission);

} // namespace vornak
