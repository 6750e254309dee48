// SPDX-License-Identifier: MIT
#pragma once
// The timeline under the position bar (`BrfTimeline`): it draws the briefing's events on their
// tracks through drawTimeline and turns the pointer into selections, drags and zooms. Every edit
// it asks for is made by the page, as one change of the mission.
#include "briefing/briefing_timeline.h"

#include <QWidget>

#include <functional>

namespace vornak {

class BriefingTimelineWidget : public QWidget {
    Q_OBJECT
public:
    using ContentView = std::function<BriefingContent()>;
    using TableView = std::function<const BriefingEvents&()>;
    BriefingTimelineWidget(TableView table, ContentView content, QWidget* parent = nullptr);

    const TimelineGeometry& geometry() const { return geometry_; }
    TimelineGeometry& geometry() { return geometry_; }
    TimelineState& state() { return state_; }
    const std::vector<int>& selection() const { return state_.selection; }
    void setSelection(std::vector<int> selection);
    void setPlayHead(int tick);
    // The table changed: the reset time and the zoom's limits follow, the marks are drawn again.
    void tableChanged();
    // "Fit": the whole briefing.
    void fit();

    // The picture the widget shows, at its size.
    QImage picture() const;

signals:
    // A press on the ruler or a drag along it: the play head goes there.
    void timeRequested(int tick);
    // A drag of the selection released `ticks` from where it started.
    void moveRequested(int ticks);
    void selectionChanged();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    bool event(QEvent*) override;

private:
    TableView table_;
    ContentView content_;
    TimelineGeometry geometry_;
    TimelineState state_;
    mutable TimelinePictureCache pictures_;
    bool fitted_ = true;   // the zoom follows the width until the user zooms
    bool scrubbing_ = false;
    bool dragging_ = false;
    int dragAnchor_ = -1;
    int pressTick_ = 0;
    QPoint pressAt_;
    std::vector<int> selectionAtPress_;
    TimelineSelect bandMode_ = TimelineSelect::Replace;
};

} // namespace vornak
