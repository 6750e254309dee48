// SPDX-License-Identifier: MIT
#include "pilot/ui/pilot_controls.h"

#include "base/qt_text.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

#include <algorithm>

namespace vornak::pilot_ui {

QString text(const char* s)
{
    return QString::fromLatin1(s);
}

void setItems(QComboBox* combo, const PilotListValue& value)
{
    combo->clear();
    for (const auto& item : value.items())
        combo->addItem(fromGameText(item));
    combo->setCurrentIndex(value.index());
}

void setItems(QListWidget* list, const PilotListValue& value)
{
    list->clear();
    for (const auto& item : value.items())
        list->addItem(fromGameText(item));
    list->setCurrentRow(value.index());
}

void setText(QLineEdit* edit, const std::string& s)
{
    const QString t = fromGameText(s);
    if (edit->text() != t)
        edit->setText(t);
}

QComboBox* dropDown(const char* name)
{
    auto* c = new QComboBox;
    c->setObjectName(text(name));
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

// A list box of fixed entries; sizeList gives it its size.
QListWidget* listBox(const char* name, PilotNames entries)
{
    auto* l = new QListWidget;
    l->setObjectName(text(name));
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (const char* e : entries)
        l->addItem(text(e));
    return l;
}

// The height of one entry of a list box, as the list lays its entries out.
int listRowHeight(const QListWidget* l)
{
    const int row = l->sizeHintForRow(0);
    return row > 0 ? row : l->fontMetrics().height() + 2;
}

// Gives a list box the height of `rows` entries and the width of its widest entry.
void sizeList(QListWidget* l, int rows, const QString& widest)
{
    const int frame = 2 * l->frameWidth();
    int width = std::max(l->sizeHintForColumn(0), l->fontMetrics().horizontalAdvance(widest) + 8);
    width += frame + l->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 6;
    l->setFixedSize(width, frame + rows * listRowHeight(l));
}

// The height of the most whole entries of a list box that fit in `height`, so that no entry is
// cut at the list's bottom edge.
int wholeRowsHeight(const QListWidget* l, int height)
{
    const int frame = 2 * l->frameWidth();
    const int row = listRowHeight(l);
    return frame + std::max(1, (height - frame) / row) * row;
}

// The height of a one-line label, for lining up controls beside a list's heading.
int labelHeight(const QString& caption)
{
    QLabel probe(caption);
    return probe.sizeHint().height();
}

} // namespace vornak::pilot_ui
