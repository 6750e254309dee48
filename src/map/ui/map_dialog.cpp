// SPDX-License-Identifier: MIT
#include "map/ui/map_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "map/ui/copy_points_dialog.h"
#include "map/ui/map_controls.h"
#include "map/ui/point_set_dialog.h"
#include "map/point_tools.h"
#include "map/ui/points_to_use_dialog.h"
#include "mission/mission.h"
#include "widgets/controls.h"
#include "widgets/coordinate_readout.h"
#include "widgets/ship_selector.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolTip>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace vornak {

// (TMapBox) The paint box: shows the composed picture and hands every mouse event to the dialog.
class MapPaintBox : public QWidget {
public:
    explicit MapPaintBox(MapDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
    {
        setObjectName(QStringLiteral("Map"));
        setMinimumSize(kMapBoxWidth, kMapBoxHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Without tracking, Qt sends move events only while a button is down, and the readout
        // could not follow a free pointer.
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        // Qt no longer clears the background before a paint, so the picture drawn in paintEvent
        // has to cover the whole box.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return {kMapBoxWidth, kMapBoxHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, dialog_.PaintMap());
    }
    void resizeEvent(QResizeEvent*) override { dialog_.MapResize(size()); }
    void mousePressEvent(QMouseEvent* e) override
    {
        // A Position field that was being typed in loses the focus by now, so its editingFinished
        // applies the text to the old selection before the press can change that selection.
        setFocus(Qt::MouseFocusReason);
        dialog_.MapMouseDown(e->button(), e->position(), e->modifiers() & Qt::ShiftModifier,
                             e->modifiers() & Qt::ControlModifier);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Keys the map does not take go to the base class, which leaves them for the parent
        // widgets; that is how Esc gets to the dialog and its reject().
        if (!dialog_.MapKey(e->key(), e->modifiers(), true))
            QWidget::keyPressEvent(e);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        // A held key sends a release with every repeat. Passing those on would end a Space grab
        // while the key is still down. Repeated presses do pass, so a held arrow key keeps
        // nudging.
        if (e->isAutoRepeat() || !dialog_.MapKey(e->key(), e->modifiers(), false))
            QWidget::keyReleaseEvent(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override { dialog_.MapMouseMove(e->position()); }
    void mouseReleaseEvent(QMouseEvent* e) override { dialog_.MapMouseUp(e->button()); }
    void wheelEvent(QWheelEvent* e) override
    {
        // Fine wheels and touchpads send less than a notch (120) at a time, so the deltas are
        // added up. Three events of 50 give 50, 100 and 150: the third yields one notch and leaves
        // 30. Division truncates towards zero, so -130 yields -1 and leaves -10.
        wheel_ += e->angleDelta().y();
        const int notches = wheel_ / QWheelEvent::DefaultDeltasPerStep;
        wheel_ -= notches * QWheelEvent::DefaultDeltasPerStep;
        if (notches)
            dialog_.MapWheel(e->position(), notches);
    }
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ToolTip) {
            auto* help = static_cast<QHelpEvent*>(e);
            const QString text = dialog_.MapTooltip(help->pos());
            // An empty text takes down a tooltip still showing from an earlier spot.
            if (text.isEmpty())
                QToolTip::hideText();
            else
                QToolTip::showText(help->globalPos(), text, this);
            return true;
        }
        return QWidget::event(e);
    }

private:
    MapDialog& dialog_;
    // The part of a notch not yet passed on, between -119 and 119 after each event.
    int wheel_ = 0;
};

MapDialog::MapDialog(const MissionFile& mission, const MapPointSets& sets, bool firstOpening, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MapDialog"));
    setWindowTitle(QStringLiteral("Map"));
    // A border that can be pulled larger: the map grows with the dialog.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    // The order matters: showOpeningState writes into the widgets made here, and it reads the
    // session that Open has filled in between.
    buildControls();
    resize(551, 408);
    session_.Open(mission, sets, firstOpening);
    showOpeningState(mission);
}

void MapDialog::buildControls()
{
    // The map in its lowered panel, with its scroll bars; the zoom bar under the panel.
    map_ = new MapPaintBox(*this, this);
    // The box starts as a child of the dialog and is moved into the new panel by this call; the
    // panel and the zoom bar are placed in the left column further down.
    const MapViewBars bars = makeMapViewBars(this, map_, kMissionMapGeometry);
    QFrame* panel = bars.panel;
    horizScroll_ = bars.horiz;
    vertScroll_ = bars.vert;
    zoomSel_ = bars.zoom;

    axisSel_ = new QComboBox(this);
    axisSel_->setObjectName(QStringLiteral("AxisSel"));
    axisSel_->addItems({QStringLiteral("X/Y"), QStringLiteral("X/Z"), QStringLiteral("Y/Z")});
    readout_ = new CoordinateReadout(3, QStringLiteral("-00.00"), CoordinateReadout::Look::Sunken, this);
    shipSel_ = new ShipSelector(16, this);

    auto* under = new QGridLayout;
    under->addWidget(newCaptionLabel(QStringLiteral("Axis"), axisSel_, this), 0, 0);
    under->addWidget(axisSel_, 0, 1);
    under->addWidget(readout_, 0, 2);
    under->addWidget(shipSel_->caption(), 1, 0);
    under->addWidget(shipSel_, 1, 1, 1, 2);
    under->setColumnStretch(2, 1);

    // Reach, paths and the Position panel.
    QPushButton* frameAll = newButton(this, QStringLiteral("FrameAll"), QStringLiteral("Frame &All"));
    frameAll->setToolTip(QStringLiteral("Fit every shown point in the view (Home); F fits the selected points"));
    showPaths_ = newCheckBox(this, "ShowPaths", QStringLiteral("Show &Paths"));
    snap_ = newCheckBox(this, "SnapBox", QStringLiteral("Snap to Grid (G)"));
    showDisabled_ = newCheckBox(this, "ShowDisabled", QStringLiteral("Show Disa&bled"));
    showDisabled_->setToolTip(QStringLiteral("Draw the points out of use dimmed, so they can be picked and enabled"));
    auto* tools = new QHBoxLayout;
    tools->addWidget(frameAll);
    tools->addWidget(showPaths_);
    tools->addWidget(snap_);
    tools->addStretch(1);
    position_ = new QGroupBox(QStringLiteral("Position"), this);
    position_->setObjectName(QStringLiteral("Position"));
    auto* positionRow = new QHBoxLayout(position_);
    positionRow->setContentsMargins(6, 2, 6, 4);
    static constexpr const char* kPositionEdits[3] = {"PosX", "PosY", "PosZ"};
    for (int axis = 0; axis < 3; ++axis) {
        auto* edit = new QLineEdit(position_);
        edit->setObjectName(QString::fromLatin1(kPositionEdits[axis]));
        // The width comes from a sample text in the field's own font, plus 12 pixels for frame and
        // margins, so it follows the user's font size.
        edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("-204.80")) + 12);
        positionRow->addWidget(newCaptionLabel(QString(QChar(u"XYZ"[axis])) + u':', edit, position_));
        positionRow->addWidget(edit);
        positionEdits_[std::size_t(axis)] = edit;
        // editingFinished comes on Enter and on loss of focus, also when nothing was typed. The
        // one handler therefore looks at all three fields and uses their modified flags.
        connect(edit, &QLineEdit::editingFinished, this, &MapDialog::PositionEdited);
    }
    disablePoint_ = newButton(position_, QStringLiteral("DisablePoint"), QStringLiteral("&Disable"));
    disablePoint_->setToolTip(QStringLiteral("Take the selected points out of use; they keep their coordinates"));
    positionRow->addWidget(disablePoint_);
    enablePoint_ = newButton(this, QStringLiteral("EnablePoint"), QStringLiteral("&Enable"));
    enablePoint_->setToolTip(QStringLiteral("Take the selected points back into use"));
    connect(frameAll, &QPushButton::clicked, this, &MapDialog::FrameAllClick);
    connect(disablePoint_, &QPushButton::clicked, this, &MapDialog::DisablePointClick);
    connect(enablePoint_, &QPushButton::clicked, this, &MapDialog::EnablePointClick);
    // Showing or hiding points moves neither the scroll nor the zoom, so repaintMap is enough. It
    // also drops points from the selection that this filter has just hidden.
    connect(showDisabled_, &QCheckBox::toggled, this, [this](bool on) {
        session_.View.ShowDisabled = on;
        repaintMap();
    });
    connect(showPaths_, &QCheckBox::toggled, this, [this](bool on) {
        session_.View.ShowPaths = on;
        repaintMap();
    });
    // Snapping is a setting of the session that is not handed to the canvas, so nothing is
    // repainted.
    connect(snap_, &QCheckBox::toggled, this, [this](bool on) { session_.Snap = on; });

