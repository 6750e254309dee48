// SPDX-License-Identifier: MIT
// The flight group dialog's General page (names, special cargo, numbers, the craft's attributes and status) and its handlers.
#include "fgedit/ui/ship_dialog.h"

#include "base/qt_text.h"
#include "fgedit/ui/formation_picker_dialog.h"
#include "fgedit/ui/ship_picker_dialog.h"
#include "mission/vocabulary.h"
#include "widgets/controls.h"
#include "widgets/dialogs.h"
#include "widgets/pick_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

namespace MV = MissionVocabulary;

// Builds the controls for names, special cargo, ship numbers, craft attributes and status, and
// copies them to and from ShipDialogValues. Two controls depend on others: the random position box
// enables or disables the special ship's position, and the ship type decides the caption and entry
// names of the status list. Their handlers run on user changes and are also called directly by
// loading, which needs the ship type and status lists filled before the status names are adapted.
// The two dots buttons open pickers that only change the selection in the matching list.
QWidget* ShipDialog::buildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralPage"));

    auto* names = new QGroupBox(QStringLiteral("Names"), page);
    fgName_ = newLineEdit(names, QStringLiteral("FGName"), int(FlightGroupRecord::kTextWidth));
    pilot_ = newLineEdit(names, QStringLiteral("Pilot"), int(FlightGroupRecord::kTextWidth));
    cargo_ = newLineEdit(names, QStringLiteral("Cargo"), int(FlightGroupRecord::kTextWidth));
    auto* namesLayout = new QFormLayout(names);
    namesLayout->addRow(QStringLiteral("Flight Group"), fgName_);
    namesLayout->addRow(QStringLiteral("Pilot"), pilot_);
    namesLayout->addRow(QStringLiteral("Cargo"), cargo_);

    auto* specialBox = new QGroupBox(QStringLiteral("Special Cargo"), page);
    special_ = newLineEdit(specialBox, QStringLiteral("Special"), int(FlightGroupRecord::kTextWidth));
    specShip_ = newNumberEdit(specialBox, QStringLiteral("SpecShip"));
    randomSpShip_ = new QCheckBox(QStringLiteral("Random Special Ship Position"), specialBox);
    randomSpShip_->setObjectName(QStringLiteral("RandomSpShip"));
    auto* specialLayout = new QFormLayout(specialBox);
    specialLayout->addRow(QStringLiteral("Cargo Name"), special_);
    specialLayout->addRow(QStringLiteral("Special Ship's Position"), specShip_);
    specialLayout->addRow(randomSpShip_);

    auto* numbers = new QGroupBox(QStringLiteral("Numbers"), page);
    numShips_ = newNumberEdit(numbers, QStringLiteral("NumShips"));
    waves_ = newNumberEdit(numbers, QStringLiteral("Waves"));
    auto* numbersLayout = new QFormLayout(numbers);
    numbersLayout->addRow(QStringLiteral("Number of Ships in FG"), numShips_);
    numbersLayout->addRow(QStringLiteral("Number of Waves"), waves_);

    auto* statusBox = new QGroupBox(QStringLiteral("Ship Status"), page);
    status_ = newPickList(statusBox, QStringLiteral("Status"));
    missile_ = newPickList(statusBox, QStringLiteral("Missile"));
    beam_ = newPickList(statusBox, QStringLiteral("Beam"));
    // Kept as a member, unlike the other row captions, because ShipTypeChange replaces its text.
    statusLabel_ = new QLabel(QStringLiteral("Status"), statusBox);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    auto* statusLayout = new QFormLayout(statusBox);
    statusLayout->addRow(statusLabel_, status_);
    statusLayout->addRow(QStringLiteral("Missile"), missile_);
    statusLayout->addRow(QStringLiteral("Beam"), beam_);

    auto* attributes = new QGroupBox(QStringLiteral("Flight Group Attributes"), page);
    shipType_ = newPickList(attributes, QStringLiteral("ShipType"));
    side_ = newPickList(attributes, QStringLiteral("Side"));
    skill_ = newPickList(attributes, QStringLiteral("Skill"));
    form_ = newPickList(attributes, QStringLiteral("Form"));
    markings_ = newPickList(attributes, QStringLiteral("Markings"));
    radio_ = new QCheckBox(QStringLiteral("Group Obeys Player's Radio Orders"), attributes);
    radio_->setObjectName(QStringLiteral("Radio"));
    auto* shipPick = newDotsButton(attributes, QStringLiteral("ShipPickBtn"));
    auto* formPick = newDotsButton(attributes, QStringLiteral("FormBtn"));
    auto* attrLayout = new QFormLayout(attributes);
    attrLayout->addRow(QStringLiteral("Ship Type"), withButton(shipType_, shipPick));
    attrLayout->addRow(QStringLiteral("Side/IFF"), side_);
    attrLayout->addRow(QStringLiteral("Pilot Skill"), skill_);
    attrLayout->addRow(QStringLiteral("Formation"), withButton(form_, formPick));
    attrLayout->addRow(QStringLiteral("Markings"), markings_);
    attrLayout->addRow(radio_);

    // The Side/IFF list is left empty here: its names come from the snapshot of the loaded
    // mission, while these lists have fixed vocabularies.
    fillPickList(shipType_, toItems(MV::craftColumn(&MV::CraftType::dialogName)), 0);
    fillPickList(status_, toItems(MV::ShipStatuses), 0);
    fillPickList(missile_, toItems(MV::Warheads), 0);
    fillPickList(beam_, toItems(MV::Beams), 0);
    fillPickList(skill_, toItems(MV::PilotSkills), 0);
    fillPickList(form_, toItems(MV::Formations), 0);
    fillPickList(markings_, toItems(MV::MarkingColors), 0);

    for (QFormLayout* f : {namesLayout, specialLayout, numbersLayout, statusLayout, attrLayout}) {
        f->setVerticalSpacing(4);
        f->setContentsMargins(8, 4, 8, 6);
    }

    auto* left = new QVBoxLayout;
    left->addWidget(names);
    left->addWidget(specialBox);
    left->addWidget(numbers);
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    right->addWidget(attributes);
    right->addWidget(statusBox);
    right->addStretch(1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);

    // The signals are connected after the lists are filled, so the first fill does not run the
    // handlers.
    connect(randomSpShip_, &QCheckBox::toggled, this, &ShipDialog::RandomBoxClicked);
    connect(shipType_, &QComboBox::currentIndexChanged, this, &ShipDialog::ShipTypeChange);
    connect(shipPick, &QPushButton::clicked, this, &ShipDialog::ShipPickBtnClick);
    connect(formPick, &QPushButton::clicked, this, &ShipDialog::FormationBtnClick);
    return page;
}

