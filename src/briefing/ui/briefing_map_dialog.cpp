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

constexpr const char* kInheritQuestion =
    "Are you sure you want to replace the current breifing map with a copy of the start points for each "
    "flight group?";

} // namespace

// The paint box: shows the composed picture and hands the mouse to the dialog.
class TBrfMapBox : public QWidget {
public:
    TBrfMapBox(TBreifingMapDlg& dialog, QWidget* parent) : QWidget(parent), dialog_(dialog)
    {
        setObjectName(QStringLiteral("Map"));
        setFixedSize(kMapBoxWidth, kMapBoxHeight);
        setMouseTracking(true);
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
    TBreifingMapDlg& dialog_;
};

// ---- Flight Groups in Briefing ------------------------------------------------------------------

TBrfFGDlg::TBrfFGDlg(const std::vector<std::string>& labels, const std::vector<bool>& inBriefing, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("BrfFGDlg"));
    setWindowTitle(QStringLiteral("Flight Groups in Briefing"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("ListBox1"));
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    for (std::size_t g = 0; g < labels.size(); ++g) {
        list_->addItem(FromGameText(labels[g]));
        list_->item(int(g))->setSelected(g < inBriefing.size() && inBriefing[g]);
    }
    list_->setMinimumSize(320, 240);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(ButtonRow(AddDialogButtons(this, TBreifingMapDlg::kHelpContext)));
}

std::vector<bool> TBrfFGDlg::inBriefing() const
{
    std::vector<bool> flags;
    for (int i = 0; i < list_->count(); ++i)
        flags.push_back(list_->item(i)->isSelected());
    return flags;
}

// ---- Briefing Map -------------------------------------------------------------------------------

TBreifingMapDlg::TBreifingMapDlg(const TMission& mission, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("BreifingMapDlg"));
    setWindowTitle(QStringLiteral("Briefing Map"));
    session_.Open(mission);

    // The map in its lowered panel with its scroll bars, the zoom bar under it.
    map_ = new TBrfMapBox(*this, this);
    bars_ = MakeMapViewBars(this, map_, kBriefingMapGeometry);

    readout_ = new TCoordinateReadout(2, QStringLiteral("-000.00"), TCoordinateReadout::Look::Plain, this);
    shipSel_ = new TShipSelector(24, this);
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
    gridBox_ = NewCheckBox(this, QStringLiteral("GridBox"), QStringLiteral("Show &Grid"), true);
    static constexpr const char* kIffBoxes[kMapIffs] = {"CheckBox1", "CheckBox2", "CheckBox3",
                                                         "CheckBox4", "CheckBox5", "CheckBox6"};
    for (int code = 0; code < kMapIffs; ++code) {
        const QString caption = code == 0 ? QStringLiteral("Show Rebel")
            : code == 1                   ? QStringLiteral("Show Imperial")
                                          : QStringLiteral("Show ") + FromGameText(session_.IffNames[std::size_t(code)]);
        iffBoxes_[std::size_t(code)] = NewCheckBox(this, QString::fromLatin1(kIffBoxes[code]), caption, true);
    }
    auto* current = new QGroupBox(QStringLiteral("Current Ship"), this);
    showCurrent_ = NewCheckBox(current, QStringLiteral("ShowCurrent"), QStringLiteral("Show In Briefing"), true);
    (new QVBoxLayout(current))->addWidget(showCurrent_);
    QPushButton* fgs = NewButton(this, QStringLiteral("Button1"), QStringLiteral("Edit FGs in Briefing..."));
    QPushButton* inherit = NewButton(this, QStringLiteral("InheritBtn"), QStringLiteral("Inherit Start Points..."));

    const TDialogButtons buttons = AddDialogButtons(this, kHelpContext);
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

    connect(shipSel_, &QComboBox::currentIndexChanged, this, &TBreifingMapDlg::ShipSelChange);
    connect(showCurrent_, &QCheckBox::toggled, this, &TBreifingMapDlg::ShowCurChange);
    connect(bars_.horiz, &QScrollBar::valueChanged, this, &TBreifingMapDlg::HorizScrollChange);
    connect(bars_.vert, &QScrollBar::valueChanged, this, &TBreifingMapDlg::VertScrollChange);
    connect(bars_.zoom, &QScrollBar::valueChanged, this, &TBreifingMapDlg::ZoomSelChange);
    connect(gridBox_, &QCheckBox::toggled, this, &TBreifingMapDlg::GridBoxClick);
    for (int code = 0; code < kMapIffs; ++code)
        connect(iffBoxes_[std::size_t(code)], &QCheckBox::toggled, this,
                [this, code](bool checked) { IffBoxClick(code, checked); });
    connect(fgs, &QPushButton::clicked, this, &TBreifingMapDlg::Button1Click);
    connect(inherit, &QPushButton::clicked, this, &TBreifingMapDlg::InheritClick);

