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

QLineEdit* numberField(QWidget* parent, const char* name, const std::string& text)
{
    auto* f = new QLineEdit(FromGameText(text), parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaximumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("-000000")) + 12);
    return f;
}

} // namespace

// ---- Event Properties ---------------------------------------------------------------------------

TEventEditDlg::TEventEditDlg(const EventFields& fields, QWidget* parent) : QDialog(parent), opened_(fields)
{
    setObjectName(QStringLiteral("EventEditDlg"));
    setWindowTitle(QStringLiteral("Event Properties"));

    time_ = numberField(this, "TimeEdit", fields.time);
    ref_ = numberField(this, "TagEdit", fields.ref);
    x_ = numberField(this, "XEdit", fields.x);
    y_ = numberField(this, "YEdit", fields.y);
    event_ = NewPickList(this, QStringLiteral("EventSel"));
    const auto types = EventTypeNames();
    FillPickList(event_, std::vector<std::string>(types.begin(), types.end()), fields.event);
    color_ = NewPickList(this, QStringLiteral("ColorSel"));
    std::vector<std::string> colors(kTextTagColorNames.begin(), kTextTagColorNames.end());
    colors.emplace_back();   // the list's empty ninth entry
    FillPickList(color_, colors, fields.color);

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
    layout->addLayout(ButtonColumn(AddDialogButtons(this, 0)));
    setFixedSize(sizeHint());
}

EventFields TEventEditDlg::fields() const
{
    return {ToGameText(time_->text()), ToGameText(ref_->text()), ToGameText(x_->text()), ToGameText(y_->text()),
            PickValue(event_, opened_.event), PickValue(color_, opened_.color)};
}

// ---- Briefing Event Editor ----------------------------------------------------------------------

TBrfEventDlg::TBrfEventDlg(const BriefingEvents& events, QWidget* parent) : QDialog(parent), events_(events)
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
    for (QPushButton* b : {newBtn, deleteBtn, editBtn})
        b->setAutoDefault(false);
    connect(newBtn, &QPushButton::clicked, this, &TBrfEventDlg::NewBtnClick);
    connect(deleteBtn, &QPushButton::clicked, this, &TBrfEventDlg::DeleteEvent);
    connect(editBtn, &QPushButton::clicked, this, &TBrfEventDlg::EditBtnClick);
    connect(list_, &QListWidget::itemDoubleClicked, this, &TBrfEventDlg::EditBtnClick);
    // Del in the list deletes, Ins adds, as the buttons do.
    auto key = [this](Qt::Key k, void (TBrfEventDlg::*handler)()) {
        auto* a = new QAction(list_);
        a->setShortcut(QKeySequence(k));
        a->setShortcutContext(Qt::WidgetShortcut);
        connect(a, &QAction::triggered, this, handler);
        list_->addAction(a);
    };
    key(Qt::Key_Delete, &TBrfEventDlg::DeleteEvent);
    key(Qt::Key_Insert, &TBrfEventDlg::NewBtnClick);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Events:"), this));
    top->addWidget(count_);
    top->addStretch(1);
    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addWidget(list_, 1);

    const TDialogButtons buttons = AddDialogButtons(this, 0);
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

    fillList(-1);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void TBrfEventDlg::selectEvents(const std::vector<int>& events)
{
    bool first = true;
    for (std::size_t i = 0; i < lines_.events.size(); ++i) {
        if (std::find(events.begin(), events.end(), lines_.events[i]) == events.end())
            continue;
        if (first)
            list_->setCurrentRow(int(i), QItemSelectionModel::ClearAndSelect);
        else
            list_->item(int(i))->setSelected(true);
        first = false;
    }
}

void TBrfEventDlg::fillList(int selectEvent)
{
    lines_ = ListEventLines(events_);
    list_->clear();
    for (const auto& line : lines_.lines)
        list_->addItem(FromGameText(line));
    count_->setText(QString::number(ListedEventCount(events_)));
    for (std::size_t i = 0; i < lines_.events.size(); ++i)
        if (lines_.events[i] == selectEvent)
            list_->setCurrentRow(int(i));
}

void TBrfEventDlg::inserted(const EventInsertion& r)
{
    if (!r.refusal.empty()) {
        ui().showError(this, QString::fromLatin1(r.refusal.c_str()));
        return;
    }
    fillList(r.event);
}

void TBrfEventDlg::NewBtnClick()
{
    TBriefingEvent stop;
    stop.Type = BriefingEventType::StopPoint;
    const EventInsertion r = InsertEditorEvent(events_, stop);
    inserted(r);
    if (r.refusal.empty())
        EditBtnClick();
}

void TBrfEventDlg::DeleteEvent()
{
    std::vector<int> events;
    for (const QListWidgetItem* item : list_->selectedItems())
        events.push_back(lines_.events[std::size_t(list_->row(item))]);
    if (events.empty())
        return;
    RemoveEditorEvents(events_, events);
    fillList(-1);
    if (list_->count() > 0)
        list_->setCurrentRow(0);
}

void TBrfEventDlg::EditBtnClick()
{
    const int line = list_->currentRow();
    if (line < 0 || !list_->item(line)->isSelected())
        return;
    const int event = lines_.events[std::size_t(line)];
    TEventEditDlg properties(LoadEventFields(events_.Events[std::size_t(event)]), this);
    if (ui().exec(properties) != QDialog::Accepted)
        return;
    inserted(ReplaceEditorEvent(events_, event, properties.fields()));
}

std::optional<BriefingEvents> EditBriefingEvents(QWidget* parent, const TMission& mission,
                                                 const std::vector<int>& selected)
{
    // The table is stored on the one the dialog opened on.
    TMission stored;
    stored.BriefingEvents = mission.BriefingEvents;
    TBrfEventDlg dialog(stored.BriefingEvents, parent);
    dialog.selectEvents(selected);
    if (ui().exec(dialog) != QDialog::Accepted || !ApplyEventEditor(stored, dialog.events()))
        return std::nullopt;
    return std::move(stored.BriefingEvents);
}

} // namespace vornak
