// SPDX-License-Identifier: MIT
// The "Briefing" page in the mission window: the player bar, the tools with their dialogs and
// questions, and the pointer on the map; every change reaches the mission as its one event.
#include "base/settings.h"
#include "briefing/ui/briefing_page.h"
#include "briefing/ui/briefing_timeline_widget.h"
#include "briefing/ui/briefing_tool_dialogs.h"
#include "mission/ui/mission_window.h"
#include "support/mission_arrange.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"
#include "support/typed_keys.h"

#include <QApplication>
#include <QComboBox>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QUndoStack>
#include <QWheelEvent>
#include <QWindow>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

// Qt's own entry for a key press that goes through the shortcut map, as a real key does.
Q_GUI_EXPORT bool qt_sendShortcutOverrideEvent(QObject* o, ulong timestamp, int k, Qt::KeyboardModifiers mods,
                                               const QString& text, bool autorep, ushort count);
// And for a mouse event from the window system, which gives the focus as a real click does.
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);

using namespace vornak;
namespace T = BriefingEventType;

namespace {

BriefingEvent ev(int time, int type, int ref = 0, int x = 0, int y = 0, int color = 0)
{
    return {std::int16_t(time), std::int16_t(type), std::int16_t(ref), std::int16_t(x), std::int16_t(y), std::int16_t(color)};
}

class BriefingPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.newDocument();
        window.document().setUntitled("NONAME1");
        MissionFile m = window.mission();
        const char* names[] = {"Alpha", "Beta", "Depot"};
        for (int i = 0; i < 3; ++i) {
            FlightGroupRecord fg = newFlightGroup();
            fg.setName(names[i]);
            fg.setIFF(std::uint8_t(i));
            fg.setShipType(std::uint8_t(i + 1));
            fg.setPointEnabled(14, 1);
            fg.setX(14, std::int16_t(-300 + 300 * i));
            fg.setY(14, std::int16_t(i == 1 ? 150 : -100));
            appendFlightGroup(m, fg);
        }
        m.Strings[0].setText(">Operation [Vornak]");
        m.Strings[1].setText("The convoy leaves the depot.");
        m.Tags[0].setText("Convoy");
        m.BriefingEvents.ResetTime = 120;
        m.BriefingEvents.Events.insert(m.BriefingEvents.Events.end() - 1,
                                       {ev(0, T::TitleText, 0), ev(0, T::CaptionText, 1), ev(12, T::FlightGroupTag1, 2),
                                        ev(24, T::StopPoint), ev(24, T::TextTag1, 0, -400, 200, 7), ev(60, T::StopPoint)});
        window.document().reset(m);   // as a loaded mission would come in
        page()->missionReplaced();
        window.resize(640, 480);
        window.showPage(MissionWindow::BriefingPage);
        window.show();
        QApplication::processEvents();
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
    BriefingPageWidget* page() { return &window.briefingPage(); }
    QWidget* map() { return child<QWidget>("BrfPaintBox"); }
    void click(const char* button) { child<QToolButton>(button)->click(); }
    const std::vector<BriefingEvent>& events() { return window.mission().BriefingEvents.Events; }
    QString time()
    {
        return child<QLineEdit>("Min")->text() + ":" + child<QLineEdit>("Sec")->text() + "." + child<QLineEdit>("HSec")->text();
    }
    void mouse(QEvent::Type type, QPoint at)
    {
        QMouseEvent e(type, QPointF(at), map()->mapToGlobal(QPointF(at)), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(map(), &e);
    }
    // The left button on the timeline.
    void timelineMouse(QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods)
    {
        QWidget* timeline = child<QWidget>("BrfTimeline");
        QMouseEvent e(type, QPointF(at), timeline->mapToGlobal(QPointF(at)), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, mods);
        QApplication::sendEvent(timeline, &e);
    }
    QPoint pixelOf(int x, int y)
    {
        return BriefingView::Of(computeBriefingFrame(window.mission(), std::uint16_t(page()->player().CurrentTime())), map()->size())
            .toPixel(x, y);
    }
    // The events the mission gained, in table order.
    std::vector<BriefingEvent> gained(const std::vector<BriefingEvent>& before)
    {
        std::vector<BriefingEvent> out;
        for (const auto& e : events())
            if (std::count(events().begin(), events().end(), e) > std::count(before.begin(), before.end(), e))
                out.push_back(e);
        return out;
    }

    testutil::ScriptedUi ui;
    AppSettings settings;
    MissionWindow window{settings};
};

TEST_F(BriefingPageTest, PlayerBarMovesTheTimeAndHaltsAtStopPoints)
{
    auto* bar = child<QScrollBar>("BrfTracker");
    EXPECT_EQ(bar->maximum(), 120);
    EXPECT_EQ(bar->width(), window.width() - 26);
    EXPECT_EQ(child<QTimer>("BrfTimer")->interval(), 83);
    click("StepForwBtn");
    EXPECT_EQ(bar->value(), 1);
    EXPECT_EQ(time(), "0:0.08");
    click("FastForwBtn");
    EXPECT_EQ(time(), "0:10.00");
    click("StepBackBtn");
    EXPECT_EQ(page()->player().CurrentTime(), 119);
    bar->setValue(30);   // a move of the bar by the user
    EXPECT_EQ(time(), "0:2.50");
    click("RewindBtn");
    EXPECT_EQ(bar->value(), 0);

    settings.StopOnStopPoints = true;
    click("PlayBtn");
    EXPECT_TRUE(child<QTimer>("BrfTimer")->isActive());
    for (int i = 0; i < 40 && page()->player().Playing(); ++i)
        page()->OnTimer();
    EXPECT_EQ(time(), "0:2.00");
    EXPECT_FALSE(child<QTimer>("BrfTimer")->isActive());

    // Page Down and Page Up jump between the stop points, also while the position bar has the focus.
    QApplication::setActiveWindow(&window);
    bar->setFocus();
    QApplication::processEvents();
    const auto key = [bar](int k) { return qt_sendShortcutOverrideEvent(bar, 0, k, Qt::NoModifier, QString(), false, 1); };
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_EQ(page()->player().CurrentTime(), 60);
    key(Qt::Key_PageDown);
    EXPECT_EQ(page()->player().CurrentTime(), 60);
    EXPECT_TRUE(key(Qt::Key_PageUp));
    EXPECT_EQ(page()->player().CurrentTime(), 24);
    EXPECT_EQ(bar->value(), 24);
    EXPECT_FALSE(window.isModified());
}

TEST_F(BriefingPageTest, TitleCaptionAndTagToolsAddTheirEventAtTheCurrentTime)
{
    child<QScrollBar>("BrfTracker")->setValue(30);
    auto before = events();
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<CaptionTitleDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Caption Text");
        EXPECT_EQ(dlg->textBox()->count(), 32);
        EXPECT_EQ(dlg->text(), "The convoy leaves the depot.");   // the caption in force
        dlg->textBox()->setEditText(QStringLiteral("Beta jumps in."));
        return int(QDialog::Accepted);
    };
    click("CaptionTextBtn");
    EXPECT_EQ(gained(before), std::vector<BriefingEvent>{ev(30, T::CaptionText, 2)});
    EXPECT_EQ(window.mission().Strings[2].Text(), "Beta jumps in.");
    EXPECT_TRUE(window.isModified());

