// SPDX-License-Identifier: MIT
#include "briefing/ui/briefing_page.h"

#include "widgets/dialogs.h"
#include "base/qt_text.h"
#include "base/settings.h"
#include "briefing/briefing_animation.h"
#include "briefing/ui/briefing_glyphs.h"
#include "briefing/ui/briefing_timeline_widget.h"
#include "briefing/ui/briefing_tool_dialogs.h"
#include "mission/mission_document.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace vornak {

namespace T = BriefingEventType;

// (TBrfPaintBox) The map: the frame is drawn off-screen and copied in one piece.
class BriefingFrameBox : public QWidget {
public:
    // Plays a briefing and edits it on the map and the timeline. Buttons, keys, the position bar
    // and the timeline all move the time held in player_, and timeMoved() then brings the display
    // into line. Tools copy the mission's content, change the copy and hand it to edit_, mostly
    // through applyTool(), which then redraws. During a drag or a map dialog a temporary table is
    // shown in place of the mission's. Since dialogs let events run, a tool notes the mission's
    // revision before opening one and drops its result if that has changed.
    explicit BriefingFrameBox(BriefingPageWidget* page) : QWidget(page), page_(page)
    {
        setObjectName(QStringLiteral("BrfPaintBox"));
        setMouseTracking(true);
        // A press takes the focus from a text field, so the page's keys act on the briefing.
        setFocusPolicy(Qt::ClickFocus);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMinimumSize(120, 80);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // Drawn at the screen's pixel density, so the map stays sharp on a scaled screen.
        const qreal dpr = devicePixelRatioF();
        // The image is kept between paints and made anew only when the box or the pixel density
        // changes: a box of 400 by 300 at density 1.5 needs 600 by 450 pixels.
        if (image_.size() != size() * dpr) {
            image_ = QImage(size() * dpr, QImage::Format_RGB32);
            image_.setDevicePixelRatio(dpr);
        }
        page_->paintMap(image_);
        // The image carries its pixel density, so it is drawn at the box's logical size, one image
        // pixel to one screen pixel.
        QPainter(this).drawImage(0, 0, image_);
    }
    void mousePressEvent(QMouseEvent* e) override { page_->FrameBoxMouseDown(e->position().toPoint()); }
    void mouseMoveEvent(QMouseEvent* e) override { page_->FrameBoxMouseMove(e->position().toPoint()); }
    void mouseReleaseEvent(QMouseEvent*) override { page_->FrameBoxMouseUp(); }
    // The double-click comes first, then the press it brings, which the page then ignores.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        page_->FrameBoxDblClick();
        page_->FrameBoxMouseDown(e->position().toPoint());
    }

private:
    BriefingPageWidget* page_;
    QImage image_;
};

namespace {

// (TBrfTracker) The position bar, with a mark under each stop point.
class BriefingPositionBar : public QScrollBar {
public:
    // `stops` is a function rather than a list: the times are asked for at each paint, so the bar
    // holds no copy that could go stale. A change of the table still needs an update() to show.
    BriefingPositionBar(std::function<std::vector<std::uint16_t>()> stops, QWidget* parent)
        : QScrollBar(Qt::Horizontal, parent), stops_(std::move(stops))
    {
        setObjectName(QStringLiteral("BrfTracker"));
        setSingleStep(1);
        setPageStep(1);
    }

protected:
    void paintEvent(QPaintEvent* e) override
    {
        QScrollBar::paintEvent(e);
        // With an empty range there is no scale on which to place a mark.
        if (maximum() <= minimum())
            return;
        QStyleOptionSlider opt;
        initStyleOption(&opt);
        const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarGroove, this);
        const QRect slider = style()->subControlRect(QStyle::CC_ScrollBar, &opt, QStyle::SC_ScrollBarSlider, this);
        // This is the distance the slider's left edge can travel. Half the slider's width is added
        // below, so a mark lies under the slider's centre when the bar stands at that time. With a
        // groove 200 wide from 0, a slider of 20 and a range of 0 to 100, time 50 gives 10 + 90 =
        // 100, the middle.
        const int span = groove.width() - slider.width();
        QPainter p(this);
        p.setPen(QPen(QColor(0, 150, 170), 2));
        for (std::uint16_t t : stops_()) {
            // The range ends at the reset time, and a stop point after it has no place on the bar.
            if (t > maximum())
                continue;
            const int x = groove.left() + slider.width() / 2
                + QStyle::sliderPositionFromValue(minimum(), maximum(), t, span);
            p.drawLine(x, height() - 5, x, height() - 1);
        }
    }

private:
    std::function<std::vector<std::uint16_t>()> stops_;
};

// The "Go to time" field keeps Return and Enter for itself: the window's Enter key edits a
// list's line, and on this page there is none.
class GoToTimeField : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Accepting the override makes Qt deliver the key as an ordinary key press, so the
                // field emits returnPressed; otherwise a matching shortcut of the window would
                // take it.
                e->accept();
                return true;
            }
        }
        return QLineEdit::event(e);
    }
};

QToolButton* toolButton(QWidget* parent, const char* name, const QString& hint, BriefingGlyph glyph)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setIcon(briefingGlyphIcon(glyph));
    b->setIconSize(QSize(16, 16));
    b->setFixedSize(26, 26);
    b->setAutoRaise(true);
    return b;
}

QLineEdit* timeBox(QWidget* parent, const char* name)
{
    auto* e = new QLineEdit(QStringLiteral("00"), parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    // With no focus to take, a click on a time box leaves the keyboard where it was.
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 10);
    return e;
}

