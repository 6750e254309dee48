// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_texts_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/typed_text.h"
#include "mission/mission.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Edits a table of texts as a grid of one column. `editBriefingTexts` copies the mission's table,
// loads its rows into the dialog and, after OK, stores the dialog's rows into that copy. Between
// the two, each grid item holds its text in Qt's form, and `TextCellDelegate` moves it to and from
// a text box while a cell is edited. The text of an open box is not in the item yet, so `accept`
// writes it there before the dialog closes and `rows` is read.
constexpr int kRowHeight = 20;
constexpr int kTextColumnWidth = 320;

// Cells are edited in a text box of several lines: Enter ends the edit, Shift+Enter breaks the line.
class TextCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* editor = new QPlainTextEdit(parent);
        editor->setObjectName(QStringLiteral("CellEditor"));
        editor->setFrameShape(QFrame::NoFrame);
        // Tab moves the focus on instead of being typed into the text.
        editor->setTabChangesFocus(true);
        return editor;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QPlainTextEdit*>(editor)->setPlainText(index.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, typedText(static_cast<QPlainTextEdit*>(editor)), Qt::EditRole);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        // Room for two lines at least, so that a second line can be seen while it is typed.
        QRect r = option.rect;
        // With rows of 20 and a line spacing of 16 the box is 2 * 16 + 6 = 38 high and covers part
        // of the row below; a row already 50 high keeps 50.
        r.setHeight(std::max(r.height(), 2 * option.fontMetrics.lineSpacing() + 6));
        editor->setGeometry(r);
    }

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        auto* editor = qobject_cast<QPlainTextEdit*>(object);
        if (editor && event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The base class leaves Enter to a text box of several lines, which would only break
            // the line, so both Enter keys are handled here.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (key->modifiers() & Qt::ShiftModifier) {
                    editor->insertPlainText(QStringLiteral("\n"));
                } else {
                    // The text is committed before the box is closed, as closing alone would drop
                    // it. `NoHint` keeps the view from opening another cell.
                    emit const_cast<TextCellDelegate*>(this)->commitData(editor);
                    emit const_cast<TextCellDelegate*>(this)->closeEditor(editor, NoHint);
                }
                // The key is used up here; passed on, it would also reach the text box and add a
                // line break.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }
};

} // namespace

BriefingTextsDialog::BriefingTextsDialog(TextTableKind kind, const TextRows& rows, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TagStrEditDialog"));
    setWindowTitle(kind == TextTableKind::Tags ? QStringLiteral("Tag Editor") : QStringLiteral("String Editor"));

    grid_ = new QTableWidget(int(rows.size()), 1, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    grid_->horizontalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setColumnWidth(0, kTextColumnWidth);
    // The fixed first column: the row numbers 1 to 32.
    QHeaderView* numbers = grid_->verticalHeader();
    // The rows follow their contents, so a text with line breaks gets a higher row, while this
    // size is the least a row can have. Word wrap is off, so long lines do not add to the height.
    numbers->setDefaultSectionSize(kRowHeight);
    numbers->setMinimumSectionSize(kRowHeight);
    numbers->setSectionResizeMode(QHeaderView::ResizeToContents);
    numbers->setDefaultAlignment(Qt::AlignCenter);
    grid_->setWordWrap(false);
    // The view does not take ownership of a delegate; the grid as its parent deletes it.
    grid_->setItemDelegate(new TextCellDelegate(grid_));
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                           | QAbstractItemView::AnyKeyPressed);
    // Each row gets an item, even for an empty text, because `rows` uses the items without a test
    // for null.
    for (int r = 0; r < int(rows.size()); ++r)
        grid_->setItem(r, 0, new QTableWidgetItem(fromGameText(rows[std::size_t(r)])));
    grid_->setCurrentCell(0, 0);
    // Wide enough for the text column without sideways scrolling: with numbers 30 wide, a frame of
    // 1 and a scroll bar of 16 it is 320 + 30 + 2 + 16 + 4 = 372.
    grid_->setMinimumWidth(kTextColumnWidth + numbers->sizeHint().width() + 2 * grid_->frameWidth()
                           + grid_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4);
    grid_->setMinimumHeight(12 * kRowHeight);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttonRow(addDialogButtons(this, 0)));
    resize(sizeHint().width(), 16 * kRowHeight + 60);
}

void BriefingTextsDialog::accept()
{
    const QModelIndex at = grid_->currentIndex();
    // `indexWidget` gives the open text box of the current cell, or null when that cell is not
    // being edited.
    if (QWidget* editor = grid_->indexWidget(at))
        grid_->itemDelegate()->setModelData(editor, grid_->model(), at);
    QDialog::accept();
}

TextRows BriefingTextsDialog::rows() const
{
    TextRows rows;
    // The bound is the size of a fresh `TextRows`; it has to match the number of rows the grid was
    // built with, or an item would be missing.
    for (int r = 0; r < int(rows.size()); ++r)
        rows[std::size_t(r)] = toGameText(grid_->item(r, 0)->text());
    return rows;
}

std::optional<TextTable> editBriefingTexts(QWidget* parent, const MissionFile& mission, TextTableKind kind)
{
    TextTable table = *textTablePlace(kind).read(mission);
    BriefingTextsDialog dialog(kind, loadTextRows(table), parent);
    // `storeTextRows` runs only after OK. It changes the local copy and its result decides whether
    // there is anything to return, so the mission itself is never written here.
    if (ui().exec(dialog) != QDialog::Accepted || !storeTextRows(table, dialog.rows()))
        return std::nullopt;
    return table;
}

} // namespace vornak
