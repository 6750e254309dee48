// SPDX-License-Identifier: MIT
// The Map dialog driven as a user drives it, from the mission window's menu: its controls by name,
// the mouse on the map, the point tools' dialogs answered by the scripted Ui, OK and Cancel.
#include "map/ui/map_dialog.h"

#include "base/qt_text.h"
#include "base/settings.h"
#include "map/ui/copy_points_dialog.h"
#include "map/map_fixtures.h"
#include "map/ui/point_set_dialog.h"
#include "map/ui/points_to_use_dialog.h"
#include "mission/mission.h"
#include "mission/ui/mission_window.h"
#include "support/mission_builder.h"
#include "support/scripted_ui.h"
#include "support/testutil.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QUndoStack>

#include <gtest/gtest.h>

namespace vornak {
namespace {

// Drives the map dialog through the mission window's own menu command, using synthetic mouse, key
// and button events, and compares the resulting records, history and saved bytes with the mission
// as loaded. The fixture loads a generated file and keeps a copy of its flight groups. A test
// hands a callback to the scripted Ui, which runs it on the dialog. Inside the callback the
// dialog's working copy is checked; once it has returned, the window's mission shows what was
// accepted. Controls are looked up by object name, so renaming one in the dialog breaks these
// tests.
template <class T>
T* control(const QObject& parent, const char* name)
{
    T* c = parent.findChild<T*>(QString::fromLatin1(name));
    if (!c)
        throw std::runtime_error(std::string("no control ") + name);
    return c;
}

// Returns the result the dialog holds after the click, which the callbacks pass on as the answer
// to the Ui.
int clickOk(QDialog& d)
{
    control<QPushButton>(d, "OKBtn")->click();
    return d.result();
}

// Sends the event straight to the map widget and returns once it has been handled, so a test can
// check the effect on its next line. Positions are in the map's own pixels.
void mouse(QWidget* map, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::KeyboardModifiers mods = {})
{
    // Qt reports the buttons still down after the event: none once the button is released, the
    // given button for a press or a move. Passing Qt::NoButton with a move therefore makes a plain
    // hover.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, at, map->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held, mods);
    QCoreApplication::sendEvent(map, &e);
}

// Drags with the left button from `from` to `to` on the map.
void drag(QWidget* map, QPointF from, QPointF to)
{
    mouse(map, QEvent::MouseButtonPress, from, Qt::LeftButton);
    // Two moves rather than one, so that a drag made of several moves is still expected to end up
    // as a single undo step.
    mouse(map, QEvent::MouseMove, (from + to) / 2, Qt::LeftButton);
    mouse(map, QEvent::MouseMove, to, Qt::LeftButton);
    mouse(map, QEvent::MouseButtonRelease, to, Qt::LeftButton);
}

class MapDialogTest : public ::testing::Test {
protected:
    // Goes through the window's own loading, where an empty string means success. The copy of the
    // records is taken after that, so it holds them as the loader reads them, and later
    // comparisons are against loaded values.
    void SetUp() override
    {
        file = dir / "PLACED.TIE";
        testutil::writeBytes(file, testutil::buildRawMission({.flightGroups = 6, .messages = 1, .seed = 3, .mapPoints = 6}));
        ASSERT_EQ(window.loadDocument(QString::fromStdString(file.string())), QString());
        original = window.mission().FlightGroups;
    }
    // Finds the command by object name, not by its visible text, and throws if no document menu
    // holds it, so a caller never triggers a null action.
    QAction* mapCommand()
    {
        for (QMenu* m : window.documentMenus())
            for (QAction* a : m->actions())
                if (a->objectName() == QLatin1String("MissionMap1"))
                    return a;
        throw std::runtime_error("no Mission Map item");
    }
    // Opens the map from the menu; `use` acts on it and returns its result.
    void openMap(std::function<int(MapDialog&)> use)
    {
        // Casting to a reference throws std::bad_cast if the dialog that opens is not the map. The
        // callback stays installed after the map closes, so tests that go on to use the window
        // clear it first, and tests that open a point tool replace it from inside `use`.
        ui.onDialog = [use](QDialog& d) { return use(dynamic_cast<MapDialog&>(d)); };
        mapCommand()->trigger();
    }