// Used for the bar's fixed height and again in placePlayerBar() to work out the room for the
// buttons, so the two must stay one value.
constexpr int kPlayerBarHeight = 60;
constexpr int kToolBarHeight = 32;

} // namespace

// revision_ and edit_ are functions supplied by the owner: the first is asked before and after a
// tool's dialog, the second receives the new content with a name for the change. The page itself
// never writes to the mission directly.
BriefingPageWidget::BriefingPageWidget(AppSettings& settings, MissionView missionView, RevisionView revision,
                             BriefingEdit edit, QWidget* parent)
    : QWidget(parent), settings_(settings), mission_(std::move(missionView)), revision_(std::move(revision)),
      edit_(std::move(edit))
{
    setObjectName(QStringLiteral("BriefingPage"));

    auto* toolBar = new QWidget(this);
    toolBar->setObjectName(QStringLiteral("BrfToolBar"));
    toolBar->setFixedHeight(kToolBarHeight);
    auto* tools = new QHBoxLayout(toolBar);
    tools->setContentsMargins(4, 3, 4, 3);
    tools->setSpacing(1);
    auto tool = [&](const char* name, const QString& hint, BriefingGlyph glyph, auto handler) {
        QToolButton* b = toolButton(toolBar, name, hint, glyph);
        tools->addWidget(b);
        // A nullptr handler compiles to no connection at all. The two tools made that way are
        // modes: FrameBoxMouseDown() looks at which one is checked.
        if constexpr (!std::is_same_v<decltype(handler), std::nullptr_t>)
            connect(b, &QToolButton::clicked, this, handler);
        return b;
    };
    arrowBtn_ = tool("ArrowBtn", QStringLiteral("Selector"), BriefingGlyph::Selector, nullptr);
    tool("ZoomMapBtn", QStringLiteral("Zoom Map"), BriefingGlyph::ZoomMap, [this] { ZoomMapClick(); });
    tool("MoveMapBtn", QStringLiteral("Move Map"), BriefingGlyph::MoveMap, [this] { MoveMapClick(); });
    addTextBtn_ = tool("AddTextBtn", QStringLiteral("Add Text On Map"), BriefingGlyph::AddText, nullptr);
    tool("TitleTextBtn", QStringLiteral("Change Title Text"), BriefingGlyph::TitleText, [this] { TitleCaptionTextClick(false); });
    tool("CaptionTextBtn", QStringLiteral("Change Caption Text"), BriefingGlyph::CaptionText,
         [this] { TitleCaptionTextClick(true); });
    tool("AddTagBtn", QStringLiteral("Add Flight Group Tag"), BriefingGlyph::AddTag, [this] { AddTagClick(); });
    tool("ClearTextBtn", QStringLiteral("Clear Text Tags"), BriefingGlyph::ClearText, [this] { ClearTextClick(); });
    tool("ClearTagsBtn", QStringLiteral("Clear Flight Group Tags"), BriefingGlyph::ClearTags, [this] { ClearTagsClick(); });
    tool("SetBreakBtn", QStringLiteral("Set/Clear Breakpoint"), BriefingGlyph::Breakpoint, [this] { SetBreakClick(); });
    // The page opens no dialog for this one; it only emits the request.
    tool("OptionsBtn", QStringLiteral("Breifing Options"), BriefingGlyph::Options, [this] { emit optionsRequested(); });
    tool("ClearBrfBtn", QString(), BriefingGlyph::ClearBriefing, [this] { brfClearBrf(); });
    tools->addStretch(1);
    // Auto-exclusive buttons of one parent form a group in which one stays checked, so choosing
    // "Add Text On Map" releases the Selector and the reverse. The other tools are not checkable
    // and do not disturb the mode.
    for (QToolButton* b : {arrowBtn_, addTextBtn_}) {
        b->setCheckable(true);
        b->setAutoExclusive(true);
    }
    arrowBtn_->setChecked(true);

    paintBox_ = new BriefingFrameBox(this);

    playerBar_ = new QWidget(this);
    playerBar_->setObjectName(QStringLiteral("BrfPlayerBar"));
    playerBar_->setFixedHeight(kPlayerBarHeight);
    // The bar and the button row get no layout of their own; placePlayerBar() sets their geometry.
    brfTracker_ = new BriefingPositionBar([this] { return stopPointTimes(mission().BriefingEvents); }, playerBar_);
    connect(brfTracker_, &QScrollBar::valueChanged, this, &BriefingPageWidget::PositionBarChange);

    buttons_ = new QWidget(playerBar_);
    auto* row = new QHBoxLayout(buttons_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    auto playerButton = [&](const char* name, const QString& hint, BriefingGlyph glyph, void (BriefingPageWidget::*handler)()) {
        QToolButton* b = toolButton(buttons_, name, hint, glyph);
        b->setAutoRaise(false);
        row->addWidget(b);
        connect(b, &QToolButton::clicked, this, handler);
    };
    playerButton("RewindBtn", QStringLiteral("Rewind"), BriefingGlyph::Rewind, &BriefingPageWidget::OnRewind);
    playerButton("StepBackBtn", QStringLiteral("Step Back"), BriefingGlyph::StepBack, &BriefingPageWidget::OnStepBack);
    playerButton("StopBtn", QStringLiteral("Stop"), BriefingGlyph::Stop, &BriefingPageWidget::OnStop);
    playerButton("PlayBtn", QStringLiteral("Play"), BriefingGlyph::Play, &BriefingPageWidget::OnPlay);
    playerButton("StepForwBtn", QStringLiteral("Step Forward"), BriefingGlyph::StepForw, &BriefingPageWidget::OnStepForw);
    playerButton("FastForwBtn", QStringLiteral("Fast Forward"), BriefingGlyph::FastForw, &BriefingPageWidget::OnFastForw);
    row->addSpacing(16);
    row->addWidget(new QLabel(QStringLiteral("Time"), buttons_));
    min_ = timeBox(buttons_, "Min");
    sec_ = timeBox(buttons_, "Sec");
    hsec_ = timeBox(buttons_, "HSec");
    row->addWidget(min_);
    row->addWidget(new QLabel(QStringLiteral(":"), buttons_));
    row->addWidget(sec_);
    row->addWidget(new QLabel(QStringLiteral("."), buttons_));
    row->addWidget(hsec_);
    row->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(paintBox_, 1);
    layout->addWidget(playerBar_);
    layout->addWidget(buildTimelineBar());

    brfTimer_ = new QTimer(this);
    brfTimer_->setObjectName(QStringLiteral("BrfTimer"));
    // 83 ms is about 12 timeouts a second. It must agree with the middle entry of the speed list,
    // which is the one selected at the start.
    brfTimer_->setInterval(83);
    connect(brfTimer_, &QTimer::timeout, this, &BriefingPageWidget::OnTimer);

    // Page Up and Page Down jump to the stop point before and after the current time, wherever
    // the focus is in the window, as long as the page is showing.
    auto jump = [this](const char* name, Qt::Key key, bool forward) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(QKeySequence(key));
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, [this, forward] { jumpToStopPoint(forward); });
        addAction(a);
    };
    jump("PrevStopKey", Qt::Key_PageUp, false);
    jump("NextStopKey", Qt::Key_PageDown, true);

    // The transport keys, likewise.
    auto key = [this](const char* name, QKeySequence keys, auto handler) {
        auto* a = new QAction(this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(keys);
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, handler);
        addAction(a);
    };
    key("PlayPauseKey", QKeySequence(Qt::Key_Space), [this] { playPause(); });
    key("StepBackKey", QKeySequence(Qt::Key_Left), [this] { OnStepBack(); });
    key("StepForwKey", QKeySequence(Qt::Key_Right), [this] { OnStepForw(); });
    // With Ctrl the arrows go to the time of the neighbouring event; alone they use the player's
    // own step.
    key("PrevEventKey", QKeySequence(Qt::CTRL | Qt::Key_Left), [this] { stepToEvent(false); });
    key("NextEventKey", QKeySequence(Qt::CTRL | Qt::Key_Right), [this] { stepToEvent(true); });
    key("StartKey", QKeySequence(Qt::Key_Home), [this] { OnRewind(); });
    key("EndKey", QKeySequence(Qt::Key_End), [this] { OnFastForw(); });
}

