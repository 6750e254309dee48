// SPDX-License-Identifier: MIT
#include "fgedit/ui/formation_picker_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "widgets/dialog_frame_widget.h"
#include "widgets/pick_list.h"
#include "mission/vocabulary.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <array>

namespace vornak {

// The first call loads all the pictures from the program's resources; later calls return a QImage
// that shares its pixels with the stored one, so nothing large is copied. A number outside 0 to 12
// gives a null image, which the paint box takes as nothing to draw.
QImage formationPicture(int formation)
{
    // Decoded once, not on every paint.
    static const std::array<QImage, kNumFormations> pictures = [] {
        std::array<QImage, kNumFormations> p;
        // The number in the file name is padded to two digits: formation 3 is read from
        // formation03.png.
        for (int f = 0; f < kNumFormations; ++f)
            p[std::size_t(f)] = QImage(QStringLiteral(":/formations/formation%1.png").arg(f, 2, 10, QLatin1Char('0')));
        return p;
    }();
    if (formation < 0 || formation >= kNumFormations)
        return {};
    return pictures[std::size_t(formation)];
}

FormationPictureBox::FormationPictureBox(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FormBox"));
    setFixedSize(kFormationPictureWidth, kFormationPictureHeight);
}

void FormationPictureBox::setFormation(int formation)
{
    formation_ = formation;
    // This only asks for a repaint; the picture is looked up when paintEvent runs.
    update();
}

void FormationPictureBox::paintEvent(QPaintEvent*)
{
    const QImage picture = formationPicture(formation_);
    if (picture.isNull())
        return;
    QPainter p(this);
    p.drawImage(0, 0, picture);
}

FormationPickerDialog::FormationPickerDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSelDlg"));
    setWindowTitle(QStringLiteral("Flight Group Formation"));

    auto* box = new QGroupBox(QStringLiteral("Formation Selector"), this);
    box->setObjectName(QStringLiteral("GroupBox1"));
    formSel_ = newPickList(box, QStringLiteral("FormSel"));
    // The position in the list is used directly as the formation number, so the names must stand
    // in the same order as the numbered pictures.
    fillPickList(formSel_, toItems(MissionVocabulary::Formations), 0);
    auto* panel = new QFrame(box);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setLineWidth(1);
    formBox_ = new FormationPictureBox(panel);
    auto* panelLayout = new QVBoxLayout(panel);
    panelLayout->setContentsMargins(1, 1, 1, 1);
    panelLayout->addWidget(formBox_);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(formSel_);
    boxLayout->addWidget(panel, 0, Qt::AlignHCenter);

    const DialogButtons buttons = addDialogButtons(this, kFormationPickerHelpContext);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(buttonColumn(buttons));

    // Connected only after the list is filled and formBox_ exists, because the slot draws into
    // formBox_. Filling the list therefore paints nothing, and the constructor calls PaintFormBox
    // itself at the end.
    connect(formSel_, &QComboBox::currentIndexChanged, this, &FormationPickerDialog::FormationListChange);

    makeFixedDialog(this, 423, 315);
    PaintFormBox();
}

void FormationPickerDialog::setFormation(int formation)
{
    // Index -1 clears the selection, and formation() then returns -1 too.
    formSel_->setCurrentIndex(formation >= 0 && formation < formSel_->count() ? formation : -1);
    // The list sends no signal when the index stays the same, so the picture is set here in either
    // case.
    PaintFormBox();
}

int FormationPickerDialog::formation() const
{
    return formSel_->currentIndex();
}

void FormationPickerDialog::FormationListChange()
{
    PaintFormBox();
}

void FormationPickerDialog::PaintFormBox()
{
    formBox_->setFormation(formSel_->currentIndex());
}

} // namespace vornak