    before = events();
    const MissionFile& m = window.mission();
    const std::string depot = flightGroupLabel(m.FlightGroups[2], m);
    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<TagShipDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->flightGroupList()->count(), 3);
        EXPECT_EQ(dlg->positionList()->item(0)->text().toStdString(), depot);   // tag 1 marks it from time 12 on
        EXPECT_EQ(dlg->positionList()->item(1)->text(), "Unused");
        dlg->flightGroupList()->setCurrentRow(1);
        dlg->positionList()->setCurrentRow(1);
        return int(QDialog::Accepted);
    };
    click("AddTagBtn");
    EXPECT_EQ(gained(before), std::vector<BriefingEvent>{ev(30, T::FlightGroupTag1 + 1, 1)});

    // Cancel changes nothing.
    before = events();
    ui.onDialog = [](QDialog&) { return int(QDialog::Rejected); };
    click("TitleTextBtn");
    click("AddTagBtn");
    EXPECT_EQ(events(), before);

    // The file holds exactly the table the page made.
    testutil::ScratchDir dir;
    ASSERT_EQ(window.saveDocument(QString::fromStdString((dir / "b.tie").string())), QString());
    MissionFile reread;
    ASSERT_TRUE(loadMission(dir / "b.tie", reread).ok());
    EXPECT_EQ(reread.BriefingEvents.Events, events());
    EXPECT_EQ(reread.Strings, window.mission().Strings);
}

// A typed text is taken as typed: a different case is a new text, not the entry it resembles.
TEST_F(BriefingPageTest, TypedTextsAreMatchedExactly)
{
    child<QScrollBar>("BrfTracker")->setValue(30);
    // Typed into the dialog shown and focused, as the user types.
    const auto typeInto = [](QComboBox* box, const QString& text) {
        box->window()->show();
        QApplication::setActiveWindow(box->window());
        box->lineEdit()->clear();
        box->lineEdit()->setFocus();
        QApplication::processEvents();
        testutil::typeText(box->lineEdit(), text);
    };
    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<CaptionTitleDialog*>(&d);
        typeInto(dlg->textBox(), QStringLiteral("the convoy"));
        testutil::typeText(dlg->textBox()->lineEdit(), QStringLiteral("\n"));
        EXPECT_EQ(dlg->text(), "the convoy");
        return int(QDialog::Accepted);
    };
    click("CaptionTextBtn");
    EXPECT_EQ(window.mission().Strings[2].Text(), "the convoy");
    EXPECT_GE(eventAt(window.mission().BriefingEvents, 30, T::CaptionText), 0);
    EXPECT_EQ(window.mission().BriefingEvents.Events[std::size_t(eventAt(window.mission().BriefingEvents, 30, T::CaptionText))].Ref, 2);

    click("AddTextBtn");
    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<AddTextDialog*>(&d);
        typeInto(dlg->textBox(), QStringLiteral("conv"));
        EXPECT_EQ(dlg->text(), "conv");
        return int(QDialog::Accepted);
    };
    mouse(QEvent::MouseButtonPress, {60, 60});
    mouse(QEvent::MouseButtonRelease, {60, 60});
    EXPECT_EQ(window.mission().Tags[1].Text(), "conv");
}

