// SPDX-License-Identifier: MIT
// The "Ships" page of the pilot window.
#include "pilot/ui/pilot_window.h"

#include "pilot/ui/pilot_controls.h"
#include "base/qt_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace vornak {

using namespace pilot_ui;

// Builds a page that shows the kill count of one ship type at a time, with a total over the ships
// below it. The row picked in the list is stored among the document's chosen items, and the number
// field edits the count for that row. refreshShipKills sets the list, the field and the total
// together, with filling_ raised so that the handlers ignore it.
QWidget* PilotWindow::buildShipsPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ShipsPage"));

    shipKillsSel_ = listBox("ShipKillsSel", kShipKillNames);
    // The list is twelve entries high whatever its length; sizeList leaves room for the vertical
    // scroll bar beside the widest entry.
    sizeList(shipKillsSel_, 12);
    numKills_ = newNumberEdit(nullptr, QStringLiteral("NumKills"), kWidestNumber);
    totalShipsDestroyed_ = newValueLabel(nullptr, QStringLiteral("TotalShipsDestroyed"), QStringLiteral("-32768"));

    auto* left = new QVBoxLayout;
    left->addWidget(newCaptionLabel(QStringLiteral("Ship Type"), shipKillsSel_));
    left->addWidget(shipKillsSel_);
    left->addStretch(1);
    auto* right = new QGridLayout;
    right->addWidget(newCaptionLabel(QStringLiteral("Number Destroyed"), numKills_), 0, 0);
    right->addWidget(numKills_, 0, 1, Qt::AlignLeft);
    right->setRowMinimumHeight(1, 6);
    right->addWidget(newCaptionLabel(QStringLiteral("Total Ships Destroyed:"), nullptr), 2, 0);
    right->addWidget(totalShipsDestroyed_, 2, 1);
    right->setRowStretch(3, 1);
    // The fields line up with the top of the list, below its heading.
    auto* rightColumn = new QVBoxLayout;
    rightColumn->addSpacing(labelHeight(QStringLiteral("Ship Type")) + left->spacing());
    rightColumn->addLayout(right);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(12);
    layout->addLayout(rightColumn);
    layout->addStretch(1);

    connect(shipKillsSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        choose(&PilotPageItems::ShipKills, row);
    });
    connect(numKills_, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (filling_)
            return;
        // The id includes the ship, so counts typed for two ships are told apart: row 3 gives
        // kShipFields + 3.
        edit("Number Destroyed", kShipFields + doc_->items().ShipKills,
             [&](PilotWindowValues& f) { f.NumKills = toGameText(t); });
        // The total is taken from the document's regular data and not from values_, so it has to
        // be read after the edit.
        totalShipsDestroyed_->setText(fromGameText(PilotWindowValues::TotalShipsDestroyed(doc_->regular())));
    });
    return page;
}

void PilotWindow::refreshShipKills()
{
    // Selecting the row and setting the text both emit change signals, which would otherwise call
    // choose and edit from within the refresh.
    const QScopedValueRollback<bool> f(filling_, true);
    shipKillsSel_->setCurrentRow(doc_->items().ShipKills);
    setText(numKills_, values_.NumKills);
    totalShipsDestroyed_->setText(fromGameText(PilotWindowValues::TotalShipsDestroyed(doc_->regular())));
}

} // namespace vornak
