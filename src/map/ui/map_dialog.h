// SPDX-License-Identifier: MIT
#pragma once
// "Map": every used point of every flight group on one plane, over a grid; zoom, scroll, pan with
// the right button, filters and point sets; picking and dragging points with the left button, and
// the point tools. Beyond these: the whole coordinate range, "Frame All" (Home) and Frame
// Selection (F), grabbing the map with the middle button or Space, "Show Paths", Select All
// (Ctrl+A), arrow-key nudges, snapping (G), the "Position" panel with "Disable" and "Enable"
// ("Show Disabled" draws the points out of use dimmed, to be picked), a ruler (Ctrl + left button)
// and Ctrl+Z / Ctrl+Y through this opening's steps. It works on copies of the flight groups,
// whose steps are handed back when it closes with OK.
#include "map/map_session.h"

#include <QDialog>

#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vornak {

struct MissionFile;
class CoordinateReadout;
class MapPaintBox;
class ShipSelector;

// MapDialog (TMapDialog)
class MapDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kHelpContext = 116;

    // Runs the opening sequence on the mission's flight groups. `sets` are the point sets as the
    // last opening left them; `firstOpening` says this mission window opens its map the first time.
    MapDialog(const MissionFile& mission, const MapPointSets& sets, bool firstOpening, QWidget* parent = nullptr);

    const std::vector<FlightGroupRecord>& flightGroups() const { return session_.FlightGroups; }
    const MapPointSets& pointSets() const { return session_.PointSets; }
    MapSession& session() { return session_; }

    // The paint box's events, forwarded to the map.
    // Ctrl with the left button measures; Space held turns the left button into a grab.
    void MapMouseDown(Qt::MouseButton button, QPointF pixel, bool shift, bool ctrl = false);
    // Arrow keys on the map nudge the selection (Shift: a tenth of a grid step); Space held
    // grabs. Returns whether the key was the map's.
    bool MapKey(int key, Qt::KeyboardModifiers modifiers, bool pressed);
    void MapMouseMove(QPointF pixel);
    void MapMouseUp(Qt::MouseButton button);
    void MapWheel(QPointF pixel, int notches);
    void MapResize(QSize size);
    QString MapTooltip(QPoint pixel) const;
    const QImage& PaintMap();

    void ShipPointsClick();
    void CopyPointsClick();
    void PointSetClick(int set);

    // Cancel, Esc and the close box. During a drag, Esc ends only the drag; with edits made the
    // user is asked before they are dropped.
    void reject() override;

private:
    void buildControls();
    // The opening sequence's control states: captions, boxes, plane, the "Selected" list.
    void showOpeningState(const MissionFile& mission);
    void react(const MapReaction& r);
    void showView();            // scroll bars, zoom bar and its value from the view
    void showCurrentGroup();    // the "Selected" list's line, without centring
    void showReadout();
    void repaintMap();
    void SetChange(int set);
    void ShipSelChange(int line);
    void undoStep(bool redo);
    void FrameAllClick();
    void FrameSelectionClick();
    void SelectAllClick();
    void showPosition();        // the Position panel from the selection
    void PositionEdited();
    void DisablePointClick();
    void EnablePointClick();

    MapSession session_;
    MapCanvas canvas_;
    std::vector<QString> labels_;

    MapPaintBox* map_ = nullptr;
    QScrollBar* horizScroll_ = nullptr;
    QScrollBar* vertScroll_ = nullptr;
    QScrollBar* zoomSel_ = nullptr;
    QComboBox* axisSel_ = nullptr;
    CoordinateReadout* readout_ = nullptr;
    QCheckBox* gridBox_ = nullptr;
    std::array<QCheckBox*, kMapIffs> iffBoxes_{};
    ShipSelector* shipSel_ = nullptr;
    QCheckBox* showOnlySel_ = nullptr;
    QCheckBox* showAllSel_ = nullptr;
    QCheckBox* relDot_ = nullptr;
    std::array<QRadioButton*, 3> sets_{};
    QCheckBox* showPaths_ = nullptr;
    QCheckBox* snap_ = nullptr;
    QGroupBox* position_ = nullptr;
    std::array<QLineEdit*, 3> positionEdits_{};
    QPushButton* disablePoint_ = nullptr;
    QPushButton* enablePoint_ = nullptr;
    QCheckBox* showDisabled_ = nullptr;
    bool spaceHeld_ = false;
};

// "Mission &Map...": opens the map on the mission and, on OK, returns each step made in it (its
// name and the flight groups after it), for the document to take as steps of its own; Cancel
// returns none. The point sets outlast the dialog, as the one map of the program keeps them.
std::vector<std::pair<QString, std::vector<FlightGroupRecord>>> editMissionMap(QWidget* parent, const MissionFile& mission);

} // namespace vornak
