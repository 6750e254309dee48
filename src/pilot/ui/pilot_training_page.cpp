// SPDX-License-Identifier: MIT
// The "Training" page of the pilot window.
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

// Builds a page for the training record of one craft: its score, its highest level and a label for
// the patch. The craft list decides which record is shown, and its row goes to the document
// through choose. Score and level changes go through edit into values_, from which the patch label
// is then set again. refreshTraining fills the controls with filling_ set, so its own changes are
// not stored as edits.
QWidget* PilotWindow::buildTrainingPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TrainingPage"));

    trainShipSel_ = listBox("TrainShipSel", kTrainingCraftNames);
    sizeList(trainShipSel_, 12);
    trainScore_ = newNumberEdit(nullptr, QStringLiteral("TrainScore"), kWidestNumber);
    trainLevel_ = new QListWidget;
    trainLevel_->setObjectName(QStringLiteral("TrainLevel"));
    trainLevel_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* e : kTrainingLevelNames)
        trainLevel_->addItem(text(e));
    // The entries are added first because sizeList measures them. The sample text widens the list
    // if needed, since refreshTraining later replaces the entries while the width stays fixed, and
    // a longer one would be cut with no horizontal scroll bar to reach it.
    sizeList(trainLevel_, 8, QStringLiteral("Unknown (255)"));
    trainPatch_ = newValueLabel(nullptr, QStringLiteral("TrainPatch"), QStringLiteral("Yes"));

    auto* left = new QVBoxLayout;
    left->addWidget(newCaptionLabel(QStringLiteral("Ship to edit training records for:"), trainShipSel_));
    left->addWidget(trainShipSel_);
    left->addStretch(1);

    auto* right = new QGridLayout;
    right->addWidget(newCaptionLabel(QStringLiteral("Training Score"), trainScore_), 0, 0);
    right->addWidget(trainScore_, 0, 1, Qt::AlignLeft);
    right->setRowMinimumHeight(1, 6);
    right->addWidget(newCaptionLabel(QStringLiteral("Highest Level Completed:"), trainLevel_), 2, 0, 1, 2);
    right->addWidget(trainLevel_, 3, 0, 1, 2, Qt::AlignLeft);
    auto* patch = new QHBoxLayout;
    patch->setSpacing(0);
    patch->addWidget(newCaptionLabel(QStringLiteral("Training Patch Recieved:  "), nullptr));
    patch->addWidget(trainPatch_);
    patch->addStretch(1);
    right->setRowMinimumHeight(4, 6);
    right->addLayout(patch, 5, 0, 1, 2);
    right->setRowStretch(6, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addLayout(left);
    layout->addSpacing(12);
    layout->addLayout(right);
    layout->addStretch(1);

    connect(trainShipSel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        choose(&PilotPageItems::TrainingCraft, row);
    });
    connect(trainScore_, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Craft 2 gives the id kTrainingFields + 2, which keeps scores typed for different craft
        // apart.
        if (!filling_)
            edit("Training Score", kTrainingFields + doc_->items().TrainingCraft,
                 [&](PilotWindowValues& f) { f.TrainScore = toGameText(t); });
    });
    connect(trainLevel_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_)
            return;
        // A level is picked by its row in the list, so the rows must keep the order of the value's
        // own entries, as setItems lays them out.
        edit("Training Level", kEachStep, [row](PilotWindowValues& f) { f.TrainLevel.pick(row); });
        trainPatch_->setText(fromGameText(values_.TrainPatch()));
    });
    return page;
}

void PilotWindow::refreshTraining()
{
    const QScopedValueRollback<bool> f(filling_, true);
    trainShipSel_->setCurrentRow(doc_->items().TrainingCraft);
    setText(trainScore_, values_.TrainScore);
    // setItems clears the list first, which moves the current row to -1 if one was selected. The
    // level handler would pass that to pick if filling_ were not set.
    setItems(trainLevel_, values_.TrainLevel);
    trainPatch_->setText(fromGameText(values_.TrainPatch()));
}

} // namespace vornak
