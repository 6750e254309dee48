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

QWidget* TShipDlg::buildGeneralPage()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("GeneralPage"));

    auto* names = new QGroupBox(QStringLiteral("Names"), page);
    fgName_ = NewLineEdit(names, QStringLiteral("FGName"), int(TFlightGroup::kTextWidth));
    pilot_ = NewLineEdit(names, QStringLiteral("Pilot"), int(TFlightGroup::kTextWidth));
    cargo_ = NewLineEdit(names, QStringLiteral("Cargo"), int(TFlightGroup::kTextWidth));
    auto* namesLayout = new QFormLayout(names);
    namesLayout->addRow(QStringLiteral("Flight Group"), fgName_);
    namesLayout->addRow(QStringLiteral("Pilot"), pilot_);
    namesLayout->addRow(QStringLiteral("Cargo"), cargo_);

    auto* specialBox = new QGroupBox(QStringLiteral("Special Cargo"), page);
    special_ = NewLineEdit(specialBox, QStringLiteral("Special"), int(TFlightGroup::kTextWidth));
    specShip_ = NewNumberEdit(specialBox, QStringLiteral("SpecShip"));
    randomSpShip_ = new QCheckBox(QStringLiteral("Random Special Ship Position"), specialBox);
    randomSpShip_->setObjectName(QStringLiteral("RandomSpShip"));
    auto* specialLayout = new QFormLayout(specialBox);
    specialLayout->addRow(QStringLiteral("Cargo Name"), special_);
    specialLayout->addRow(QStringLiteral("Special Ship's Position"), specShip_);
    specialLayout->addRow(randomSpShip_);

    auto* numbers = new QGroupBox(QStringLiteral("Numbers"), page);
    numShips_ = NewNumberEdit(numbers, QStringLiteral("NumShips"));
    waves_ = NewNumberEdit(numbers, QStringLiteral("Waves"));
    auto* numbersLayout = new QFormLayout(numbers);
    numbersLayout->addRow(QStringLiteral("Number of Ships in FG"), numShips_);
    numbersLayout->addRow(QStringLiteral("Number of Waves"), waves_);

    auto* statusBox = new QGroupBox(QStringLiteral("Ship Status"), page);
    status_ = NewPickList(statusBox, QStringLiteral("Status"));
    missile_ = NewPickList(statusBox, QStringLiteral("Missile"));
    beam_ = NewPickList(statusBox, QStringLiteral("Beam"));
    statusLabel_ = new QLabel(QStringLiteral("Status"), statusBox);
    statusLabel_->setObjectName(QStringLiteral("StatusLabel"));
    auto* statusLayout = new QFormLayout(statusBox);
    statusLayout->addRow(statusLabel_, status_);
    statusLayout->addRow(QStringLiteral("Missile"), missile_);
    statusLayout->addRow(QStringLiteral("Beam"), beam_);

    auto* attributes = new QGroupBox(QStringLiteral("Flight Group Attributes"), page);
    shipType_ = NewPickList(attributes, QStringLiteral("ShipType"));
    side_ = NewPickList(attributes, QStringLiteral("Side"));
    skill_ = NewPickList(attributes, QStringLiteral("Skill"));
    form_ = NewPickList(attributes, QStringLiteral("Form"));
    markings_ = NewPickList(attributes, QStringLiteral("Markings"));
    radio_ = new QCheckBox(QStringLiteral("Group Obeys Player's Radio Orders"), attributes);
    radio_->setObjectName(QStringLiteral("Radio"));
    auto* shipPick = NewDotsButton(attributes, QStringLiteral("ShipPickBtn"));
    auto* formPick = NewDotsButton(attributes, QStringLiteral("FormBtn"));
    auto* attrLayout = new QFormLayout(attributes);
    attrLayout->addRow(QStringLiteral("Ship Type"), WithButton(shipType_, shipPick));
    attrLayout->addRow(QStringLiteral("Side/IFF"), side_);
    attrLayout->addRow(QStringLiteral("Pilot Skill"), skill_);
    attrLayout->addRow(QStringLiteral("Formation"), WithButton(form_, formPick));
    attrLayout->addRow(QStringLiteral("Markings"), markings_);
    attrLayout->addRow(radio_);

    FillPickList(shipType_, ToItems(MV::craftColumn(&MV::CraftType::dialogName)), 0);
    FillPickList(status_, ToItems(MV::ShipStatuses), 0);
    FillPickList(missile_, ToItems(MV::Warheads), 0);
    FillPickList(beam_, ToItems(MV::Beams), 0);
    FillPickList(skill_, ToItems(MV::PilotSkills), 0);
    FillPickList(form_, ToItems(MV::Formations), 0);
    FillPickList(markings_, ToItems(MV::MarkingColors), 0);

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

    connect(randomSpShip_, &QCheckBox::toggled, this, &TShipDlg::RandomBoxClicked);
    connect(shipType_, &QComboBox::currentIndexChanged, this, &TShipDlg::ShipTypeChange);
    connect(shipPick, &QPushButton::clicked, this, &TShipDlg::ShipPickBtnClick);
    connect(formPick, &QPushButton::clicked, this, &TShipDlg::FormBtnClick);
    return page;
}