    testutil::ScratchDir dir;
    std::filesystem::path file;
    testutil::ScriptedUi ui;
    AppSettings settings;
    // Declared after the settings because members are constructed in declaration order and the
    // window's constructor takes them.
    MissionWindow window{settings};
    std::vector<FlightGroupRecord> original;
};

TEST_F(MapDialogTest, OpensWithItsControlsSetUp)
{
    openMap([&](MapDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Map");
        EXPECT_EQ(control<QCheckBox>(d, "CheckBox1")->text(), "Show Rebel");
        // The third side's caption is not fixed: its name comes from the loaded mission, at
        // zero-based index 2.
        EXPECT_EQ(control<QCheckBox>(d, "CheckBox3")->text(),
                  "Show " + fromGameText(iffDisplayName(window.mission(), 2)));
        for (const char* box : {"GridBox", "CheckBox1", "CheckBox2", "CheckBox3", "CheckBox4", "CheckBox5", "CheckBox6"})
            EXPECT_TRUE(control<QCheckBox>(d, box)->isChecked()) << box;
        for (const char* box : {"ShowOnlySel", "ShowAllSel", "RelDot"})
            EXPECT_FALSE(control<QCheckBox>(d, box)->isChecked()) << box;
        EXPECT_TRUE(control<QCheckBox>(d, "RelDot")->isEnabled());
        EXPECT_EQ(control<QLabel>(d, "ZoomVal")->text(), "90");
        EXPECT_EQ(control<QComboBox>(d, "AxisSel")->currentText(), "X/Y");
        EXPECT_EQ(control<QRadioButton>(d, "Set1")->text(), "Start Point 1");
        EXPECT_TRUE(control<QRadioButton>(d, "Set1")->isChecked());
        EXPECT_EQ(control<QRadioButton>(d, "Set2")->text(), "Waypoints");
        EXPECT_EQ(control<QRadioButton>(d, "Set3")->text(), "Point Set 3");
        auto* ships = control<QComboBox>(d, "ShipSel");
        EXPECT_EQ(ships->count(), 6);
        EXPECT_EQ(ships->itemText(0), fromGameText(flightGroupLabel(window.mission().FlightGroups[0], window.mission())));
        EXPECT_EQ(ships->currentIndex(), 0);
        // Centred on the first group's start point, to whole units; the scroll bars show it.
        const FlightGroupRecord& first = window.mission().FlightGroups[0];
        // Raw coordinates are 160 to the unit, and the opening view spans 10 units, so its near
        // edge lies 5 units before the point. A raw X of 1600 is 10.00 units, which gives an
        // offset of 5.
        const double offH = std::nearbyint(first.X(0) / 160.0 - 5), offV = std::nearbyint(first.Y(0) / 160.0 - 5);
        // The scroll bars count half units: an offset of 5 puts the bar at 10.
        EXPECT_EQ(control<QScrollBar>(d, "HorizScroll")->value(), int(offH * 2));
        EXPECT_EQ(control<QScrollBar>(d, "VertScroll")->value(), int(offV * 2));

        // The controls move the view.
        control<QScrollBar>(d, "ZoomSel")->setValue(80);
        EXPECT_EQ(control<QLabel>(d, "ZoomVal")->text(), "80");
        // The span is 100 less the zoom value: 10 units at the opening zoom of 90, 20 at 80.
        EXPECT_EQ(d.session().View.Span, 20);
        control<QComboBox>(d, "AxisSel")->setCurrentIndex(2);
        // Changing the axes centres the view on the origin again: half of the 20-unit span is 10,
        // so the offset is -10 on all three axes, the hidden one included, and the bar goes to
        // -20.
        EXPECT_EQ(d.session().View.Offset, (std::array<double, 3>{-10.0, -10.0, -10.0}));
        EXPECT_EQ(control<QScrollBar>(d, "HorizScroll")->value(), -20);
        control<QScrollBar>(d, "VertScroll")->setValue(7);
        // In this view the vertical bar drives the third axis, and 7 half units are 3.5.
        EXPECT_DOUBLE_EQ(d.session().View.Offset[2], 3.5);
        control<QCheckBox>(d, "CheckBox2")->setChecked(false);
        // Check boxes are numbered from 1, the sides from 0.
        EXPECT_FALSE(d.session().View.IffVisible[1]);

        // The readout names the two shown axes.
        mouse(control<QWidget>(d, "Map"), QEvent::MouseMove, {0, 0}, Qt::NoButton);
        // Pixel (0, 0) is the corner the offsets describe, so the readout must repeat them: -10
        // across and 3.5 down.
        EXPECT_EQ(control<QLabel>(d, "YVal")->text(), "-10.00");
        EXPECT_EQ(control<QLabel>(d, "ZVal")->text(), "3.50");
        return int(QDialog::Rejected);
    });
}

TEST_F(MapDialogTest, OpensAtTheDefaultSizeShowingWhatTheCommandLineDraws)
{
    openMap([&](MapDialog& d) {
        // The map gets its laid-out size when the dialog is shown and its events have been
        // processed; the size checks depend on both.
        d.show();
        QCoreApplication::processEvents();
        EXPECT_EQ(control<QWidget>(d, "Map")->size(), QSize(384, 283));
        EXPECT_TRUE(d.PaintMap() == renderMissionMap(window.mission(), {}));
        d.resize(d.width() + 100, d.height() + 50);
        QCoreApplication::processEvents();
        // The whole growth of the dialog goes to the map: 384 + 100 by 283 + 50.
        EXPECT_EQ(control<QWidget>(d, "Map")->size(), QSize(484, 333));
        EXPECT_EQ(d.PaintMap().size(), QSize(484, 333));
        // The span stays at 10 units when the widget grows, so the scale follows the width: 484
        // pixels / 10 = 48.4 pixels a unit.
        EXPECT_DOUBLE_EQ(d.session().View.ScaleH, 48.4);
        return int(QDialog::Rejected);
    });
}

// Compares whole saved files byte by byte, so a stray write to another point, another group or the
// file's header is caught as well.
TEST_F(MapDialogTest, DragThenOkSavesExactlyThatPointsTwoCoordinates)
{
    const int g = 3, point = 5;   // waypoint 2, shown with the waypoints' set
    QPointF dropped;
    openMap([&](MapDialog& d) {
        control<QRadioButton>(d, "Set2")->click();
        control<QComboBox>(d, "ShipSel")->setCurrentIndex(g);   // centres on it
        // Has to be worked out after the group is chosen, since that moves the view and with it
        // the point's pixel.
        const QPointF at = d.session().View.PointToScreen(d.flightGroups()[g], point);
        dropped = at + QPointF(25, -12);
        drag(control<QWidget>(d, "Map"), at, dropped);
        return clickOk(d);
    });
    // The callback left by openMap expects a map dialog and refers to that test's locals; it is
    // dropped before the window is used further.
    ui.onDialog = nullptr;
    EXPECT_TRUE(window.isModified());
    const auto saved = dir / "SAVED.TIE";
    ASSERT_EQ(window.saveDocument(QString::fromStdString(saved.string())), QString());
    const auto before = testutil::readBytes(file), after = testutil::readBytes(saved);
    ASSERT_EQ(before.size(), after.size());
    // Flight group records are 292 bytes each and start at byte 458, so group 3 starts at 458 +
    // 876 = 1334. Inside a record the X words start at 168 and the Y words at 198, two bytes a
    // point. For point 5 that allows bytes 178, 179, 208 and 209 of the record.
    const std::size_t record = 458 + 292 * std::size_t(g);
    std::vector<std::size_t> changed;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i])
            changed.push_back(i);
    for (std::size_t i : changed) {
        // The subtraction is unsigned: a change ahead of the record wraps to a huge number,
        // matches none of the offsets and fails the check.
        const std::size_t at = i - record;
        EXPECT_TRUE(at == 168 + 2 * point || at == 169 + 2 * point || at == 198 + 2 * point || at == 199 + 2 * point)
            << "byte " << i;
    }
    const FlightGroupRecord& moved = window.mission().FlightGroups[g];
    // The byte loop would also pass if nothing had changed, so the move itself is checked here. Z
    // is not on the X/Y view and must stay.
    EXPECT_NE(moved.X(point), original[g].X(point));
    EXPECT_NE(moved.Y(point), original[g].Y(point));
    EXPECT_EQ(moved.Z(point), original[g].Z(point));