void ShipDialog::loadGeneralPage(const ShipDialogValues& v)
{
    setFieldText(fgName_, v.fgName);
    setFieldText(cargo_, v.cargo);
    setFieldText(pilot_, v.pilot);
    setFieldText(special_, v.special);
    setFieldText(waves_, v.waves);
    setFieldText(specShip_, v.specShip);
    randomSpShip_->setChecked(v.randomSpShip);
    // The toggled signal comes only when the state really changes, so a record with the same
    // setting as the last one would not trigger it. The direct call sets the position field in
    // either case.
    RandomBoxClicked();
    // The ship type has to be in its list before ShipTypeChange runs at the end, because that
    // handler reads the type from the list and not from v.
    fillPickList(shipType_, toItems(MV::craftColumn(&MV::CraftType::dialogName)), v.shipType);
    setFieldText(numShips_, v.numShips);
    fillPickList(skill_, toItems(MV::PilotSkills), v.skill);
    fillPickList(form_, toItems(MV::Formations), v.form);
    fillPickList(markings_, toItems(MV::MarkingColors), v.markings);
    // The only list here whose names come from the mission, so it is filled from snapshot_, which
    // must already be the one for this record.
    fillPickList(side_, std::vector<std::string>(snapshot_.iffNames.begin(), snapshot_.iffNames.end()), v.side);
    // This puts the general status names back into the list, including any that an earlier ship
    // type had replaced.
    fillPickList(status_, toItems(MV::ShipStatuses), v.status);
    fillPickList(missile_, toItems(MV::Warheads), v.missile);
    fillPickList(beam_, toItems(MV::Beams), v.beam);
    radio_->setChecked(v.radio);
    // Must stay after the status list is filled: run earlier, its names for this ship type would
    // be overwritten by the general ones.
    ShipTypeChange();
}

