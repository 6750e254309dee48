// SPDX-License-Identifier: MIT
#pragma once
// "Briefing Event Editor": every event of the briefing as a line of text, edited number by number
// in "Event Properties". Both are made for each use and work on the editor's own copy of the
// event table; the mission takes the copy on OK only.
#include "briefing/briefing_dialogs_values.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace vornak {

struct MissionFile;

// (TEventEditDlg) "Event Properties": time, type, Tag/FG, X, Y and colour of one event.
class EventPropertiesDialog : public QDialog {
    Q_OBJECT
public:
    explicit EventPropertiesDialog(const EventFields& fields, QWidget* parent = nullptr);
    EventFields fields() const;

private:
    EventFields opened_;
    QLineEdit* time_;
    QLineEdit* ref_;
    QLineEdit* x_;
    QLineEdit* y_;
    QComboBox* event_;
    QComboBox* color_;
};

// BriefingEventEditorDialog (TBrfEventDlg)
class BriefingEventEditorDialog : public QDialog {
    Q_OBJECT
public:
    explicit BriefingEventEditorDialog(const BriefingEvents& events, QWidget* parent = nullptr);

    const BriefingEvents& events() const { return events_; }
    // Selects the lines of these events (those selected on the timeline), the first current.
    void selectEvents(const std::vector<int>& events);

    void NewBtnClick();
    // Removes the events of every selected line, in one step.
    void DeleteEvent();
    // "Event Properties" for the current line's event; also a double-click on a line.
    void EditBtnClick();

private:
    // Rebuilds the list and the count and selects the line of event `selectEvent`, if it has one.
    void fillList(int selectEvent);
    // After an insertion: the list shows the new event, or the refusal is shown.
    void inserted(const EventInsertion& r);

    BriefingEvents events_;
    EventEditorLines lines_;
    QListWidget* list_;
    QLabel* count_;
};

// "&Event Editor...": on OK returns the dialog's table, duplicates removed, for the mission to
// take; nothing on Cancel or when no byte changed. The lines of the `selected` events are
// selected first.
std::optional<BriefingEvents> editBriefingEvents(QWidget* parent, const MissionFile& mission,
                                                 const std::vector<int>& selected = {});

} // namespace vornak
