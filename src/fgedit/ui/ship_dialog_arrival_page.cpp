// SPDX-License-Identifier: MIT
// The flight group dialog's Arrival page (difficulty level, the two arrival triggers and the arrival delay).
#include "fgedit/ui/ship_dialog.h"

#include "fgedit/ui/trigger_selector.h"
#include "mission/vocabulary.h"
#include "widgets/controls.h"
#include "widgets/pick_list.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

// Builds the controls for the difficulty level, a pair of arrival triggers and a delay, and copies
// their contents to and from ShipDialogValues. The trigger pair is a widget of its own that loads
// and returns both triggers and the "or" choice between them. When the user picks another entry in
// a trigger's "Depends On" list, the matching handler has that trigger rebuilt. Building must come
// first, because the other methods use the controls without a null check.
QWidget* ShipDialog::buildArrivalPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ArrivalPage"));

    auto* difficulty = new QGroupBox(QStringLiteral("Difficulty Level"), page);
    level_ = newPickList(difficulty, QStringLiteral("Level"));
    fillPickList(level_, toItems(MV::ArrivalDifficulties), 0);
    auto* diffLayout = new QHBoxLayout(difficulty);
    diffLayout->setContentsMargins(8, 4, 8, 6);
    diffLayout->addWidget(new QLabel(QStringLiteral("Flight Group Arrives Only in This Difficulty Level:"), difficulty));
    diffLayout->addWidget(level_, 1);

    // The pair gets the address of snapshot_, not a copy, so the dialog has to update that member
    // in place.
    arrival_ = new TriggerPairBox(QStringLiteral("Arrival Conditions"), QStringLiteral("Depends On"), &snapshot_,
                                   kRawItemPrefix, toItems(MV::TriggerAmounts), page);

    auto* delay = new QGroupBox(QStringLiteral("Arrival Delay"), page);
    min_ = newNumberEdit(delay, QStringLiteral("Min"));
    sec_ = newNumberEdit(delay, QStringLiteral("Sec"));
    min_->setMaximumWidth(44);
    sec_->setMaximumWidth(44);
    auto* delayLayout = new QHBoxLayout(delay);
    delayLayout->setContentsMargins(8, 4, 8, 6);
    delayLayout->addWidget(new QLabel(QStringLiteral("Flight group will arrive"), delay));
    delayLayout->addWidget(min_);
    delayLayout->addWidget(new QLabel(QStringLiteral("minutes,"), delay));
    delayLayout->addWidget(sec_);
    delayLayout->addWidget(new QLabel(QStringLiteral("seconds after the condition is met."), delay));
    delayLayout->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(difficulty);
    layout->addWidget(arrival_);
    layout->addWidget(delay);
    layout->addStretch(1);

    // The slots take no trigger number, so each list is wired to a handler with a fixed index:
    // trigger 0 here, trigger 1 below.
    connect(arrival_->trigger(0).controls().depend, &QComboBox::currentIndexChanged, this,
            &ShipDialog::ArrivalDepend1Change);
    connect(arrival_->trigger(1).controls().depend, &QComboBox::currentIndexChanged, this,
            &ShipDialog::ArrivalDepend2Change);
    return page;
}

void ShipDialog::loadArrivalPage(const ShipDialogValues& v)
{
    // The list is filled again with the same names on each load, this time with the record's level
    // in place of the 0 used while building.
    fillPickList(level_, toItems(MV::ArrivalDifficulties), v.level);
    arrival_->load(v.arrival, v.arrivalOr);
    setFieldText(min_, v.minutes);
    setFieldText(sec_, v.seconds);
}

void ShipDialog::storeArrivalPage(ShipDialogValues& v) const
{
    v.level = pickValue(level_);
    v.arrival = arrival_->triggers();
    v.arrivalOr = arrival_->orChecked();
    // Minutes and seconds leave the page as typed text. They are not turned into numbers here, so
    // an empty or odd entry passes through unchanged.
    v.minutes = lineEditText(min_);
    v.seconds = lineEditText(sec_);
}

void ShipDialog::ArrivalDepend1Change()
{
    // Rebuilds the first trigger alone; the second keeps its lists and choices.
    arrival_->trigger(0).rebuild();
}

void ShipDialog::ArrivalDepend2Change()
{
    arrival_->trigger(1).rebuild();
}

} // namespace vornak
