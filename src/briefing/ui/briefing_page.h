// SPDX-License-Identifier: MIT
#pragma once
// The mission window's "Briefing" page: the tool bar, the briefing map drawn frame by frame, and
// the player bar with the position bar, the six buttons and the time display. The page reads the
// mission through the window and changes it only through the one edit the window provides.
#include "briefing/briefing_player.h"
#include "briefing/briefing_renderer.h"
#include "briefing/briefing_tools.h"

#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QLineEdit;
class QScrollBar;
class QTimer;
class QToolButton;

namespace vornak {

struct AppSettings;
class BriefingFrameBox;
class BriefingTimelineWidget;

class BriefingPageWidget : public QWidget {
    Q_OBJECT
public:
    // `edit` replaces the mission's briefing content by `after`; `what` names the change
    // ("Add Text Tag", "Move Map", ...). `revision` is the document's revision, which every
    // change, undo and reload moves: a tool's dialog or question answered after the mission was
    // reloaded while it was open changes nothing.
    using MissionView = std::function<const MissionFile&()>;
    using RevisionView = std::function<quint64()>;
    using BriefingEdit = std::function<void(const BriefingContent& after, const QString& what)>;
    BriefingPageWidget(AppSettings& settings, MissionView mission, RevisionView revision, BriefingEdit edit,
                  QWidget* parent = nullptr);

    // After a mission was loaded or created: the bar's range follows its reset time, time 0, stopped.
    void missionReplaced();
    // After the mission changed other than through the page's own edit (Undo, Redo): the bar's
    // range follows its reset time, the position stays as far as the range allows, the map is
    // drawn again.
    void briefingChanged();
    // The position bar's width follows the window's.
    void setTrackerWidth(int width);

    const BriefingPlayer& player() const { return player_; }
    // The frame the map shows now, drawn at the map's size.
    QImage frameImage();

    // The player bar.
    void OnPlay();
    void OnStop();
    void OnRewind();
    void OnStepBack();
    void OnStepForw();
    void OnFastForw();
    void OnTimer();
    void PositionBarChange(int position);
    // Redraws the map.
    void DrawBreifing();

    // The tool bar.
    void ZoomMapClick();
    void MoveMapClick();
    void TitleCaptionTextClick(bool caption);
    void AddTagClick();
    void ClearTextClick();
    void ClearTagsClick();
    void SetBreakClick();
    void brfClearBrf();

    // The pointer on the map.
    void FrameBoxMouseDown(QPoint at);
    void FrameBoxMouseMove(QPoint at);
    void FrameBoxMouseUp();
    void FrameBoxDblClick();

    // The timeline under the position bar, and its edits in time: each is one change of the
    // mission, the moved or pasted events selected afterwards.
    BriefingTimelineWidget* timeline() const { return timeline_; }
    // The events selected on the timeline (indices in the event table).
    std::vector<int> selectedEvents() const;
    void moveSelectedEvents(int ticks);
    void ShiftLaterClick();
    void ShiftEarlierClick();
    void deleteSelectedEvents();
    // Copy and paste of events, between the missions of this program: the copy is held while the
    // program runs.
    void copySelectedEvents();
    void pasteEvents();

    // "Export Animation...": the briefing from 0 to its reset time as an animated GIF at the
    // map's size, with the page's display settings; the file dialog starts in `dir`.
    void ExportAnimationClick(const QString& dir);

    // The transport: Space, Left/Right, Ctrl+Left/Right, Home/End, Page Up/Down, the "Go to
    // time" field and the playback speed (0: half, 1: normal, 2: double).
    void playPause();
    void stepToEvent(bool forward);
    bool goToTime(const QString& text);
    // The loop marks at the play head: playback goes round between them. Cleared, it plays the
    // whole briefing again.
    void setLoopStart();
    void setLoopEnd();
    void clearLoop();
    void setSpeed(int speed);
    int timerInterval() const;

signals:
    // The tool bar's options button: the window opens the briefing options.
    void optionsRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class BriefingFrameBox;
    const MissionFile& mission() const { return mission_(); }
    std::uint16_t now() const { return std::uint16_t(player_.CurrentTime()); }
    // The table the map shows: the mission's, or the one being dragged or previewed.
    const BriefingEvents& shownEvents() const;
    BriefingFrame currentFrame() const;
    BriefingView currentView(const BriefingFrame& frame) const;
    void paintMap(QImage& image);
    void applyTool(const BriefingContent& after, const Result& result, const QString& what);
    // A tool's dialog and question, through ui(). The tools remember what they were opened on (an
    // event's index, the time): when the mission was reloaded while the dialog or question was
    // open, the user is told its answer is not applied, and it reads as Cancel or No.
    int execTool(QDialog& dialog);
    bool askTool(const QString& caption, const QString& question);
    bool stillCurrent(quint64 revision);
    void mapDialog(bool zoom);
    void toggle(int type, const QString& addWhat, const QString& removeWhat);
    void addTextAt(QPoint at);
    void timeMoved();
    void dropDrag();
    void jumpToStopPoint(bool forward);
    void placePlayerBar();
    QWidget* buildTimelineBar();
    void editInTime(const BriefingContent& after, const Result& result, const QString& what,
                    const std::vector<int>& selection);
    void shift(bool later);
    QStringList textLines(const TextTable& table) const;

    AppSettings& settings_;
    MissionView mission_;
    RevisionView revision_;
    BriefingEdit edit_;
    BriefingPlayer player_;
    BriefingTextCache texts_;
    ZeroZoomWarnings zoomWarnings_;

    QToolButton* arrowBtn_ = nullptr;
    QToolButton* addTextBtn_ = nullptr;
    BriefingFrameBox* paintBox_ = nullptr;
    QWidget* playerBar_ = nullptr;
    QScrollBar* brfTracker_ = nullptr;
    QWidget* buttons_ = nullptr;
    QLineEdit* min_ = nullptr;
    QLineEdit* sec_ = nullptr;
    QLineEdit* hsec_ = nullptr;
    QTimer* brfTimer_ = nullptr;
    BriefingTimelineWidget* timeline_ = nullptr;
    QLineEdit* goToTime_ = nullptr;
    QComboBox* speed_ = nullptr;
    int trackerWidth_ = 0;

    // The pointer.
    bool Dragging = false;
    int DragIndex = -1;   // -999: the next press follows a double-click and is ignored
    QPoint LastPointer;
    std::optional<BriefingEvents> dragged_;   // the table while a text tag is dragged
    std::optional<BriefingEvents> preview_;   // the table with the zoom or move being previewed
};

} // namespace vornak