QWidget* BriefingPageWidget::buildTimelineBar()
{
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("BrfTimelineBar"));
    // Like the player bar, it never holds the window wide: on a narrow window its row is cut.
    bar->setMinimumWidth(1);
    auto* column = new QVBoxLayout(bar);
    column->setContentsMargins(8, 0, 8, 4);
    column->setSpacing(2);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    auto* goLabel = new QLabel(QStringLiteral("Go to time"), bar);
    goToTime_ = new GoToTimeField(bar);
    goToTime_->setObjectName(QStringLiteral("GoToTime"));
    goToTime_->setPlaceholderText(QStringLiteral("m:ss.hh"));
    goToTime_->setFixedWidth(goToTime_->fontMetrics().horizontalAdvance(QStringLiteral("000:00.00")) + 16);
    goLabel->setBuddy(goToTime_);
    // The field is cleared only when the text was understood, so a mistyped time stays there to be
    // corrected.
    connect(goToTime_, &QLineEdit::returnPressed, this, [this] {
        if (goToTime(goToTime_->text()))
            goToTime_->clear();
    });
    auto* speedLabel = new QLabel(QStringLiteral("Speed"), bar);
    speed_ = new QComboBox(bar);
    speed_->setObjectName(QStringLiteral("PlaySpeed"));
    // The order is that of the intervals in setSpeed(), which receives the index of the chosen
    // line.
    speed_->addItems({QStringLiteral("\u00BD\u00D7"), QStringLiteral("1\u00D7"), QStringLiteral("2\u00D7")});
    speed_->setCurrentIndex(1);
    speedLabel->setBuddy(speed_);
    // Connected after the first selection: setSpeed() uses brfTimer_, which the constructor makes
    // only after this bar is built.
    connect(speed_, &QComboBox::currentIndexChanged, this, [this](int i) { setSpeed(i); });
    auto* fitBtn = new QToolButton(bar);
    fitBtn->setObjectName(QStringLiteral("TimelineFitBtn"));
    fitBtn->setText(QStringLiteral("Fit"));
    fitBtn->setToolTip(QStringLiteral("Show the whole briefing (Ctrl+wheel zooms)"));
    row->addWidget(goLabel);
    row->addWidget(goToTime_);
    row->addSpacing(12);
    row->addWidget(speedLabel);
    row->addWidget(speed_);
    row->addSpacing(12);
    row->addWidget(fitBtn);
    row->addSpacing(12);
    auto loopButton = [&](const char* name, const QString& text, const QString& hint, void (BriefingPageWidget::*handler)()) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(hint);
        connect(b, &QToolButton::clicked, this, handler);
        row->addWidget(b);
    };
    loopButton("LoopStartBtn", QStringLiteral("Loop Start"), QStringLiteral("Loop from the play head"), &BriefingPageWidget::setLoopStart);
    loopButton("LoopEndBtn", QStringLiteral("Loop End"), QStringLiteral("Loop back at the play head"), &BriefingPageWidget::setLoopEnd);
    loopButton("LoopClearBtn", QStringLiteral("No Loop"), QStringLiteral("Play the whole briefing"), &BriefingPageWidget::clearLoop);
    row->addStretch(1);
    column->addLayout(row);

    // The return type is spelled out because a lambda would otherwise return the table by value,
    // copying it at each call. Both functions ask for the mission when called, so the timeline
    // follows a replaced mission.
    timeline_ = new BriefingTimelineWidget([this]() -> const BriefingEvents& { return mission().BriefingEvents; },
                                 [this] { return briefingContentOf(mission()); }, bar);
    column->addWidget(timeline_);
    connect(fitBtn, &QToolButton::clicked, timeline_, &BriefingTimelineWidget::fit);
    // A time picked on the timeline takes the same path as a move of the position bar.
    connect(timeline_, &BriefingTimelineWidget::timeRequested, this, [this](int tick) { PositionBarChange(tick); });
    connect(timeline_, &BriefingTimelineWidget::moveRequested, this, &BriefingPageWidget::moveSelectedEvents);
    return bar;
}