TEST_F(BriefingPageTest, TogglesAskAndClearingTheBriefingResetsIt)
{
    child<QScrollBar>("BrfTracker")->setValue(24);
    const auto before = events();
    ui.yesNo = {false, true, true};
    click("SetBreakBtn");   // a stop point is at 24: No keeps it
    click("SetBreakBtn");
    click("ClearTagsBtn");
    EXPECT_EQ(ui.texts(), (QStringList{"Delete break point in current frame?", "Delete break point in current frame?",
                                       "Clear ALL ship tags from this point on?"}));
    EXPECT_EQ(ui.shown[0].caption, "Confirmation");
    EXPECT_EQ(gained(before), std::vector<BriefingEvent>{ev(24, T::ClearBoxes)});
    EXPECT_EQ(events().size(), before.size());

    ui.shown.clear();
    ui.yesNo = {true};
    click("PlayBtn");
    click("ClearBrfBtn");
    EXPECT_EQ(ui.texts(), QStringList{"Clear entire briefing?"});
    MissionFile fresh;
    makeNewMission(fresh);
    EXPECT_EQ(window.mission().BriefingEvents, fresh.BriefingEvents);
    EXPECT_EQ(window.mission().Strings, fresh.Strings);
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 9998);
    EXPECT_EQ(page()->player().CurrentTime(), 0);
    EXPECT_FALSE(page()->player().Playing());
    EXPECT_EQ(window.mission().NumFGs(), 3);
}

// Each tool's edit is one step of the mission's history, named after the tool; undone, the page
// shows the briefing as it was, its position bar following the reset time.
// A toggle does what its question asked, at the time it asked about, though playback moved on to
// another stop point while the question was open.
TEST_F(BriefingPageTest, TogglesAreDecidedWhenTheToolIsPressed)
{
    auto* bar = child<QScrollBar>("BrfTracker");
    const auto stopsNow = [this] { return stopPointTimes(window.mission().BriefingEvents); };
    bar->setValue(30);
    ui.whileAsking = [bar] { bar->setValue(60); };
    ui.yesNo = {true};
    click("SetBreakBtn");
    EXPECT_EQ(ui.texts(), QStringList{"Insert a break point here?"});
    EXPECT_EQ(stopsNow(), (std::vector<std::uint16_t>{24, 30, 60}));

    ui.shown.clear();
    bar->setValue(24);
    ui.whileAsking = [bar] { bar->setValue(40); };
    ui.yesNo = {true, true};
    click("SetBreakBtn");
    EXPECT_EQ(ui.texts(), QStringList{"Delete break point in current frame?"});
    EXPECT_EQ(stopsNow(), (std::vector<std::uint16_t>{30, 60}));
    click("ClearTextBtn");
    EXPECT_GE(eventAt(window.mission().BriefingEvents, 40, T::ClearTextTags), 0) << "asked at 40";
    EXPECT_EQ(ui.shown.back().text, "Clear ALL text tags from this point on?");
}

// The stop point marks under the position bar are drawn again whenever the stop points change.
TEST_F(BriefingPageTest, PositionBarRepaintsAfterStopPointChanges)
{
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* e) override
        {
            paints += e->type() == QEvent::Paint;
            return false;
        }
    } counter;
    auto* bar = child<QScrollBar>("BrfTracker");
    bar->installEventFilter(&counter);
    const auto repainted = [&] {
        counter.paints = 0;
        QApplication::processEvents();
        return counter.paints > 0;
    };
    repainted();
    EXPECT_FALSE(repainted());
    bar->setValue(30);
    repainted();
    ui.yesNo = {true};
    click("SetBreakBtn");
    EXPECT_TRUE(repainted()) << "added";
    window.document().undoStack()->undo();
    EXPECT_TRUE(repainted()) << "undone";
    window.document().undoStack()->redo();
    EXPECT_TRUE(repainted()) << "redone";
    ui.yesNo = {true};
    click("SetBreakBtn");
    EXPECT_TRUE(repainted()) << "removed";
}

// Page Up and Page Down need no focus on the page: the tab bar's will do; on another page they
// leave the briefing alone.
TEST_F(BriefingPageTest, StopPointKeysWorkWheneverThePageShows)
{
    QApplication::setActiveWindow(&window);
    auto* tabs = window.findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    tabs->setFocus();
    QApplication::processEvents();
    const auto key = [tabs](int k) { return qt_sendShortcutOverrideEvent(tabs, 0, k, Qt::NoModifier, QString(), false, 1); };
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_EQ(page()->player().CurrentTime(), 24);
    EXPECT_TRUE(key(Qt::Key_PageDown));
    EXPECT_EQ(page()->player().CurrentTime(), 60);
    EXPECT_TRUE(key(Qt::Key_PageUp));
    EXPECT_EQ(page()->player().CurrentTime(), 24);
    window.showPage(MissionWindow::ShipsPage);
    QApplication::processEvents();
    key(Qt::Key_PageDown);
    EXPECT_EQ(page()->player().CurrentTime(), 24);
}

TEST_F(BriefingPageTest, ToolEditsAreUndoneOneByOne)
{
    const MissionFile opened = window.mission();
    QUndoStack* history = window.document().undoStack();
    child<QScrollBar>("BrfTracker")->setValue(30);
    ui.yesNo = {true, true};
    click("ClearTagsBtn");
    click("ClearBrfBtn");
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->undoText(), "Clear Briefing");
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 9998);

    history->undo();
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 120);
    history->undo();
    EXPECT_EQ(window.mission(), opened);
    EXPECT_EQ(page()->player().CurrentTime(), 0);   // where Clear Briefing left it
    const QImage undone = page()->frameImage();
    page()->missionReplaced();
    EXPECT_EQ(page()->frameImage(), undone) << "the map shows the briefing undone";
    EXPECT_FALSE(window.isModified());
}