    auto* left = new QVBoxLayout;
    left->addWidget(panel, 1);
    left->addWidget(zoomSel_);
    left->addLayout(under);
    left->addLayout(tools);
    left->addWidget(position_);

    // The filters and tools at the right.
    gridBox_ = newCheckBox(this, "GridBox", QStringLiteral("Show &Grid"));
    static constexpr const char* kIffBoxes[kMapIffs] = {"CheckBox1", "CheckBox2", "CheckBox3",
                                                         "CheckBox4", "CheckBox5", "CheckBox6"};
    // The boxes start without captions. The first two get fixed ones here; the others wait for the
    // mission's own names in showOpeningState.
    for (int i = 0; i < kMapIffs; ++i)
        iffBoxes_[std::size_t(i)] = newCheckBox(this, kIffBoxes[i], QString());
    iffBoxes_[0]->setText(QStringLiteral("Show Rebel"));
    iffBoxes_[1]->setText(QStringLiteral("Show Imperial"));

    auto* current = new QGroupBox(QStringLiteral("Current Ship"), this);
    showOnlySel_ = newCheckBox(current, "ShowOnlySel", QStringLiteral("Show Only Current"));
    showAllSel_ = newCheckBox(current, "ShowAllSel", QStringLiteral("Show All for Current"));
    auto* shipPoints = new QPushButton(QStringLiteral("Points to &Use..."), current);
    shipPoints->setObjectName(QStringLiteral("ShipPointsBtn"));
    auto* currentColumn = new QVBoxLayout(current);
    currentColumn->setContentsMargins(6, 2, 6, 4);
    currentColumn->setSpacing(0);
    currentColumn->addWidget(showOnlySel_);
    currentColumn->addWidget(showAllSel_);
    currentColumn->addWidget(shipPoints);

