// SPDX-License-Identifier: MIT
#pragma once
// "Ship Types": craft types by category with their dimensions; on OK the picked craft type.
#include <QDialog>

class QComboBox;
class QLabel;
class QListWidget;

namespace vornak {

inline constexpr int kShipPickerHelpContext = 123;

// ShipPickerDialog (TShipPickDlg)
class ShipPickerDialog : public QDialog {
    Q_OBJECT
public:
    // Opens on the first category, "Imperial Starfighters", with its first craft picked.
    explicit ShipPickerDialog(QWidget* parent = nullptr);

    // The picked craft type, 0..90.
    int pickedType() const { return picked_; }

public slots:
    void ShipCategoryChange();
    void ShipTypeChange();

private:
    QComboBox* category_;
    QListWidget* shipType_;
    QLabel* name_;
    QLabel* len_;
    QLabel* width_;
    QLabel* height_;
    int picked_ = 0;
};

} // namespace vornak
