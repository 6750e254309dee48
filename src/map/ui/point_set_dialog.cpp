// SPDX-License-Identifier: MIT
#include "map/ui/point_set_dialog.h"

#include "widgets/dialog_buttons.h"
#include "base/qt_text.h"
#include "widgets/dialog_frame_widget.h"
#include "map/map_painter.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace vornak {

// Edits one map point set through a name field and one check box per map point. The constructor
// fills the widgets from the given set and keeps pointers to them; pointSet() reads the same
// widgets back into a new set, so the set passed in stays as it was. Box p stands for point p in
// both directions.
PointSetDialog::PointSetDialog(const MapPointSet& set, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EditPointSetDialog"));
    setWindowTitle(QStringLiteral("Edit Point Set"));
    setName_ = new QLineEdit(fromGameText(set.Name), this);
    setName_->setObjectName(QStringLiteral("SetName"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name"), setName_);

    auto* boxes = new QGridLayout;
    for (int p = 0; p < kMapPoints; ++p) {
        auto* box = new QCheckBox(QString::fromStdString(pointName(p)), this);
        box->setObjectName(QStringLiteral("CheckBox%1").arg(p + 1));
        box->setChecked(set.Points[std::size_t(p)]);
        // Boxes run down seven rows, then on to the next column: point 9 goes to row 2, column 1.
        boxes->addWidget(box, p % 7, p / 7);
        points_[std::size_t(p)] = box;
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(boxes);
    layout->addLayout(buttonRow(addDialogButtons(this, kHelpContext)));
    makeFixedDialog(this, 320, 260);
}

MapPointSet PointSetDialog::pointSet() const
{
    MapPointSet set;
    set.Name = toGameText(setName_->text());
    for (int p = 0; p < kMapPoints; ++p)
        set.Points[std::size_t(p)] = points_[std::size_t(p)]->isChecked();
    return set;
}

} // namespace vornak
