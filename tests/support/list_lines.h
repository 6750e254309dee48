// SPDX-License-Identifier: MIT
#pragma once
// The lines of a list view as its user sees and picks them: a line's text, the current line and
// the selected lines. Setting the current line selects it as a click does in a list that takes
// several lines (unless told otherwise); selecting a line adds it to the selection.
#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QStringList>

namespace testutil {

inline int lineCount(const QAbstractItemView* list)
{
    return list->model()->rowCount();
}

inline QString lineText(const QAbstractItemView* list, int row)
{
    return list->model()->index(row, 0).data().toString();
}

inline QStringList lineTexts(const QAbstractItemView* list)
{
    QStringList lines;
    for (int i = 0; i < lineCount(list); ++i)
        lines << lineText(list, i);
    return lines;
}

inline int currentLine(const QAbstractItemView* list)
{
    return list->currentIndex().row();
}

inline void setCurrentLine(QAbstractItemView* list, int row,
                           QItemSelectionModel::SelectionFlags how = QItemSelectionModel::SelectCurrent)
{
    list->selectionModel()->setCurrentIndex(list->model()->index(row, 0), how);
}

inline void selectLine(QAbstractItemView* list, int row)
{
    list->selectionModel()->select(list->model()->index(row, 0), QItemSelectionModel::Select);
}

inline int selectedLineCount(const QAbstractItemView* list)
{
    return int(list->selectionModel()->selectedRows().size());
}

} // namespace testutil
