// SPDX-License-Identifier: MIT
// The flight group dialog's Arr/Dep page (how the flight group arrives and departs: by hyperspace or by a mothership).
#include "fgedit/ui/ship_dialog.h"

#include "widgets/pick_list.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vornak {

// Lays out four group boxes, each with a Hyperspace button, a Mothership button and a list of
// flight groups, then moves their state to and from ShipDialogValues. Building files the widgets
// into three arrays under one index, and loading and storing walk those arrays with the same
// index, so the order of the box table decides which value each box edits. Loading reads its
// labels from snapshot_, which must be set first.
QWidget* ShipDialog::buildArrDepPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("ArrDepPage"));
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    struct Box {
        const char* caption;
        const char* hyper;
        const char* mother;
        const char* list;
    };
    const Box boxes[] = {{"Arrival Method", "ArrType1", "ArrType2", "ArrMom"},
                         {"Alternate Arrival Method", "AltArrType1", "AltArrType2", "AltArrMom"},
                         {"Departure Method", "DepType1", "DepType2", "DepMom"},
                         {"Alternate Departure Method", "AltDepType1", "AltDepType2", "AltDepMom"}};
    for (int i = 0; i < 4; ++i) {
        const Box& b = boxes[i];
        auto* group = new QGroupBox(QString::fromLatin1(b.caption), page);
        auto* hyper = new QRadioButton(QStringLiteral("Hyperspace"), group);
        hyper->setObjectName(QString::fromLatin1(b.hyper));
        auto* mother = new QRadioButton(QStringLiteral("Mothership"), group);
        mother->setObjectName(QString::fromLatin1(b.mother));
        auto* list = newPickList(group, QString::fromLatin1(b.list));
        list->setMinimumContentsLength(14);
        auto* g = new QVBoxLayout(group);
        g->setContentsMargins(8, 4, 8, 6);
        g->setSpacing(4);
        g->addWidget(hyper);
        g->addWidget(mother);
        g->addWidget(new QLabel(QStringLiteral("Mothership"), group));
        g->addWidget(list);
        hyperspace_[std::size_t(i)] = hyper;
        mothershipButton_[std::size_t(i)] = mother;
        mothership_[std::size_t(i)] = list;
        // Fills two columns row by row: index 2, the departure box, goes to row 1, column 0.
        layout->addWidget(group, i / 2, i % 2);
    }
    // Row 2 holds no box and takes the spare height, so the boxes stay at the top.
    layout->setRowStretch(2, 1);
    return page;
}

void ShipDialog::loadArrDepPage(const ShipDialogValues& v)
{
    for (std::size_t i = 0; i < 4; ++i) {
        // Only the button to be turned on is set; the two share a parent, so Qt's auto-exclusion
        // turns the other off.
        fillPickList(mothership_[i], snapshot_.flightGroupLabels, v.mothership[i]);
        (v.byMothership[i] ? mothershipButton_[i] : hyperspace_[i])->setChecked(true);
    }
}

void ShipDialog::storeArrDepPage(ShipDialogValues& v) const
{
    for (std::size_t i = 0; i < 4; ++i) {
        // The Hyperspace button alone decides. The list's value is stored in both cases, so a
        // choice of mothership is kept while Hyperspace is on.
        v.byMothership[i] = !hyperspace_[i]->isChecked();
        v.mothership[i] = pickValue(mothership_[i]);
    }
}

} // namespace vornak
