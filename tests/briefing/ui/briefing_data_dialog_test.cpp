// SPDX-License-Identifier: MIT
// The briefing's data dialogs driven by their controls: the event editor with its properties,
// the tag and string grid, the briefing options and the briefing questions; and their entries in
// the mission window's "Briefing" menu.
#include "base/settings.h"
#include "briefing/ui/briefing_event_dialog.h"
#include "briefing/ui/briefing_options_dialog.h"
#include "briefing/ui/briefing_questions_dialog.h"
#include "briefing/ui/briefing_texts_dialog.h"
#include "mission/mission.h"
#include "mission/ui/mission_window.h"
#include "support/find_child.h"
#include "support/scripted_ui.h"
#include "support/typed_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QToolButton>
#include <QUndoStack>
#include <QCheckBox>
#include <gtest/gtest.h>

using namespace vornak;
using testutil::child;

namespace {

// Clicks a button by its object name. QAbstractButton covers push, tool and check buttons alike,
// and a null result is skipped so that a missing control does not crash the test. A dialog opened
// by the click has been answered and closed when this returns.
void click(QWidget& w, const char* name)
{
    if (auto* b = child<QAbstractButton>(w, name))
        b->click();
}

// All rows in order, so that one comparison covers the texts, their order and their number.
QStringList lines(QListWidget* list)
{
    QStringList l;
    for (int i = 0; i < list->count(); ++i)
        l << list->item(i)->text();
    return l;
}

QStringList entries(QComboBox* box)
{
    QStringList l;
    for (int i = 0; i < box->count(); ++i)
        l << box->itemText(i);
    return l;
}

// Starts with two events, move map and zoom map at time 0, followed by the end marker.
MissionFile newMission()
{
    MissionFile m;
    makeNewMission(m);
    return m;
}

BriefingEvent event(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

} // namespace

TEST(BriefingEventDialog, NewEditAndDeleteThroughTheControls)
{
    // Declared before any dialog opens: its onDialog handler stands in for the user, and the value
    // the handler returns becomes that dialog's result.
    testutil::ScriptedUi ui;
    BriefingEventEditorDialog d(newMission().BriefingEvents);
    EXPECT_EQ(d.windowTitle(), "Briefing Event Editor");
    auto* list = child<QListWidget>(d, "EventList");
    // The label counts what the list shows, without the end marker. EventCount(), used at the end
    // of this test, includes it.
    EXPECT_EQ(child<QLabel>(d, "NumEvents")->text(), "2");

    // New opens the stop point for editing; Cancel there keeps it.
    std::vector<QString> titles;
    ui.onDialog = [&](QDialog& p) {
        titles.push_back(p.windowTitle());
        return int(QDialog::Rejected);
    };
    click(d, "NewBtn");
    EXPECT_EQ(titles, std::vector<QString>{"Event Properties"});
    // The stop point was already in the table when its properties opened, so cancelling them does
    // not take it out. It goes behind the events of equal time and becomes the current line.
    EXPECT_EQ(lines(list), (QStringList{"0 : Move Map  X: 0 Y: 0", "0 : Zoom Map  X: 48 Y: 48", "0 : Stop Point"}));
    EXPECT_EQ(list->currentRow(), 2);
    EXPECT_EQ(child<QLabel>(d, "NumEvents")->text(), "3");

    // Edit: the properties show the event; OK puts it at its new time.
    ui.onDialog = [&](QDialog& p) {
        EXPECT_EQ(child<QLineEdit>(p, "TimeEdit")->text(), "0");
        auto* type = child<QComboBox>(p, "EventSel");
        // The entries stand for the types 3 to 25, so an entry's index is its type less 3. That is
        // how the text tag, type 18, is picked at index 15 below.
        EXPECT_EQ(type->count(), 23);
        EXPECT_EQ(type->currentText(), "Stop Point");
        EXPECT_EQ(child<QComboBox>(p, "ColorSel")->count(), 9);
        child<QLineEdit>(p, "TimeEdit")->setText("24");
        type->setCurrentIndex(18 - 3);   // "Text Tag 1"
        child<QLineEdit>(p, "TagEdit")->setText("5");
        // Text that is no number is read as 0, as the line in the list shows afterwards.
        child<QLineEdit>(p, "XEdit")->setText("oops");
        child<QLineEdit>(p, "YEdit")->setText("-7");
        child<QComboBox>(p, "ColorSel")->setCurrentIndex(5);
        return int(QDialog::Accepted);
    };
    // Edit works on the current line, so it is set explicitly before the click.
    list->setCurrentRow(2);
    click(d, "EditBtn");
    EXPECT_EQ(lines(list).last(), "24 : Text Tag  Str: 5 Pos: 1 Color: 5 X: 0 Y: -7");
    EXPECT_EQ(list->currentRow(), 2);

    // Two lines selected: Delete removes both and selects the first line left.
    list->clearSelection();
    list->item(0)->setSelected(true);
    list->item(2)->setSelected(true);
    click(d, "DeleteBtn");
    EXPECT_EQ(lines(list), QStringList{"0 : Zoom Map  X: 48 Y: 48"});
    EXPECT_EQ(list->currentRow(), 0);
    // The zoom and the end marker, which has no line in the list.
    EXPECT_EQ(d.events().EventCount(), 2);
}

// A colour without a name shows as its own entry and is kept unless another is picked.
TEST(BriefingEventDialog, UnknownColourIsKept)
{
    // Type 18 is a text tag, and 12 lies beyond the nine entries that the list has for an ordinary
    // event.
    EventPropertiesDialog p(loadEventFields(event(10, 18, 1, 2, 3, 12)));
    auto* color = child<QComboBox>(p, "ColorSel");
    EXPECT_EQ(color->currentText(), "Unknown (12)");
    EXPECT_EQ(p.fields().color, 12);
    // A named colour's index is its number, so entry 7 reads back as colour 7.
    color->setCurrentIndex(7);
    EXPECT_EQ(p.fields().color, 7);
}

TEST(BriefingEventDialog, OkAloneChangesTheMission)
{
    testutil::ScriptedUi ui;
    MissionFile m = newMission();
    const MissionFile before = m;
    // The handler is entered a second time while it is still running: the click on New opens the
    // properties, which ask the same handler. The title tells the two dialogs apart, and without
    // that check the handler would look for "NewBtn" in the properties too.
    ui.onDialog = [](QDialog& d) {
        if (d.windowTitle() == "Briefing Event Editor")
            click(d, "NewBtn");   // the properties opened from it are cancelled, and so is the editor
        return int(QDialog::Rejected);
    };
    // A cancelled editor gives nothing to store, so storeResult reports no change and the stop
    // point added inside the dialog is lost with it.
    EXPECT_FALSE(storeResult(m, eventTablePlace(), editBriefingEvents(nullptr, m)));
    EXPECT_EQ(m, before);
    ui.onDialog = [](QDialog& d) {
        if (d.windowTitle() == "Briefing Event Editor")
            click(d, "NewBtn");
        // Cancels the inner dialog and accepts the outer one. The stop point made by New is kept
        // by the editor and now reaches the mission as event 2, type 3 at time 0.
        return d.windowTitle() == "Event Properties" ? int(QDialog::Rejected) : int(QDialog::Accepted);
    };
    EXPECT_TRUE(storeResult(m, eventTablePlace(), editBriefingEvents(nullptr, m)));
    EXPECT_EQ(m.BriefingEvents.Events[2], event(0, 3));
}

TEST(BriefingTextsDialog, GridShowsNumberedRowsAndLinesOfZeroBytes)
{
    MissionFile m = newMission();
    // The length is given because the text contains a zero byte, at which a plain literal would
    // end: 3 + 1 + 6 = 10 bytes. In the grid that byte shows as a line break.
    m.Strings[0].setText(std::string("Top\0Bottom", 10));
    m.Strings[1].setText("Other");
    BriefingTextsDialog d(TextTableKind::Strings, loadTextRows(m.Strings));
    EXPECT_EQ(d.windowTitle(), "String Editor");
    QTableWidget* grid = child<QTableWidget>(d, "StringGrid1");
    ASSERT_EQ(grid->rowCount(), 32);
    // Rows are counted from 0 in the model and from 1 in the header.
    EXPECT_EQ(grid->model()->headerData(31, Qt::Vertical).toString(), "32");
    EXPECT_EQ(grid->columnWidth(0), 320);
    EXPECT_EQ(grid->item(0, 0)->text(), "Top\nBottom");
    EXPECT_EQ(BriefingTextsDialog(TextTableKind::Tags, {}).windowTitle(), "Tag Editor");

    // Typing in a cell: Shift+Enter breaks the line, Enter ends the edit.
    d.show();
    grid->setCurrentCell(1, 0);
    grid->editItem(grid->item(1, 0));
    // While a cell is being edited, indexWidget gives its editor. It must be a QPlainTextEdit,
    // since a one-line editor could not hold the line break typed next.
    auto* editor = qobject_cast<QPlainTextEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    editor->selectAll();
    testutil::typeText(editor, "A");
    // This key press is built by hand because it needs the Shift modifier; the "\n" typed after
    // "B" is a plain Enter and commits the cell.
    QKeyEvent shiftEnter(QEvent::KeyPress, Qt::Key_Return, Qt::ShiftModifier, "\r");
    QApplication::sendEvent(editor, &shiftEnter);
    testutil::typeText(editor, "B\n");
    EXPECT_EQ(grid->item(1, 0)->text(), "A\nB");

    // OK with a cell still open takes its text.
    grid->setCurrentCell(2, 0);
    grid->editItem(grid->item(2, 0));
    editor = qobject_cast<QPlainTextEdit*>(grid->indexWidget(grid->currentIndex()));
    ASSERT_NE(editor, nullptr);
    testutil::typeText(editor, "Open");
    click(d, "OKBtn");
    EXPECT_TRUE(applyTextRows(m, TextTableKind::Strings, d.rows()));
    // Row 0 was shown with a line break but not edited, and goes back to the same bytes. In row 1
    // the typed break is stored as a zero byte, which gives three bytes.
    EXPECT_EQ(m.Strings[0].Bytes, std::string("Top\0Bottom", 10));
    EXPECT_EQ(m.Strings[1].Bytes, std::string("A\0B", 3));
    EXPECT_EQ(m.Strings[2].Bytes, "Open");
}

TEST(BriefingOptionsDialog, ShowsTheFieldsAndRefusesALongResetTime)
{
    testutil::ScriptedUi ui;
    MissionFile m = newMission();
    m.Header.setBriefingOfficers(2);
    BriefingOptionsDialog d(loadBriefingOptions(m), m);
    EXPECT_EQ(d.windowTitle(), "Briefing Options");
    EXPECT_EQ(child<QComboBox>(d, "OfficersSel")->currentText(), "Flight Officer");
    // A new mission's reset time is 9998 ticks. At 12 a second that is 833 seconds and 2 ticks: 13
    // minutes, 53 seconds and 2/12 of a second, shown as 17 hundredths.
    EXPECT_EQ(child<QLineEdit>(d, "MinutesEdit")->text(), "13");
    EXPECT_EQ(child<QLineEdit>(d, "SecondsEdit")->text(), "53");
    EXPECT_EQ(child<QLineEdit>(d, "HSecondsEdit")->text(), "17");
    EXPECT_EQ(child<QLineEdit>(d, "Option2Edit")->text(), "0");
    EXPECT_TRUE(child<QLabel>(d, "UnknownNote")->text().startsWith("It is presently unknown what these values do"));

    // 46:53.17 would be 2813 * 12 + 2 = 33758 ticks, more than the 32767 a signed 16-bit word
    // holds.
    child<QLineEdit>(d, "MinutesEdit")->setText("46");
    click(d, "OKBtn");
    ASSERT_EQ(ui.shown.size(), 1u);
    EXPECT_EQ(ui.shown[0].caption, "Error");
    EXPECT_EQ(ui.shown[0].text, kResetTimeRefusal);
    // A dialog that has not been finished has the result 0, the same value as Rejected. Here it
    // means that OK did not accept.
    EXPECT_EQ(d.result(), QDialog::Rejected);                         // still open
    EXPECT_EQ(child<QLineEdit>(d, "MinutesEdit")->text(), "46");      // the text stays

    child<QLineEdit>(d, "MinutesEdit")->setText("1");
    child<QLineEdit>(d, "SecondsEdit")->setText("30");
    child<QLineEdit>(d, "HSecondsEdit")->setText("50");
    click(d, "OKBtn");
    EXPECT_EQ(d.result(), QDialog::Accepted);
    // 90 seconds make 1080 ticks and 50 hundredths make 6 more.
    EXPECT_EQ(d.reading().options.resetTime, 1086);
    click(d, "HelpBtn");
    EXPECT_EQ(ui.helpContexts, std::vector<int>{105});
}

TEST(BriefingQuestionsDialog, EntriesConditionsAndTheCopy)
{
    testutil::ScriptedUi ui;
    MissionFile m = newMission();
    // The literal is split after \xA0 because a hex escape takes every hex digit that follows, and
    // the "B" and "e" of "Because" would count as such. The first line is the question, and what
    // follows the line break is the answer.
    m.PreOfficerQuestions[0].setText("Why?\n\xA0" "Because.", false);   // a non-breaking space
    m.PostOfficerQuestions[1].setText("After?\nWe won.", true);
    // 12 has no name in the condition list, so the dialog has to show and keep a value it does not
    // know.
    m.PostOfficerQuestions[1].Cond1 = 12;
    m.PostOfficerQuestions[1].Cond2 = 1;
    BriefingQuestionsDialog d(questionsOf(m));
    EXPECT_EQ(d.windowTitle(), "Briefing Questions");
    auto* category = child<QComboBox>(d, "QCatSel");
    auto* number = child<QComboBox>(d, "QNumSel");
    auto* question = child<QLineEdit>(d, "Question");
    auto* data = child<QPlainTextEdit>(d, "Data");
    auto* cond1 = child<QComboBox>(d, "Cond1");
    auto* cond2 = child<QComboBox>(d, "Cond2");
    EXPECT_EQ(entries(category).size(), 4);
    EXPECT_EQ(entries(number).last(), "Question 5");
    EXPECT_EQ(question->text(), "Why?");
    // The non-breaking space and the eight characters of "Because."
    EXPECT_EQ(data->toPlainText().size(), 9);
    // Questions asked before the mission have no conditions, so the boxes are disabled and show no
    // entry instead of a misleading first one.
    EXPECT_FALSE(cond1->isEnabled());
    EXPECT_EQ(cond1->currentIndex(), -1);

    // Left alone, nothing changes, not even the non-breaking space.
    EXPECT_FALSE(applyQuestions(m, d.questions()));

    // Category 2 holds the officer's questions after the mission, and number 1 is the second of
    // them, the one set up above.
    category->setCurrentIndex(2);
    number->setCurrentIndex(1);
    EXPECT_TRUE(cond1->isEnabled());
    EXPECT_EQ(cond1->currentText(), "Unknown (12)");
    EXPECT_EQ(cond2->currentText(), "Primary Goals");
    // The blank at the end belongs to the entry's text.
    EXPECT_EQ(entries(cond1)[8], "Item 8 ");
    EXPECT_EQ(data->toPlainText(), "We won.");
    // Moving between entries writes the shown fields back, so this checks that showing an entry is
    // not itself a change, not even for the unnamed condition.
    EXPECT_FALSE(applyQuestions(m, d.questions()));

    // Typed text survives moving to another entry and back.
    question->setText("Typed?");
    data->setPlainText("Line one\n[Two]");
    // Changing the number stores the typed fields in the entry being left before the next one,
    // here empty, is shown.
    number->setCurrentIndex(0);
    EXPECT_EQ(question->text(), "");
    number->setCurrentIndex(1);
    EXPECT_EQ(question->text(), "Typed?");
    cond2->setCurrentIndex(2);
    const QuestionGroups result = d.questions();
    // Question and answer are joined by one line break, and the brackets around "Two" are stored
    // as the bytes 2 and 1. The first condition was not touched and is still 12.
    EXPECT_EQ(result[2][1].Bytes, std::string("Typed?\nLine one\n\2Two\1"));
    EXPECT_EQ(result[2][1].Cond1, 12);
    EXPECT_EQ(result[2][1].Cond2, 2);
    click(d, "HelpBtn");
    EXPECT_EQ(ui.helpContexts, std::vector<int>{106});
}

// The question line, its line break and the answer hold 255 characters together, each line break
// counting two; typing and pasting stop there. A longer stored entry shows whole and keeps its
// bytes.
TEST(BriefingQuestionsDialog, FieldsHoldAtMost255Characters)
{
    testutil::ScriptedUi ui;
    MissionFile m = newMission();
    const std::string longAnswer(400, 'a');
    m.PreSecretQuestions[0].setText("Long?\n" + longAnswer, false);
    BriefingQuestionsDialog d(questionsOf(m));
    auto* question = child<QLineEdit>(d, "Question");
    auto* data = child<QPlainTextEdit>(d, "Data");
    question->setFocus();
    testutil::typeText(question, QString(300, QLatin1Char('q')));
    // The line break between question and answer is counted even while the answer is empty: 255 -
    // 2 = 253. That leaves no room at all for the "x" typed into the answer next.
    EXPECT_EQ(question->text().size(), 253);
    data->setFocus();
    testutil::typeText(data, QStringLiteral("x"));
    EXPECT_EQ(data->toPlainText(), "");
    question->setText(QString(100, QLatin1Char('q')));
    // The room left is 255 - 100 - 2 = 153 characters, so the text is cut within the first 200 and
    // neither the line break nor the second run gets in.
    data->insertPlainText(QString(200, QLatin1Char('b')) + "\n" + QString(100, QLatin1Char('c')));
    const QString answer = data->toPlainText();
    // size() counts a line break as one character, and adding the number of breaks makes each
    // count two.
    EXPECT_EQ(100 + 2 + answer.size() + answer.count(QLatin1Char('\n')), 255);
    EXPECT_TRUE(answer.startsWith(QString(153, QLatin1Char('b')))) << "what went past the room is dropped";
    // An empty question, 2 for the break after it, then 1 + 2 + 1 for the answer.
    EXPECT_EQ(questionDisplayLength({"", "a\nb"}), 6);

    // Category 1 holds the secret questions before the mission. Setting the category also stores
    // the entry just typed in before the long one is shown.
    child<QComboBox>(d, "QCatSel")->setCurrentIndex(1);
    EXPECT_EQ(data->toPlainText().size(), 400);
    testutil::typeText(data, QStringLiteral("z"));
    EXPECT_EQ(data->toPlainText().size(), 400) << "a stored entry longer than the room does not grow";
    EXPECT_EQ(d.questions()[1][0], m.PreSecretQuestions[0]);
}

// The menu items open their dialogs. Each OK that changed a byte is one step of the mission's
// history, named after what it edits, which Undo takes back and Redo does again; an OK without a
// change is none. The options reach the position bar at once.
TEST(BriefingMenu, EachDialogsOkIsOneStepOfTheHistory)
{
    testutil::ScriptedUi ui;
    AppSettings settings;
    MissionWindow window(settings);
    window.newDocument();
    window.document().change(QStringLiteral("setup"), [](MissionFile& m) {
        FlightGroupRecord fg = newFlightGroup();
        fg.setName("Alpha");
        fg.setX(0, 160);
        fg.setPointEnabled(0, 1);
        appendFlightGroup(m, fg);
        return true;
    });
    QUndoStack* history = window.document().undoStack();
    // The setup above is a step of the history too. Clearing forgets it without undoing it, so the
    // counts below start from 0 with the flight group in place.
    history->clear();
    const MissionFile opened = window.mission();
    // Finds a menu item by object name, which must match the spelling in the window letter for
    // letter. The cast gives both returns the type QAction*, without which the lambda's return
    // type could not be deduced.
    auto item = [&](const char* name) {
        for (QMenu* menu : window.documentMenus())
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(name))
                    return a;
        ADD_FAILURE() << name;
        return static_cast<QAction*>(nullptr);
    };
    // Each row names the menu item, the title of the dialog it must open, one small edit in that
    // dialog, and the text the step must have in the history. The title and the step differ for
    // the tags, strings and events.
    const struct {
        const char* item;
        const char* title;
        std::function<void(QDialog&)> edit;
        const char* step;
    } cases[] = {
        {"Options1", "Briefing Options", [](QDialog& d) { child<QLineEdit>(d, "Option1Edit")->setText("3"); },
         "Briefing Options"},
        {"BreifingQuestions1", "Briefing Questions", [](QDialog& d) { child<QLineEdit>(d, "Question")->setText("Q?"); },
         "Briefing Questions"},
        {"EditTags1", "Tag Editor",
         [](QDialog& d) { child<QTableWidget>(d, "StringGrid1")->item(3, 0)->setText("Tag"); }, "Briefing Tags"},
        {"EditStrings1", "String Editor",
         [](QDialog& d) { child<QTableWidget>(d, "StringGrid1")->item(0, 0)->setText("Title"); }, "Briefing Strings"},
        {"BreifingMap1", "Briefing Map",
         [](QDialog& d) { child<QCheckBox>(d, "ShowCurrent")->setChecked(true); },
         "Briefing Map"},
        {"EventEditor1", "Briefing Event Editor",
         [](QDialog& d) {
             // Deletes the first line, the move map at time 0, which is the smallest change this
             // dialog can make here.
             auto* list = child<QListWidget>(d, "EventList");
             list->setCurrentRow(0);
             click(d, "DeleteBtn");
         },
         "Briefing Events"},
    };
    for (const auto& c : cases) {
        std::vector<QString> titles;
        ui.onDialog = [&](QDialog& d) {
            // First round: the dialog is accepted untouched. The list of titles also proves that
            // exactly one dialog opened.
            titles.push_back(d.windowTitle());
            return int(QDialog::Accepted);
        };
        item(c.item)->trigger();
        EXPECT_EQ(titles, std::vector<QString>{c.title});
        EXPECT_EQ(history->count(), 0) << c.item;   // OK without a change

        ui.onDialog = [&](QDialog& d) {
            c.edit(d);
            return int(QDialog::Accepted);
        };
        item(c.item)->trigger();
        ASSERT_EQ(history->count(), 1) << c.item;
        EXPECT_EQ(history->undoText(), c.step);
        // Kept from before the undo, so that the redo can be compared with the whole edited
        // mission.
        const MissionFile edited = window.mission();
        EXPECT_NE(edited, opened) << c.item;
        history->undo();
        EXPECT_EQ(window.mission(), opened) << c.item;
        history->redo();
        EXPECT_EQ(window.mission(), edited) << c.item;
        // The undo has to come before the clear: it returns the mission to `opened`, while clear()
        // just drops the steps. Without it the next row would start from an edited mission and its
        // comparison would fail.
        history->undo();
        history->clear();
    }

    // The tool bar's options button opens the options; the bar follows the new reset time.
    ui.onDialog = [&](QDialog& d) {
        child<QLineEdit>(d, "MinutesEdit")->setText("0");
        child<QLineEdit>(d, "SecondsEdit")->setText("10");
        child<QLineEdit>(d, "HSecondsEdit")->setText("0");
        // Presses the dialog's own OK, which checks the reset time, and passes on the result this
        // sets instead of forcing Accepted.
        click(d, "OKBtn");
        return d.result();
    };
    child<QToolButton>(window, "OptionsBtn")->click();
    EXPECT_TRUE(window.isModified());
    // 10 seconds of 12 ticks.
    EXPECT_EQ(window.mission().BriefingEvents.ResetTime, 120);
    auto* bar = child<QScrollBar>(window, "BrfTracker");
    EXPECT_EQ(bar->maximum(), 120);
    history->undo();
    // The bar follows the mission's reset time through Undo as well, not just after the dialog's
    // OK.
    EXPECT_EQ(bar->maximum(), opened.BriefingEvents.ResetTime);
}
