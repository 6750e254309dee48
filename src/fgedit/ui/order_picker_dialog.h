// SPDX-License-Identifier: MIT
#pragma once
// "Order Selection": the common orders in plain words; on OK the selected item's order code.
#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace vornak {

// OrderPickerDialog (TOrderSelDialog)
class OrderPickerDialog : public QDialog {
    Q_OBJECT
public:
    explicit OrderPickerDialog(QWidget* parent = nullptr);

    // The order code of the selected item, translated through the picker's table.
    std::optional<int> orderCode() const;

public slots:
    // The wide button: the help page with every order described; the dialog stays open.
    void DetailsClick();

private:
    void SelectFirstOrder();
    QListWidget* ordSel_;
};

} // namespace vornak
