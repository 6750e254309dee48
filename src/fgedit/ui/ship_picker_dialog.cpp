// SPDX-License-Identifier: MIT
#include "fgedit/ui/ship_picker_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "fgedit/pickers_values.h"
#include "mission/vocabulary.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace vornak {

// Shows a list of craft for the chosen category and, beside it, the name and dimensions of the
// current craft. A change of category refills the list and selects its first row; a change of row
// looks the craft up by its shown name, fills the labels and stores its code in picked_. The
// constructor connects the signals only after the widgets exist, then runs the category step once
// by hand to fill the dialog.
ShipPickerDialog::ShipPickerDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ShipPickDlg"));
    setWindowTitle(QStringLiteral("Ship Types"));

    auto* typeBox = new QGroupBox(QStringLiteral("Ship Type"), this);
    typeBox->setObjectName(QStringLiteral("GroupBox1"));
    category_ = newPickList(typeBox, QStringLiteral("ShipCategory"));
    fillPickList(category_, toItems(MissionVocabulary::PickerCategories), 0);
    shipType_ = new QListWidget(typeBox);
    shipType_->setObjectName(QStringLiteral("ShipType"));
    shipType_->setSelectionMode(QAbstractItemView::SingleSelection);
    auto* typeLayout = new QVBoxLayout(typeBox);
    typeLayout->addWidget(category_);
    typeLayout->addWidget(shipType_, 1);

    auto* dataBox = new QGroupBox(QStringLiteral("Ship Data"), this);
    dataBox->setObjectName(QStringLiteral("GroupBox2"));
    auto value = [dataBox](const char* name) {
        auto* l = new QLabel(dataBox);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(60);
        return l;
    };
    name_ = value("Name");
    len_ = value("Len");
    width_ = value("Width");
    height_ = value("Height");
    auto* dataLayout = new QFormLayout(dataBox);
    dataLayout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    dataLayout->addRow(QStringLiteral("Name:"), name_);
    dataLayout->addRow(QStringLiteral("Length:"), len_);
    dataLayout->addRow(QStringLiteral("Width:"), width_);
    dataLayout->addRow(QStringLiteral("Height:"), height_);

    const DialogButtons buttons = addDialogButtons(this, kShipPickerHelpContext);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(typeBox, 5);
    layout->addWidget(dataBox, 4);
    layout->addLayout(buttonColumn(buttons));

    // Connected after the category list was filled above, so that filling it cannot run the slot
    // before the labels exist. The slots take no arguments; Qt drops those the signals carry.
    connect(category_, &QComboBox::currentIndexChanged, this, &ShipPickerDialog::ShipCategoryChange);
    // Clicks, keyboard moves and typed keys all move the current item.
    connect(shipType_, &QListWidget::currentRowChanged, this, &ShipPickerDialog::ShipTypeChange);
    // Clicking the row that is already current does not emit currentRowChanged, so the click is
    // connected as well. A click on another row may run the slot twice, which only sets the same
    // values again.
    connect(shipType_, &QListWidget::itemClicked, this, &ShipPickerDialog::ShipTypeChange);
    connect(shipType_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    // A little taller than the game editors' 189 pixels, so that today's fonts show whole lines.
    makeFixedDialog(this, 462, 216);
    ShipCategoryChange();
}

void ShipPickerDialog::ShipCategoryChange()
{
    // Clearing, filling and selecting would each be able to signal a row change. With the list's
    // signals held back, the details are refreshed once, by the direct call at the end.
    const QSignalBlocker block(shipType_);
    shipType_->clear();
    for (const auto& item : shipPickerItems(category_->currentIndex()))
        shipType_->addItem(fromGameText(item));
    if (shipType_->count() > 0)
        shipType_->setCurrentRow(0);
    ShipTypeChange();
}

void ShipPickerDialog::ShipTypeChange()
{
    // An empty list has no current item; the labels and picked_ then keep their last values, as
    // they do when the lookup finds nothing.
    const QListWidgetItem* item = shipType_->currentItem();
    if (!item)
        return;
    // The item's text is the lookup key, so a name must come through fromGameText and back through
    // toGameText unchanged to be found.
    const auto data = shipPickerLookup(toGameText(item->text()));
    if (!data)
        return;
    name_->setText(fromGameText(data->name));
    len_->setText(fromGameText(data->length));
    width_->setText(fromGameText(data->width));
    height_->setText(fromGameText(data->height));
    // Set on each move through the list, not on OK, so a caller must check the dialog's result
    // before using pickedType().
    picked_ = data->code;
}

} // namespace vornak
