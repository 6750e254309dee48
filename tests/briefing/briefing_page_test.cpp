// The "Briefing" page in the mission window: the player bar, the tools with their dialogs and
// questions, and the pointer on the map; every change reaches the mission as its one event.
#include "base/settings.h"
#include "briefing/briefing_page.h"
#include "briefing/briefing_tool_dialogs_ui.h"
#include "missionwin/mission_window.h"
#include "support/mission_arrange.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// Qt's own entry for a key press that goes through the shortcut map, as a real key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);

using namespace vornak;
namespace T = BriefingEventType;

namespace {

TBriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

// Runs a real mission window against scripted answers: tests press the page's own buttons or send
// mouse events to the map, then read the mission's event table, the widgets and the messages
// recorded by ui.
class BriefingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.newDocument();
        window.setFileName("NONAME1", false);
        // This is a copy, so the edits below reach the window with the reset further down.
        TMission m = window.mission();
        const char* names[] = {"Alpha", "Beta", "Depot"};
        // The three groups get IFF 0, 1 and 2 and enabled briefing points at x -300, 0 and 300,
        // far enough apart for a pointer test to address one of them.
        for (int i = 0; i < 3; ++i) {
            TFlightGroup fg = NewFlightGroup();
            fg.setName(names[i]);
            fg.setIFF(std::uint8_t(i));
            fg.setShipType(std::uint8_t(i + 1));
            fg.setPointEnabled(14, 1);
            fg.setX(14, std::int16_t(-300 + 300 * i));
            fg.setY(14, std::int16_t(i == 1 ? 150 : -100));
            AppendFlightGroup(m, fg);
        }
        // Strings 0 and 1 and tag 0 are taken, so the first free string is 2, which the caption
        // test relies on.
        m.Strings[0].setText(">Operation [Vornak]");
        m.Strings[1].setText("The convoy leaves the depot.");
        m.Tags[0].setText("Convoy");
        m.BriefingEvents.ResetTime = 120;
        // Inserting before the last entry keeps the end marker last. Two entries of the new
        // mission stay in front, so the text tag given fifth here ends up at index 6.
        m.BriefingEvents.Events.insert(m.BriefingEvents.Events.end() - 1,
                                       {ev(0, T::TitleText, 0), ev(0, T::CaptionText, 1), ev(12, T::FlightGroupTag1, 2),
                                        ev(24, T::StopPoint), ev(24, T::TextTag1, 0, -400, 200, 7), ev(60, T::StopPoint)});
        window.document().reset(m);   // as a loaded mission would come in
        // The document was filled directly, so the page is told to take its bar and picture from
        // the new mission.
        page()->missionReplaced();
        window.resize(640, 480);
        window.showPage(TTIEMissionWindow::BriefingPage);
        window.show();
        // Layout has to be done before a test asks for the map's size, on which each pixel
        // position depends.
        QApplication::processEvents();
        // Whatever was recorded during the set-up is dropped, so tests can compare the whole list
        // of messages.
        ui.shown.clear();
    }
    void TearDown() override { window.hide(); }

    template <class W>
    W* child(const char* name)
    {
        W* c = window.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    TBriefingPage* page() { return window.findChild<TBriefingPage*>(QStringLiteral("BriefingPage")); }
    QWidget* map() { return child<QWidget>("BrfPaintBox"); }
    void click(const char* button) { child<QToolButton>(button)->click(); }
    // This refers to the live table. Tests that compare before and after take a copy first, as
    // with auto before = events().
    const std::vector<TBriefingEvent>& events() { return window.mission().BriefingEvents.Events; }
    QString time()
    {
        return child<QLineEdit>("Min")->text() + ":" + child<QLineEdit>("Sec")->text() + "." + child<QLineEdit>("HSec")->text();
    }
    // Moves carry no changed button but the left one held, as in a drag, and a release has no
    // button held any more. The event is delivered at once, so its effect can be checked on the
    // next line.
    void mouse(QEvent::Type type, QPoint at)
    {
        QMouseEvent e(type, QPointF(at), map()->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map(), &e);
    }
    // Move and zoom of the briefing depend on the tick, so the current time must be set before a
    // position is asked for.
    QPoint pixelOf(int x, int y)
    {
        return BriefingView::Of(ComputeBriefingFrame(window.mission(), std::uint16_t(page()->player().CurrentTime())), map()->size())
            .toPixel(x, y);
    }
    // The events the mission gained, in table order.
    std::vector<TBriefingEvent> gained(const std::vector<TBriefingEvent>& before)
    {
        std::vector<TBriefingEvent> out;
        // Equal events are compared by count, so adding a second copy of an existing event is
        // noticed too. Removed events are not reported, which is why some tests also check the
        // table's size.
        for (const auto& e : events())
            if (std::count(events().begin(), events().end(), e) > std::count(before.begin(), before.end(), e))
                out.push_back(e);
        return out;
    }

    // Members are built in this order and destroyed in reverse, so the scripted answers and the
    // settings outlive the window that uses them.
    testutil::ScriptedUi ui;
    TAppSettings settings;
    TTIEMissionWindow window{settings};
};

