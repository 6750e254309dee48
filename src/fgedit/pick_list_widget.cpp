/*
 * Creates, fills and reads combo boxes whose entries carry a stored number as item data, so
 * callers deal in numbers and not in list positions. Filling and selecting hold back the box's
 * signals, so changes made here do not reach its handlers as if the user had made them.
 */
#include "fgedit/pick_list_widget.h"

#include "base/qt_text.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>

namespace vornak {

QComboBox* NewPickList(QWidget* parent, const QString& objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(false);
    box->setMaxVisibleItems(16);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    return box;
}

void FillPickList(QComboBox* box, const std::vector<std::string>& items, int stored)
{
    const QSignalBlocker block(box);
    box->clear();
    const PickListContent c = MakePickList(items, stored);
    for (const auto& e : c.entries)
        box->addItem(FromGameText(e.text), e.value);
    box->setCurrentIndex(c.selected);
    // The drop-down shows whole items even where the closed list is narrow.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
}

void SelectPickValue(QComboBox* box, int stored)
{
    const QSignalBlocker block(box);
    // A negative number clears the selection, and PickValue then returns its `none`.
    if (stored < 0) {
        box->setCurrentIndex(-1);
        return;
    }
    const int at = box->findData(stored);
    if (at >= 0) {
        box->setCurrentIndex(at);
        return;
    }
    // A number without an entry gets one at the end, so PickValue still returns it unchanged.
    box->addItem(FromGameText(UnknownEntryText(stored)), stored);
    box->setCurrentIndex(box->count() - 1);
}

int PickValue(const QComboBox* box, int none)
{
    if (box->currentIndex() < 0)
        return none;
    return box->currentData().toInt();
}

} // namespace vornak
