// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_map_dialog.h"

#include "widgets/dialog_buttons.h"
#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "map/ui/map_controls.h"
#include "map/point_tools.h"
#include "mission/mission.h"
#include "widgets/controls.h"
#include "widgets/coordinate_readout.h"
#include "widgets/ship_selector.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vornak {

namespace {

// Edits the briefing points and briefing flags of the flight groups in a session of the dialog's
// own. The paint box passes the mouse to the dialog, the session works out what a press or move
// does, and react() turns its answer into updates of the controls and the map. The bars and
// filters write straight into the session's view and then refresh what depends on it.
// editBriefingMap() runs the dialog and, after OK, stores the groups on a copy taken beforehand to
// find out whether anything changed.
constexpr const char* kInheritQuestion =
    "Are you sure you want to replace the current breifing map with a copy of the start points for each "
    "flight group?";

} // namespace

// (TBrfMapBox) The paint box: shows the composed picture and hands the mouse to the dialog.
class BriefingMapBox : public QWidget {
public:
    BriefingMapBox(BriefingMapDialog& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
    {
        setObjectName(QStringLiteral("Map"));
        setFixedSize(kMapBoxWidth, kMapBoxHeight);
        // Moves are needed with no button down too, because the coordinate readout follows the
        // pointer.
        setMouseTracking(true);
        // Qt then does not erase the background before a paint, so the picture has to cover the
        // whole box.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.drawImage(0, 0, dialog_.PaintMap());
    }
    void mousePressEvent(QMouseEvent* e) override { dialog_.MapMouseDown(e->button(), e->position()); }
    void mouseMoveEvent(QMouseEvent* e) override { dialog_.MapMouseMove(e->position()); }
    void mouseReleaseEvent(QMouseEvent* e) override { dialog_.MapMouseUp(e->button()); }

private:
    BriefingMapDialog& dialog_;
};

// ---- Flight Groups in Briefing ------------------------------------------------------------------

BriefingFlightGroupsDialog::BriefingFlightGroupsDialog(const std::vector<std::string>& labels, const std::vector<bool>& inBriefing, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BrfFGDlg"));
    setWindowTitle(QStringLiteral("Flight Groups in Briefing"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    // Set before the lines are selected: in single selection mode, selecting one line would clear
    // the one before.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (std::size_t g = 0; g < labels.size(); ++g) {
        list_->addItem(fromGameText(labels[g]));
        list_->item(int(g))->setSelected(g < inBriefing.size() && inBriefing[g]);
    }
    list_->setMinimumSize(320, 240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(buttonRow(addDialogButtons(this, BriefingMapDialog::kHelpContext)));
}

// Gives one flag for each line in list order, so a flag's index is the index of its label.
std::vector<bool> BriefingFlightGroupsDialog::inBriefing() const
{
    std::vector<bool> flags;
    for (int i = 0; i < list_->count(); ++i)
        flags.push_back(list_->item(i)->isSelected());
    return flags;
}

// ---- Briefing Map -------------------------------------------------------------------------------

BriefingMapDialog::BriefingMapDialog(const MissionFile& mission, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BreifingMapDlg"));
    setWindowTitle(QStringLiteral("Briefing Map"));
    // The session comes first, since the labels, IFF names and view read further down are taken
    // from it.
    session_.Open(mission);

    // The map in its lowered panel with its scroll bars, the zoom bar under it.
    map_ = new BriefingMapBox(*this, this);
    bars_ = makeMapViewBars(this, map_, kBriefingMapGeometry);

    readout_ = new CoordinateReadout(2, QStringLiteral("-000.00"), CoordinateReadout::Look::Plain, this);
    shipSel_ = new ShipSelector(24, this);
    shipSel_->setLabels(session_.Labels);
    auto* selected = new QHBoxLayout;
    selected->addWidget(shipSel_->caption());
    selected->addWidget(shipSel_, 1);

    auto* left = new QVBoxLayout;
    left->addWidget(bars_.panel);
    left->addWidget(bars_.zoom);
    left->addWidget(readout_);
    left->addLayout(selected);
    left->addStretch(1);

    // The filters, the selected group and the tools at the right.
    gridBox_ = newCheckBox(this, QStringLiteral("GridBox"), QStringLiteral("Show &Grid"), true);
    static constexpr const char* kIffBoxes[kMapIffs] = {"CheckBox1", "CheckBox2", "CheckBox3",
                                                         "CheckBox4", "CheckBox5", "CheckBox6"};
    for (int code = 0; code < kMapIffs; ++code) {
        // The first two captions are fixed; from code 2 on the name comes from the session, so
        // code 2 reads "Show " and IffNames[2].
        const QString caption = code == 0 ? QStringLiteral("Show Rebel")
            : code == 1                   ? QStringLiteral("Show Imperial")
                                          : QStringLiteral("Show ") + fromGameText(session_.IffNames[std::size_t(code)]);
        iffBoxes_[std::size_t(code)] = newCheckBox(this, QString::fromLatin1(kIffBoxes[code]), caption, true);
    }
    auto* current = new QGroupBox(QStringLiteral("Current Ship"), this);
    showCurrent_ = newCheckBox(current, QStringLiteral("ShowCurrent"), QStringLiteral("Show In Briefing"), true);
    (new QVBoxLayout(current))->addWidget(showCurrent_);
    QPushButton* fgs = newButton(this, QStringLiteral("Button1"), QStringLiteral("Edit FGs in Briefing..."));
    QPushButton* inherit = newButton(this, QStringLiteral("InheritBtn"), QStringLiteral("Inherit Start Points..."));

    const DialogButtons buttons = addDialogButtons(this, kHelpContext);
    auto* right = new QVBoxLayout;
    right->addWidget(gridBox_);
    for (QCheckBox* box : iffBoxes_)
        right->addWidget(box);
    right->addWidget(current);
    right->addWidget(fgs);
    right->addWidget(inherit);
    right->addStretch(1);
    auto* okRow = new QHBoxLayout;
    for (QPushButton* b : {buttons.ok, buttons.cancel, buttons.help})
        okRow->addWidget(b);
    right->addLayout(okRow);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(right);

    // The signals are connected once the controls are filled, so that setting them up does not run
    // the handlers on a half-built dialog.
    connect(shipSel_, &QComboBox::currentIndexChanged, this, &BriefingMapDialog::ShipSelChange);
    connect(showCurrent_, &QCheckBox::toggled, this, &BriefingMapDialog::ShowCurChange);
    connect(bars_.horiz, &QScrollBar::valueChanged, this, &BriefingMapDialog::HorizScrollChange);
    connect(bars_.vert, &QScrollBar::valueChanged, this, &BriefingMapDialog::VertScrollChange);
    connect(bars_.zoom, &QScrollBar::valueChanged, this, &BriefingMapDialog::ZoomSelChange);
    connect(gridBox_, &QCheckBox::toggled, this, &BriefingMapDialog::GridBoxClick);
    // Each box gets a handler with its own copy of `code`; a reference to the loop variable would
    // be dead by the time of a click.
    for (int code = 0; code < kMapIffs; ++code)
        connect(iffBoxes_[std::size_t(code)], &QCheckBox::toggled, this,
                [this, code](bool checked) { IffBoxClick(code, checked); });
    connect(fgs, &QPushButton::clicked, this, &BriefingMapDialog::FlightGroupsClick);
    connect(inherit, &QPushButton::clicked, this, &BriefingMapDialog::InheritClick);

    // Brings the bars, the selector and the check box into line with the freshly opened session.
    showView();
    showCurrentGroup();
    // Taken last, when the layout knows its full content.
    setFixedSize(sizeHint());
}

// The pixel ratio is read again at each paint, so a window moved to another screen is drawn at
// that screen's density from its next paint on.
const QImage& BriefingMapDialog::PaintMap()
{
    // Drawn at the screen's pixel density, so the map stays sharp on a scaled screen.
    session_.View.PixelRatio = map_->devicePixelRatioF();
    return canvas_.Paint(session_.View, session_.FlightGroups);
}

// update() only schedules a paint, and Qt merges repeated requests, so calling this several times
// in one handler costs no extra drawing.
void BriefingMapDialog::repaintMap()
{
    map_->update();
}

void BriefingMapDialog::showView()
{
    showMapView(session_.View, bars_, readout_->zoomValue());
    repaintMap();
}

// Setting the box would otherwise emit toggled and run ShowCurChange(), writing the flag just read
// back into the session; hence the blocker.
void BriefingMapDialog::showCurrentGroup()
{
    shipSel_->showCurrent(session_.View.Current);
    const QSignalBlocker block(showCurrent_);
    showCurrent_->setChecked(session_.CurrentInBriefing());
    repaintMap();
}

// The flags are independent and several may be set. The first two branches repaint as well, so
// `repaint` matters alone for a change that touches neither the current group nor the view.
void BriefingMapDialog::react(const BriefingMapReaction& r)
{
    if (r.currentChanged)
        showCurrentGroup();
    if (r.viewMoved)
        showView();
    if (r.repaint)
        repaintMap();
}

void BriefingMapDialog::MapMouseDown(Qt::MouseButton button, QPointF pixel)
{
    react(session_.Press(button, pixel));
}

void BriefingMapDialog::MapMouseMove(QPointF pixel)
{
    // The session handles the move first, because the readout below shows the cursor position held
    // in its view.
    react(session_.Move(pixel));
    readout_->showCoordinate(0, QString::fromStdString(fixedText(session_.View.CursorH, 5, 2)));
    readout_->showCoordinate(1, QString::fromStdString(fixedText(session_.View.CursorV, 5, 2)));
}

// Nothing is redrawn here; what a drag changed has already been shown by the moves.
void BriefingMapDialog::MapMouseUp(Qt::MouseButton button)
{
    session_.Release(button);
}

void BriefingMapDialog::ShipSelChange(int line)
{
    // While a group is being dragged, a change of the selector's line must not switch the current
    // group under the drag.
    if (session_.Dragging())
        return;
    if (session_.SelectGroup(line))
        showView();
    // Done whatever SelectGroup() answered, so the selector and "Show In Briefing" agree with the
    // session's current group.
    showCurrentGroup();
}

void BriefingMapDialog::ShowCurChange(bool checked)
{
    session_.SetCurrentInBriefing(checked);
    repaintMap();
}

// Calls showView() instead of only repainting, so the bars are set again from the view after it
// has handled the position. The vertical and zoom handlers do the same.
void BriefingMapDialog::HorizScrollChange(int position)
{
    session_.View.ScrollH(position);
    showView();
}

void BriefingMapDialog::VertScrollChange(int position)
{
    session_.View.ScrollV(position);
    showView();
}

void BriefingMapDialog::ZoomSelChange(int position)
{
    session_.View.SetZoom(position);
    showView();
}

void BriefingMapDialog::GridBoxClick(bool checked)
{
    session_.View.GridOn = checked;
    repaintMap();
}

// `code` indexes both the check boxes and the view's filters, so the two arrays must keep the same
// order.
void BriefingMapDialog::IffBoxClick(int code, bool checked)
{
    session_.View.IffVisible[std::size_t(code)] = checked;
    repaintMap();
}

void BriefingMapDialog::FlightGroupsClick()
{
    BriefingFlightGroupsDialog dialog(session_.Labels, briefingFlags(session_.FlightGroups), this);
    if (ui().exec(dialog) != QDialog::Accepted)
        return;
    // The flags come back in the order of the labels, which is that of the groups. The current
    // group's own flag may be among those changed, so its check box is refreshed too.
    setBriefingFlags(session_.FlightGroups, dialog.inBriefing());
    showCurrentGroup();
}

void BriefingMapDialog::InheritClick()
{
    if (!ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kInheritQuestion)))
        return;
    // Replaces the points in the session only; Cancel on the map dialog still drops the result.
    inheritStartPoints(session_.FlightGroups);
    showCurrentGroup();
}

std::optional<std::vector<FlightGroupRecord>> editBriefingMap(QWidget* parent, const MissionFile& mission)
{
    // The groups are stored on those the dialog opened on.
    MissionFile stored;
    // Copied before the dialog runs, so the comparison is made with the groups as they were at
    // opening, even if the mission changes meanwhile. The rest of this record stays empty.
    stored.FlightGroups = mission.FlightGroups;
    BriefingMapDialog dialog(mission, parent);
    // The order matters: the edit is applied to the copy only after OK, and a false answer from
    // applyMapEdit() is treated like Cancel.
    if (ui().exec(dialog) != QDialog::Accepted || !applyMapEdit(stored, dialog.flightGroups()))
        return std::nullopt;
    // A member of a local object is not moved implicitly on return, so without std::move the
    // groups would be copied.
    return std::move(stored.FlightGroups);
}

} // namespace vornak