TEST_F(BriefingPageTest, PlayerBarMovesTheTimeAndHaltsAtStopPoints)
{
    auto* bar = child<QScrollBar>("BrfTracker");
    EXPECT_EQ(bar->maximum(), 120);
    EXPECT_EQ(bar->width(), window.width() - 26);
    // At 12 ticks a second a tick lasts 83.3 milliseconds, cut to 83.
    EXPECT_EQ(child<QTimer>("BrfTimer")->interval(), 83);
    click("StepForwBtn");
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(time(), "0:0.08");
    click("FastForwBtn");
    // The reset time 120 divided by 12 is 10 seconds.
    EXPECT_EQ(time(), "0:10.00");
    click("StepBackBtn");
    EXPECT_EQ(page()->player().CurrentTime(), 119);
    bar->setValue(30);   // a move of the bar by the user
    EXPECT_EQ(time(), "0:2.50");
    click("RewindBtn");
    EXPECT_EQ(bar->value(), 0);

    // The setting is changed after the window was built and must still take effect, so it is read
    // during playback.
    settings.StopOnStopPoints = true;
    click("PlayBtn");
    EXPECT_TRUE(child<QTimer>("BrfTimer")->isActive());
    // The timer's slot is called directly instead of waiting for real time. The stop at 24 comes
    // well before the limit of 40, which merely keeps a failing run finite.
    for (int i = 0; i < 40 && page()->player().Playing(); ++i)
        page()->OnTimer();
    EXPECT_EQ(time(), "0:2.00");
    EXPECT_FALSE(child<QTimer>("BrfTimer")->isActive());

    // Page Down and Page Up jump between the stop points, also while the position bar has the focus.
    QApplication::setActiveWindow(&window);
    // The scroll bar has a use of its own for the page keys, so the shortcuts have to win while it
    // holds the focus.
    bar->setFocus();
    QApplication::processEvents();
    const auto key = [bar](int k) { return qt_sendShortcutOverrideEvent(bar, 0, k, Qt::NoModifier, QString(), false, 1); };
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_EQ(page()->player().CurrentTime(), 60);
    key(Qt::Key_PageDown);
    // There is no stop after 60, so the time stays.
    EXPECT_EQ(page()->player().CurrentTime(), 60);
    EXPECT_TRUE(key(Qt::Key_PageUp));
    EXPECT_EQ(page()->player().CurrentTime(), 24);
    EXPECT_EQ(bar->value(), 24);
    // Moving through the briefing is not an edit.
    EXPECT_FALSE(window.isModified());
}

TEST_F(BriefingPageTest, TitleCaptionAndTagToolsAddTheirEventAtTheCurrentTime)
{
    child<QScrollBar>("BrfTracker")->setValue(30);
    auto before = events();
    // This runs in place of the user while the dialog is open, and its return value becomes the
    // dialog's result. It must be set before the click that opens the dialog.
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<TCaptionTitleDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Caption Text");
        EXPECT_EQ(dlg->textBox()->count(), 32);
        EXPECT_EQ(dlg->text(), "The convoy leaves the depot.");   // the caption in force
        dlg->textBox()->setEditText(QStringLiteral("Beta jumps in."));
        return int(QDialog::Accepted);
    };
    click("CaptionTextBtn");
    // The new text goes to the first free string, entry 2, and the event refers to it by that
    // number.
    EXPECT_EQ(gained(before), std::vector<TBriefingEvent>{ev(30, T::CaptionText, 2)});
    EXPECT_EQ(window.mission().Strings[2].Text(), "Beta jumps in.");
    EXPECT_TRUE(window.isModified());

    before = events();
    const TMission& m = window.mission();
    // The expected label comes from the same function for flight group 2, so the test does not
    // depend on how a label is worded.
    const std::string depot = FlightGroupLabel(m.FlightGroups[2], m);
    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TTagShipDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->flightGroupList()->count(), 3);
        EXPECT_EQ(dlg->positionList()->item(0)->text().toStdString(), depot);   // tag 1 marks it from time 12 on
        EXPECT_EQ(dlg->positionList()->item(1)->text(), "Unused");
        dlg->flightGroupList()->setCurrentRow(1);
        dlg->positionList()->setCurrentRow(1);
        return int(QDialog::Accepted);
    };
    click("AddTagBtn");
    // Row 1 of the positions is the second tag, hence type FlightGroupTag1 + 1, and the ref 1 is
    // the group chosen, Beta.
    EXPECT_EQ(gained(before), std::vector<TBriefingEvent>{ev(30, T::FlightGroupTag1 + 1, 1)});

    // Cancel changes nothing.
    before = events();
    ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    click("TitleTextBtn");
    click("AddTagBtn");
    EXPECT_EQ(events(), before);

    // The file holds exactly the table the page made.
    testutil::ScratchDir dir;
    // An empty string means the save succeeded; otherwise it holds the message.
    ASSERT_EQ(window.saveDocument(QString::fromStdString((dir / "b.tie").string())), QString());
    TMission reread;
    ASSERT_TRUE(LoadMission(dir / "b.tie", reread).ok());
    EXPECT_EQ(reread.BriefingEvents.Events, events());
    EXPECT_EQ(reread.Strings, window.mission().Strings);
}

