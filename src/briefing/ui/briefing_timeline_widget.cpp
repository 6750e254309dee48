// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_timeline_widget.h"

#include "base/qt_text.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace vornak {

// Draws the briefing's events and turns the pointer into requests. The table and content are
// fetched through the two callbacks at each use; only the geometry, the selection and the state of
// a gesture are kept here. A left press starts at most one gesture, either scrubbing, dragging the
// selection or a rubber band, which the move and release handlers carry on. Changes of time and of
// events leave as signals, and the owner has to call `tableChanged` after the table changed,
// because the selection holds indices and the reset time is a copy.
BriefingTimelineWidget::BriefingTimelineWidget(TableView table, ContentView content, QWidget* parent)
    : QWidget(parent), table_(std::move(table)), content_(std::move(content))
{
    setObjectName(QStringLiteral("BrfTimeline"));
    // `paintEvent` covers the whole widget with an opaque picture, so Qt need not clear the
    // background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events therefore arrive only while a button is held.
    setMouseTracking(false);
    // A press takes the focus from a text field, so the page's keys (Delete, the transport keys)
    // act on the briefing.
    setFocusPolicy(Qt::ClickFocus);
    setFixedHeight(geometry_.height());
    setMinimumWidth(120);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void BriefingTimelineWidget::setSelection(std::vector<int> selection)
{
    applyTimelineSelection(state_.selection, selection, TimelineSelect::Replace);
    update();
    emit selectionChanged();
}

void BriefingTimelineWidget::setPlayHead(int tick)
{
    if (state_.playHead == tick)
        return;
    state_.playHead = tick;
    // Zoomed in, the view follows the play head when it leaves it.
    const int x = geometry_.xOfTick(tick);
    if (x < geometry_.labelWidth || x >= width()) {
        // Puts the play head a tenth into the view. With 600 pixels at 2 per tick the view holds
        // 300 ticks, so tick 1000 gives a first tick of 970.
        geometry_.firstTick = tick - 0.1 * geometry_.areaWidth() / geometry_.pixelsPerTick;
        geometry_.settle();
    }
    update();
}

void BriefingTimelineWidget::tableChanged()
{
    const int count = table_().EventCount();
    // Indices past the new end go: with 5 events left, a selection of 2, 4 and 7 becomes 2 and 4.
    // The order is kept, which `mousePressEvent` relies on.
    std::erase_if(state_.selection, [count](int i) { return i >= count; });
    geometry_.resetTime = std::max<int>(0, table_().ResetTime);
    if (fitted_)
        geometry_.fit();
    else
        geometry_.settle();
    update();
}

void BriefingTimelineWidget::fit()
{
    // Stays set, so later resizes and table changes fit again until Ctrl and the wheel clear it.
    fitted_ = true;
    geometry_.fit();
    update();
}

QImage BriefingTimelineWidget::picture() const
{
    QImage image(size(), QImage::Format_RGB32);
    drawTimeline(image, table_(), geometry_, state_, &pictures_);
    return image;
}

void BriefingTimelineWidget::paintEvent(QPaintEvent*)
{
    QPainter(this).drawImage(0, 0, picture());
}

void BriefingTimelineWidget::resizeEvent(QResizeEvent*)
{
    // The width goes in first, as `tableChanged` then fits or settles the geometry.
    geometry_.width = width();
    tableChanged();
}

void BriefingTimelineWidget::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint at = e->position().toPoint();
    pressAt_ = at;
    pressTick_ = geometry_.tickAtX(at.x());
    // Off the tracks, or over their labels. Right of the labels this starts scrubbing; on the
    // labels the press does nothing.
    if (geometry_.trackAtY(at.y()) < 0 || at.x() < geometry_.labelWidth) {
        scrubbing_ = at.x() >= geometry_.labelWidth;
        if (scrubbing_)
            emit timeRequested(pressTick_);
        return;
    }
    const int hit = timelineEventAt(timelineMarks(table_(), geometry_), at);
    const Qt::KeyboardModifiers mods = e->modifiers();
    if (hit >= 0) {
        // The binary search needs the selection in ascending order; whatever writes to it must
        // keep that. A plain press on an event already selected leaves the selection alone, so
        // that a whole group can be dragged.
        const bool selected = std::binary_search(state_.selection.begin(), state_.selection.end(), hit);
        if (mods & Qt::ControlModifier)
            applyTimelineSelection(state_.selection, {hit}, TimelineSelect::Toggle);
        else if (mods & Qt::ShiftModifier)
            applyTimelineSelection(state_.selection, {hit}, TimelineSelect::Add);
        else if (!selected)
            applyTimelineSelection(state_.selection, {hit}, TimelineSelect::Replace);
        // Looked up again, because Ctrl may just have removed the event: with 3 and 5 selected,
        // Ctrl on 5 leaves 3 and starts no drag.
        dragging_ = std::binary_search(state_.selection.begin(), state_.selection.end(), hit);
        dragAnchor_ = hit;
        state_.dragTicks = 0;
        emit selectionChanged();
    } else {
        bandMode_ = (mods & (Qt::ControlModifier | Qt::ShiftModifier)) ? TimelineSelect::Add : TimelineSelect::Replace;
        // Saved before the clearing below, as the base that an adding band starts from at each
        // move.
        selectionAtPress_ = state_.selection;
        state_.rubberBand = QRect(at, at);
        if (bandMode_ == TimelineSelect::Replace) {
            state_.selection.clear();
            emit selectionChanged();
        }
    }
    update();
}