void BriefingPageWidget::dropDrag()
{
    // A drag under way holds a copy of the table as it was: let go, it would put that copy back.
    Dragging = false;
    dragged_.reset();
}

// Returns the page to its starting state for a new table. The drag, playback, loop and selection
// all refer to the old one, so they are dropped before the player is set up and the display is
// refreshed.
void BriefingPageWidget::missionReplaced()
{
    dropDrag();
    OnStop();
    clearLoop();
    timeline_->setSelection({});
    timeline_->fit();
    // Forgets which zoom events were reported, so those of the new table can be reported in their
    // turn.
    zoomWarnings_ = {};
    // The reset time goes first, since timeMoved() takes the bar's range from the player.
    player_.SetResetTime(mission().BriefingEvents, mission().BriefingEvents.ResetTime);
    player_.MoveTo(mission().BriefingEvents, 0);
    timeMoved();
    DrawBreifing();
}

void BriefingPageWidget::briefingChanged()
{
    // Undone or redone: the indices no longer name the events they named.
    dropDrag();
    timeline_->setSelection({});
    player_.SetResetTime(mission().BriefingEvents, mission().BriefingEvents.ResetTime);
    // The time is kept where possible, but not past the new end: at 500, with the reset time now
    // 300, the player goes to 300.
    player_.MoveTo(mission().BriefingEvents, std::min(player_.CurrentTime(), player_.ResetTime()));
    timeMoved();
    DrawBreifing();
}

// The width comes from outside the page; a negative one counts as zero.
void BriefingPageWidget::setTrackerWidth(int width)
{
    trackerWidth_ = std::max(0, width);
    placePlayerBar();
}

void BriefingPageWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placePlayerBar();
}

void BriefingPageWidget::placePlayerBar()
{
    // Placed by hand, so that the bar's width never holds the window at a minimum size.
    const int h = brfTracker_->sizeHint().height();
    brfTracker_->setGeometry(8, 4, trackerWidth_, h);
    // The rows share the fixed height of 60: with a bar 16 high, the bar takes 4 to 20 and the
    // buttons 24 to 56, leaving 4 below. The width is kept from going negative on a very narrow
    // page.
    buttons_->setGeometry(8, 4 + h + 4, std::max(0, playerBar_->width() - 16), kPlayerBarHeight - h - 12);
}

// ---- the player ----

void BriefingPageWidget::OnPlay()
{
    // The setting is copied into the player here, at each timeout and at each jump, so a change in
    // the options takes effect even during playback.
    player_.StopOnStopPoints = settings_.StopOnStopPoints;
    player_.OnPlay();
    // The timer only gives the beat. When the player ends playback by itself, timeMoved() notices
    // and stops the timer.
    brfTimer_->start();
}

void BriefingPageWidget::OnStop()
{
    player_.OnStop();
    brfTimer_->stop();
}

// Like the step and fast-forward handlers, this gives the player the mission's current table and
// leaves the display to timeMoved(), which also stops the timer if the player is no longer
// playing.
void BriefingPageWidget::OnRewind()
{
    player_.OnRewind(mission().BriefingEvents);
    timeMoved();
}

void BriefingPageWidget::OnStepBack()
{
    player_.OnStepBack(mission().BriefingEvents);
    timeMoved();
}

void BriefingPageWidget::OnStepForw()
{
    player_.OnStepForw(mission().BriefingEvents);
    timeMoved();
}

void BriefingPageWidget::OnFastForw()
{
    player_.OnFastForw(mission().BriefingEvents);
    timeMoved();
}

void BriefingPageWidget::OnTimer()
{
    player_.StopOnStopPoints = settings_.StopOnStopPoints;
    player_.OnTimer(mission().BriefingEvents);
    timeMoved();
}

// The common way to jump to a given time: used by the bar, the timeline, the stop point and event
// keys, and the "Go to time" field.
void BriefingPageWidget::PositionBarChange(int position)
{
    player_.StopOnStopPoints = settings_.StopOnStopPoints;
    player_.MoveTo(mission().BriefingEvents, position);
    timeMoved();
}

void BriefingPageWidget::jumpToStopPoint(bool forward)
{
    const BriefingEvents& e = mission().BriefingEvents;
    // With no stop point in that direction there is no value, and the time stays where it is.
    if (const auto t = forward ? nextStopPoint(e, now()) : previousStopPoint(e, now()))
        PositionBarChange(*t);
}