    // The drag is one step of its own: undoing it gives the file's bytes back, redo the edited ones.
    QUndoStack* history = window.document().undoStack();
    EXPECT_EQ(history->undoText(), QStringLiteral("Drag Point"));
    history->undo();
    EXPECT_TRUE(window.isModified());   // SAVED.TIE holds the edit
    const auto undone = dir / "UNDONE.TIE";
    ASSERT_EQ(window.saveDocument(QString::fromStdString(undone.string())), QString());
    EXPECT_EQ(testutil::readBytes(undone), before);
    history->redo();
    const auto redone = dir / "REDONE.TIE";
    ASSERT_EQ(window.saveDocument(QString::fromStdString(redone.string())), QString());
    EXPECT_EQ(testutil::readBytes(redone), after);
}

// The file reloaded while the map is open (another program wrote it): the map's steps, made on
// the old mission, are not applied over the new one, and the user is told so.
TEST_F(MapDialogTest, StepsMadeBeforeAReloadAreNotApplied)
{
    openMap([&](MapDialog& d) {
        control<QRadioButton>(d, "Set2")->click();
        const QPointF at = d.session().View.PointToScreen(d.flightGroups()[1], 5);
        drag(control<QWidget>(d, "Map"), at, at + QPointF(25, -12));
        // Loads the same file again in mid-dialog. Its records equal `original`, so any trace of
        // the drag in the mission afterwards could only come from the dialog's steps.
        EXPECT_EQ(window.loadDocument(QString::fromStdString(file.string())), QString());
        return clickOk(d);
    });
    EXPECT_EQ(window.mission().FlightGroups, original);
    // Neither the reload nor the OK leaves a step behind, so there is nothing to undo into the old
    // mission.
    EXPECT_EQ(window.document().undoStack()->count(), 0);
    EXPECT_FALSE(window.isModified());
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().text, kReloadedWhileDialogOpen);
}

