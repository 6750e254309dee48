// SPDX-License-Identifier: MIT
#include "mission/ui/player_flight_group_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "mission/mission.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vornak {

// Runs the dialog that picks the player's flight group, position and ejection result, and turns an
// accepted answer into new mission parts. The constructor fills the controls from plain values,
// and choice() reads them back, so the dialog itself holds no mission. editPlayerFlightGroup()
// supplies those values and makes the move on its own copies; the mission it was given stays
// unchanged, and storing the result is left to the caller.
PlayerFlightGroupDialog::PlayerFlightGroupDialog(const std::vector<std::string>& groups, const PlayerFlightGroupChoice& choice,
                                 QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("PlayerFGDialog"));
    setWindowTitle(QStringLiteral("Player's Flight Group"));

    auto* playerBox = new QGroupBox(QStringLiteral("Player's Flight Group"), this);
    playerBox->setObjectName(QStringLiteral("GroupBox1"));
    flightGroup_ = new QComboBox(playerBox);
    flightGroup_->setObjectName(QStringLiteral("FlightGroup"));
    flightGroup_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    flightGroup_->setMaxVisibleItems(16);
    for (const auto& line : groups)
        flightGroup_->addItem(fromGameText(line));
    // The items have to be in the list first: an index that names no item leaves the combo box
    // without a selection.
    flightGroup_->setCurrentIndex(choice.group);
    position_ = new QLineEdit(playerBox);
    position_->setObjectName(QStringLiteral("Position"));
    position_->setMaxLength(11);
    position_->setMaximumWidth(position_->fontMetrics().averageCharWidth() * 8 + 12);
    position_->setText(QString::fromStdString(choice.position));
    // Connected after the opening text is set, so PositionChange() does not rewrite that text;
    // only later changes go through it.
    connect(position_, &QLineEdit::textChanged, this, &PlayerFlightGroupDialog::PositionChange);
    auto* playerForm = new QFormLayout(playerBox);
    playerForm->addRow(QStringLiteral("Flight Group"), flightGroup_);
    playerForm->addRow(QStringLiteral("Position"), position_);

    auto* ejectBox = new QGroupBox(QStringLiteral("Ejection Results"), this);
    ejectBox->setObjectName(QStringLiteral("GroupBox2"));
    // Both buttons share ejectBox as parent, which makes them exclusive: checking one clears the
    // other.
    captBtn_ = new QRadioButton(QStringLiteral("Player is captured after ejection"), ejectBox);
    captBtn_->setObjectName(QStringLiteral("CaptBtn"));
    resqBtn_ = new QRadioButton(QStringLiteral("Player is rescued after ejection"), ejectBox);
    resqBtn_->setObjectName(QStringLiteral("ResqBtn"));
    (choice.captured ? captBtn_ : resqBtn_)->setChecked(true);
    auto* ejectLayout = new QVBoxLayout(ejectBox);
    ejectLayout->addWidget(captBtn_);
    ejectLayout->addWidget(resqBtn_);

    const DialogButtons buttons = addDialogButtons(this, kHelpContext);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(playerBox);
    layout->addWidget(ejectBox);
    layout->addLayout(buttonRow(buttons));

    // The size hint comes from the filled layout, so this has to stay last.
    setFixedSize(sizeHint());
}

// Every change of Position leaves the decimal form of its number; text that is not a number
// becomes "1", selected so that the next key typed replaces it.
void PlayerFlightGroupDialog::PositionChange()
{
    const std::string text = position_->text().toStdString();
    const std::string rewritten = rewritePositionText(text);
    if (rewritten == text)
        return;
    {
        // setText() emits textChanged, which would enter this method again; the block ends with
        // the scope.
        const QSignalBlocker block(position_);
        position_->setText(QString::fromStdString(rewritten));
    }
    // A text that already was "1" has returned above, so typing 1 leaves the cursor alone.
    if (rewritten == "1")
        position_->selectAll();
    else
        position_->end(false);
}

PlayerFlightGroupChoice PlayerFlightGroupDialog::choice() const
{
    // Captured is false when the rescue button is checked. The group is -1 if the list has no
    // items.
    return {flightGroup_->currentIndex(), position_->text().toStdString(), captBtn_->isChecked()};
}

std::optional<HeaderAndFlightGroups> editPlayerFlightGroup(QWidget* parent, const MissionFile& mission)
{
    if (mission.NumFGs() == 0) {
        ui().showError(parent, QString::fromLatin1(kNoShips));
        return std::nullopt;
    }
    // Read before the dialog runs, like the copies below, so that the starting group and the parts
    // describe the same state of the mission.
    const int starting = startingPlayerGroup(mission);
    PlayerFlightGroupDialog dialog(playerGroupLines(mission), loadPlayerFlightGroup(mission), parent);
    // The move is made on the two parts as the dialog opened on them.
    MissionFile moved;
    moved.Header = mission.Header;
    moved.FlightGroups = mission.FlightGroups;
    // On Cancel the store is skipped by the short circuit.
    if (ui().exec(dialog) != QDialog::Accepted || !storePlayerFlightGroup(moved, starting, dialog.choice()))
        return std::nullopt;
    return HeaderAndFlightGroups{std::move(moved.Header), std::move(moved.FlightGroups)};
}

} // namespace vornak