TEST_F(BriefingPageTest, ZoomDialogPreviewsAndAddsOneEvent)
{
    child<QScrollBar>("BrfTracker")->setValue(40);
    const auto before = events();
    const QImage unchanged = page()->frameImage();
    bool previewed = false;
    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<ZoomMoveMapDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Zoom Map");
        EXPECT_EQ(dlg->xBar()->value(), 48);   // the zoom in force
        EXPECT_EQ(dlg->xBar()->maximum(), 300);
        dlg->xBar()->setValue(120);
        dlg->yBar()->setValue(90);
        EXPECT_EQ(page()->frameImage(), unchanged) << "the preview is queued";
        QApplication::processEvents();
        previewed = page()->frameImage() != unchanged;
        EXPECT_EQ(events(), before);
        return int(QDialog::Accepted);
    };
    click("ZoomMapBtn");
    EXPECT_TRUE(previewed);
    EXPECT_EQ(gained(before), std::vector<BriefingEvent>{ev(40, T::ZoomMap, 0, 120, 90)});

    ui.onDialog = [&](QDialog& d) {
        auto* dlg = qobject_cast<ZoomMoveMapDialog*>(&d);
        EXPECT_EQ(d.windowTitle(), "Move Map");
        EXPECT_EQ(dlg->xBar()->minimum(), -32767);
        dlg->xBar()->setValue(-500);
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
    testutil::arrangeMission(window.document(), [](MissionFile& m) {
        m.BriefingEvents.Events.insert(m.BriefingEvents.Events.begin() + 2, ev(0, T::ZoomMap, 0, 0, 48));
    });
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
    click("AddTextBtn");
    const QPoint at = pixelOf(256, -256);
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<AddTextDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->positionList()->item(0)->text(), "Convoy");   // text tag 1 in force
        EXPECT_EQ(dlg->positionList()->item(1)->text(), "Unused");
        EXPECT_EQ(dlg->colorList()->currentItem()->text(), "Green");
        dlg->textBox()->setEditText(QStringLiteral("Convoy"));   // an existing tag: its entry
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
    EXPECT_EQ(added[0].Ref, 0);
    EXPECT_EQ(added[0].Color, 5);
    EXPECT_EQ(pixelOf(added[0].X, added[0].Y), at);
    EXPECT_TRUE(child<QToolButton>("ArrowBtn")->isChecked());
}

TEST_F(BriefingPageTest, DragMovesATextTagForItsWholeLifeAsOneEdit)
{
    child<QScrollBar>("BrfTracker")->setValue(50);
    const QPoint tag = pixelOf(-400, 200) + QPoint(3, 3);
    mouse(QEvent::MouseButtonPress, tag);
    mouse(QEvent::MouseMove, tag + QPoint(10, 5));
    EXPECT_EQ(events()[6], ev(24, T::TextTag1, 0, -400, 200, 7)) << "the mission changes at the release";
    EXPECT_NE(page()->frameImage(), QImage());
    mouse(QEvent::MouseMove, tag + QPoint(20, -10));
    mouse(QEvent::MouseButtonRelease, tag + QPoint(20, -10));
    const BriefingEvent moved = events()[6];
    EXPECT_EQ(moved.Time, 24);
    EXPECT_EQ(pixelOf(moved.X, moved.Y), tag + QPoint(20, -10));
    EXPECT_TRUE(window.isModified());
    // A press away from every text starts no drag.
    const auto after = events();
    mouse(QEvent::MouseButtonPress, {5, 100});
    mouse(QEvent::MouseMove, {40, 100});
    mouse(QEvent::MouseButtonRelease, {40, 100});
    EXPECT_EQ(events(), after);
}

TEST_F(BriefingPageTest, ADragLetGoAfterAnUndoPutsNothingBack)
{
    child<QScrollBar>("BrfTracker")->setValue(50);
    const QPoint tag = pixelOf(-400, 200) + QPoint(3, 3);
    ui.yesNo = {true};
    click("SetBreakBtn");   // an edit to undo while the drag is under way
    ASSERT_TRUE(window.isModified());
    const auto before = window.mission().BriefingEvents.Events;
    mouse(QEvent::MouseButtonPress, tag);
    mouse(QEvent::MouseMove, tag + QPoint(10, 5));
    window.document().undoStack()->undo();
    const auto undone = events();
    ASSERT_NE(undone, before);
    mouse(QEvent::MouseMove, tag + QPoint(20, -10));
    mouse(QEvent::MouseButtonRelease, tag + QPoint(20, -10));
    EXPECT_EQ(events(), undone);
    EXPECT_TRUE(window.document().undoStack()->canRedo());
}