TEST_F(MapDialogTest, UndoAndRedoInsideTheDialogAndCancelKeepsTheMission)
{
    openMap([&](MapDialog& d) {
        const QPointF at = d.session().View.PointToScreen(d.flightGroups()[0], 0);
        drag(control<QWidget>(d, "Map"), at, at + QPointF(40, 40));
        // A copy, because the dialog's own records change with the undo and redo below.
        const std::vector<FlightGroupRecord> moved = d.flightGroups();
        EXPECT_NE(moved, original);
        QAction* undo = control<QAction>(d, "UndoKey");
        QAction* redo = control<QAction>(d, "RedoKey");
        EXPECT_EQ(undo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
        EXPECT_EQ(redo->shortcut(), QKeySequence(QStringLiteral("Ctrl+Y")));
        undo->trigger();
        EXPECT_EQ(d.flightGroups(), original);
        redo->trigger();
        EXPECT_EQ(d.flightGroups(), moved);
        // The drag is in force again at this point, so the rejection does have an edit to drop.
        return int(QDialog::Rejected);
    });
    EXPECT_EQ(window.mission().FlightGroups, original);
    EXPECT_FALSE(window.isModified());

    // OK with nothing moved changes no byte either.
    openMap([&](MapDialog& d) { return clickOk(d); });
    EXPECT_EQ(window.mission().FlightGroups, original);
    EXPECT_FALSE(window.isModified());
}

// Esc has two meanings, checked in turn: during a drag it abandons that drag, otherwise it acts as
// Cancel. Cancel closes at once when nothing was edited and asks first when something was.
TEST_F(MapDialogTest, EscEndsADragOnlyAndCancelAsksBeforeDroppingEdits)
{
    auto key = [](QWidget* to, int k) {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QCoreApplication::sendEvent(to, &press);
    };
    int closed = 0;
    openMap([&](MapDialog& d) {
        // Counts closings, since the dialog object lives on while the callback runs and the test
        // can keep using it after a rejection.
        QObject::connect(&d, &QDialog::rejected, [&closed] { ++closed; });
        QWidget* map = control<QWidget>(d, "Map");
        // Cancel before any edit closes at once.
        key(map, Qt::Key_Escape);
        EXPECT_EQ(closed, 1);
        EXPECT_TRUE(ui.shown.empty());

        const QPointF at = d.session().View.PointToScreen(d.flightGroups()[0], 0);
        drag(map, at, at + QPointF(40, 40));
        const std::vector<FlightGroupRecord> first = d.flightGroups();
        // The first drag moved the point, so its pixel is worked out again for the second press.
        const QPointF again = d.session().View.PointToScreen(d.flightGroups()[0], 0);
        mouse(map, QEvent::MouseButtonPress, again, Qt::LeftButton);
        // No release follows yet: the drag is still under way when Esc arrives.
        mouse(map, QEvent::MouseMove, again + QPointF(-30, 10), Qt::LeftButton);
        key(map, Qt::Key_Escape);   // the second drag only
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(d.session().Dragging());
        EXPECT_EQ(d.flightGroups(), first);
        // The button is physically still down after Esc, so its release comes later and must not
        // bring the abandoned drag back.
        mouse(map, QEvent::MouseButtonRelease, again + QPointF(-30, 10), Qt::LeftButton);
        EXPECT_EQ(d.flightGroups(), first);

        // Scripts the answer No: the dialog must stay open and keep the first drag.
        ui.yesNo = {false};
        key(map, Qt::Key_Escape);
        EXPECT_EQ(closed, 1);
        EXPECT_EQ(ui.shown.back().caption, "Confirmation");
        EXPECT_EQ(ui.shown.back().text, "Discard the changes made in the map?");
        EXPECT_EQ(d.flightGroups(), first);
        ui.yesNo = {true};
        control<QPushButton>(d, "CancelBtn")->click();
        // The second closing, after the one made before any edit.
        EXPECT_EQ(closed, 2);
        return d.result();
    });
    EXPECT_EQ(window.mission().FlightGroups, original);
}

// Three edits are made in the map, undone and redone there, and accepted. They must reach the
// document as three separate steps, in the order they were made.
TEST_F(MapDialogTest, TypedPositionAndNudgeAreStepsOfTheirOwnOnTheDocument)
{
    const int g = 2;
    openMap([&](MapDialog& d) {
        QWidget* map = control<QWidget>(d, "Map");
        // Brings the points of group 2 into view without choosing the group, so the pixels used
        // for clicking lie on the map.
        control<QAction>(d, "FrameAllKey")->trigger();   // Home
        control<QCheckBox>(d, "ShowPaths")->setChecked(true);
        control<QRadioButton>(d, "Set2")->click();        // the waypoints
        // Waypoint 1 of the group by typing its coordinates.
        const QPointF wp = d.session().View.PointToScreen(d.flightGroups()[g], 4);
        mouse(map, QEvent::MouseButtonPress, wp, Qt::LeftButton);
        mouse(map, QEvent::MouseButtonRelease, wp, Qt::LeftButton);
        // A press and release without a move selects the point. It adds no step, as the count of 3
        // further down confirms.
        EXPECT_EQ(d.session().Selection(), (std::vector<MapPointRef>{{g, 4}}));
        auto* x = control<QLineEdit>(d, "PosX");
        EXPECT_EQ(x->text().toStdString(), coordToText(original[g].X(4)));
        x->setText(QStringLiteral("12.50"));
        // QLineEdit clears its modified flag in setText, whereas typing sets it. The flag and the
        // signal are therefore supplied by hand to imitate a user who edits the field and leaves
        // it.
        x->setModified(true);
        emit x->editingFinished();
        // 12.50 units * 160 = 2000 raw.
        EXPECT_EQ(d.flightGroups()[g].X(4), 2000);
        // Start point 1 nudged with the arrow keys: right one grid step, then up a tenth.
        control<QRadioButton>(d, "Set1")->click();
        const QPointF sp = d.session().View.PointToScreen(d.flightGroups()[g], 0);
        mouse(map, QEvent::MouseButtonPress, sp, Qt::LeftButton);
        mouse(map, QEvent::MouseButtonRelease, sp, Qt::LeftButton);
        const double step = gridStep(d.session().View);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QCoreApplication::sendEvent(map, &right);
        QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::ShiftModifier);
        QCoreApplication::sendEvent(map, &up);
        // The grid step is in units. A step of 5 would move X by 800 raw, and the Shift nudge, a
        // tenth of it, would move Y by 80. Y gets smaller as the point goes up the screen.
        EXPECT_EQ(d.flightGroups()[g].X(0), roundToRaw(original[g].X(0) + step * 160));
        EXPECT_EQ(d.flightGroups()[g].Y(0), roundToRaw(original[g].Y(0) - step * 16));
        // Undone inside the map, and done again.
        for (int i = 0; i < 3; ++i)
            control<QAction>(d, "UndoKey")->trigger();
        EXPECT_EQ(d.flightGroups(), original);
        for (int i = 0; i < 3; ++i)
            control<QAction>(d, "RedoKey")->trigger();
        return clickOk(d);
    });
    ui.onDialog = nullptr;
    QUndoStack* history = window.document().undoStack();
    ASSERT_EQ(history->count(), 3);
    EXPECT_EQ(history->text(0), "Point Position");
    EXPECT_EQ(history->text(1), "Nudge Point");
    EXPECT_EQ(history->text(2), "Nudge Point");
    const auto saved = dir / "SAVED.TIE";
    ASSERT_EQ(window.saveDocument(QString::fromStdString(saved.string())), QString());
    const auto before = testutil::readBytes(file), after = testutil::readBytes(saved);
    ASSERT_EQ(before.size(), after.size());
    const std::size_t record = 458 + 292 * std::size_t(g);
    for (std::size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) {
            const std::size_t at = i - record;   // X of waypoint 1; X and Y of start point 1
            EXPECT_TRUE(at == 176 || at == 177 || at == 168 || at == 169 || at == 198 || at == 199) << "byte " << i;
        }
    // Takes back the two nudges, newest first, and leaves the typed X of 2000 in place.
    history->undo();
    history->undo();
    EXPECT_EQ(window.mission().FlightGroups[g].X(0), original[g].X(0));
    EXPECT_EQ(window.mission().FlightGroups[g].X(4), 2000);
}

