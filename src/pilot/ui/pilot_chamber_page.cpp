// SPDX-License-Identifier: MIT
// The "Chamber" page of the pilot window.
#include "pilot/ui/pilot_window.h"

#include "pilot/ui/pilot_controls.h"
#include "base/qt_text.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vornak {

using namespace pilot_ui;

// Builds a page with a ship list, a score grid, one check box per mission and a medallion label,
// and later fills it from values_. A newly picked ship goes to the document through choose, while
// a typed score or a toggled box goes through edit. refreshChamber copies values_ into the
// controls with filling_ set; the handlers return at once while it is set, so a refresh is not
// taken for user input. The page must be built before the first refresh, which uses the control
// pointers stored here.
QWidget* PilotWindow::buildChamberPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ChamberPage"));

    chamberShipSel_ = listBox("ChamberShipSel", kTrainingCraftNames);
    chamberGrid_ = buildGrid("ChamberGrid");
    QWidget* boxes = buildGridBoxes(chamberGrid_, QStringLiteral("Completed"), msn_, "Msn");
    chamberMedal_ = newValueLabel(nullptr, QStringLiteral("ChamberMedal"), QStringLiteral("Bronze"));

    auto* medal = new QHBoxLayout;
    medal->addWidget(newCaptionLabel(QStringLiteral("Combat Medallion:"), nullptr));
    medal->addWidget(chamberMedal_);
    medal->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addWidget(newCaptionLabel(QStringLiteral("Ship"), chamberShipSel_));
    left->addWidget(chamberShipSel_);
    left->addLayout(medal);
    left->addStretch(1);
    // The list ends where the grid ends, with the medallion below it.
    const int medalHeight = std::max(chamberMedal_->sizeHint().height(), fontMetrics().height());
    // Only the width from this call is kept, as the next line replaces the one-row height.
    // buildGrid has already fixed the grid's size, so its height can be read before the window is
    // shown: a grid of 250 and a medallion of 20 give a list of 224.
    sizeList(chamberShipSel_, 1);
    chamberShipSel_->setFixedHeight(chamberGrid_->height() - medalHeight - 6);

    auto* gridColumn = new QVBoxLayout;
    gridColumn->addSpacing(labelHeight(QStringLiteral("Ship")) + left->spacing());
    gridColumn->addWidget(chamberGrid_);
    gridColumn->addStretch(1);
    auto* boxColumn = new QVBoxLayout;
    boxColumn->addSpacing(labelHeight(QStringLiteral("Ship")) + left->spacing());
    boxColumn->addWidget(boxes);
    boxColumn->addStretch(1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(8);
    layout->addLayout(gridColumn);
    layout->addLayout(boxColumn);
    layout->addStretch(1);

    connect(chamberShipSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        choose(&PilotPageItems::ChamberCraft, row);
    });
    connect(chamberGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Row 0 and column 0 hold headings, so only column 1 from row 1 down carries scores.
        if (filling_ || item->column() != 1 || item->row() < 1)
            return;
        const int m = item->row() - 1;
        // The id is distinct for each ship and mission: with eight rows, ship 2 and m 3 give
        // kChamberFields + 19.
        edit("Chamber Score", kChamberFields + doc_->items().ChamberCraft * PilotWindowValues::kGridRows + m,
             [&](PilotWindowValues& f) { f.ChamberGrid[std::size_t(m)] = toGameText(item->text()); });
    });
    // Each handler keeps its own copy of m, since the loop variable is gone when a box is toggled.
    for (int m = 0; m < PilotWindowValues::kGridRows; ++m)
        connect(msn_[std::size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            if (filling_)
                return;
            edit("Completed", kEachStep, [&](PilotWindowValues& f) { f.Msn[std::size_t(m)] = on; });
            // The medallion is worked out from values_, so it is read after the edit.
            chamberMedal_->setText(fromGameText(values_.ChamberMedal()));
        });
    return page;
}

void PilotWindow::refreshChamber()
{
    const QScopedValueRollback<bool> f(filling_, true);
    chamberShipSel_->setCurrentRow(doc_->items().ChamberCraft);
    for (int m = 0; m < PilotWindowValues::kGridRows; ++m) {
        // Mission m sits one row lower in the grid, below the heading row, but at index m among
        // the boxes.
        chamberGrid_->item(m + 1, 1)->setText(fromGameText(values_.ChamberGrid[std::size_t(m)]));
        msn_[std::size_t(m)]->setChecked(values_.Msn[std::size_t(m)]);
    }
    chamberMedal_->setText(fromGameText(values_.ChamberMedal()));
}

} // namespace vornak