    relDot_ = newCheckBox(this, "RelDot", QStringLiteral("Relative Dot Sizing"));
    auto* setRows = new QGridLayout;
    for (int i = 0; i < 3; ++i) {
        // Qt makes radio buttons with the same parent exclusive, so these three need no button
        // group. Another radio button placed directly on the dialog would join them.
        auto* radio = new QRadioButton(this);
        radio->setObjectName(QStringLiteral("Set%1").arg(i + 1));
        auto* edit = new QPushButton(QStringLiteral("..."), this);
        edit->setObjectName(QStringLiteral("ChSet%1").arg(i + 1));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
        setRows->addWidget(radio, i, 0);
        setRows->addWidget(edit, i, 1);
        sets_[std::size_t(i)] = radio;
        // clicked, unlike toggled, is not emitted by setChecked. Code that checks a button itself
        // must therefore call SetChange too, as PointSetClick does.
        connect(radio, &QRadioButton::clicked, this, [this, i] { SetChange(i); });
        connect(edit, &QPushButton::clicked, this, [this, i] { PointSetClick(i); });
    }
    auto* copy = new QPushButton(QStringLiteral("&Copy Points..."), this);
    copy->setObjectName(QStringLiteral("Button2"));

    auto* right = new QVBoxLayout;
    right->setSpacing(0);
    right->addWidget(gridBox_);
    for (QCheckBox* box : iffBoxes_)
        right->addWidget(box);
    right->addWidget(current);
    right->addWidget(relDot_);
    auto* outOfUse = new QHBoxLayout;
    outOfUse->addWidget(showDisabled_);
    outOfUse->addWidget(enablePoint_);
    right->addLayout(outOfUse);
    right->addLayout(setRows);
    right->addWidget(copy);
    right->addStretch(1);

