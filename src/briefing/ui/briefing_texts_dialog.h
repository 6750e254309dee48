// SPDX-License-Identifier: MIT
#pragma once
// "Tag Editor" and "String Editor": the 32 tag texts or the 32 briefing strings as the rows of a
// grid. A text of several lines (stored with zero bytes between them) shows its line breaks; in a
// cell being edited, Shift+Enter starts a new line and Enter ends the edit.
#include "briefing/briefing_dialogs_values.h"

#include <QDialog>

class QTableWidget;

namespace vornak {

struct MissionFile;

// BriefingTextsDialog (TTagStrEditDialog)
class BriefingTextsDialog : public QDialog {
    Q_OBJECT
public:
    BriefingTextsDialog(TextTableKind kind, const TextRows& rows, QWidget* parent = nullptr);
    TextRows rows() const;
    QTableWidget* grid() const { return grid_; }

    // OK takes the text of a cell still being edited as well.
    void accept() override;

private:
    QTableWidget* grid_;
};

// "Edit &Tags..." / "Edit &Strings...": on OK returns the table with each row's text as its
// entry; nothing on Cancel or when no byte changed.
std::optional<TextTable> editBriefingTexts(QWidget* parent, const MissionFile& mission, TextTableKind kind);

} // namespace vornak