void ShipDialog::storeGeneralPage(ShipDialogValues& v) const
{
    v.fgName = lineEditText(fgName_);
    v.pilot = lineEditText(pilot_);
    v.cargo = lineEditText(cargo_);
    v.special = lineEditText(special_);
    // The position is stored even while the random box is checked and the field is disabled, so
    // both settings travel together.
    v.specShip = lineEditText(specShip_);
    v.randomSpShip = randomSpShip_->isChecked();
    v.numShips = lineEditText(numShips_);
    v.waves = lineEditText(waves_);
    // ShipTypeChange alters only the captions of the entries, so the stored status does not depend
    // on the wording shown.
    v.status = pickValue(status_);
    v.missile = pickValue(missile_);
    v.beam = pickValue(beam_);
    v.shipType = pickValue(shipType_);
    v.side = pickValue(side_);
    v.skill = pickValue(skill_);
    v.form = pickValue(form_);
    v.markings = pickValue(markings_);
    v.radio = radio_->isChecked();
}

void ShipDialog::RandomBoxClicked()
{
    // Disabling leaves the text in place, so unchecking the box brings the earlier position back
    // for editing.
    specShip_->setEnabled(!randomSpShip_->isChecked());
}

void ShipDialog::ShipTypeChange()
{
    // Renames the status entries in place instead of filling the list again, which keeps their
    // number, order and selection.
    const StatusLabels labels = statusLabelsFor(pickValue(shipType_, -1));
    // Holds back the status list's signals until the method returns, so listeners do not take the
    // renaming for a user's choice.
    const QSignalBlocker block(status_);
    const int position = status_->currentIndex();
    // Stops at the shorter of the two: with 4 labels and 6 entries, indexes 0 to 3 are renamed and
    // entries 4 and 5 keep their text.
    for (int i = 0; i < int(labels.items.size()) && i < status_->count(); ++i)
        status_->setItemText(i, fromGameText(labels.items[std::size_t(i)]));
    // Puts back the position noted before the renaming; -1, no selection, stays -1.
    status_->setCurrentIndex(position);
    statusLabel_->setText(fromGameText(labels.caption));
}

void ShipDialog::ShipPickBtnClick()
{
    // The picker lives on the stack and is destroyed on return, so its dialog parent never deletes
    // it.
    ShipPickerDialog picker(this);
    if (ui().exec(picker) == QDialog::Accepted)
        selectPickValue(shipType_, picker.pickedType());
    // Runs after Cancel too, where it just sets the same names again. After OK it covers the case
    // that the picked type was already selected and the list sends no change signal.
    ShipTypeChange();
}

void ShipDialog::FormationBtnClick()
{
    FormationPickerDialog picker(this);
    // The picker opens on the formation now in the list, so the user starts from the current
    // choice.
    picker.setFormation(pickValue(form_, -1));
    // OK with no formation chosen gives a negative number, which leaves the list as it is.
    if (ui().exec(picker) == QDialog::Accepted && picker.formation() >= 0)
        selectPickValue(form_, picker.formation());
}

} // namespace vornak