    // The map takes what the dialog grows by; it opens at its default size.
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addLayout(right);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttonRow(addDialogButtons(this, kHelpContext)));

    // Each control copies itself into the view and repaints.
    connect(horizScroll_, &QScrollBar::valueChanged, this, [this](int pos) {
        session_.View.ScrollH(pos);
        showView();
    });
    connect(vertScroll_, &QScrollBar::valueChanged, this, [this](int pos) {
        session_.View.ScrollV(pos);
        showView();
    });
    // A zoom step can also shift the view's edges, so the scroll bars are refreshed along with the
    // zoom.
    connect(zoomSel_, &QScrollBar::valueChanged, this, [this](int pos) {
        session_.View.SetZoom(pos);
        showView();
    });
    connect(axisSel_, &QComboBox::currentIndexChanged, this, [this](int axis) {
        session_.View.SetAxis(axis);
        showView();
    });
    // Ties a check box to one bool of the view. The inner function captures the member pointer by
    // value because it runs long after this helper has gone out of scope.
    auto flag = [this](QCheckBox* box, bool MapView::*member) {
        connect(box, &QCheckBox::toggled, this, [this, member](bool on) {
            session_.View.*member = on;
            repaintMap();
        });
    };
    flag(gridBox_, &MapView::GridOn);
    flag(showOnlySel_, &MapView::ShowOnlyCurrent);
    flag(showAllSel_, &MapView::ShowAllForCurrent);
    flag(relDot_, &MapView::RelativeDots);
    for (int i = 0; i < kMapIffs; ++i)
        connect(iffBoxes_[std::size_t(i)], &QCheckBox::toggled, this, [this, i](bool on) {
            session_.View.IffVisible[std::size_t(i)] = on;
            repaintMap();
        });
    connect(shipSel_, &QComboBox::currentIndexChanged, this, &MapDialog::ShipSelChange);
    connect(shipPoints, &QPushButton::clicked, this, &MapDialog::ShipPointsClick);
    connect(copy, &QPushButton::clicked, this, &MapDialog::CopyPointsClick);

    // Ctrl+Z and Ctrl+Y step through this opening's own edits.
    auto key = [this](const char* name, QKeySequence keys, bool redo) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, [this, redo] { undoStep(redo); });
        addAction(action);
    };
    key("UndoKey", QKeySequence(Qt::CTRL | Qt::Key_Z), false);
    key("RedoKey", QKeySequence(Qt::CTRL | Qt::Key_Y), true);
    auto command = [this](const char* name, QKeySequence keys, void (MapDialog::*run)()) {
        auto* action = new QAction(this);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(action, &QAction::triggered, this, run);
        addAction(action);
    };
    // Plain keys such as F, G and Home are safe as shortcuts beside the Position fields: a focused
    // line edit claims them for its own typing and cursor movement first.
    command("FrameAllKey", QKeySequence(Qt::Key_Home), &MapDialog::FrameAllClick);
    command("FrameSelectionKey", QKeySequence(Qt::Key_F), &MapDialog::FrameSelectionClick);
    command("SelectAllKey", QKeySequence::SelectAll, &MapDialog::SelectAllClick);
    auto* snapKey = new QAction(this);
    snapKey->setObjectName(QStringLiteral("SnapKey"));
    snapKey->setShortcut(QKeySequence(Qt::Key_G));
    snapKey->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The key goes through the check box, whose toggled handler sets the session's flag, so the
    // box and the flag cannot drift apart.
    connect(snapKey, &QAction::triggered, snap_, &QCheckBox::toggle);
    addAction(snapKey);
}

