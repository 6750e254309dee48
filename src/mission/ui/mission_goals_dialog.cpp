// SPDX-License-Identifier: MIT
#include "mission/ui/mission_goals_dialog.h"

#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "mission/mission.h"
#include "mission/mission_dialogs_values.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

// Lists the mission's goals as sentences, one chosen view at a time. The constructor works out the
// lines of every view at once, so the mission is not needed again and switching only refills the
// list. The row of the combo box is the index into those lines, so the names must stand in the
// order of `GoalsView`.
MissionGoalsDialog::MissionGoalsDialog(const MissionFile& mission, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("MissionGoalsDlg"));
    setWindowTitle(QStringLiteral("Mission Goals"));

    for (std::size_t v = 0; v < views_.size(); ++v)
        views_[v] = missionGoalLines(mission, GoalsView(v));

    showWhat_ = new QComboBox(this);
    showWhat_->setObjectName(QStringLiteral("ShowWhat"));
    for (const auto name : kGoalsViewNames)
        showWhat_->addItem(fromGameText(name));
    goals_ = new QListWidget(this);
    goals_->setObjectName(QStringLiteral("Goals"));
    goals_->setSelectionMode(QAbstractItemView::SingleSelection);

    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after the names are added: the first item added makes itself current and would
    // call the slot before `goals_` exists.
    connect(showWhat_, &QComboBox::currentIndexChanged, this, &MissionGoalsDialog::ShowWhatChange);

    auto* top = new QHBoxLayout;
    top->addWidget(showWhat_);
    top->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(goals_, 1);
    layout->addLayout(buttons);

    showWhat_->setCurrentIndex(0);
    // Index 0 is already current, so setting it sends no signal; this call fills the list for the
    // first time.
    ShowWhatChange();

    // Room for a sentence about a group with long names, and for the OR/AND lines' 62 spaces.
    const QFontMetrics fm(goals_->font());
    resize(fm.horizontalAdvance(QStringLiteral("At least one of all ships in Combat Utility Vehicle group "
                                               "MMMMMMMMMMMM must is begun to be captured"))
               + 60,
           fm.lineSpacing() * 16 + 100);
}

void MissionGoalsDialog::ShowWhatChange()
{
    goals_->clear();
    // With no current row the index is -1; the sign is tested before the cast, which would turn it
    // into a huge number.
    const int v = showWhat_->currentIndex();
    if (v < 0 || std::size_t(v) >= views_.size())
        return;
    for (const auto& line : views_[std::size_t(v)])
        goals_->addItem(fromGameText(line));
}

void showMissionGoals(QWidget* parent, const MissionFile& mission)
{
    MissionGoalsDialog dialog(mission, parent);
    ui().exec(dialog);
}

} // namespace vornak
