// SPDX-License-Identifier: MIT
#pragma once
// "Briefing Map": every flight group at its briefing point over a grid; zoom, scroll, pan with the
// right button, IFF filters, dragging a group with the left button, whether the briefing shows the
// selected group, the briefing flags of all groups at once ("Flight Groups in Briefing"), and the
// start points copied into the briefing points. It works on copies of the flight groups, handed
// back when it closes with OK.
#include "briefing/briefing_map.h"
#include "mission/dialog_result.h"
#include "map/ui/map_controls.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;

namespace vornak {

struct MissionFile;
class BriefingMapBox;
class CoordinateReadout;
class ShipSelector;

// BriefingFlightGroupsDialog (TBrfFGDlg)
// "Flight Groups in Briefing": every group by its label; a click toggles a line, and a selected
// line is a group the briefing shows.
class BriefingFlightGroupsDialog : public QDialog {
    Q_OBJECT
public:
    BriefingFlightGroupsDialog(const std::vector<std::string>& labels, const std::vector<bool>& inBriefing, QWidget* parent = nullptr);
    std::vector<bool> inBriefing() const;

private:
    QListWidget* list_;
};

// BriefingMapDialog (TBreifingMapDlg)
class BriefingMapDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 119;

    explicit BriefingMapDialog(const MissionFile& mission, QWidget* parent = nullptr);

    const std::vector<FlightGroupRecord>& flightGroups() const { return session_.FlightGroups; }
    const BriefingMapSession& session() const { return session_; }
    const QImage& PaintMap();

    // The paint box's mouse.
    void MapMouseDown(Qt::MouseButton button, QPointF pixel);
    void MapMouseMove(QPointF pixel);
    void MapMouseUp(Qt::MouseButton button);

    void ShipSelChange(int line);
    void ShowCurChange(bool checked);
    void HorizScrollChange(int position);
    void VertScrollChange(int position);
    void ZoomSelChange(int position);
    void GridBoxClick(bool checked);
    void IffBoxClick(int code, bool checked);
    void FlightGroupsClick();
    void InheritClick();

private:
    void react(const BriefingMapReaction& r);
    void showView();             // the scroll bars, the zoom bar and its value, without their handlers
    void showCurrentGroup();     // the "Selected" line and "Show In Briefing", without their handlers
    void repaintMap();

    BriefingMapSession session_;
    BriefingMapCanvas canvas_;

    BriefingMapBox* map_ = nullptr;
    MapViewBars bars_{};
    CoordinateReadout* readout_ = nullptr;
    ShipSelector* shipSel_ = nullptr;
    QCheckBox* gridBox_ = nullptr;
    std::array<QCheckBox*, kMapIffs> iffBoxes_{};
    QCheckBox* showCurrent_ = nullptr;
};

// "Briefing &Map...": on OK returns the flight groups with the edited briefing points and flags,
// for the mission to take; nothing on Cancel or when no byte changed.
std::optional<std::vector<FlightGroupRecord>> editBriefingMap(QWidget* parent, const MissionFile& mission);

} // namespace vornak