void MapDialog::showOpeningState(const MissionFile& mission)
{
    const MapView& v = session_.View;
    // Starts at 2, since the first two captions were fixed in buildControls.
    for (int i = 2; i < kMapIffs; ++i)
        iffBoxes_[std::size_t(i)]->setText(QStringLiteral("Show ") + fromGameText(session_.IffNames[std::size_t(i)]));
    // The state flows from the session to the controls here. With signals live, each setChecked
    // that changes a box would write to the view and repaint before the rest is filled in.
    const QSignalBlocker blockGrid(gridBox_);
    gridBox_->setChecked(v.GridOn);
    for (int i = 0; i < kMapIffs; ++i) {
        const QSignalBlocker block(iffBoxes_[std::size_t(i)]);
        iffBoxes_[std::size_t(i)]->setChecked(v.IffVisible[std::size_t(i)]);
    }
    for (int i = 0; i < 3; ++i)
        sets_[std::size_t(i)]->setText(fromGameText(session_.PointSets.Sets[std::size_t(i)].Name));
    // Needs no blocker: the radio buttons are connected through clicked, which setChecked does not
    // emit.
    sets_[std::size_t(session_.PointSets.Active)]->setChecked(true);
    // With their signals blocked, clearing these boxes does not touch the matching flags in the
    // view.
    for (QCheckBox* box : {showOnlySel_, showAllSel_, relDot_}) {
        const QSignalBlocker block(box);
        box->setChecked(false);
    }
    {
        const QSignalBlocker block(axisSel_);
        axisSel_->setCurrentIndex(v.Axis);
    }
    // One label per flight group in the same order, so a line of the list is also an index into
    // FlightGroups. ShipSelChange passes that line on as the group.
    std::vector<std::string> labels;
    for (const FlightGroupRecord& fg : session_.FlightGroups)
        labels.push_back(flightGroupLabel(fg, mission));
    shipSel_->setLabels(labels);
    // Relative dot sizing, and picking by colour, need more than 256 colours.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // A depth of 8 bits gives 2^8 = 256 colours and fails the test, while 24 bits passes. With no
    // screen to ask, many colours are assumed.
    const bool manyColours = !screen || screen->depth() > 8;
    relDot_->setEnabled(manyColours);
    session_.pickPointByColour = manyColours;
    // The list must have its labels before a line can be shown as current. showView comes last and
    // brings the bars, the Position panel and the picture up to date in one go.
    showCurrentGroup();
    showView();
}

void MapDialog::showView()
{
    // The panel is left null because showMapView reads only the three bars.
    showMapView(session_.View, {nullptr, horizScroll_, vertScroll_, zoomSel_}, readout_->zoomValue());
    repaintMap();
}

void MapDialog::showCurrentGroup()
{
    shipSel_->showCurrent(session_.View.Current);
}

void MapDialog::showReadout()
{
    // The plane shows two of the three axes, so only those two coordinates are written; which ones
    // they are depends on the chosen axis pair.
    const MapView& v = session_.View;
    readout_->showCoordinate(v.HorizAxis(), QString::fromStdString(fixedText(v.CursorH, 4, 2)));
    readout_->showCoordinate(v.VertAxis(), QString::fromStdString(fixedText(v.CursorV, 4, 2)));
}

void MapDialog::repaintMap()
{
    // A filter may have hidden selected points: they are no longer selected.
    session_.DropHiddenFromSelection();
    // Reads the selection, so it has to come after the hidden points have been dropped.
    showPosition();
    // update() only asks for a paint. Several calls within one event end in a single paintEvent,
    // which then fetches the picture through PaintMap.
    map_->update();
}

