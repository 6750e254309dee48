// SPDX-License-Identifier: MIT
#pragma once
// "Points to Use": the selected flight group's points 0..13, each with its used box and its X, Y
// and Z typed in display units.
#include "map/point_tools.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QTableWidget;

namespace vornak {

// PointsToUseDialog (TVisiblePointsDialog)
class PointsToUseDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 118;

    explicit PointsToUseDialog(const PointsToUseForm& shown, QWidget* parent = nullptr);
    // The boxes and cells as they stand.
    PointsToUseForm form() const;

private:
    QTableWidget* grid_ = nullptr;
    std::array<QCheckBox*, 14> used_{};
};

} // namespace vornak
