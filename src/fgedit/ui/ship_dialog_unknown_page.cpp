// SPDX-License-Identifier: MIT
// The flight group dialog's Unknown page (the record's bytes of no known meaning, as numbers).
#include "fgedit/ui/ship_dialog.h"

#include "widgets/controls.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace vornak {

// Lays out 21 numbered edits in three blocks of seven and keeps them in unknown_, through which
// the load and store methods copy values by index, so the page must be built before either runs.
QWidget* ShipDialog::buildUnknownPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("UnknownPage"));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(12, 10, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(6);
    for (int i = 0; i < 21; ++i) {
        // Fills down before across, with two grid columns to a block: i = 15 gives col 2, row 1,
        // so "Unknown 16" has its caption in grid column 4 and its edit in 5.
        const int col = i / 7, row = i % 7;
        auto* edit = newNumberEdit(page, QStringLiteral("Unk%1").arg(i + 1));
        edit->setFixedWidth(56);
        grid->addWidget(newCaptionLabel(QStringLiteral("Unknown %1").arg(i + 1), edit, page), row, 2 * col);
        grid->addWidget(edit, row, 2 * col + 1);
        unknown_[std::size_t(i)] = edit;
    }
    for (int col = 0; col < 2; ++col)
        grid->setColumnMinimumWidth(2 * col + 1, 56 + 24);
    // Grid column 6 and row 7 hold nothing and take the spare room, which keeps the edits packed
    // at the top left.
    grid->setColumnStretch(6, 1);
    grid->setRowStretch(7, 1);
    return page;
}

void ShipDialog::loadUnknownPage(const ShipDialogValues& v)
{
    for (std::size_t i = 0; i < unknown_.size(); ++i)
        setFieldText(unknown_[i], v.unknown[i]);
}

void ShipDialog::storeUnknownPage(ShipDialogValues& v) const
{
    for (std::size_t i = 0; i < unknown_.size(); ++i)
        v.unknown[i] = lineEditText(unknown_[i]);
}

} // namespace vornak