TEST_F(BriefingPageTest, DoubleClickEditsOrDeletesTheTagsUnderThePointer)
{
    child<QScrollBar>("BrfTracker")->setValue(50);
    const QPoint text = pixelOf(-400, 200) + QPoint(2, 2);
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<TextTagPropertiesDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Breifing String Properties");
        EXPECT_EQ(dlg->text(), "Convoy");
        EXPECT_EQ(dlg->colorList()->currentRow(), 7);
        return int(QDialog::Rejected);
    };
    const auto before = events();
    mouse(QEvent::MouseMove, text);
    mouse(QEvent::MouseButtonPress, text);
    mouse(QEvent::MouseButtonRelease, text);
    mouse(QEvent::MouseButtonDblClick, text);
    mouse(QEvent::MouseMove, text + QPoint(30, 0));   // the double-click's press starts no drag
    mouse(QEvent::MouseButtonRelease, text + QPoint(30, 0));
    EXPECT_EQ(events(), before);
    EXPECT_EQ(ui.dialogsRun, 1);

    ui.onDialog = [](QDialog&) { return TextTagPropertiesDialog::DeleteResult; };
    mouse(QEvent::MouseButtonDblClick, text);
    EXPECT_EQ(events().size(), before.size() - 1);
    EXPECT_EQ(std::count_if(events().begin(), events().end(), [](const auto& e) { return e.Type == T::TextTag1; }), 0);

    // The depot's tag box from time 12: asked, and removed on Yes.
    const FlightGroupRecord& depot = window.mission().FlightGroups[2];
    const QPoint marker = pixelOf(depot.X(14), depot.Y(14)) + QPoint(3, -3);
    ui.yesNo = {true};
    mouse(QEvent::MouseMove, marker);
    mouse(QEvent::MouseButtonDblClick, marker);
    EXPECT_EQ(ui.shown.back().caption, "Tag Properties");
    EXPECT_EQ(ui.shown.back().text, "Delete this flight group tag");
    EXPECT_EQ(std::count_if(events().begin(), events().end(), [](const auto& e) { return e.Type == T::FlightGroupTag1; }), 0);
}

BriefingBlock packed(const BriefingEvents& table)
{
    BriefingBlock block;
    packBriefing(table, block);
    return block;
}

// A drag on the timeline moves the event in time as one step of the history; undone, the
// briefing packs to the same bytes as before.
TEST_F(BriefingPageTest, TimelineDragMovesAnEventAsOneUndoStep)
{
    BriefingTimelineWidget* timeline = page()->timeline();
    ASSERT_NE(timeline, nullptr);
    const TimelineGeometry& g = timeline->geometry();
    EXPECT_EQ(g.resetTime, 120);
    EXPECT_DOUBLE_EQ(g.pixelsPerTick, g.fitPixelsPerTick());
    const BriefingEvents before = window.mission().BriefingEvents;
    const auto send = [this](QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        timelineMouse(type, at, mods);
    };
    const QPoint tag(g.xOfTick(12), g.trackRect(2).center().y());
    send(QEvent::MouseButtonPress, tag);
    EXPECT_EQ(timeline->selection(), std::vector<int>{4});
    send(QEvent::MouseMove, {g.xOfTick(36), tag.y()});
    EXPECT_EQ(window.mission().BriefingEvents, before) << "the mission changes at the release";
    send(QEvent::MouseButtonRelease, {g.xOfTick(36), tag.y()});
    QUndoStack* history = window.document().undoStack();
    ASSERT_EQ(history->count(), 1);
    EXPECT_EQ(history->undoText(), "Move Event");
    EXPECT_EQ(events()[6], ev(36, T::FlightGroupTag1, 2));
    EXPECT_EQ(timeline->selection(), std::vector<int>{6}) << "the selection follows the event";

    // Ctrl-click adds the stop point at 60; Del removes both, as one more step.
    send(QEvent::MouseButtonPress, {g.xOfTick(60), g.trackRect(5).center().y()}, Qt::ControlModifier);
    send(QEvent::MouseButtonRelease, {g.xOfTick(60), g.trackRect(5).center().y()}, Qt::ControlModifier);
    EXPECT_EQ(timeline->selection(), (std::vector<int>{6, 7}));
    QApplication::setActiveWindow(&window);
    timeline->setFocus();
    QApplication::processEvents();
    EXPECT_TRUE(qt_sendShortcutOverrideEvent(timeline, 0, Qt::Key_Delete, Qt::NoModifier, QString(), false, 1));
    EXPECT_EQ(history->count(), 2);
    EXPECT_EQ(events().size(), before.Events.size() - 2);

    history->undo();
    history->undo();
    EXPECT_EQ(packed(window.mission().BriefingEvents), packed(before));
    EXPECT_EQ(window.mission().BriefingEvents, before);
    EXPECT_FALSE(window.isModified());
}

// A rubber band from an empty place selects the marks it meets; Shift while dragging lands the
// dragged event on another event's time.
TEST_F(BriefingPageTest, TimelineRubberBandAndSnappingDrag)
{
    BriefingTimelineWidget* timeline = page()->timeline();
    const TimelineGeometry& g = timeline->geometry();
    const auto send = [this](QEvent::Type type, QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        timelineMouse(type, at, mods);
    };
    const QPoint from(g.xOfTick(18), g.trackRect(2).top() + 1);
    const QPoint to(g.xOfTick(70), g.trackRect(5).bottom());
    send(QEvent::MouseButtonPress, from);
    send(QEvent::MouseMove, to);
    send(QEvent::MouseButtonRelease, to);
    EXPECT_EQ(timeline->selection(), (std::vector<int>{5, 6, 7})) << "the stop points at 24 and 60, the text tag at 24";
    EXPECT_EQ(window.document().undoStack()->count(), 0);

    // The tag box at 12 dragged to two ticks short of the stop point at 24, with Shift: it lands on 24.
    const QPoint tag(g.xOfTick(12), g.trackRect(2).center().y());
    send(QEvent::MouseButtonPress, tag);
    send(QEvent::MouseMove, {g.xOfTick(23), tag.y()}, Qt::ShiftModifier);
    send(QEvent::MouseButtonRelease, {g.xOfTick(23), tag.y()}, Qt::ShiftModifier);
    EXPECT_EQ(eventAt(window.mission().BriefingEvents, 24, T::FlightGroupTag1), 6);   // after the text tag at 24
}