TEST_F(MapDialogTest, APointDisabledOnTheMapIsEnabledThereAgain)
{
    const int g = 2;
    openMap([&](MapDialog& d) {
        QWidget* map = control<QWidget>(d, "Map");
        auto* showDisabled = control<QCheckBox>(d, "ShowDisabled");
        auto* enable = control<QPushButton>(d, "EnablePoint");
        EXPECT_FALSE(showDisabled->isChecked());
        EXPECT_FALSE(d.session().View.ShowDisabled);
        control<QAction>(d, "FrameAllKey")->trigger();
        // The pixel is worked out once and reused throughout, which holds because nothing below
        // moves the view or the point.
        const QPointF sp = d.session().View.PointToScreen(d.flightGroups()[g], 0);
        auto click = [&] {
            mouse(map, QEvent::MouseButtonPress, sp, Qt::LeftButton);
            mouse(map, QEvent::MouseButtonRelease, sp, Qt::LeftButton);
        };
        click();
        EXPECT_EQ(d.session().Selection(), (std::vector<MapPointRef>{{g, 0}}));
        EXPECT_FALSE(enable->isEnabled());
        control<QPushButton>(d, "DisablePoint")->click();
        EXPECT_EQ(d.flightGroups()[g].PointEnabled(0), 0);
        click();
        // Asserts just that this point is no longer picked; what else the click may find near that
        // pixel is left open.
        EXPECT_NE(d.session().Selection(), (std::vector<MapPointRef>{{g, 0}}));   // gone from the map

        // Shown dimmed, it is picked where it stood and taken back into use.
        showDisabled->setChecked(true);
        const QPoint pixel = sp.toPoint();
        // The dimmed colour is derived from the colour of the group's side, so the expected pixel
        // depends on the mission's data.
        EXPECT_EQ(d.PaintMap().pixel(pixel), ghostColour(kIffColors[d.flightGroups()[g].IFF()]));
        click();
        EXPECT_EQ(d.session().Selection(), (std::vector<MapPointRef>{{g, 0}}));
        EXPECT_TRUE(enable->isEnabled());
        EXPECT_FALSE(control<QPushButton>(d, "DisablePoint")->isEnabled());
        enable->click();
        // Comparing all records shows that disabling kept the coordinates: enabling the point
        // restores everything with no position to enter again.
        EXPECT_EQ(d.flightGroups(), original);
        EXPECT_FALSE(enable->isEnabled());
        control<QAction>(d, "UndoKey")->trigger();
        EXPECT_EQ(d.flightGroups()[g].PointEnabled(0), 0);
        control<QAction>(d, "RedoKey")->trigger();
        EXPECT_EQ(d.flightGroups(), original);
        // Hiding the ghosts again leaves the point in use on the map.
        showDisabled->setChecked(false);
        EXPECT_EQ(d.PaintMap().pixel(pixel), kIffColors[d.flightGroups()[g].IFF()]);
        return clickOk(d);
    });
    ui.onDialog = nullptr;
    QUndoStack* history = window.document().undoStack();
    // Selecting points and toggling the disabled ones add no steps. The two edits cancel out in
    // the records, yet both stay in the history.
    ASSERT_EQ(history->count(), 2);
    EXPECT_EQ(history->text(0), "Disable Point");
    EXPECT_EQ(history->text(1), "Enable Point");
    EXPECT_EQ(window.mission().FlightGroups, original);
    history->undo();
    EXPECT_EQ(window.mission().FlightGroups[g].PointEnabled(0), 0);
}