TEST_F(BriefingPageTest, TogglesAskAndClearingTheBriefingResetsIt)
{
    // The time must be exactly that of a stop point, since the same button adds one at other ticks
    // and asks nothing.
    child<QScrollBar>("BrfTracker")->setValue(24);
    const auto before = events();
    // Answers are used up in order: No to the first break question, Yes to the second, Yes to
    // clearing the tags.
    ui.yesNo = {false, true, true};
    click("SetBreakBtn");   // a stop point is at 24: No keeps it
    click("SetBreakBtn");
    click("ClearTagsBtn");
    EXPECT_EQ(ui.texts(), (QStringList{"Delete break point in current frame?", "Delete break point in current frame?",
                                       "Clear ALL ship tags from this point on?"}));
    EXPECT_EQ(ui.shown[0].caption, "Confirmation");
    EXPECT_EQ(gained(before), std::vector<TBriefingEvent>{ev(24, T::ClearBoxes)});
    // One stop point was removed and one ClearBoxes event added, so the size is unchanged.
    EXPECT_EQ(events().size(), before.size());

    ui.shown.clear();
    ui.yesNo = {true};
    // Playback is started first, so that clearing the briefing is seen to stop it as well.
    click("PlayBtn");
    click("ClearBrfBtn");
    EXPECT_EQ(ui.texts(), QStringList{"Clear entire briefing?"});
    // The cleared briefing must equal that of a new mission, strings included, while the flight
    // groups are kept.
    TMission fresh;
    NewMission(fresh);
    EXPECT_EQ(window.mission().BriefingEvents, fresh.BriefingEvents);
    EXPECT_EQ(window.mission().Strings, fresh.Strings);
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 9998);
    EXPECT_EQ(page()->player().CurrentTime(), 0);
    EXPECT_FALSE(page()->player().Playing());
    EXPECT_EQ(window.mission().NumFGs(), 3);
}

// Each tool's edit is one step of the mission's history, named after the tool; undone, the page
// shows the briefing as it was, its position bar following the reset time.
TEST_F(BriefingPageTest, ToolEditsAreUndoneOneByOne)
{
    // A copy is needed here, as a reference would follow the edits and the comparison after the
    // undo would prove nothing.
    const TMission opened = window.mission();
    QUndoStack* history = window.document().undoStack();
    child<QScrollBar>("BrfTracker")->setValue(30);
    ui.yesNo = {true, true};
    click("ClearTagsBtn");
    click("ClearBrfBtn");
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->undoText(), "Clear Briefing");
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 9998);

    history->undo();
    // Undoing the clear brings back the reset time 120, and the bar has to follow although no tool
    // was used.
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 120);
    history->undo();
    EXPECT_EQ(window.mission(), opened);
    EXPECT_EQ(page()->player().CurrentTime(), 0);   // where Clear Briefing left it
    // The picture after the undo is compared with one made after a complete reload, so anything
    // the page failed to refresh would differ.
    const QImage undone = page()->frameImage();
    page()->missionReplaced();
    EXPECT_EQ(page()->frameImage(), undone) << "the map shows the briefing undone";
    // The history is back at the state that was opened, so the mission counts as unchanged.
    EXPECT_FALSE(window.isModified());
}