const QImage& MapDialog::PaintMap()
{
    // Drawn at the screen's pixel density, so the map stays sharp on a scaled screen.
    session_.View.PixelRatio = map_->devicePixelRatioF();
    // The picture is composed from the session's state at the moment of painting, so a change to
    // the flight groups, the selection or the rubber band shows only after a repaintMap.
    return canvas_.PaintMap(session_.View, session_.FlightGroups, session_.Selection(), session_.RubberBand(),
                            session_.RulerPixels());
}

void MapDialog::react(const MapReaction& r)
{
    // Turns a session's answer to a mouse event into screen updates. The current ship is handled
    // on its own because it can change with or without a moved view.
    if (r.currentChanged)
        showCurrentGroup();
    // showView ends in repaintMap, so the plain repaint is needed only when the view stayed where
    // it was.
    if (r.viewMoved)
        showView();
    else if (r.repaint)
        repaintMap();
}

void MapDialog::MapMouseDown(Qt::MouseButton button, QPointF pixel, bool shift, bool ctrl)
{
    // With Space held, the session sees a left press as a middle one, which grabs the map instead
    // of picking a point.
    if (button == Qt::LeftButton && spaceHeld_)
        button = Qt::MiddleButton;
    react(session_.Press(button, pixel, shift, ctrl));
    showReadout();
}

bool MapDialog::MapKey(int key, Qt::KeyboardModifiers modifiers, bool pressed)
{
    if (key == Qt::Key_Space) {
        spaceHeld_ = pressed;
        // Letting go of Space ends the grab even if the mouse button is still down.
        if (!pressed)
            session_.Release(Qt::MiddleButton);
        return true;
    }
    // Of the key releases only that of Space matters; the others go back to the paint box as not
    // taken.
    if (!pressed)
        return false;
    // Each press moves by one step on one axis of the plane: Shift+Left becomes Nudge(-1, 0,
    // true), and Down becomes Nudge(0, 1, false).
    int dh = 0, dv = 0;
    switch (key) {
    case Qt::Key_Left: dh = -1; break;
    case Qt::Key_Right: dh = 1; break;
    case Qt::Key_Up: dv = -1; break;     // the vertical axis grows downwards
    case Qt::Key_Down: dv = 1; break;
    default: return false;
    }
    // The arrow key counts as taken even when Nudge changes nothing, so it does not travel on to
    // the dialog.
    if (session_.Nudge(dh, dv, modifiers & Qt::ShiftModifier))
        repaintMap();
    return true;
}

void MapDialog::FrameAllClick()
{
    // The session reports whether there was anything to frame; if not, the view and the bars stay
    // as they are.
    if (session_.FrameAll())
        showView();
}

void MapDialog::FrameSelectionClick()
{
    if (session_.FrameSelection())
        showView();
}

void MapDialog::SelectAllClick()
{
    if (session_.SelectAll())
        repaintMap();
}

void MapDialog::showPosition()
{
    // The panel has three states. With no selection it is disabled, with one point it shows that
    // point's coordinates, and with several it has empty fields and a title that counts the
    // points.
    const std::vector<MapPointRef>& selected = session_.Selection();
    const bool one = selected.size() == 1;
    position_->setEnabled(!selected.empty());
    // Each button where it would change a point.
    bool anyUsed = false, anyOut = false;
    // The conditional picks which of the two flags to set. With three points selected, two of them
    // in use, both flags end up true, so both buttons are enabled and the title reads "Move 3
    // Points By".
    for (const MapPointRef& ref : selected)
        (session_.FlightGroups[std::size_t(ref.group)].PointEnabled(ref.point) == 1 ? anyUsed : anyOut) = true;
    disablePoint_->setEnabled(anyUsed);
    enablePoint_->setEnabled(anyOut);
    position_->setTitle(selected.size() > 1 ? QStringLiteral("Move %1 Points By").arg(selected.size())
                                            : QStringLiteral("Position"));
    for (int axis = 0; axis < 3; ++axis) {
        QLineEdit* edit = positionEdits_[std::size_t(axis)];
        // Every repaint comes through here, so without this test a repaint would wipe out a number
        // the user is halfway through typing.
        if (edit->hasFocus() && edit->isModified())
            continue;   // being typed in
        const QSignalBlocker block(edit);
        edit->setText(one ? QString::fromStdString(coordToText(
                                session_.FlightGroups[std::size_t(selected[0].group)].Coord(axis, selected[0].point)))
                          : QString());
        // Marks the text as the program's own, so that PositionEdited ignores the field until the
        // user types in it.
        edit->setModified(false);
    }
}

