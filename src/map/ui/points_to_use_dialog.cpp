// SPDX-License-Identifier: MIT
#include "map/ui/points_to_use_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialog_frame_widget.h"
#include "map/map_painter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vornak {

namespace {
// Lets the user edit 14 points in a table of typed coordinates with a column of check boxes beside
// it. Table and boxes are separate widgets, lined up only by sharing this row height, so both must
// keep using it. The constructor fills them from the given form and form() reads them back into a
// new one; the cell texts pass through unparsed in both directions.
constexpr int kRowHeight = 22;
constexpr int kColumnWidth = 72;
} // namespace

PointsToUseDialog::PointsToUseDialog(const PointsToUseForm& shown, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("VisiblePointsDialog"));
    setWindowTitle(QStringLiteral("Points to Use"));

    // The grid's fixed first row is its header; Tab moves from cell to cell.
    grid_ = new QTableWidget(14, 3, this);
    grid_->setObjectName(QStringLiteral("Grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")});
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->horizontalHeader()->setDefaultSectionSize(kColumnWidth);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->horizontalHeader()->setFixedHeight(kRowHeight);
    grid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid_->setTabKeyNavigation(true);
    // Room for the header and 14 rows, 15 * 22 = 330 pixels high and 3 * 72 = 216 wide, plus the
    // frame on both sides. The scroll bars are off, so a smaller size would put cells out of view.
    grid_->setFixedSize(3 * kColumnWidth + 2 * grid_->frameWidth(), 15 * kRowHeight + 2 * grid_->frameWidth());
    // form() dereferences item(p, c), so every cell needs an item even when its text is empty.
    for (int r = 0; r < 14; ++r)
        for (int c = 0; c < 3; ++c)
            grid_->setItem(r, c, new QTableWidgetItem(QString::fromStdString(shown.Cells[std::size_t(r)][std::size_t(c)])));

    // A used box beside each point's row.
    auto* boxes = new QVBoxLayout;
    boxes->setSpacing(0);
    // The top margin skips the table's frame and header, so the first box starts level with row 0;
    // with no spacing, box p stays level with row p.
    boxes->setContentsMargins(0, kRowHeight + grid_->frameWidth(), 0, 0);
    for (int p = 0; p < 14; ++p) {
        auto* box = new QCheckBox(QString::fromStdString(pointName(p)), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(p + 1));
        box->setChecked(shown.Used[std::size_t(p)]);
        box->setFixedHeight(kRowHeight);
        boxes->addWidget(box);
        used_[std::size_t(p)] = box;
    }
    boxes->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addLayout(boxes);
    top->addWidget(grid_, 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow(addDialogButtons(this, kHelpContext)));
    makeFixedDialog(this, 400, 400);
}

PointsToUseForm PointsToUseDialog::form() const
{
    PointsToUseForm f;
    for (int p = 0; p < 14; ++p) {
        f.Used[std::size_t(p)] = used_[std::size_t(p)]->isChecked();
        for (int c = 0; c < 3; ++c)
            f.Cells[std::size_t(p)][std::size_t(c)] = grid_->item(p, c)->text().toStdString();
    }
    return f;
}

} // namespace vornak
