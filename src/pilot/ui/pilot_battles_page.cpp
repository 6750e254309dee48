// SPDX-License-Identifier: MIT
// The "Battles" page of the pilot window.
#include "pilot/ui/pilot_window.h"

#include "pilot/ui/pilot_controls.h"
#include "base/qt_text.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>


namespace vornak {

using namespace pilot_ui;

// Builds the controls for one battle's status, scores and goals, and refills them from values_.
// User input runs from a control's signal to edit(), which changes the matching value, while
// picking another battle goes through choose(). In the other direction refreshBattle() copies the
// values into the controls with filling_ set, so that the signals this raises are not taken for
// user input. The page must be built before the first refresh, which uses the controls created
// here.
QWidget* PilotWindow::buildBattlesPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("BattlesPage"));

    battleSel_ = listBox("BattleSel", kBattleNames);
    battleStatus_ = dropDown("BattleStatus");
    lastMsnComplete_ = dropDown("LastMsnComplete");
    battleGrid_ = buildGrid("BattleGrid");
    // The grid has to exist by now, as both columns of boxes are built from it.
    QWidget* secBoxes = buildGridBoxes(battleGrid_, QStringLiteral("Sec"), sec_, "Sec");
    QWidget* bonBoxes = buildGridBoxes(battleGrid_, QStringLiteral("Bon"), bon_, "Bon");
    bon_[0]->setText(QStringLiteral("Bon1"));

    auto* lists = new QGridLayout;
    lists->addWidget(newCaptionLabel(QStringLiteral("Status"), battleStatus_), 0, 0);
    lists->addWidget(battleStatus_, 1, 0);
    lists->addWidget(newCaptionLabel(QStringLiteral("Last Mission Complete"), lastMsnComplete_), 0, 1);
    lists->addWidget(lastMsnComplete_, 1, 1);
    lists->setColumnStretch(2, 1);
    auto* grid = new QHBoxLayout;
    grid->setSpacing(0);
    grid->addWidget(battleGrid_, 0, Qt::AlignTop);
    grid->addWidget(secBoxes, 0, Qt::AlignTop);
    grid->addWidget(bonBoxes, 0, Qt::AlignTop);
    grid->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addLayout(lists);
    right->addLayout(grid);
    right->addStretch(1);

    // The list of battles is as tall as the lists and the grid beside it allow, in whole lines.
    sizeList(battleSel_, 1);
    // The height above the grid: a caption, a drop-down, the gap between them and the gap between
    // the lists and the grid.
    const int listsHeight = labelHeight(QStringLiteral("Status")) + battleStatus_->sizeHint().height()
                            + lists->spacing() + right->spacing();
    // The layout has not run yet, so height() is only useful because buildGrid() is expected to
    // have sized the grid already.
    battleSel_->setFixedHeight(wholeRowsHeight(battleSel_, listsHeight + battleGrid_->height()));

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(battleSel_, 0, Qt::AlignTop);
    layout->addSpacing(8);
    layout->addLayout(right);

    connect(battleSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        // setCurrentRow() in refreshBattle() raises this signal too; without the test a refresh
        // would choose the battle again.
        if (filling_)
            return;
        choose(&PilotPageItems::Battle, row);
    });
    bindList(battleStatus_, &PilotWindowValues::BattleStatus, "Battle Status");
    bindList(lastMsnComplete_, &PilotWindowValues::LastMsnComplete, "Last Mission Complete");
    connect(battleGrid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        // Only the score cells count as edits: column 0 holds the mission labels and row 0 the
        // heading.
        if (filling_ || item->column() != 1 || item->row() < 1)
            return;
        const int m = item->row() - 1;
        // Each battle and mission pair gets its own field number, so edits of one cell can merge
        // without absorbing those of another. For battle index 2 and grid row 3, m is 2 and the
        // offset is 2 * 8 + 2 = 18.
        edit("Battle Score", kBattleFields + doc_->items().Battle * PilotWindowValues::kGridRows + m,
             [&](PilotWindowValues& f) { f.BattleGrid[std::size_t(m)] = toGameText(item->text()); });
    });
    for (int m = 0; m < PilotWindowValues::kGridRows; ++m) {
        // toggled also fires when setChecked() changes a box, hence the filling_ test inside. m is
        // captured by value because the handler outlives the loop.
        connect(sec_[std::size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            if (!filling_)
                edit("Secondary Goal", kEachStep, [&](PilotWindowValues& f) { f.Sec[std::size_t(m)] = on; });
        });
        connect(bon_[std::size_t(m)], &QCheckBox::toggled, this, [this, m](bool on) {
            if (!filling_)
                edit("Bonus Goal", kEachStep, [&](PilotWindowValues& f) { f.Bon[std::size_t(m)] = on; });
        });
    }
    return page;
}

void PilotWindow::refreshBattle()
{
    // Puts back the earlier value rather than false, so a refresh made during another fill does
    // not end that fill's protection.
    const QScopedValueRollback<bool> f(filling_, true);
    battleSel_->setCurrentRow(doc_->items().Battle);
    setItems(battleStatus_, values_.BattleStatus);
    setItems(lastMsnComplete_, values_.LastMsnComplete);
    for (int m = 0; m < PilotWindowValues::kGridRows; ++m) {
        // Row m + 1 skips the heading. QTableWidget returns null for a cell without an item, so
        // each score cell must have been given one when the grid was built.
        battleGrid_->item(m + 1, 1)->setText(fromGameText(values_.BattleGrid[std::size_t(m)]));
        sec_[std::size_t(m)]->setChecked(values_.Sec[std::size_t(m)]);
        bon_[std::size_t(m)]->setChecked(values_.Bon[std::size_t(m)]);
    }
}

} // namespace vornak