// The event editor opens with the lines of the events selected on the timeline selected.
TEST_F(BriefingPageTest, EventEditorShowsTheTimelineSelection)
{
    page()->timeline()->setSelection({4, 7});   // the tag box at 12, the stop point at 60
    QStringList selected;
    ui.onDialog = [&selected](QDialog& d) {
        for (const QListWidgetItem* item : d.findChild<QListWidget*>(QStringLiteral("EventList"))->selectedItems())
            selected << item->text();
        return int(QDialog::Rejected);
    };
    for (QMenu* menu : window.documentMenus())
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("EventEditor1"))
                a->trigger();
    EXPECT_EQ(selected, (QStringList{"12 : Flight Group Tag  FG: 2 Pos: 1", "60 : Stop Point"}));
}

// Ctrl+wheel zooms the timeline about the pointer, down to 8 pixels a tick; the view follows the
// play head; "Fit" shows the whole briefing again.
TEST_F(BriefingPageTest, TimelineZoomsFollowsThePlayHeadAndFits)
{
    BriefingTimelineWidget* timeline = page()->timeline();
    const TimelineGeometry& g = timeline->geometry();
    const double fit = g.pixelsPerTick;
    const QPoint at(g.xOfTick(60), g.trackRect(5).center().y());
    for (int i = 0; i < 20; ++i) {
        QWheelEvent wheel(QPointF(at), timeline->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(timeline, &wheel);
    }
    EXPECT_EQ(g.pixelsPerTick, TimelineGeometry::kMaxPixelsPerTick);
    EXPECT_EQ(g.tickAtX(at.x()), 60) << "the tick under the pointer stays";
    page()->PositionBarChange(110);
    EXPECT_GE(g.xOfTick(110), g.labelWidth);
    EXPECT_LT(g.xOfTick(110), timeline->width());
    click("TimelineFitBtn");
    EXPECT_DOUBLE_EQ(g.pixelsPerTick, fit);
    EXPECT_EQ(g.firstTick, 0);
}

// "Shift Later..." inserts time at the play head, "Shift Earlier..." takes it out again; each is
// one step, and the position bar follows the reset time.
TEST_F(BriefingPageTest, ShiftLaterAndEarlierFromTheBriefingMenu)
{
    const auto item = [this](const char* name) {
        for (QMenu* menu : window.documentMenus())
            for (QAction* a : menu->actions())
                if (a->objectName() == QLatin1String(name))
                    return a;
        return static_cast<QAction*>(nullptr);
    };
    ASSERT_NE(item("ShiftLater1"), nullptr);
    EXPECT_EQ(item("ShiftLater1")->text(), "Shift &Later...");
    const BriefingEvents before = window.mission().BriefingEvents;
    child<QScrollBar>("BrfTracker")->setValue(24);
    ui.onDialog = [](QDialog& d) {
        auto* dlg = qobject_cast<ShiftTimeDialog*>(&d);
        EXPECT_NE(dlg, nullptr);
        EXPECT_EQ(d.windowTitle(), "Shift Later");
        dlg->ticksBox()->setValue(12);
        return int(QDialog::Accepted);
    };
    item("ShiftLater1")->trigger();
    EXPECT_EQ(window.mission().BriefingEvents.ResetTime, 132);
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 132);
    EXPECT_EQ(stopPointTimes(window.mission().BriefingEvents), (std::vector<std::uint16_t>{36, 72}));
    EXPECT_EQ(window.document().undoStack()->undoText(), "Shift Later");

    // Taking out more than the empty time before the play head is refused.
    child<QScrollBar>("BrfTracker")->setValue(36);
    ui.onDialog = [](QDialog& d) {
        qobject_cast<ShiftTimeDialog*>(&d)->ticksBox()->setValue(30);
        return int(QDialog::Accepted);
    };
    item("ShiftEarlier1")->trigger();
    EXPECT_EQ(ui.texts(), QStringList{kShiftWouldStack});
    ui.onDialog = [](QDialog& d) {
        qobject_cast<ShiftTimeDialog*>(&d)->ticksBox()->setValue(12);
        return int(QDialog::Accepted);
    };
    item("ShiftEarlier1")->trigger();
    EXPECT_EQ(packed(window.mission().BriefingEvents), packed(before));
    EXPECT_EQ(window.document().undoStack()->count(), 2);
    window.document().undoStack()->undo();
    window.document().undoStack()->undo();
    EXPECT_EQ(child<QScrollBar>("BrfTracker")->maximum(), 120);
    EXPECT_FALSE(window.isModified());
}