// The bar, the time display and the map follow the player's time; a stop point may have ended
// playback.
void BriefingPageWidget::timeMoved()
{
    {
        // Without the blocker, setting the range or value would emit valueChanged and call
        // PositionBarChange(), which moves the player and comes back here.
        const QSignalBlocker quiet(brfTracker_);
        // The range is set before the value because the bar clamps a value to the range it has at
        // that moment.
        brfTracker_->setRange(0, std::max<int>(0, player_.ResetTime()));
        brfTracker_->setValue(player_.CurrentTime());
    }
    const BriefingTimeText shown = timeDisplayText(player_.CurrentTime());
    min_->setText(QString::fromStdString(shown.Min));
    sec_->setText(QString::fromStdString(shown.Sec));
    hsec_->setText(QString::fromStdString(shown.HSec));
    if (!player_.Playing())
        brfTimer_->stop();
    timeline_->setPlayHead(player_.CurrentTime());
    // Only the map follows the time; the table, and so the timeline and the bar's marks, did not change.
    paintBox_->update();
}

// ---- the map ----

void BriefingPageWidget::DrawBreifing()
{
    paintBox_->update();
    brfTracker_->update();   // its stop point marks follow the table
    timeline_->tableChanged();
}

// The order decides what is seen: a tag being dragged, then a dialog's preview, then the mission.
// Edits start from the mission's own table, so a temporary table must be dropped before their
// result can show.
const BriefingEvents& BriefingPageWidget::shownEvents() const
{
    if (dragged_)
        return *dragged_;
    if (preview_)
        return *preview_;
    return mission().BriefingEvents;
}

BriefingFrame BriefingPageWidget::currentFrame() const
{
    const MissionFile& m = mission();
    // Only the event table can be a temporary one; tags, strings and the number of flight groups
    // come from the mission.
    return computeBriefingFrame(shownEvents(), m.Tags, m.Strings, m.NumFGs(), now());
}

// Built from the box's logical size, the same units as the mouse positions, so hit tests and
// toStored() need no correction for the pixel density.
BriefingView BriefingPageWidget::currentView(const BriefingFrame& frame) const
{
    return BriefingView::Of(frame, paintBox_->size());
}

void BriefingPageWidget::paintMap(QImage& image)
{
    const BriefingFrame frame = currentFrame();
    // The display settings are read at each paint, so a change shows with the next repaint.
    drawBriefingFrame(image, frame, mission(), {settings_.ShowFGNames, settings_.ShowFGTypes}, &texts_);
    // Reported once for each zoom event with a zero, after the paint, never from inside it.
    if (zoomWarnings_.shouldWarn(frame, shownEvents()))
        QTimer::singleShot(0, this, [this] { ui().showError(this, QString::fromLatin1(ZeroZoomWarnings::kText)); });
}

// The image has the box's logical size and no pixel density, so a box of 400 by 300 gives 400 by
// 300 pixels on a scaled screen too.
QImage BriefingPageWidget::frameImage()
{
    QImage image(paintBox_->size(), QImage::Format_RGB32);
    paintMap(image);
    return image;
}

// ---- the tools ----

void BriefingPageWidget::applyTool(const BriefingContent& after, const Result& result, const QString& what)
{
    // Content equal to the mission's is not handed on, so a tool that changed nothing makes no
    // edit. This is tested apart from the result: content that did change is stored even when an
    // error is shown after it.
    if (after != briefingContentOf(mission()))
        edit_(after, what);
    if (!result.ok())
        ui().showError(this, QString::fromLatin1(result.error.c_str()));
    DrawBreifing();
}

// A different revision means that the mission changed while a dialog was open, so values chosen
// there may refer to entries that have moved or gone. The user is told, and the caller drops the
// result.
bool BriefingPageWidget::stillCurrent(quint64 revision)
{
    if (revision_() == revision)
        return true;
    ui().showMessage(this, QStringLiteral("Information"), QString::fromLatin1(kReloadedWhileDialogOpen));
    return false;
}

int BriefingPageWidget::execTool(QDialog& dialog)
{
    // Taken before exec(), whose event loop lets timers and other windows run.
    const quint64 revision = revision_();
    const int result = ui().exec(dialog);
    // Cancel needs no check, as nothing would be stored. Any other result, including a dialog's
    // own codes such as DeleteResult, passes only if the mission is unchanged; otherwise the
    // caller sees Rejected and needs no test of its own.
    if (result == QDialog::Rejected || stillCurrent(revision))
        return result;
    return QDialog::Rejected;
}

bool BriefingPageWidget::askTool(const QString& caption, const QString& question)
{
    const quint64 revision = revision_();
    // The revision is compared only after a Yes, so a No brings no message about the mission.
    return ui().askYesNo(this, caption, question) && stillCurrent(revision);
}

// No entry is skipped, empty ones included, so a line's number is the entry's index in the table.
QStringList BriefingPageWidget::textLines(const TextTable& table) const
{
    QStringList lines;
    for (const auto& s : table)
        lines << fromGameText(s.Text());
    return lines;
}

