// SPDX-License-Identifier: MIT
// The flight group dialog's Navigation page (the flight group's points: in use or not, and their coordinates).
#include "fgedit/ui/ship_dialog.h"

#include "base/qt_text.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Shows a flight group's navigation points as a grid of coordinate texts with a check box beside
// each row, and copies both to and from ShipDialogValues. Row, check box and array entry share one
// point index, and the columns are X, Y and Z. Text in a cell that is still being edited is not
// yet in the grid, so commitGridEdit has to run before the page is stored. Clearing changes the
// controls alone, after a question to the user.
QString pointCaption(int point)
{
    if (point < 4)
        return QStringLiteral("Start Point %1").arg(point + 1);
    // Numbering restarts at 1 after the four start points: point 4 is "Waypoint 1" and point 11 is
    // "Waypoint 8".
    if (point < 12)
        return QStringLiteral("Waypoint %1").arg(point - 3);
    if (point == 12)
        return QStringLiteral("Rendezvous Pt");
    if (point == 13)
        return QStringLiteral("Hyperspace Pt");
    // Index 14 and anything above it.
    return QStringLiteral("Briefing Point");
}

// Used for the grid rows and the check boxes alike; if the two differed, the boxes would drift
// away from their rows.
constexpr int kNavRowHeight = 19;
constexpr int kNavColumnWidth = 96;

} // namespace

QWidget* ShipDialog::buildNavigationPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("NavigationPage"));

    navGrid_ = new QTableWidget(FlightGroupRecord::kNumPoints, 3, page);
    navGrid_->setObjectName(QStringLiteral("NavGrid"));
    navGrid_->horizontalHeader()->hide();
    navGrid_->verticalHeader()->hide();
    navGrid_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navGrid_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    navGrid_->setTabKeyNavigation(true);
    navGrid_->setSelectionMode(QAbstractItemView::SingleSelection);
    // A single click or a key press opens a cell, so an editor is often still open when the user
    // turns to a button.
    navGrid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
    navGrid_->verticalHeader()->setMinimumSectionSize(kNavRowHeight);
    for (int c = 0; c < 3; ++c)
        navGrid_->setColumnWidth(c, kNavColumnWidth);
    for (int r = 0; r < FlightGroupRecord::kNumPoints; ++r) {
        navGrid_->setRowHeight(r, kNavRowHeight);
        for (int c = 0; c < 3; ++c) {
            // QTableWidget returns null for a cell without an item. Loading, storing and clearing
            // use item() unchecked, so every cell gets one here.
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            navGrid_->setItem(r, c, item);
        }
    }
    const int frame = 2 * navGrid_->frameWidth();
    // The grid is exactly as large as its cells plus the frame on both sides, as it has no scroll
    // bars: with a frame of 1, the width is 3 * 96 + 2 = 290.
    navGrid_->setFixedSize(3 * kNavColumnWidth + frame, FlightGroupRecord::kNumPoints * kNavRowHeight + frame);

    // One check box beside each row of the grid.
    auto* checks = new QVBoxLayout;
    checks->setSpacing(0);
    // The top margin equals the grid's frame, which puts the first box level with the first row.
    checks->setContentsMargins(0, navGrid_->frameWidth(), 0, 0);
    for (int r = 0; r < FlightGroupRecord::kNumPoints; ++r) {
        auto* box = new QCheckBox(pointCaption(r), page);
        // Object names count from 1, so points_[0] is "P1".
        box->setObjectName(QStringLiteral("P%1").arg(r + 1));
        box->setFixedHeight(kNavRowHeight);
        points_[std::size_t(r)] = box;
        checks->addWidget(box);
    }
    checks->addStretch(1);

    auto* heads = new QHBoxLayout;
    heads->setSpacing(0);
    heads->setContentsMargins(navGrid_->frameWidth(), 0, 0, 0);
    for (const char* axis : {"X", "Y", "Z"}) {
        auto* l = new QLabel(QString::fromLatin1(axis), page);
        l->setAlignment(Qt::AlignCenter);
        l->setFixedWidth(kNavColumnWidth);
        heads->addWidget(l);
    }
    heads->addStretch(1);
    auto* gridColumn = new QVBoxLayout;
    gridColumn->setSpacing(2);
    gridColumn->addLayout(heads);
    gridColumn->addWidget(navGrid_);
    gridColumn->addStretch(1);

    QPushButton* clear = newButton(page, QStringLiteral("ClrNavBtn"), QStringLiteral("Clear All Pts"));
    auto* buttons = new QVBoxLayout;
    buttons->addSpacing(20);
    buttons->addWidget(clear);
    buttons->addStretch(1);

    auto* checkColumn = new QVBoxLayout;
    checkColumn->setSpacing(2);
    // Leaves room for the height of the axis captions above the grid. The labels must already be
    // in heads, or its size hint would not include them.
    checkColumn->addSpacing(heads->sizeHint().height());
    checkColumn->addLayout(checks);

    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addLayout(checkColumn);
    layout->addSpacing(8);
    layout->addLayout(gridColumn);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(clear, &QPushButton::clicked, this, &ShipDialog::ClearNavBtnClick);
    return page;
}

void ShipDialog::loadNavigationPage(const ShipDialogValues& v)
{
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p) {
        for (int axis = 0; axis < 3; ++axis)
            navGrid_->item(p, axis)->setText(fromGameText(v.nav[std::size_t(p)][std::size_t(axis)]));
        points_[std::size_t(p)]->setChecked(v.pointEnabled[std::size_t(p)]);
    }
}

void ShipDialog::storeNavigationPage(ShipDialogValues& v) const
{
    // Reads the items, not an open cell editor.
    for (int p = 0; p < FlightGroupRecord::kNumPoints; ++p) {
        for (int axis = 0; axis < 3; ++axis)
            v.nav[std::size_t(p)][std::size_t(axis)] = toGameText(navGrid_->item(p, axis)->text());
        v.pointEnabled[std::size_t(p)] = points_[std::size_t(p)]->isChecked();
    }
}

void ShipDialog::commitGridEdit()
{
    // A cell still being edited when OK is pressed counts with the text typed so far.
    QWidget* focus = QApplication::focusWidget();
    // A cell editor is a child of the viewport, so focus on the viewport itself or elsewhere in
    // the dialog means there is nothing to commit. focusWidget() may also be null.
    if (focus && focus != navGrid_->viewport() && navGrid_->viewport()->isAncestorOf(focus))
        emit navGrid_->itemDelegate()->commitData(focus);
}

void ShipDialog::ClearNavBtnClick()
{
    if (!ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kClearPointsQuestion)))
        return;
    // Both halves are reset, the marks and the coordinates; answering No leaves them untouched.
    for (auto* box : points_)
        box->setChecked(false);
    for (int r = 0; r < FlightGroupRecord::kNumPoints; ++r)
        for (int c = 0; c < 3; ++c)
            navGrid_->item(r, c)->setText(QStringLiteral("0.00"));
}

} // namespace vornak
