// SPDX-License-Identifier: MIT
// The flight group dialog's Departure page (stop condition and the departure trigger).
#include "fgedit/ui/ship_dialog.h"

#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"
#include "widgets/pick_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

// Builds the stop condition list and one departure trigger, and copies both to and from
// ShipDialogValues. The trigger's widgets belong to the page, while a separate editor object, held
// by the dialog, loads, reads and rebuilds them. A change in the "Depends On" list goes through a
// handler to that editor, so the editor must exist before the page is loaded, stored or used.
QWidget* ShipDialog::buildDeparturePage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("DeparturePage"));

    auto* stopBox = new QGroupBox(QStringLiteral("Stop Condition"), page);
    stop_ = newPickList(stopBox, QStringLiteral("Stop"));
    fillPickList(stop_, toItems(MV::StopConditions), 0);
    auto* stopLayout = new QHBoxLayout(stopBox);
    stopLayout->setContentsMargins(8, 4, 8, 6);
    stopLayout->addWidget(new QLabel(QStringLiteral("Flight Group will stop its mission when"), stopBox));
    stopLayout->addWidget(stop_, 1);

    auto* departBox = new QGroupBox(QStringLiteral("Departure Condition"), page);
    auto* grid = new QGridLayout(departBox);
    grid->setContentsMargins(8, 4, 8, 6);
    grid->setVerticalSpacing(4);
    grid->addWidget(new QLabel(QStringLiteral("The flight group will leave the area when this condition is met."), departBox),
                    0, 0, 1, 4);
    // The trigger starts in grid row 1 because the sentence above it fills row 0 across four
    // columns.
    const auto row = addTriggerRow(grid, 1, departBox, QStringLiteral("DepartDepend"), QStringLiteral("DepartPercent"),
                                   QStringLiteral("DepartParam"), QStringLiteral("DepartAction"), QStringLiteral("Depends On"));
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The dialog's members are destroyed before its child widgets, so the editor goes first and is
    // not left holding pointers to deleted lists. It reads snapshot_ by address, like the arrival
    // triggers.
    departure_ = std::make_unique<TriggerEditor>(row, &snapshot_, kRawItemPrefix, toItems(MV::TriggerAmounts));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(stopBox);
    layout->addWidget(departBox);
    layout->addStretch(1);

    // Connected after departure_ is set, since the handler dereferences it without a check.
    connect(row.depend, &QComboBox::currentIndexChanged, this, &ShipDialog::DepartDependChange);
    return page;
}

void ShipDialog::loadDeparturePage(const ShipDialogValues& v)
{
    // Replaces the entry 0 chosen while building with the record's stop condition.
    fillPickList(stop_, toItems(MV::StopConditions), v.stop);
    departure_->load(v.departure);
}

void ShipDialog::storeDeparturePage(ShipDialogValues& v) const
{
    v.stop = pickValue(stop_);
    v.departure = departure_->values();
}

void ShipDialog::DepartDependChange()
{
    departure_->rebuild();
}

} // namespace vornak