TEST_F(MapDialogTest, PointsToUseWritesTheTypedCellsOnly)
{
    openMap([&](MapDialog& d) {
        control<QComboBox>(d, "ShipSel")->setCurrentIndex(1);
        // Replaces the callback before the button is clicked, because the tool opens during that
        // click and must be answered by this one.
        ui.onDialog = [&](QDialog& tool) {
            auto* grid = control<QTableWidget>(tool, "Grid");
            EXPECT_EQ(tool.windowTitle(), "Points to Use");
            EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "X");
            EXPECT_EQ(grid->item(0, 0)->text().toStdString(), fixedText(original[1].X(0) / 160.0, 5, 2));
            // Rows are points and column 0 is X, so this is X of point 4: 2.50 * 160 = 400 raw.
            grid->item(4, 0)->setText(QStringLiteral("2.50"));
            // Boxes are numbered from 1, so box 12 is point 11.
            control<QCheckBox>(tool, "CheckBox12")->setChecked(true);
            return clickOk(tool);
        };
        control<QPushButton>(d, "ShipPointsBtn")->click();
        return clickOk(d);
    });
    // The whole record is compared because cells show two decimals. A raw 401 is shown as 2.51,
    // which rounds back to 402, so writing back untouched cells would shift points the user never
    // edited.
    FlightGroupRecord expected = original[1];
    expected.setX(4, 400);
    expected.setPointEnabled(11, 1);
    EXPECT_EQ(window.mission().FlightGroups[1], expected);
}

