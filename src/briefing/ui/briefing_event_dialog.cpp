// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_event_dialog.h"

#include <algorithm>

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "widgets/pick_list.h"
#include "mission/mission.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Lets the user edit the briefing's event table as a list, with a second dialog for the fields of
// one event. The list dialog works on its own table, events_; each change goes through an editor
// function on that table, after which fillList rebuilds the rows. lines_ translates a list row to
// an event index and must match events_ whenever a row is used, so a change to the table has to be
// followed by fillList. editBriefingEvents runs the list dialog and hands back a table only when
// it was accepted and applied.
QLineEdit* numberField(QWidget* parent, const char* name, const std::string& text)
{
    auto* f = new QLineEdit(fromGameText(text), parent);
    f->setObjectName(QString::fromLatin1(name));
    // Room for a sign and six digits plus 12 pixels for the frame. This limits the width on
    // screen, not what can be typed.
    f->setMaximumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12);
    return f;
}

} // namespace

// ---- Event Properties ---------------------------------------------------------------------------

EventPropertiesDialog::EventPropertiesDialog(const EventFields& fields, QWidget* parent) : QDialog(parent), opened_(fields)
{
    setObjectName(QStringLiteral("EventEditDlg"));
    setWindowTitle(QStringLiteral("Event Properties"));

    time_ = numberField(this, "TimeEdit", fields.time);
    ref_ = numberField(this, "TagEdit", fields.ref);
    x_ = numberField(this, "XEdit", fields.x);
    y_ = numberField(this, "YEdit", fields.y);
    event_ = newPickList(this, QStringLiteral("EventSel"));
    const auto types = briefingEventTypeNames();
    fillPickList(event_, std::vector<std::string>(types.begin(), types.end()), fields.event);
    color_ = newPickList(this, QStringLiteral("ColorSel"));
    // The eight names take rows 0 to 7, which makes the blank one row 8.
    std::vector<std::string> colors(kTextTagColorNames.begin(), kTextTagColorNames.end());
    colors.emplace_back();   // the list's empty ninth entry
    fillPickList(color_, colors, fields.color);

    auto* grid = new QGridLayout;
    auto row = [&](int r, const QString& caption, QWidget* control) {
        auto* label = new QLabel(caption, this);
        label->setBuddy(control);
        grid->addWidget(label, r, 0);
        grid->addWidget(control, r, 1);
    };
    row(0, QStringLiteral("Time"), time_);
    row(1, QStringLiteral("Event"), event_);
    row(2, QStringLiteral("Tag/FG"), ref_);
    row(3, QStringLiteral("X"), x_);
    row(4, QStringLiteral("Y"), y_);
    row(5, QStringLiteral("Color"), color_);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttonColumn(addDialogButtons(this, 0)));
    // Comes last because the size hint depends on the finished layout.
    setFixedSize(sizeHint());
}

EventFields EventPropertiesDialog::fields() const
{
    // The number fields go back as typed, with no parsing or range check here; replaceEditorEvent
    // receives the raw texts.
    return {toGameText(time_->text()), toGameText(ref_->text()), toGameText(x_->text()), toGameText(y_->text()),
            pickValue(event_, opened_.event), pickValue(color_, opened_.color)};
}

// ---- Briefing Event Editor ----------------------------------------------------------------------