void MapDialog::PositionEdited()
{
    // An axis left without a value is one the user did not enter, which keeps it apart from a
    // typed 0.
    PositionEdit edit;
    std::optional<std::int16_t>* values[3] = {&edit.x, &edit.y, &edit.z};
    for (int axis = 0; axis < 3; ++axis) {
        QLineEdit* field = positionEdits_[std::size_t(axis)];
        // Merely tabbing through a field also ends up here, and so does clearing it; neither
        // counts as an entry.
        if (!field->isModified() || field->text().trimmed().isEmpty())
            continue;
        const auto value = textToCoord(field->text().trimmed().toStdString());
        if (!value) {
            ui().showError(this, QStringLiteral("'%1' is not a valid floating point value").arg(field->text()));
            // The flag is cleared first because showPosition skips a focused field that is still
            // modified, and the rejected text would stay. Nothing reaches the session on this
            // path: with X "1.5" and Z "abc", X is read but not applied, and both fields go back
            // to the selection's values.
            field->setModified(false);
            showPosition();
            return;
        }
        *values[axis] = *value;
        // After Enter the focus stays in the field, so the flag must be cleared for the refresh
        // below to replace the typed text with the stored value.
        field->setModified(false);
    }
    // Both branches refresh the panel, as repaintMap calls showPosition itself. When the session
    // took no change, only the fields are put back.
    if (session_.SetSelectionPosition(edit))
        repaintMap();
    else
        showPosition();
}

void MapDialog::DisablePointClick()
{
    // If the view does not show disabled points, repaintMap then drops them from the selection,
    // and the panel follows.
    if (session_.DisableSelection())
        repaintMap();
}

void MapDialog::EnablePointClick()
{
    if (session_.EnableSelection())
        repaintMap();
}

void MapDialog::MapMouseMove(QPointF pixel)
{
    const MapReaction r = session_.Move(pixel);
    // The readout is refreshed on every move, also when the session's reaction asks for no
    // repaint.
    showReadout();
    react(r);
}

void MapDialog::MapMouseUp(Qt::MouseButton button)
{
    react(session_.Release(button));
}

void MapDialog::MapWheel(QPointF pixel, int notches)
{
    react(session_.Wheel(pixel, notches));
    showReadout();   // the map moved under the pointer
}

void MapDialog::MapResize(QSize size)
{
    // The size is in Qt's logical pixels; the screen's density goes to the view separately, in
    // PaintMap.
    session_.View.SetBoxSize(size.width(), size.height());
    repaintMap();
}

QString MapDialog::MapTooltip(QPoint pixel) const
{
    return fromGameText(session_.TooltipAt(pixel));
}

void MapDialog::SetChange(int set)
{
    session_.SetActiveSet(set);
    repaintMap();
}

void MapDialog::PointSetClick(int set)
{
    // A reference into the session, written only after OK, so Cancel leaves the set's contents as
    // they were.
    MapPointSet& kept = session_.PointSets.Sets[std::size_t(set)];
    PointSetDialog dialog(kept, this);
    if (ui().exec(dialog) == QDialog::Accepted) {
        kept = dialog.pointSet();
        sets_[std::size_t(set)]->setText(fromGameText(kept.Name));
    }
    // Opening a set's dialog also makes that set the active one, even after Cancel. The button is
    // checked and SetChange called by hand, since setChecked runs no click handler.
    sets_[std::size_t(set)]->setChecked(true);
    SetChange(set);
}

