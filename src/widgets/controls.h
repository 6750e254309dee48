// SPDX-License-Identifier: MIT
#pragma once
// The small controls every dialog builds the same way: named buttons that are never the default,
// named check boxes and text fields, captions bound to their control, value labels wide enough for
// their widest text, and the game's single-byte texts in and out of a text field.
#include <QString>

#include <string>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;

namespace vornak {

// A menu lays itself out as it pops up. Left holding the move and resize of its making, it would
// also be laid out, every item's text measured, whenever its window is drawn into a picture (a
// screenshot), though no menu is in it: this drops them.
void layOutWhenShown(QMenu* menu);

// A push button that Return does not press (the dialog's OK stays the default).
QPushButton* newButton(QWidget* parent, const QString& objectName, const QString& caption);
// The narrow "..." button beside a list that opens a picker for it.
QPushButton* newDotsButton(QWidget* parent, const QString& objectName);
QCheckBox* newCheckBox(QWidget* parent, const QString& objectName, const QString& caption, bool checked = false);
// A text field; `maxLength` 0 leaves Qt's limit.
QLineEdit* newLineEdit(QWidget* parent, const QString& objectName, int maxLength = 0);
// A text field for a short number; with `widest`, exactly as wide as that number shows.
QLineEdit* newNumberEdit(QWidget* parent, const QString& objectName, const QString& widest = QString());
// A caption whose mnemonic focuses `buddy` (none when null).
QLabel* newCaptionLabel(const QString& caption, QWidget* buddy, QWidget* parent = nullptr);
// A label showing a changing value, never narrower than `widest` at its own font.
QLabel* newValueLabel(QWidget* parent, const QString& objectName, const QString& widest);
// A list (or any control) taking the row's width with its button beside it.
QHBoxLayout* withButton(QWidget* control, QPushButton* button);

// The field's text as the game's single-byte text, and back.
std::string lineEditText(const QLineEdit* field);
void setFieldText(QLineEdit* field, const std::string& text);

} // namespace vornak
