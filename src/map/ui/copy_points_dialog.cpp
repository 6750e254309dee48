// SPDX-License-Identifier: MIT
#include "map/ui/copy_points_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialog_frame_widget.h"
#include "map/map_painter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Builds the dialog that picks a source group and point, target groups and a target point, and
// reports the choices through its accessors without copying anything itself. Row numbers carry the
// meaning: point rows are point numbers, target rows are group indices, and source rows are
// shifted by one for the "All Flight Groups" entry. Choosing that entry selects and locks the
// whole target list, and leaving it resets the list to the first group.
QComboBox* pointList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QString::fromLatin1(name));
    // Rows are added in point order, so fromPoint and toPoint can return the row as the point
    // number.
    for (int p = 0; p < 15; ++p)
        list->addItem(QString::fromStdString(pointName(p)));
    return list;
}

} // namespace

CopyPointsDialog::CopyPointsDialog(const QStringList& labels, QWidget* parent) : QDialog(parent), numFGs_(int(labels.size()))
{
    setObjectName(QStringLiteral("CopyPointsDlg"));
    setWindowTitle(QStringLiteral("Copy Points"));

    auto* from = new QGroupBox(QStringLiteral("From"), this);
    fromFlightGroup_ = new QComboBox(from);
    fromFlightGroup_->setObjectName(QStringLiteral("FromFlightGroup"));
    // Must stay the first row: FromFlightGroupChange tests for row 0, and source subtracts 1 to
    // get the group index.
    fromFlightGroup_->addItem(QStringLiteral("All Flight Groups"));
    fromFlightGroup_->addItems(labels);
    fromPoint_ = pointList(from, "FromPoint");
    auto* fromForm = new QFormLayout(from);
    fromForm->addRow(QStringLiteral("Flight Group"), fromFlightGroup_);
    fromForm->addRow(QStringLiteral("Point"), fromPoint_);

    auto* to = new QGroupBox(QStringLiteral("To"), this);
    toFlightGroups_ = new QListWidget(to);
    toFlightGroups_->setObjectName(QStringLiteral("ToFlightGroups"));
    // Lets several targets be chosen with the Shift and Ctrl keys.
    toFlightGroups_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    toFlightGroups_->addItems(labels);
    // Wide enough for the longest label beside the scroll bar the list may need.
    toFlightGroups_->setMinimumWidth(toFlightGroups_->sizeHintForColumn(0) + 2 * toFlightGroups_->frameWidth() +
                                     toFlightGroups_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    toPoint_ = pointList(to, "ToPoint");
    overwriteUsed_ = new QCheckBox(QStringLiteral("Overwrite Used Points"), to);
    overwriteUsed_->setObjectName(QStringLiteral("OverwriteUsed"));
    auto* toForm = new QFormLayout(to);
    toForm->addRow(QStringLiteral("Flight Group(s)"), toFlightGroups_);
    toForm->addRow(QStringLiteral("Point"), toPoint_);
    toForm->addRow(overwriteUsed_);

    // The first flight group on both sides, Start Point 1 on both.
    fromFlightGroup_->setCurrentIndex(1);
    // Relies on at least one label, as otherwise there is no item 0.
    toFlightGroups_->item(0)->setSelected(true);
    // NoUpdate moves the keyboard position without altering the selection just made.
    toFlightGroups_->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    // Connected after the starting row is set, so the handler does not run during construction.
    connect(fromFlightGroup_, &QComboBox::currentIndexChanged, this, &CopyPointsDialog::FromFlightGroupChange);

    auto* groups = new QHBoxLayout;
    groups->addWidget(from, 0, Qt::AlignTop);
    groups->addWidget(to);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(groups);
    layout->addLayout(buttonRow(addDialogButtons(this, kHelpContext)));
    makeFixedDialog(this, 560, 300);
}

void CopyPointsDialog::FromFlightGroupChange()
{
    if (fromFlightGroup_->currentIndex() == 0) {
        // The rows stay selected while the list is disabled, so targets still returns every group.
        toFlightGroups_->selectAll();
        toFlightGroups_->setEnabled(false);
    } else if (!toFlightGroups_->isEnabled()) {
        // A disabled list means "All Flight Groups" was chosen before. Switching between two
        // single groups skips this branch and keeps the user's selection.
        toFlightGroups_->clearSelection();
        toFlightGroups_->item(0)->setSelected(true);
        toFlightGroups_->setEnabled(true);
    }
}

int CopyPointsDialog::source() const
{
    // Row 0 gives -1, the value copyPoints takes as each group copying from itself, and row 1
    // gives group 0.
    return fromFlightGroup_->currentIndex() - 1;
}

int CopyPointsDialog::fromPoint() const
{
    return fromPoint_->currentIndex();
}

std::vector<int> CopyPointsDialog::targets() const
{
    std::vector<int> t;
    // Walking the rows gives ascending indices whatever order the user clicked in. The list was
    // filled from the same labels that set numFGs_, so each row exists.
    for (int i = 0; i < numFGs_; ++i)
        if (toFlightGroups_->item(i)->isSelected())
            t.push_back(i);
    return t;
}

int CopyPointsDialog::toPoint() const
{
    return toPoint_->currentIndex();
}

bool CopyPointsDialog::overwrite() const
{
    return overwriteUsed_->isChecked();
}

} // namespace vornak