void MapDialog::ShipSelChange(int line)
{
    // Both branches repaint, because the current ship also steers the "only current" and "all for
    // current" filters even when the view does not move.
    if (session_.SelectGroup(line))
        showView();
    else
        repaintMap();
}

void MapDialog::ShipPointsClick()
{
    const int current = session_.View.Current;
    // Covers a mission without flight groups as well as a view that has no current one.
    if (current < 0 || current >= int(session_.FlightGroups.size()))
        return;
    // The form as first shown is kept beside the edited one, and storePointsToUse gets both.
    const PointsToUseForm shown = loadPointsToUse(session_.FlightGroups[std::size_t(current)]);
    PointsToUseDialog dialog(shown, this);
    if (ui().exec(dialog) == QDialog::Accepted) {
        const PointsToUseForm edited = dialog.form();
        // Filled inside the function given to Edit and read right after it, so Edit has to run
        // that function before it returns.
        Result r;
        session_.Edit(QStringLiteral("Points to Use"), [&](std::vector<FlightGroupRecord>& groups) {
            r = storePointsToUse(groups[std::size_t(current)], shown, edited);
        });
        if (!r.ok())
            ui().showError(this, fromGameText(r.error));
    }
    repaintMap();
}

void MapDialog::CopyPointsClick()
{
    if (session_.FlightGroups.empty()) {
        ui().showError(this, QStringLiteral("There are no ships to copy points from."));
        return;
    }
    // The dialog lists the same labels as the ship list, which stand one per flight group in group
    // order.
    CopyPointsDialog dialog(shipSel_->labels(), this);
    if (ui().exec(dialog) != QDialog::Accepted)
        return;
    // The copies to all chosen targets are made within one Edit call and so under one name.
    session_.Edit(QStringLiteral("Copy Points"), [&dialog](std::vector<FlightGroupRecord>& groups) {
        copyPoints(groups, dialog.source(), dialog.fromPoint(), dialog.targets(), dialog.toPoint(), dialog.overwrite());
    });
    repaintMap();
}

void MapDialog::undoStep(bool redo)
{
    // A drag is still working on the flight groups, so undo and redo are ignored until it ends.
    if (session_.Dragging())
        return;
    if (redo)
        session_.History().redo();
    else
        session_.History().undo();
    repaintMap();
}

void MapDialog::reject()
{
    // The first Esc during a drag takes back only the drag; a second one gets past this test and
    // closes the dialog.
    if (session_.CancelDrag()) {
        repaintMap();
        return;
    }
    // Without edits the dialog closes with no question. Returning here leaves it open, also for
    // the close box, since QDialog routes its close event through reject().
    if (session_.HasEdits() &&
        !ui().askYesNo(this, QStringLiteral("Confirmation"), QStringLiteral("Discard the changes made in the map?")))
        return;
    QDialog::reject();
}

std::vector<std::pair<QString, std::vector<FlightGroupRecord>>> editMissionMap(QWidget* parent, const MissionFile& mission)
{
    // One set of point sets for the whole run; each mission window sets up its first opening.
    static MapPointSets sets;
    // The mark is a dynamic property on the parent window, so it lasts as long as that window and
    // a new window starts without it.
    static constexpr const char* kOpened = "vornakMapOpened";
    // An unset property reads as false, so a window's first call counts as its first opening.
    // Without a parent there is nowhere to keep the mark, and each call counts as a first one.
    const bool first = !parent || !parent->property(kOpened).toBool();
    if (parent)
        parent->setProperty(kOpened, true);
    MapDialog dialog(mission, sets, first, parent);
    const bool accepted = ui().exec(dialog) == QDialog::Accepted;
    // Taken over before the result is looked at, so changes to the point sets survive Cancel,
    // while the flight group steps do not.
    sets = dialog.pointSets();
    if (!accepted)
        return {};
    return dialog.session().Steps();
}

} // namespace vornak