TEST_F(MapDialogTest, CopyPointsFromAllFlightGroups)
{
    openMap([&](MapDialog& d) {
        ui.onDialog = [&](QDialog& tool) {
            auto* from = control<QComboBox>(tool, "FromFlightGroup");
            auto* to = control<QListWidget>(tool, "ToFlightGroups");
            EXPECT_EQ(from->itemText(0), "All Flight Groups");
            // Row 0 stands for all groups, so group 0, the one current in the map, is row 1.
            EXPECT_EQ(from->currentIndex(), 1);
            EXPECT_EQ(to->selectedItems().size(), 1);
            from->setCurrentIndex(0);
            // With all groups as the source the targets are fixed: the six are selected and the
            // list is locked. Picking a single source again unlocks it and cuts the selection back
            // to one.
            EXPECT_FALSE(to->isEnabled());
            EXPECT_EQ(to->selectedItems().size(), 6);
            from->setCurrentIndex(2);
            EXPECT_TRUE(to->isEnabled());
            EXPECT_EQ(to->selectedItems().size(), 1);
            from->setCurrentIndex(0);
            control<QComboBox>(tool, "ToPoint")->setCurrentIndex(12);   // rendezvous, not used
            return clickOk(tool);
        };
        control<QPushButton>(d, "Button2")->click();
        return clickOk(d);
    });
    // Each group must receive its own start point, not one group's copied to the rest, and copying
    // also puts the unused target point into use.
    for (std::size_t i = 0; i < original.size(); ++i) {
        const FlightGroupRecord& fg = window.mission().FlightGroups[i];
        EXPECT_EQ(fg.PointEnabled(12), 1);
        EXPECT_EQ(fg.X(12), original[i].X(0));
        EXPECT_EQ(fg.Z(12), original[i].Z(0));
    }
}

TEST_F(MapDialogTest, PointSetsOutlastTheDialogAndEachWindowSetsUpItsFirstOpening)
{
    openMap([&](MapDialog& d) {
        ui.onDialog = [&](QDialog& set) {
            EXPECT_EQ(control<QLineEdit>(set, "SetName")->text(), "Point Set 3");
            control<QLineEdit>(set, "SetName")->setText(QStringLiteral("Exits"));
            control<QCheckBox>(set, "CheckBox14")->setChecked(true);
            return clickOk(set);
        };
        control<QPushButton>(d, "ChSet3")->click();
        EXPECT_EQ(control<QRadioButton>(d, "Set3")->text(), "Exits");
        // Accepting the set's dialog also switches the map to that set. Box 14 stands for point
        // 13, counted from 0.
        EXPECT_TRUE(control<QRadioButton>(d, "Set3")->isChecked());
        EXPECT_TRUE(d.session().View.VisiblePoints[13]);
        // The map is rejected, yet the next opening still shows the renamed set: point sets are
        // not among the edits that Cancel drops.
        return int(QDialog::Rejected);
    });
    openMap([&](MapDialog& d) {
        EXPECT_TRUE(control<QRadioButton>(d, "Set3")->isChecked());
        EXPECT_EQ(control<QRadioButton>(d, "Set3")->text(), "Exits");
        return int(QDialog::Rejected);
    });
    // A second window on the same settings: it gets the set's new name, but its first opening
    // starts on the first set, while the first window remembered the third.
    MissionWindow other{settings};
    other.newDocument();
    ui.onDialog = [&](QDialog& d) {
        EXPECT_TRUE(control<QRadioButton>(d, "Set1")->isChecked());
        EXPECT_EQ(control<QRadioButton>(d, "Set3")->text(), "Exits");
        EXPECT_EQ(control<QComboBox>(d, "ShipSel")->count(), 0);
        // The mission has no flight groups, so the button must lead to the error message checked
        // below and not to the copy dialog.
        control<QPushButton>(d, "Button2")->click();
        return int(QDialog::Rejected);
    };
    MissionFile edited = other.mission();   // the window's edit works on a copy
    EXPECT_TRUE(editMissionMap(&other, edited).empty());
    ASSERT_FALSE(ui.shown.empty());
    EXPECT_EQ(ui.shown.back().caption, "Error");
    EXPECT_EQ(ui.shown.back().text, "There are no ships to copy points from.");
}