// Copied events are pasted at the play head, in this or another mission window, keeping their
// spacing and their texts.
TEST_F(BriefingPageTest, CopiedEventsPasteAtThePlayHead)
{
    BriefingTimelineWidget* timeline = page()->timeline();
    timeline->setSelection({3, 6});   // the caption at 0, the text tag at 24
    page()->copySelectedEvents();
    MissionWindow other(settings);
    other.newDocument();
    auto* otherPage = &other.briefingPage();
    otherPage->PositionBarChange(100);
    otherPage->pasteEvents();
    const auto& pasted = other.mission().BriefingEvents.Events;
    ASSERT_EQ(pasted.size(), 5u);
    EXPECT_EQ(pasted[2], ev(100, T::CaptionText, 0));
    EXPECT_EQ(pasted[3], ev(124, T::TextTag1, 0, -400, 200, 7));
    EXPECT_EQ(other.mission().Strings[0].Text(), "The convoy leaves the depot.");
    EXPECT_EQ(other.mission().Tags[0].Text(), "Convoy");
    EXPECT_EQ(other.document().undoStack()->undoText(), "Paste Events");
    EXPECT_EQ(otherPage->timeline()->selection(), (std::vector<int>{2, 3}));
}

// The transport keys move the time wherever the focus is on the page; the speed sets the timer.
TEST_F(BriefingPageTest, TransportKeysGoToTimeAndSpeeds)
{
    QApplication::setActiveWindow(&window);
    auto* tabs = window.findChild<QTabBar*>();
    tabs->setFocus();
    QApplication::processEvents();
    const auto key = [tabs](int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        return qt_sendShortcutOverrideEvent(tabs, 0, k, mods, QString(), false, 1);
    };
    const auto now = [this] { return page()->player().CurrentTime(); };
    EXPECT_TRUE(key(Qt::Key_Space));
    EXPECT_TRUE(page()->player().Playing());
    key(Qt::Key_Space);
    EXPECT_FALSE(page()->player().Playing());
    key(Qt::Key_Right);
    EXPECT_EQ(now(), 1);
    key(Qt::Key_Left);
    key(Qt::Key_Left);
    EXPECT_EQ(now(), 0);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(now(), 12);
    key(Qt::Key_Right, Qt::ControlModifier);
    EXPECT_EQ(now(), 24);
    key(Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(now(), 12);
    key(Qt::Key_End);
    EXPECT_EQ(now(), 120);
    key(Qt::Key_Home);
    EXPECT_EQ(now(), 0);

    auto* goTo = child<QLineEdit>("GoToTime");
    goTo->setFocus();
    testutil::typeText(goTo, QStringLiteral("0:05.00\n"));
    EXPECT_EQ(now(), 60);
    EXPECT_EQ(time(), "0:5.00");
    testutil::typeText(goTo, QStringLiteral("later\n"));
    EXPECT_EQ(now(), 60) << "not a time";

    // The loop marks set at the play head: playback goes round between them.
    page()->PositionBarChange(30);
    click("LoopStartBtn");
    page()->PositionBarChange(33);
    click("LoopEndBtn");
    page()->OnTimer();
    EXPECT_EQ(now(), 30);
    EXPECT_EQ(page()->timeline()->state().loopEnd, 33);
    click("LoopClearBtn");
    page()->PositionBarChange(33);
    page()->OnTimer();
    EXPECT_EQ(now(), 34);

    auto* speed = child<QComboBox>("PlaySpeed");
    EXPECT_EQ(child<QTimer>("BrfTimer")->interval(), 83);
    speed->setCurrentIndex(2);
    EXPECT_EQ(child<QTimer>("BrfTimer")->interval(), 42);
    speed->setCurrentIndex(0);
    EXPECT_EQ(child<QTimer>("BrfTimer")->interval(), 166);
}

// The "Go to time" field keeps the arrows, Home, End, Space and Delete for its text. A press on
// the timeline or on the map takes the focus from it, so those keys act on the briefing again.
TEST_F(BriefingPageTest, APressOnTheTimelineOrTheMapGivesTheKeysBackToTheBriefing)
{
    QApplication::setActiveWindow(&window);
    auto* goTo = child<QLineEdit>("GoToTime");
    const auto stepped = [this](QWidget* focus) {
        const int before = page()->player().CurrentTime();
        qt_sendShortcutOverrideEvent(focus, 0, Qt::Key_Right, Qt::NoModifier, QString(), false, 1);
        return page()->player().CurrentTime() == before + 1;
    };
    QWidget* timeline = child<QWidget>("BrfTimeline");
    for (QWidget* target : {timeline, map()}) {
        goTo->setFocus();
        QApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), goTo);
        EXPECT_FALSE(stepped(goTo)) << "the field moves its cursor";
        // A click near the corner, where no event or flight group is.
        const QPointF at = target->mapTo(&window, QPointF(target->width() - 4, target->height() - 4));
        static int stamp = 0;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
            qt_handleMouseEvent(window.windowHandle(), at, window.mapToGlobal(at),
                                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton, type,
                                Qt::NoModifier, stamp += 10);
        QApplication::processEvents();
        QWidget* focus = QApplication::focusWidget();
        EXPECT_EQ(focus, target) << target->objectName().toStdString();
        EXPECT_TRUE(focus && stepped(focus)) << target->objectName().toStdString();
    }
}

