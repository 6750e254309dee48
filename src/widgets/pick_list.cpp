// SPDX-License-Identifier: MIT
#include "widgets/pick_list.h"

#include "base/qt_text.h"
#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace vornak {

// Each entry carries its number as item data, and selecting and reading go by that data, so an
// added entry for an unknown number may stand at any row. Filling and selecting hold back the
// box's signals, so handlers connected to it run for the user's picks and not for these calls. The
// fitting functions measure the texts as they are shown and can raise the box's minimum width but
// not lower it.
QComboBox* newPickList(QWidget* parent, const QString& objectName)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(objectName);
    box->setEditable(false);
    box->setMaxVisibleItems(16);
    box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    box->setMinimumContentsLength(6);
    return box;
}

void fillPickList(QComboBox* box, const std::vector<std::string>& items, int stored)
{
    const QSignalBlocker block(box);
    box->clear();
    const PickListContent c = makePickList(items, stored);
    for (const auto& e : c.entries)
        box->addItem(fromGameText(e.text), e.value);
    box->setCurrentIndex(c.selected);
    // The drop-down shows whole items even where the closed list is narrow.
    box->view()->setMinimumWidth(box->view()->sizeHintForColumn(0) + 24);
}

void selectPickValue(QComboBox* box, int stored)
{
    const QSignalBlocker block(box);
    // Handled before the search: a negative number would find no item and get an unknown entry of
    // its own.
    if (stored < 0) {
        box->setCurrentIndex(-1);
        return;
    }
    const int at = box->findData(stored);
    if (at >= 0) {
        box->setCurrentIndex(at);
        return;
    }
    // The entry stays in the list, so selecting the same number again finds it and adds no second
    // one.
    box->addItem(fromGameText(unknownEntryText(stored)), stored);
    box->setCurrentIndex(box->count() - 1);
}

int pickValue(const QComboBox* box, int none)
{
    // Without a selection the data would convert to 0, which is also the number of the first item.
    if (box->currentIndex() < 0)
        return none;
    return box->currentData().toInt();
}

void fitPickListTo(QComboBox* box, const std::vector<std::string>& texts)
{
    const QFontMetrics metrics = box->fontMetrics();
    int widest = metrics.horizontalAdvance(fromGameText(unknownEntryText(255)));
    for (const std::string& text : texts)
        widest = std::max(widest, metrics.horizontalAdvance(fromGameText(text)));
    // The closed list draws its entry inside the style's edit field, one pixel in at each side.
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.frame = box->hasFrame();
    const QSize content(widest + 2, metrics.height());
    int width = box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, content, box).width();
    // The style's frame and arrow may leave the field narrower than the text. Each round adds what
    // is lacking: a text of 100 in a field of 88 widens the box by 12, then measures again, for at
    // most 8 rounds.
    for (int tries = 0; tries < 8; ++tries) {
        option.rect = QRect(QPoint(0, 0), QSize(width, box->sizeHint().height()));
        const int room = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box).width();
        if (room >= content.width())
            break;
        width += content.width() - room;
    }
    box->setMinimumWidth(std::max(box->minimumWidth(), width));
}

void fitPickListToItems(QComboBox* box)
{
    std::vector<std::string> texts;
    // Back to the game's bytes, since fitPickListTo converts its texts itself.
    for (int i = 0; i < box->count(); ++i)
        texts.push_back(toGameText(box->itemText(i)));
    fitPickListTo(box, texts);
}

} // namespace vornak
