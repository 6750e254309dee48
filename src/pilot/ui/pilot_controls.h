// SPDX-License-Identifier: MIT
#pragma once
// The small controls the pages of the pilot window build beside those of widgets/controls.h,
// and their sizes.
#include "pilot/pilot_rules.h"
#include "pilot/pilot_window_values.h"
#include "widgets/controls.h"

#include <QString>

#include <string>

class QComboBox;
class QLineEdit;
class QListWidget;
class QWidget;

namespace vornak::pilot_ui {

QString text(const char* s);
// A list showing a value's entries with its entry chosen.
void setItems(QComboBox* combo, const PilotListValue& value);
void setItems(QListWidget* list, const PilotListValue& value);
// Sets the text of `edit` unless it shows it already (so its cursor stays where it is).
void setText(QLineEdit* edit, const std::string& s);
// The longest number a 32-bit field shows: the width of the number fields and the grids' scores.
inline const QString kWidestNumber = QStringLiteral("-2147483648");
QComboBox* dropDown(const char* name);
// A list box of fixed entries; sizeList gives it its size.
QListWidget* listBox(const char* name, PilotNames entries);
// The height of one entry of a list box, as the list lays its entries out.
int listRowHeight(const QListWidget* l);
// Gives a list box the height of `rows` entries and the width of its widest entry.
void sizeList(QListWidget* l, int rows, const QString& widest = QString());
// The height of the most whole entries of a list box that fit in `height`, so that no entry is
// cut at the list's bottom edge.
int wholeRowsHeight(const QListWidget* l, int height);
// The height of a one-line label, for lining up controls beside a list's heading.
int labelHeight(const QString& caption);

} // namespace vornak::pilot_ui