void BriefingPageWidget::mapDialog(bool zoom)
{
    const int type = zoom ? T::ZoomMap : T::MoveMap;
    // The dialog opens on the values in force at the current time, so OK without a change repeats
    // what is already shown.
    const MapValues start = mapValuesInForce(mission().BriefingEvents, now(), type);
    ZoomMoveMapDialog dialog(zoom ? ZoomMoveMapDialog::Form::Zoom : ZoomMoveMapDialog::Form::Move, start.X,
                                start.Y, this);
    // The preview arrives as a queued request, after the bar's change has returned.
    connect(&dialog, &ZoomMoveMapDialog::previewRequested, this,
            [this, type](int x, int y) {
                // Each preview starts from the mission's table, so successive positions of the
                // dialog's bars do not pile up.
                preview_ = previewTable(mission().BriefingEvents, now(), type, x, y);
                DrawBreifing();
            },
            Qt::QueuedConnection);
    const bool ok = execTool(dialog) == QDialog::Accepted;
    // Dropped on OK and on Cancel alike: shownEvents() prefers the preview, which would otherwise
    // go on hiding the mission's table.
    preview_.reset();
    DrawBreifing();
    if (!ok)
        return;
    // Copied after the dialog has closed, so the edit is applied to the content as it is now.
    BriefingContent c = briefingContentOf(mission());
    const Result r = addMapEvent(c, now(), type, dialog.xValue(), dialog.yValue());
    applyTool(c, r, zoom ? QStringLiteral("Zoom Map") : QStringLiteral("Move Map"));
}

void BriefingPageWidget::ZoomMapClick() { mapDialog(true); }
void BriefingPageWidget::MoveMapClick() { mapDialog(false); }

void BriefingPageWidget::TitleCaptionTextClick(bool caption)
{
    // The dialog is offered the title or caption shown at the current time as its starting text.
    const BriefingFrame frame = currentFrame();
    CaptionTitleDialog dialog(caption, textLines(mission().Strings), fromGameText(caption ? frame.Caption : frame.Title), this);
    if (execTool(dialog) != QDialog::Accepted)
        return;
    BriefingContent c = briefingContentOf(mission());
    const Result r = setTitleOrCaption(c, now(), caption, toGameText(dialog.text()));
    applyTool(c, r, caption ? QStringLiteral("Change Caption Text") : QStringLiteral("Change Title Text"));
}

void BriefingPageWidget::AddTagClick()
{
    const MissionFile& m = mission();
    QStringList groups;
    // The labels are in the order of the groups, so the line chosen in the dialog is the flight
    // group's number.
    for (const auto& fg : m.FlightGroups)
        groups << fromGameText(flightGroupLabel(fg, m));
    QStringList positions;
    for (const auto& line : flightGroupTagPositionLines(currentFrame(), m))
        positions << fromGameText(line);
    TagShipDialog dialog(groups, positions, this);
    if (execTool(dialog) != QDialog::Accepted)
        return;
    BriefingContent c = briefingContentOf(m);
    const Result r = addFlightGroupTag(c, now(), dialog.position(), dialog.flightGroup(), m.NumFGs());
    applyTool(c, r, QStringLiteral("Add Flight Group Tag"));
}

void BriefingPageWidget::toggle(int type, const QString& addWhat, const QString& removeWhat)
{
    // Decided, and the time taken, now: playback may move on while the question is open.
    const ToggleQuestion q = toggleQuestionFor(mission().BriefingEvents, now(), type);
    if (!askTool(QStringLiteral("Confirmation"), QString::fromLatin1(q.question)))
        return;
    BriefingContent c = briefingContentOf(mission());
    const Result r = applyToggle(c, q);
    // The name of the change follows what was found before the question: with an event already
    // there it is `removeWhat`, otherwise `addWhat`.
    applyTool(c, r, q.exists ? removeWhat : addWhat);
}

void BriefingPageWidget::ClearTextClick()
{
    toggle(T::ClearTextTags, QStringLiteral("Clear Text Tags"), QStringLiteral("Delete Clear Text Tags"));
}

void BriefingPageWidget::ClearTagsClick()
{
    toggle(T::ClearBoxes, QStringLiteral("Clear Flight Group Tags"), QStringLiteral("Delete Clear Flight Group Tags"));
}

void BriefingPageWidget::SetBreakClick()
{
    toggle(T::StopPoint, QStringLiteral("Insert Break Point"), QStringLiteral("Delete Break Point"));
}

void BriefingPageWidget::brfClearBrf()
{
    if (!askTool(QStringLiteral("Confirmation"), QStringLiteral("Clear entire briefing?")))
        return;
    BriefingContent c = briefingContentOf(mission());
    clearEntireBriefing(c);
    // Goes to edit_ directly instead of through applyTool(), because there is no result to report
    // and missionReplaced() does the redrawing.
    edit_(c, QStringLiteral("Clear Briefing"));
    // The time, loop, selection and reported warnings belonged to the old table, so the page
    // starts over as for another mission.
    missionReplaced();
}

void BriefingPageWidget::ExportAnimationClick(const QString& dir)
{
    FileDialogOptions options;
    options.defaultSuffix = QStringLiteral("gif");
    const QString chosen = ui().saveFileName(this, QStringLiteral("Export Animation"), dir,
                                             QStringLiteral("Animated GIF (*.gif)"), options);
    // An empty name means that the file dialog was cancelled.
    if (chosen.isEmpty())
        return;
    BriefingAnimationOptions animation;
    // The animation takes the size the map has on the page at this moment, so resizing the window
    // changes the export.
    animation.size = paintBox_->size();
    animation.draw = {settings_.ShowFGNames, settings_.ShowFGTypes};
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Result r = writeBriefingAnimation(mission(), animation, toFilePath(chosen));
    // Restored before any error is shown, so the message does not appear under a wait cursor.
    QApplication::restoreOverrideCursor();
    if (!r.ok())
        ui().showError(this, QString::fromLocal8Bit(r.error.c_str()));
}

// ---- the transport ----

void BriefingPageWidget::playPause()
{
    if (player_.Playing())
        OnStop();
    else
        OnPlay();
}

