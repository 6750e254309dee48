// SPDX-License-Identifier: MIT
#pragma once
// Drop-down lists whose position is a stored number, bound to the pick list rules: every item
// carries the number it stands for, and a number without an item gets its own "Unknown (n)"
// entry. Texts of the game's files are single bytes (Latin-1).
#include "base/pick_list_values.h"

#include "base/qt_text.h"
#include <QString>

#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QWidget;

namespace vornak {


// A pick list whose text cannot be typed into.
QComboBox* newPickList(QWidget* parent, const QString& objectName);

// Replaces the items with `items` (item n stands for n) and selects `stored`, adding an entry of
// its own when `stored` has no item; a negative `stored` selects nothing.
void fillPickList(QComboBox* box, const std::vector<std::string>& items, int stored);
// Selects `stored` among the items already there, adding its own entry when it has none.
void selectPickValue(QComboBox* box, int stored);
// The number the selected entry stands for; `none` when nothing is selected.
int pickValue(const QComboBox* box, int none = 0);

// Makes the closed list wide enough to show each of `texts`, and the entry of an unknown number,
// whole, at the list's own font and scale.
void fitPickListTo(QComboBox* box, const std::vector<std::string>& texts);
// fitPickListTo the entries the list holds now (a list whose entries never change).
void fitPickListToItems(QComboBox* box);

} // namespace vornak