TEST_F(MapDialogTest, WheelAndRightButtonMoveTheViewAndItsBars)
{
    openMap([&](MapDialog& d) {
        QWidget* map = control<QWidget>(d, "Map");
        mouse(map, QEvent::MouseMove, {100, 100}, Qt::NoButton);
        const QString x = control<QLabel>(d, "XVal")->text(), y = control<QLabel>(d, "YVal")->text();
        // An angle delta of 240 is two notches of 120, and each adds one to the zoom: 90 becomes
        // 92.
        QWheelEvent wheel({100, 100}, map->mapToGlobal(QPointF(100, 100)), {}, {0, 240}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(map, &wheel);
        EXPECT_EQ(control<QScrollBar>(d, "ZoomSel")->value(), 92);
        EXPECT_EQ(control<QLabel>(d, "ZoomVal")->text(), "92");
        // The point under the pointer stays, and so does the readout of it, freshly computed.
        EXPECT_EQ(control<QLabel>(d, "XVal")->text(), x);
        EXPECT_EQ(control<QLabel>(d, "YVal")->text(), y);
        const MapView& v = d.session().View;
        // Recomputed from the view after the zoom: had the label merely been left alone, the
        // comparison with the old text would still pass, but a view that slipped under the pointer
        // would fail here.
        EXPECT_EQ(control<QLabel>(d, "XVal")->text().toStdString(), fixedText(100 / v.ScaleH + v.OffH(), 4, 2));
        const QPoint bars = d.session().View.ScrollPositions();
        mouse(map, QEvent::MouseButtonPress, {0, 0}, Qt::RightButton);
        mouse(map, QEvent::MouseButtonRelease, {0, 0}, Qt::RightButton);
        // The click is in the corner, away from the centre, so the view has to move; the
        // horizontal bar must then agree with it.
        EXPECT_NE(d.session().View.ScrollPositions(), bars);
        EXPECT_EQ(control<QScrollBar>(d, "HorizScroll")->value(), d.session().View.ScrollPositions().x());
        return int(QDialog::Rejected);
    });
}

TEST_F(MapDialogTest, EveryDialogOpensItsHelpPage)
{
    // Looks for the pages among the compiled-in resources, since the scripted Ui records a request
    // for help whether or not a page exists.
    for (int context : {MapDialog::kHelpContext, CopyPointsDialog::kHelpContext, PointsToUseDialog::kHelpContext,
                        PointSetDialog::kHelpContext})
        EXPECT_TRUE(QFile::exists(QStringLiteral(":/help/%1.html").arg(context))) << context;
    openMap([&](MapDialog& d) {
        control<QPushButton>(d, "HelpBtn")->click();
        ui.onDialog = [&](QDialog& tool) {
            control<QPushButton>(tool, "HelpBtn")->click();
            return int(QDialog::Rejected);
        };
        control<QPushButton>(d, "Button2")->click();
        control<QPushButton>(d, "ShipPointsBtn")->click();
        control<QPushButton>(d, "ChSet1")->click();
        return int(QDialog::Rejected);
    });
    // The contexts appear in the order of the clicks: the map, copying points, the points to use,
    // the point set.
    EXPECT_EQ(ui.helpContexts, (std::vector<int>{116, 117, 118, 120}));
}

} // namespace
} // namespace vornak