    showView();
    showCurrentGroup();
    setFixedSize(sizeHint());
}

const QImage& TBreifingMapDlg::PaintMap()
{
    // Drawn at the screen's pixel density, so the map stays sharp on a scaled screen.
    session_.View.PixelRatio = map_->devicePixelRatioF();
    return canvas_.Paint(session_.View, session_.FlightGroups);
}

void TBreifingMapDlg::repaintMap()
{
    map_->update();
}

void TBreifingMapDlg::showView()
{
    ShowMapView(session_.View, bars_, readout_->zoomValue());
    repaintMap();
}

void TBreifingMapDlg::showCurrentGroup()
{
    shipSel_->showCurrent(session_.View.Current);
    const QSignalBlocker block(showCurrent_);
    showCurrent_->setChecked(session_.CurrentInBriefing());
    repaintMap();
}

void TBreifingMapDlg::react(const BriefingMapReaction& r)
{
    if (r.currentChanged)
        showCurrentGroup();
    if (r.viewMoved)
        showView();
    if (r.repaint)
        repaintMap();
}

void TBreifingMapDlg::MapMouseDown(Qt::MouseButton button, QPointF pixel)
{
    react(session_.Press(button, pixel));
}

void TBreifingMapDlg::MapMouseMove(QPointF pixel)
{
    react(session_.Move(pixel));
    readout_->showCoordinate(0, QString::fromStdString(FixedText(session_.View.CursorH, 5, 2)));
    readout_->showCoordinate(1, QString::fromStdString(FixedText(session_.View.CursorV, 5, 2)));
}

void TBreifingMapDlg::MapMouseUp(Qt::MouseButton button)
{
    session_.Release(button);
}

void TBreifingMapDlg::ShipSelChange(int line)
{
    if (session_.Dragging())
        return;
    if (session_.SelectGroup(line))
        showView();
    showCurrentGroup();
}

void TBreifingMapDlg::ShowCurChange(bool checked)
{
    session_.SetCurrentInBriefing(checked);
    repaintMap();
}

void TBreifingMapDlg::HorizScrollChange(int position)
{
    session_.View.ScrollH(position);
    showView();
}

void TBreifingMapDlg::VertScrollChange(int position)
{
    session_.View.ScrollV(position);
    showView();
}

void TBreifingMapDlg::ZoomSelChange(int position)
{
    session_.View.SetZoom(position);
    showView();
}

void TBreifingMapDlg::GridBoxClick(bool checked)
{
    session_.View.GridOn = checked;
    repaintMap();
}

void TBreifingMapDlg::IffBoxClick(int code, bool checked)
{
    session_.View.IffVisible[std::size_t(code)] = checked;
    repaintMap();
}

void TBreifingMapDlg::Button1Click()
{
    TBrfFGDlg dialog(session_.Labels, BriefingFlags(session_.FlightGroups), this);
    if (ui().exec(dialog) != QDialog::Accepted)
        return;
    SetBriefingFlags(session_.FlightGroups, dialog.inBriefing());
    showCurrentGroup();
}

void TBreifingMapDlg::InheritClick()
{
    if (!ui().askYesNo(this, QStringLiteral("Confirmation"), QString::fromLatin1(kInheritQuestion)))
        return;
    InheritStartPoints(session_.FlightGroups);
    showCurrentGroup();
}

std::optional<std::vector<TFlightGroup>> EditBriefingMap(QWidget* parent, const TMission& mission)
{
    // The groups are stored on those the dialog opened on.
    TMission stored;
    stored.FlightGroups = mission.FlightGroups;
    TBreifingMapDlg dialog(mission, parent);
    if (ui().exec(dialog) != QDialog::Accepted || !ApplyMapEdit(stored, dialog.flightGroups()))
        return std::nullopt;
    return std::move(stored.FlightGroups);
}

} // namespace vornak