void BriefingPageWidget::stepToEvent(bool forward)
{
    // No event in that direction gives no value, and the time stays.
    if (const auto t = adjacentEventTime(mission().BriefingEvents, player_.CurrentTime(), forward))
        PositionBarChange(*t);
}

bool BriefingPageWidget::goToTime(const QString& text)
{
    const auto t = parseTimelineTime(text.trimmed().toStdString());
    // Text that is not a time leaves the player alone; the false answer tells the caller to keep
    // the text.
    if (!t)
        return false;
    PositionBarChange(*t);
    return true;
}

void BriefingPageWidget::setLoopStart()
{
    // SetLoop() takes both ends, so the one not being set is passed back unchanged. The timeline
    // is then given what the player reports, not the time that was asked for.
    player_.SetLoop(player_.CurrentTime(), player_.LoopEnd());
    timeline_->state().loopStart = player_.LoopStart();
    timeline_->update();
}

void BriefingPageWidget::setLoopEnd()
{
    player_.SetLoop(player_.LoopStart(), player_.CurrentTime());
    timeline_->state().loopEnd = player_.LoopEnd();
    timeline_->update();
}

void BriefingPageWidget::clearLoop()
{
    player_.SetLoop(std::nullopt, std::nullopt);
    timeline_->state().loopStart.reset();
    timeline_->state().loopEnd.reset();
    timeline_->update();
}

// An index outside 0 to 2 is clamped: 5 gives 42 ms and the last line of the list. The intervals
// are about double, equal to and half the normal 83 ms. Changing the interval of a running timer
// takes effect at once, so playback need not be stopped.
void BriefingPageWidget::setSpeed(int speed)
{
    static constexpr int intervals[] = {166, 83, 42};
    brfTimer_->setInterval(intervals[std::clamp(speed, 0, 2)]);
    if (speed_->currentIndex() != speed) {
        // Keeps the list from calling setSpeed() again when the speed was set from elsewhere.
        const QSignalBlocker quiet(speed_);
        speed_->setCurrentIndex(std::clamp(speed, 0, 2));
    }
}

int BriefingPageWidget::timerInterval() const
{
    return brfTimer_->interval();
}

// ---- the timeline's edits ----

void BriefingPageWidget::editInTime(const BriefingContent& after, const Result& result, const QString& what,
                               const std::vector<int>& selection)
{
    // The edit goes first, because the indices in `selection` refer to the table after it. When it
    // is refused, the previous selection is kept.
    applyTool(after, result, what);
    if (result.ok())
        timeline_->setSelection(selection);
}

std::vector<int> BriefingPageWidget::selectedEvents() const
{
    return timeline_->selection();
}

void BriefingPageWidget::moveSelectedEvents(int ticks)
{
    BriefingContent c = briefingContentOf(mission());
    // A local copy: it goes into the move and is then selected again once the edit is in.
    std::vector<int> selection = timeline_->selection();
    const Result r = moveTimelineEvents(c.Events, selection, ticks);
    editInTime(c, r, selection.size() == 1 ? QStringLiteral("Move Event") : QStringLiteral("Move Events"), selection);
}

void BriefingPageWidget::shift(bool later)
{
    ShiftTimeDialog dialog(later, QString::fromStdString(timelineTimeText(now())), this);
    if (execTool(dialog) != QDialog::Accepted)
        return;
    BriefingContent c = briefingContentOf(mission());
    // The sign gives the direction: 12 ticks in the dialog mean +12 for later and -12 for earlier.
    const Result r = shiftTimelineEvents(c.Events, now(), later ? dialog.ticks() : -dialog.ticks());
    editInTime(c, r, later ? QStringLiteral("Shift Later") : QStringLiteral("Shift Earlier"), {});
    // The bar's range follows the new reset time.
    player_.SetResetTime(mission().BriefingEvents, mission().BriefingEvents.ResetTime);
    timeMoved();
}

void BriefingPageWidget::ShiftLaterClick() { shift(true); }
void BriefingPageWidget::ShiftEarlierClick() { shift(false); }

void BriefingPageWidget::deleteSelectedEvents()
{
    // With nothing selected there is no edit to make or name.
    if (timeline_->selection().empty())
        return;
    BriefingContent c = briefingContentOf(mission());
    std::vector<int> selection = timeline_->selection();
    deleteTimelineEvents(c.Events, selection);
    // The selection is emptied, since its indices named the events just removed.
    editInTime(c, {}, QStringLiteral("Delete Events"), {});
}

namespace {
// The events copied last, in any mission window.
std::optional<TimelineClip>& copiedEvents()
{
    // One object for the whole process, made at the first use, which is what lets events be copied
    // in one window and pasted in another.
    static std::optional<TimelineClip> clip;
    return clip;
}
} // namespace

void BriefingPageWidget::copySelectedEvents()
{
    TimelineClip clip = copyTimelineEvents(briefingContentOf(mission()), timeline_->selection());
    // Copying with nothing to copy leaves the earlier clip in place.
    if (!clip.items.empty())
        copiedEvents() = std::move(clip);
}

void BriefingPageWidget::pasteEvents()
{
    if (!copiedEvents())
        return;
    BriefingContent c = briefingContentOf(mission());
    std::vector<int> selection;
    // The clip goes in at the current time, and `selection` is handed over empty to receive the
    // pasted events. The clip is not cleared here, so it can be pasted again.
    const Result r = pasteTimelineEvents(c, *copiedEvents(), now(), selection);
    editInTime(c, r, QStringLiteral("Paste Events"), selection);
}

// ---- the pointer ----

