// SPDX-License-Identifier: MIT
#pragma once
// "Edit Point Set": a point set's name (its radio button's caption) and which of the points
// Start Point 1 to Hyperspace Point it shows.
#include "map/map_view.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QLineEdit;

namespace vornak {

// PointSetDialog (TEditPointSetDialog)
class PointSetDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 120;

    explicit PointSetDialog(const MapPointSet& set, QWidget* parent = nullptr);
    MapPointSet pointSet() const;

private:
    QLineEdit* setName_ = nullptr;
    std::array<QCheckBox*, kMapPoints> points_{};
};

} // namespace vornak
