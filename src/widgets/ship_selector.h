// SPDX-License-Identifier: MIT
#pragma once
// ShipSel, the "Selected" list of a map: one line per flight group by its label. Showing the
// current group or refilling the lines never runs the list's own change handler; only the user's
// pick does. The caption is made with it, for the dialog to lay out.
#include <QComboBox>
#include <QLabel>
#include <QPointer>

#include <string>
#include <vector>

namespace vornak {

class ShipSelector : public QComboBox {
    Q_OBJECT
public:
    // The closed list shows at least `minimumLength` characters of a label. The caption is a
    // child of `parent` too.
    explicit ShipSelector(int minimumLength, QWidget* parent);
    ~ShipSelector() override;

    // "Selected", bound to the list.
    QLabel* caption() const { return caption_; }

    // One line per label (the game's single-byte texts); the first is selected, as a list does.
    void setLabels(const std::vector<std::string>& labels);
    QStringList labels() const;
    // Selects line `group` (none when out of range).
    void showCurrent(int group);

private:
    QPointer<QLabel> caption_;
};

} // namespace vornak