TEST_F(BriefingPageTest, ZoomDialogPreviewsAndAddsOneEvent)
{
    child<QScrollBar>("BrfTracker")->setValue(40);
    const auto before = events();
    const QImage unchanged = page()->frameImage();
    bool previewed = false;
    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TBrfChangeZoomDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Zoom Map");
        EXPECT_EQ(dlg->xBar()->value(), 48);   // the zoom in force
        EXPECT_EQ(dlg->xBar()->maximum(), 300);
        // Both bars are moved before events are processed, so the picture still has to be the old
        // one at the next check.
        dlg->xBar()->setValue(120);
        dlg->yBar()->setValue(90);
        EXPECT_EQ(page()->frameImage(), unchanged) << "the preview is queued";
        QApplication::processEvents();
        previewed = page()->frameImage() != unchanged;
        // The preview touches the picture alone; the event is added on acceptance, once, with the
        // last values of both bars.
        EXPECT_EQ(events(), before);
        return int(QDialog::Accepted);
    };
    click("ZoomMapBtn");
    EXPECT_TRUE(previewed);
    EXPECT_EQ(gained(before), std::vector<TBriefingEvent>{ev(40, T::ZoomMap, 0, 120, 90)});

    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TBrfChangeZoomDialog*>(&d);
        EXPECT_EQ(d.windowTitle(), "Move Map");
        EXPECT_EQ(dlg->xBar()->minimum(), -32767);
        dlg->xBar()->setValue(-500);
        // The preview must really be drawn before the dialog is cancelled, or there would be
        // nothing for Cancel to put back.
        QApplication::processEvents();
        return int(QDialog::Rejected);
    };
    const auto zoomed = events();
    const QImage shown = page()->frameImage();
    click("MoveMapBtn");
    EXPECT_EQ(events(), zoomed);
    EXPECT_EQ(page()->frameImage(), shown) << "Cancel leaves the map as it was";
}

TEST_F(BriefingPageTest, ZeroZoomWarnsOnceNotEveryFrame)
{
    // The event goes behind the two entries of the new mission, all ahead of the title, so at time
    // 0 it overrides the zoom they set. Only its x factor is zero.
    testutil::arrangeMission(window.document(), [](TMission& m) {
        m.BriefingEvents.Events.insert(m.BriefingEvents.Events.begin() + 2, ev(0, T::ZoomMap, 0, 0, 48));
    });
    // Five frames are drawn at advancing ticks with the zero zoom in force, and together they give
    // one message.
    for (int i = 0; i < 5; ++i) {
        page()->frameImage();
        page()->OnStepForw();
        QApplication::processEvents();
    }
    EXPECT_EQ(ui.texts(), QStringList{"WARNING:  Zoom factor of zero!  Changing to one."});
}

TEST_F(BriefingPageTest, AddTextOnMapPlacesATextTagWhereThePointerPressed)
{
    child<QScrollBar>("BrfTracker")->setValue(30);
    const auto before = events();
    // The button only arms the tool; the dialog appears once the map is pressed.
    click("AddTextBtn");
    const QPoint at = pixelOf(256, -256);
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<TAddTextDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->positionList()->item(0)->text(), "Convoy");   // text tag 1 in force
        EXPECT_EQ(dlg->positionList()->item(1)->text(), "Unused");
        EXPECT_EQ(dlg->colorList()->currentItem()->text(), "Green");
        dlg->textBox()->setEditText(QStringLiteral("Convoy"));   // an existing tag: its entry
        // Rows count from 0, so row 2 becomes TextTag1 + 2, and colour row 5 is stored as 5.
        dlg->positionList()->setCurrentRow(2);
        dlg->colorList()->setCurrentRow(5);
        return int(QDialog::Accepted);
    };
    mouse(QEvent::MouseButtonPress, at);
    mouse(QEvent::MouseButtonRelease, at);
    const auto added = gained(before);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].Time, 30);
    EXPECT_EQ(added[0].Type, T::TextTag1 + 2);
    // Convoy is already tag entry 0, so the event points to that entry and no second copy is made.
    EXPECT_EQ(added[0].Ref, 0);
    EXPECT_EQ(added[0].Color, 5);
    // The position is compared in pixels, because a pixel covers more than one stored coordinate
    // and converting back need not give exactly 256, -256.
    EXPECT_EQ(pixelOf(added[0].X, added[0].Y), at);
    // The tool serves one press, after which the arrow is selected again.
    EXPECT_TRUE(child<QToolButton>("ArrowBtn")->isChecked());
}