void TShipDlg::loadGeneralPage(const ShipDialogValues& v)
{
    SetFieldText(fgName_, v.fgName);
    SetFieldText(cargo_, v.cargo);
    SetFieldText(pilot_, v.pilot);
    SetFieldText(special_, v.special);
    SetFieldText(waves_, v.waves);
    SetFieldText(specShip_, v.specShip);
    randomSpShip_->setChecked(v.randomSpShip);
    RandomBoxClicked();
    FillPickList(shipType_, ToItems(MV::craftColumn(&MV::CraftType::dialogName)), v.shipType);
    SetFieldText(numShips_, v.numShips);
    FillPickList(skill_, ToItems(MV::PilotSkills), v.skill);
    FillPickList(form_, ToItems(MV::Formations), v.form);
    FillPickList(markings_, ToItems(MV::MarkingColors), v.markings);
    FillPickList(side_, std::vector<std::string>(snapshot_.iffNames.begin(), snapshot_.iffNames.end()), v.side);
    FillPickList(status_, ToItems(MV::ShipStatuses), v.status);
    FillPickList(missile_, ToItems(MV::Warheads), v.missile);
    FillPickList(beam_, ToItems(MV::Beams), v.beam);
    radio_->setChecked(v.radio);
    ShipTypeChange();
}

void TShipDlg::storeGeneralPage(ShipDialogValues& v) const
{
    v.fgName = FieldText(fgName_);
    v.pilot = FieldText(pilot_);
    v.cargo = FieldText(cargo_);
    v.special = FieldText(special_);
    v.specShip = FieldText(specShip_);
    v.randomSpShip = randomSpShip_->isChecked();
    v.numShips = FieldText(numShips_);
    v.waves = FieldText(waves_);
    v.status = PickValue(status_);
    v.missile = PickValue(missile_);
    v.beam = PickValue(beam_);
    v.shipType = PickValue(shipType_);
    v.side = PickValue(side_);
    v.skill = PickValue(skill_);
    v.form = PickValue(form_);
    v.markings = PickValue(markings_);
    v.radio = radio_->isChecked();
}

void TShipDlg::RandomBoxClicked()
{
    specShip_->setEnabled(!randomSpShip_->isChecked());
}

void TShipDlg::ShipTypeChange()
{
    const StatusLabels labels = StatusLabelsFor(PickValue(shipType_, -1));
    const QSignalBlocker block(status_);
    const int position = status_->currentIndex();
    for (int i = 0; i < int(labels.items.size()) && i < status_->count(); ++i)
        status_->setItemText(i, FromGameText(labels.items[std::size_t(i)]));
    status_->setCurrentIndex(position);
    statusLabel_->setText(FromGameText(labels.caption));
}

void TShipDlg::ShipPickBtnClick()
{
    TShipPickDlg picker(this);
    if (ui().exec(picker) == QDialog::Accepted)
        SelectPickValue(shipType_, picker.pickedType());
    ShipTypeChange();
}

void TShipDlg::FormBtnClick()
{
    TFormSelDlg picker(this);
    picker.setFormation(PickValue(form_, -1));
    if (ui().exec(picker) == QDialog::Accepted && picker.formation() >= 0)
        SelectPickValue(form_, picker.formation());
}

} // namespace vornak