// "Export Animation..." writes the briefing as the page plays it: the map's size and settings.
TEST_F(BriefingPageTest, ExportAnimationWritesTheFramesThePageShows)
{
    testutil::ScratchDir dir;
    const QString file = QString::fromStdString((dir / "brief.gif").string());
    QAction* item = nullptr;
    for (QMenu* menu : window.documentMenus())
        for (QAction* a : menu->actions())
            if (a->objectName() == QLatin1String("ExportAnimation1"))
                item = a;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Export &Animation...");
    ui.fileNames = {QString()};   // cancelled
    item->trigger();
    ui.fileNames = {file};
    item->trigger();
    EXPECT_TRUE(ui.shown.empty());
    QImageReader reader(file, "gif");
    QImage first;
    ASSERT_TRUE(reader.read(&first));
    // The page's picture; a frame of more than 256 colours shows a few smoothed text edges in
    // near colours.
    const QImage shown = page()->frameImage();
    const QImage read = first.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(read.size(), shown.size());
    int differ = 0, worst = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QRgb a = read.pixel(x, y), b = shown.pixel(x, y);
            differ += a != b;
            worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    EXPECT_LT(differ, shown.width() * shown.height() / 100);
    EXPECT_LE(worst, 64);
    int frames = 1;
    for (QImage f; reader.read(&f);)
        ++frames;
    EXPECT_GT(frames, 10);   // the tag box closing in, the stop points, the text tag
    EXPECT_FALSE(window.isModified());
}

TEST_F(BriefingPageTest, ScreenshotOfThePage)
{
    child<QScrollBar>("BrfTracker")->setValue(24);
    QApplication::processEvents();
    const QImage shot = window.grab().toImage();
    EXPECT_EQ(map()->grab().toImage().convertToFormat(QImage::Format_RGB32), page()->frameImage());
    if (const char* dir = std::getenv("VORNAK_SCREENSHOT_DIR"))
        shot.save(QString::fromLocal8Bit(dir) + QStringLiteral("/briefing_page.png"));
}

} // namespace

// The tools remember what they opened on (the text tag's event, the play head). When the file is
// reloaded while a tool's dialog or question is open, its answer is not applied to the reloaded
// briefing, whose events may stand at other places of the table: the user is told, and the
// reload is all there is to undo.
TEST_F(BriefingPageTest, AToolAnsweredAfterAReloadChangesNothing)
{
    testutil::ScratchDir dir;
    const std::filesystem::path file = dir / "reloaded.tie";
    // The other program's file: one more event at the head of the table, so that every event
    // the page knows by its index stands one further on.
    const MissionFile start = window.mission();
    MissionFile disk = start;
    disk.BriefingEvents.Events.insert(disk.BriefingEvents.Events.begin(), ev(0, T::ClearTextTags));
    ASSERT_EQ(saveMission(file, disk).error, "");
    MissionFile read;
    ASSERT_TRUE(loadMission(file, read).ok());

    const auto reload = [&] { EXPECT_TRUE(window.document().reload(file).ok()); };
    const QPoint text = pixelOf(-400, 200) + QPoint(2, 2);
    struct Case {
        const char* name;
        std::function<int(QDialog&)> answer;   // a dialog's, or empty for a question answered Yes
        std::function<void()> open;
    };
    const std::vector<Case> cases{
        {"change text tag",
         [](QDialog& d) {
             qobject_cast<TextTagPropertiesDialog*>(&d)->colorList()->setCurrentRow(2);
             return int(QDialog::Accepted);
         },
         [&] {
             mouse(QEvent::MouseMove, text);
             mouse(QEvent::MouseButtonDblClick, text);
         }},
        {"delete text tag", [](QDialog&) { return int(TextTagPropertiesDialog::DeleteResult); },
         [&] {
             mouse(QEvent::MouseMove, text);
             mouse(QEvent::MouseButtonDblClick, text);
         }},
        {"shift later",
         [](QDialog& d) {
             qobject_cast<ShiftTimeDialog*>(&d)->ticksBox()->setValue(12);
             return int(QDialog::Accepted);
         },
         [&] { page()->ShiftLaterClick(); }},
        {"add flight group tag",
         [](QDialog& d) {
             auto* dlg = qobject_cast<TagShipDialog*>(&d);
             dlg->flightGroupList()->setCurrentRow(1);
             dlg->positionList()->setCurrentRow(1);
             return int(QDialog::Accepted);
         },
         [&] { click("AddTagBtn"); }},
        {"break point", nullptr, [&] { click("SetBreakBtn"); }},
    };
    for (const Case& c : cases) {
        window.document().reset(start);
        page()->missionReplaced();
        child<QScrollBar>("BrfTracker")->setValue(50);
        ui.shown.clear();
        if (c.answer) {
            ui.onDialog = [&](QDialog& d) {
                reload();
                return c.answer(d);
            };
        } else {
            ui.yesNo = {true};
            ui.whileAsking = reload;
        }
        c.open();
        ui.whileAsking = nullptr;

        EXPECT_EQ(ui.shown.empty() ? QString() : ui.shown.back().text, kReloadedWhileDialogOpen) << c.name;
        EXPECT_EQ(events(), read.BriefingEvents.Events) << c.name;
        EXPECT_EQ(window.document().undoStack()->count(), 1) << c.name;
        EXPECT_EQ(window.document().undoStack()->undoText(), "Reload") << c.name;
    }
}