void BriefingTimelineWidget::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint at = e->position().toPoint();
    if (scrubbing_) {
        emit timeRequested(geometry_.tickAtX(at.x()));
        return;
    }
    if (dragging_) {
        // Whole ticks always; with Shift, onto another event's time when close to it.
        int ticks = geometry_.tickAtX(at.x()) - pressTick_;
        if (e->modifiers() & Qt::ShiftModifier)
            ticks = snapDragToEvents(table_(), state_.selection, dragAnchor_, ticks, geometry_);
        state_.dragTicks = ticks;
        update();
        return;
    }
    if (state_.rubberBand) {
        state_.rubberBand = QRect(pressAt_, at).normalized();
        // Built anew from the selection at the press, so events the band no longer covers drop
        // out. Starting with 1 selected, a band over 4 and 6 gives 1, 4, 6; drawn back to 4 it
        // gives 1, 4.
        std::vector<int> chosen = selectionAtPress_;
        if (bandMode_ == TimelineSelect::Replace)
            chosen.clear();
        applyTimelineSelection(chosen, timelineEventsIn(timelineMarks(table_(), geometry_), *state_.rubberBand),
                               TimelineSelect::Add);
        state_.selection = chosen;
        emit selectionChanged();
        update();
    }
}

void BriefingTimelineWidget::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    scrubbing_ = false;
    if (dragging_) {
        dragging_ = false;
        // Taken and cleared before the signal, so that a table changed in answer to it is not
        // drawn with the old drag offset. A drag of 0 ticks is a mere click and asks for nothing.
        const int ticks = state_.dragTicks;
        state_.dragTicks = 0;
        update();
        if (ticks != 0)
            emit moveRequested(ticks);
        return;
    }
    if (state_.rubberBand) {
        state_.rubberBand.reset();
        update();
    }
}

void BriefingTimelineWidget::wheelEvent(QWheelEvent* e)
{
    // A usual wheel notch is 120, so one step. With Ctrl it zooms by 1.25 around the pointer, or
    // by 0.8 the other way; without, it scrolls by 40 pixels' worth of time, which is 20 ticks at
    // 2 pixels per tick.
    const double steps = e->angleDelta().y() / 120.0;
    if (e->modifiers() & Qt::ControlModifier) {
        fitted_ = false;
        geometry_.zoomAt(std::pow(1.25, steps), int(e->position().x()));
    } else {
        geometry_.scrollBy(-steps * 40 / geometry_.pixelsPerTick);
    }
    update();
    e->accept();
}

bool BriefingTimelineWidget::event(QEvent* e)
{
    if (e->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(e);
        // The index comes from `table_` but is looked up in `content_`, so both callbacks must
        // describe the same events.
        const int hit = timelineEventAt(timelineMarks(table_(), geometry_), help->pos());
        if (hit >= 0)
            QToolTip::showText(help->globalPos(), fromGameText(timelineEventText(content_(), hit)), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(e);
}

} // namespace vornak