BriefingEventEditorDialog::BriefingEventEditorDialog(const BriefingEvents& events, QWidget* parent) : QDialog(parent), events_(events)
{
    setObjectName(QStringLiteral("BrfEventDlg"));
    setWindowTitle(QStringLiteral("Briefing Event Editor"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("EventList"));
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list_->setUniformItemSizes(true);
    list_->setMinimumSize(list_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 62, 260);
    count_ = new QLabel(this);
    count_->setObjectName(QStringLiteral("NumEvents"));

    auto* newBtn = new QPushButton(QStringLiteral("New"), this);
    newBtn->setObjectName(QStringLiteral("NewBtn"));
    auto* deleteBtn = new QPushButton(QStringLiteral("Delete"), this);
    deleteBtn->setObjectName(QStringLiteral("DeleteBtn"));
    auto* editBtn = new QPushButton(QStringLiteral("Edit"), this);
    editBtn->setObjectName(QStringLiteral("EditBtn"));
    // Buttons in a dialog are auto-default unless told otherwise, and Enter could then press New
    // or Delete. Turned off, Enter is left to the dialog's own buttons.
    for (QPushButton* b : {newBtn, deleteBtn, editBtn})
        b->setAutoDefault(false);
    connect(newBtn, &QPushButton::clicked, this, &BriefingEventEditorDialog::NewBtnClick);
    connect(deleteBtn, &QPushButton::clicked, this, &BriefingEventEditorDialog::DeleteEvent);
    connect(editBtn, &QPushButton::clicked, this, &BriefingEventEditorDialog::EditBtnClick);
    connect(list_, &QListWidget::itemDoubleClicked, this, &BriefingEventEditorDialog::EditBtnClick);
    // Del in the list deletes, Ins adds, as the buttons do.
    auto key = [this](Qt::Key k, void (BriefingEventEditorDialog::*handler)()) {
        auto* a = new QAction(list_);
        a->setShortcut(QKeySequence(k));
        // The keys work only while the list itself has the focus.
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, handler);
        list_->addAction(a);
    };
    key(Qt::Key_Delete, &BriefingEventEditorDialog::DeleteEvent);
    key(Qt::Key_Insert, &BriefingEventEditorDialog::NewBtnClick);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Events:"), this));
    top->addWidget(count_);
    top->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(list_, 1);

    const DialogButtons buttons = addDialogButtons(this, 0);
    auto* right = new QVBoxLayout;
    for (QPushButton* b : {buttons.ok, buttons.cancel, buttons.help})
        right->addWidget(b);
    right->addSpacing(16);
    for (QPushButton* b : {newBtn, deleteBtn, editBtn})
        right->addWidget(b);
    right->addStretch(1);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    // No event has index -1, so this selects nothing and the first row is chosen below. The list
    // and the count label must exist by now, as fillList writes to both.
    fillList(-1);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void BriefingEventEditorDialog::selectEvents(const std::vector<int>& events)
{
    bool first = true;
    for (std::size_t i = 0; i < lines_.events.size(); ++i) {
        if (std::find(events.begin(), events.end(), lines_.events[i]) == events.end())
            continue;
        // The first match becomes the current row and clears the selection the constructor made;
        // later matches are added to it, since another setCurrentRow with this flag would drop the
        // earlier ones. When nothing matches, the constructor's selection stands.
        if (first)
            list_->setCurrentRow(int(i), QItemSelectionModel::ClearAndSelect);
        else
            list_->item(int(i))->setSelected(true);
        first = false;
    }
}

void BriefingEventEditorDialog::fillList(int selectEvent)
{
    // Row i of the list shows lines_.lines[i] and stands for event lines_.events[i]. Both are
    // replaced together with the rows, because an insertion or removal shifts the indices of later
    // events.
    lines_ = listEventLines(events_);
    list_->clear();
    for (const auto& line : lines_.lines)
        list_->addItem(fromGameText(line));
    count_->setText(QString::number(listedEventCount(events_)));
    for (std::size_t i = 0; i < lines_.events.size(); ++i)
        if (lines_.events[i] == selectEvent)
            list_->setCurrentRow(int(i));
}

void BriefingEventEditorDialog::inserted(const EventInsertion& r)
{
    // After a refusal the list is not rebuilt, so the user's selection and scroll position
    // survive.
    if (!r.refusal.empty()) {
        ui().showError(this, QString::fromLatin1(r.refusal.c_str()));
        return;
    }
    fillList(r.event);
}

void BriefingEventEditorDialog::NewBtnClick()
{
    BriefingEvent stop;
    stop.Type = BriefingEventType::StopPoint;
    const EventInsertion r = insertEditorEvent(events_, stop);
    inserted(r);
    // inserted() has just made the new event's row current, so the properties open on that event.
    // Cancelling them leaves the new stop point in the table.
    if (r.refusal.empty())
        EditBtnClick();
}

void BriefingEventEditorDialog::DeleteEvent()
{
    std::vector<int> events;
    // Rows become event indices while lines_ still matches the table. All are passed in one call:
    // removing 3 and then 5 one at a time would miss, as the old 5 has become 4 by then.
    for (const QListWidgetItem* item : list_->selectedItems())
        events.push_back(lines_.events[std::size_t(list_->row(item))]);
    if (events.empty())
        return;
    removeEditorEvents(events_, events);
    fillList(-1);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void BriefingEventEditorDialog::EditBtnClick()
{
    const int line = list_->currentRow();
    // The row is -1 in an empty list, and a row can be current without being selected, for
    // instance after a Ctrl click that deselects it.
    if (line < 0 || !list_->item(line)->isSelected())
        return;
    const int event = lines_.events[std::size_t(line)];
    EventPropertiesDialog properties(loadEventFields(events_.Events[std::size_t(event)]), this);
    if (ui().exec(properties) != QDialog::Accepted)
        return;
    // The edited event may land elsewhere in the table, for example when its time changed, so the
    // row to select comes from the result and not from the old line.
    inserted(replaceEditorEvent(events_, event, properties.fields()));
}

std::optional<BriefingEvents> editBriefingEvents(QWidget* parent, const MissionFile& mission,
                                                 const std::vector<int>& selected)
{
    // The table is stored on the one the dialog opened on.
    MissionFile stored;
    // Only the event table is copied into this otherwise empty mission. The caller's mission is
    // const and stays as it was, whatever the outcome.
    stored.BriefingEvents = mission.BriefingEvents;
    BriefingEventEditorDialog dialog(stored.BriefingEvents, parent);
    dialog.selectEvents(selected);
    // applyEventEditor runs only after OK, since the first condition ends the test on Cancel. A
    // Cancel and a false from applyEventEditor look the same to the caller.
    if (ui().exec(dialog) != QDialog::Accepted || !applyEventEditor(stored, dialog.events()))
        return std::nullopt;
    // A member of a local variable is not moved on return by itself; without std::move the table
    // would be copied.
    return std::move(stored.BriefingEvents);
}

} // namespace vornak
