// SPDX-License-Identifier: MIT
#include "fgedit/ui/order_picker_dialog.h"

#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/help_window.h"
#include "base/qt_text.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "fgedit/pickers_values.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

namespace {
// Shared by the help key and the wide button, so both ask for the same help page.
constexpr int kOrdersHelpContext = 122;
}

OrderPickerDialog::OrderPickerDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OrderSelDialog"));
    setWindowTitle(QStringLiteral("Order Selection"));

    auto* text = new QLabel(fromGameText(kOrderPickerText), this);
    text->setObjectName(QStringLiteral("Label1"));
    text->setWordWrap(true);

    ordSel_ = new QListWidget(this);
    ordSel_->setObjectName(QStringLiteral("OrdSel"));
    ordSel_->setSelectionMode(QAbstractItemView::SingleSelection);
    ordSel_->setUniformItemSizes(true);
    // The rows follow the order of the table and are not sorted, because orderCode gives the bare
    // row number to orderPickerCode. Sorting or filtering the list would make a row stand for
    // another order.
    for (const auto& item : kOrderPickerItems)
        ordSel_->addItem(fromGameText(item.text));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    QPushButton* details =
        newButton(this, QStringLiteral("Button1"), QStringLiteral("Click for detailed descriptions of all orders..."));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(ordSel_, 1);
    middle->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addLayout(middle, 1);
    layout->addWidget(details);

    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(details, &QPushButton::clicked, this, &OrderPickerDialog::DetailsClick);
    // A double click on an order closes the dialog as OK does.
    connect(ordSel_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    bindHelpKey(this, kOrdersHelpContext);
    makeFixedDialog(this, 427, 325);
    // Done last, once the list is filled, so that OK without a click still yields an order.
    SelectFirstOrder();
}

// In a single-selection list, making a row current also selects it, which is what orderCode looks
// for.
void OrderPickerDialog::SelectFirstOrder()
{
    ordSel_->setCurrentRow(0);
}

std::optional<int> OrderPickerDialog::orderCode() const
{
    // The selection is tested and not the current row, because a Ctrl-click can deselect an item
    // that stays current. Without this test such an item would still be returned.
    if (ordSel_->selectedItems().isEmpty())
        return std::nullopt;
    // The row is a position in the picker's table and not an order code, so row 0 need not mean
    // code 0.
    return orderPickerCode(ordSel_->currentRow());
}

void OrderPickerDialog::DetailsClick()
{
    ui().showHelp(this, kOrdersHelpContext);
}

} // namespace vornak