void BriefingPageWidget::addTextAt(QPoint at)
{
    const BriefingFrame frame = currentFrame();
    // The click is converted before the dialog opens: playback may move or zoom the map while it
    // is open, and the tag belongs where the user clicked.
    const BriefingView::Stored point = currentView(frame).toStored(at);
    QStringList positions;
    for (const auto& line : textTagPositionLines(frame))
        positions << fromGameText(line);
    AddTextDialog dialog(textLines(mission().Tags), positions, this);
    if (execTool(dialog) == QDialog::Accepted) {
        BriefingContent c = briefingContentOf(mission());
        const Result r = addTextTag(c, now(), dialog.position(), toGameText(dialog.text()), point, dialog.color());
        applyTool(c, r, QStringLiteral("Add Text Tag"));
        // A full tag table leaves the tool in place for another try.
        if (r.error == kTagsFull)
            return;
    }
    // Success, Cancel and the other refusals end here, back at the Selector.
    arrowBtn_->setChecked(true);
}

void BriefingPageWidget::FrameBoxMouseDown(QPoint at)
{
    if (addTextBtn_->isChecked()) {
        addTextAt(at);
        return;
    }
    // FrameBoxDblClick() sets this value after showing a text tag's dialog; the press that follows
    // is used up here, so it does not start a drag.
    if (DragIndex == -999) {
        DragIndex = -1;
        return;
    }
    const BriefingFrame frame = currentFrame();
    const std::vector<int> hits = textTagEventsAt(frame, currentView(frame), QFontMetrics(briefingFont()), at);
    if (!hits.empty()) {
        Dragging = true;
        // Where tags overlap, the last of the hits is the one dragged.
        DragIndex = hits.back();
        // The drag works on this copy. The mission stays as it is until the button is released, so
        // a whole drag makes one edit instead of one for each mouse move.
        dragged_ = mission().BriefingEvents;
    }
}

void BriefingPageWidget::FrameBoxMouseMove(QPoint at)
{
    // Kept even without a drag, because FrameBoxDblClick() is given no position and uses this one.
    LastPointer = at;
    if (!Dragging || !dragged_)
        return;
    // The view is worked out anew at each move, since the time, and with it the map's position and
    // zoom, may change during the drag.
    const BriefingView view = currentView(currentFrame());
    moveTextTag(*dragged_, DragIndex, view.toStored(at));
    DrawBreifing();
}

void BriefingPageWidget::FrameBoxMouseUp()
{
    Dragging = false;
    if (!dragged_)
        return;
    BriefingContent c = briefingContentOf(mission());
    // A plain click on a tag also makes a copy, so the tables are compared and an unmoved tag
    // gives no edit.
    const bool moved = c.Events != *dragged_;
    c.Events = *dragged_;
    // Released before the edit, so that shownEvents() returns the mission's table from here on.
    dragged_.reset();
    if (moved)
        edit_(c, QStringLiteral("Move Text Tag"));
    DrawBreifing();
}

void BriefingPageWidget::FrameBoxDblClick()
{
    const QFontMetrics fm(briefingFont());
    // Looks at each tag slot in turn. The frame and the hits are worked out again for each one,
    // because a dialog in an earlier turn may have changed or removed events and so shifted the
    // indices.
    for (int n = 0; n < kNumBriefingTags; ++n) {
        const BriefingFrame frame = currentFrame();
        const auto& tag = frame.TextTags[std::size_t(n)];
        const std::vector<int> hits = textTagEventsAt(frame, currentView(frame), fm, LastPointer);
        if (!tag.Active || std::find(hits.begin(), hits.end(), tag.Event) == hits.end()
            || tag.Event >= mission().BriefingEvents.EventCount())
            continue;
        // A copy, so the values given to the dialog do not depend on the table staying in place.
        const BriefingEvent e = mission().BriefingEvents.Events[std::size_t(tag.Event)];
        TextTagPropertiesDialog dialog(textLines(mission().Tags), e.Ref, e.Color, this);
        // There are three outcomes: Accepted changes the tag, DeleteResult removes its event, and
        // anything else, including a mission that changed meanwhile, does nothing.
        const int result = execTool(dialog);
        BriefingContent c = briefingContentOf(mission());
        if (result == QDialog::Accepted)
            applyTool(c, setTextTagProperties(c, tag.Event, toGameText(dialog.text()), dialog.color()),
                      QStringLiteral("Change Text Tag"));
        else if (result == TextTagPropertiesDialog::DeleteResult)
            applyTool(c, removeTagEvent(c, tag.Event), QStringLiteral("Delete Text Tag"));
        // Set even after Cancel, because the press follows the double-click in any case.
        DragIndex = -999;
        DrawBreifing();
    }
    for (int n = 0; n < kNumBriefingTags; ++n) {
        const BriefingFrame frame = currentFrame();
        const auto& tag = frame.FlightGroupTags[std::size_t(n)];
        const std::vector<int> hits = flightGroupTagEventsAt(frame, currentView(frame), mission(), LastPointer);
        // A negative group marks a slot without a tag. Like the text tags, each flight group tag
        // under the pointer is handled in turn, so overlapping ones are asked about one after
        // another.
        if (tag.FlightGroup < 0 || std::find(hits.begin(), hits.end(), tag.Event) == hits.end())
            continue;
        if (askTool(QStringLiteral("Tag Properties"), QStringLiteral("Delete this flight group tag"))) {
            BriefingContent c = briefingContentOf(mission());
            applyTool(c, removeTagEvent(c, tag.Event), QStringLiteral("Delete Flight Group Tag"));
        }
        DrawBreifing();
    }
}

} // namespace vornak