TEST_F(BriefingPageTest, DragMovesATextTagForItsWholeLifeAsOneEdit)
{
    child<QScrollBar>("BrfTracker")->setValue(50);
    // The pointer is set 3 pixels into the text, since the tag's position is a corner of it and
    // not its middle.
    const QPoint tag = pixelOf(-400, 200) + QPoint(3, 3);
    mouse(QEvent::MouseButtonPress, tag);
    mouse(QEvent::MouseMove, tag + QPoint(10, 5));
    EXPECT_EQ(events()[6], ev(24, T::TextTag1, 0, -400, 200, 7)) << "the mission changes at the release";
    EXPECT_NE(page()->frameImage(), QImage());
    mouse(QEvent::MouseMove, tag + QPoint(20, -10));
    mouse(QEvent::MouseButtonRelease, tag + QPoint(20, -10));
    const TBriefingEvent moved = events()[6];
    // The time stays 24 although the drag happened at 50: the event itself is changed, so the text
    // has its new place from its first tick on.
    EXPECT_EQ(moved.Time, 24);
    // The text's position becomes that of the pointer itself; the 3 pixels at which it was grabbed
    // are not subtracted.
    EXPECT_EQ(pixelOf(moved.X, moved.Y), tag + QPoint(20, -10));
    EXPECT_TRUE(window.isModified());
    // A press away from every text starts no drag.
    const auto after = events();
    mouse(QEvent::MouseButtonPress, {5, 100});
    mouse(QEvent::MouseMove, {40, 100});
    mouse(QEvent::MouseButtonRelease, {40, 100});
    EXPECT_EQ(events(), after);
}

TEST_F(BriefingPageTest, DoubleClickEditsOrDeletesTheTagsUnderThePointer)
{
    child<QScrollBar>("BrfTracker")->setValue(50);
    const QPoint text = pixelOf(-400, 200) + QPoint(2, 2);
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<TBrfStringPropsDlg*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Breifing String Properties");
        EXPECT_EQ(dlg->text(), "Convoy");
        EXPECT_EQ(dlg->colorList()->currentRow(), 7);
        return int(QDialog::Rejected);
    };
    const auto before = events();
    // The sequence is the one Qt delivers for a double-click: press, release, double-click,
    // release.
    mouse(QEvent::MouseMove, text);
    mouse(QEvent::MouseButtonPress, text);
    mouse(QEvent::MouseButtonRelease, text);
    mouse(QEvent::MouseButtonDblClick, text);
    mouse(QEvent::MouseMove, text + QPoint(30, 0));   // the double-click's press starts no drag
    mouse(QEvent::MouseButtonRelease, text + QPoint(30, 0));
    // Cancelling the dialog and moving on with the button down must both leave the table as it
    // was.
    EXPECT_EQ(events(), before);
    EXPECT_EQ(ui.dialogsRun, 1);

    // Besides accepting and cancelling, the dialog can end with its own delete result, which
    // removes the event.
    ui.onDialog = [](QDialog&) { return TBrfStringPropsDlg::DeleteResult; };
    mouse(QEvent::MouseButtonDblClick, text);
    EXPECT_EQ(events().size(), before.size() - 1);
    EXPECT_EQ(std::count_if(events().begin(), events().end(), [](const auto& e) { return e.Type == T::TextTag1; }), 0);

    // The depot's tag box from time 12: asked, and removed on Yes.
    const TFlightGroup& depot = window.mission().FlightGroups[2];
    // The tag is addressed by the group's briefing point, since its event holds a group number and
    // no position of its own.
    const QPoint marker = pixelOf(depot.X(14), depot.Y(14)) + QPoint(3, -3);
    ui.yesNo = {true};
    mouse(QEvent::MouseMove, marker);
    mouse(QEvent::MouseButtonDblClick, marker);
    EXPECT_EQ(ui.shown.back().caption, "Tag Properties");
    EXPECT_EQ(ui.shown.back().text, "Delete this flight group tag");
    // The event is removed from the table although its time is 12 and the current time 50.
    EXPECT_EQ(std::count_if(events().begin(), events().end(), [](const auto& e) { return e.Type == T::FlightGroupTag1; }), 0);
}

TEST_F(BriefingPageTest, ScreenshotOfThePage)
{
    child<QScrollBar>("BrfTracker")->setValue(24);
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    // The image is converted so that the comparison does not depend on the format that grab
    // returns. It shows that the widget paints the frame unchanged.
    EXPECT_EQ(map()->grab().toImage().convertToFormat(QImage::Format_RGB32), page()->frameImage());
    // The picture is saved only when the environment variable names a folder, so an ordinary run
    // writes nothing.
    if (const char* dir = std::getenv("VORNAK_SCREENSHOT_DIR"))
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/briefing_page.png"));
}

} // namespace
