// SPDX-License-Identifier: MIT
#include "briefing/briefing_timeline.h"

#include "briefing/briefing_dialogs_values.h"

#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace vornak {

namespace T = BriefingEventType;

namespace {

// Puts a briefing's events on a timeline: it converts ticks to text and pixels, draws the picture,
// finds events under the pointer and edits them. TimelineGeometry holds the scale and scroll
// position, and timelineMarks uses it to turn events into rectangles that both drawing and hit
// tests read. A selection is a list of indices into the event table, kept sorted because drawing
// and snapping search it by halves; after an edit, marks must be made anew. Edits that can fail
// check everything first or work on a copy, so a failure changes nothing.
bool validIndex(const BriefingEvents& table, int i) { return i >= 0 && i < table.EventCount(); }

// The events an edit in time may touch: everything but the end marker and what lies after it.
bool movable(const BriefingEvent& e)
{
    return e.Type != T::EndMarker && e.time() < kEndMarkerTime;
}

std::vector<int> cleanSelection(const BriefingEvents& table, std::vector<int> selection)
{
    // {5, 2, 5, -1} becomes {2, 5} when both events are movable. Moving searches the result by
    // halves and deleting walks it backwards, so the order and the removal of duplicates both
    // matter.
    std::sort(selection.begin(), selection.end());
    selection.erase(std::unique(selection.begin(), selection.end()), selection.end());
    std::erase_if(selection, [&](int i) { return !validIndex(table, i) || !movable(table.Events[std::size_t(i)]); });
    return selection;
}

// Places `e` after every event of equal or smaller time, as insertBriefingEvent does; returns its index.
int placeInTime(std::vector<BriefingEvent>& ev, const BriefingEvent& e)
{
    const auto at = std::find_if(ev.begin(), ev.end(), [&](const BriefingEvent& o) { return o.time() > e.time(); });
    const int index = int(at - ev.begin());
    ev.insert(at, e);
    return index;
}

const TextTable* textTableOf(const BriefingContent& c, int type)
{
    // A null result tells callers that the event's Ref is not an index into a text table.
    if (type == T::TitleText || type == T::CaptionText)
        return &c.Strings;
    if (type >= T::TextTag1 && type < T::TextTag1 + kNumBriefingTags)
        return &c.Tags;
    return nullptr;
}

} // namespace

int timelineTrackOf(int type)
{
    switch (type) {
    case T::TitleText:
    case T::CaptionText:
        return 0;
    case T::MoveMap:
    case T::ZoomMap:
        return 1;
    case T::ClearBoxes:
    case T::ClearTextTags:
        return 4;
    case T::StopPoint:
        return 5;
    default:
        break;
    }
    // Each kind of tag has a run of kNumBriefingTags consecutive codes, hence the range tests. A
    // type left with -1 is passed over by the marks, by snapping and by adjacentEventTime.
    if (type >= T::FlightGroupTag1 && type < T::FlightGroupTag1 + kNumBriefingTags)
        return 2;
    if (type >= T::TextTag1 && type < T::TextTag1 + kNumBriefingTags)
        return 3;
    return -1;
}

const char* timelineTrackName(int track)
{
    // The order must match the numbers timelineTrackOf returns.
    static const char* names[kTimelineTracks] = {"Texts", "Map", "FG Tags", "Text Tags", "Clears", "Stops"};
    return track >= 0 && track < kTimelineTracks ? names[track] : "";
}

QColor timelineEventColor(int type)
{
    switch (type) {
    case T::TitleText: return QColor(255, 255, 0);
    case T::CaptionText: return QColor(255, 255, 255);
    case T::MoveMap: return QColor(80, 160, 255);
    case T::ZoomMap: return QColor(160, 120, 255);
    case T::ClearBoxes: return QColor(255, 255, 0);      // as the legend "Clr FG Boxes"
    case T::ClearTextTags: return QColor(255, 0, 255);   // as the legend "Clr Strs"
    case T::StopPoint: return QColor(0, 255, 255);       // as the legend "Stop Point"
    default: break;
    }
    if (timelineTrackOf(type) == 2)
        return QColor(0, 255, 0);
    if (timelineTrackOf(type) == 3)
        return QColor(255, 160, 64);
    return QColor(128, 128, 128);
}

std::string timelineTimeText(int ticks)
{
    ticks = std::max(0, ticks);
    // A second has 12 ticks and a minute 720. Tick 725 is one minute and 5 ticks; 500 / 12 rounds
    // to 42, so the text is "1:00.42". The largest remainder, 11, gives 92, so the hundredths
    // never reach 100.
    const int hundredths = int(std::lround((ticks % 12) * 100.0 / 12));
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d.%02d", ticks / 720, (ticks % 720) / 12, hundredths);
    return text;
}

std::optional<int> parseTimelineTime(const std::string& text)
{
    int m = 0, s = 0, h = 0;
    // The length limit and the digit test keep std::stoi from throwing on an empty or overlong
    // part, and refuse signs and spaces.
    const auto number = [](const std::string& part, int& out, std::size_t maxDigits) {
        if (part.empty() || part.size() > maxDigits
            || !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        out = std::stoi(part);
        return true;
    };
    std::string rest = text;
    const auto colon = rest.find(':');
    if (colon != std::string::npos) {
        if (!number(rest.substr(0, colon), m, 3))
            return std::nullopt;
        rest = rest.substr(colon + 1);
    }
    const auto dot = rest.find('.');
    if (dot != std::string::npos) {
        const std::string hundredths = rest.substr(dot + 1);
        if (!number(hundredths, h, 2))
            return std::nullopt;
        if (hundredths.size() == 1)
            h *= 10;
        rest = rest.substr(0, dot);
    }
    // Without a colon the seconds may run past 59, so "90" means the same as "1:30"; with one they
    // must be below 60. An empty rest is refused, so ".5" and "1:" both fail.
    if (!number(rest, s, colon == std::string::npos ? 5 : 2) || (colon != std::string::npos && s >= 60))
        return std::nullopt;
    // "1:30.5" gives 720 + 360 + 6 = 1086 ticks. Rounding to the nearest tick brings a text from
    // timelineTimeText back to its tick: 42 hundredths are 5.04 ticks, thus 5. The limit below is
    // the largest value a signed 16-bit Time can hold.
    const long ticks = long(m) * 720 + long(s) * 12 + std::lround(h * 12 / 100.0);
    if (ticks > 32767)
        return std::nullopt;
    return int(ticks);
}

std::string timelineEventText(const BriefingContent& c, int eventIndex)
{
    if (!validIndex(c.Events, eventIndex))
        return {};
    const BriefingEvent& e = c.Events.Events[std::size_t(eventIndex)];
    const std::string line = eventLine(e);   // "24 : Stop Point": the time, then what the event does
    // The tick count in front gives way to clock time: "24 : Stop Point" becomes "0:02.00  Stop
    // Point".
    std::string text = timelineTimeText(e.time()) + "  " + line.substr(line.find(" : ") + 3);
    if (const TextTable* table = textTableOf(c, e.Type); table && e.Ref >= 0 && e.Ref < int(table->size()))
        text += ": " + (*table)[std::size_t(e.Ref)].Text();
    return text;
}

// ---- geometry ----

int TimelineGeometry::areaWidth() const
{
    // At least one pixel, so that a picture narrower than its labels still gets a scale above
    // zero, which other methods divide by.
    return std::max(1, width - labelWidth - 2 * kPad);
}

double TimelineGeometry::fitPixelsPerTick() const
{
    // 720 pixels for a resetTime of 1440 give 0.5 pixels per tick. This is also the lower limit of
    // zooming, and the cap keeps the bounds passed to std::clamp in order.
    return std::min(kMaxPixelsPerTick, double(areaWidth()) / std::max(1, resetTime));
}

void TimelineGeometry::fit()
{
    pixelsPerTick = fitPixelsPerTick();
    firstTick = 0;
}

void TimelineGeometry::settle()
{
    // The scale comes first, because the number of ticks shown depends on it. With 720 pixels at 1
    // pixel per tick and a resetTime of 1440, firstTick may reach 720; when everything fits, it is
    // held at 0.
    pixelsPerTick = std::clamp(pixelsPerTick, fitPixelsPerTick(), kMaxPixelsPerTick);
    const double shown = areaWidth() / pixelsPerTick;
    firstTick = std::clamp(firstTick, 0.0, std::max(0.0, resetTime - shown));
}

void TimelineGeometry::zoomAt(double factor, int x)
{
    // The tick under x is remembered and put back there after the change of scale. With firstTick
    // 100, 2 pixels per tick and x 50 pixels into the area, it is 125; doubling the scale moves
    // firstTick to 112.5. The scale is limited before that step, or firstTick would be worked out
    // for a scale that settle then changes.
    const double tick = firstTick + (x - labelWidth - kPad) / pixelsPerTick;
    pixelsPerTick = std::clamp(pixelsPerTick * factor, fitPixelsPerTick(), kMaxPixelsPerTick);
    firstTick = tick - (x - labelWidth - kPad) / pixelsPerTick;
    settle();
}

void TimelineGeometry::scrollBy(double ticks)
{
    firstTick += ticks;
    settle();
}

int TimelineGeometry::xOfTick(int tick) const
{
    // The result is not limited to the visible area: a tick before firstTick can fall into the
    // label column or left of the picture, so drawing has to clip.
    return labelWidth + kPad + int(std::lround((tick - firstTick) * pixelsPerTick));
}

int TimelineGeometry::tickAtX(int x) const
{
    const long tick = std::lround(firstTick + (x - labelWidth - kPad) / pixelsPerTick);
    return int(std::clamp<long>(tick, 0, std::max(0, resetTime)));
}

QRect TimelineGeometry::trackRect(int track) const
{
    return QRect(labelWidth, rulerHeight + track * trackHeight, width - labelWidth, trackHeight);
}

int TimelineGeometry::trackAtY(int y) const
{
    // Tested before dividing, since integer division rounds towards zero and would count a point
    // just above the tracks as track 0.
    if (y < rulerHeight)
        return -1;
    const int track = (y - rulerHeight) / trackHeight;
    return track < kTimelineTracks ? track : -1;
}

// ---- marks, hits, selection ----

std::vector<TimelineMark> timelineMarks(const BriefingEvents& table, const TimelineGeometry& g)
{
    std::vector<TimelineMark> marks;
    marks.reserve(table.Events.size());
    for (int i = 0; i < table.EventCount(); ++i) {
        const BriefingEvent& e = table.Events[std::size_t(i)];
        const int track = timelineTrackOf(e.Type);
        if (track < 0)
            continue;
        const int x = g.xOfTick(e.time());
        const QRect row = g.trackRect(track);
        // The mark covers x - 2 to x + 2 and ends one pixel above the row's bottom, where
        // drawBackdrop puts the dividing line. Its event index holds only until the table changes.
        marks.push_back({i, track, e.time(), QRect(x - 2, row.top() + 2, 5, row.height() - 3)});
    }
    return marks;
}

int timelineEventAt(const std::vector<TimelineMark>& marks, QPoint pointer)
{
    int best = -1;
    int bestDistance = 0;
    for (const TimelineMark& m : marks) {
        if (!m.rect.adjusted(-1, 0, 1, 0).contains(pointer))
            continue;
        const int distance = std::abs(m.rect.center().x() - pointer.x());
        // On equal distance the later event wins, which is the one painted on top when both or
        // neither are selected.
        if (best < 0 || distance <= bestDistance) {
            best = m.event;
            bestDistance = distance;
        }
    }
    return best;
}

std::vector<int> timelineEventsIn(const std::vector<TimelineMark>& marks, const QRect& band)
{
    std::vector<int> hits;
    for (const TimelineMark& m : marks)
        if (m.rect.intersects(band.normalized()))
            hits.push_back(m.event);
    return hits;
}

void applyTimelineSelection(std::vector<int>& selection, const std::vector<int>& hits, TimelineSelect how)
{
    // Replace starts from nothing, the other modes from the present selection. The set gives the
    // indices back sorted and without duplicates, as the binary searches elsewhere need. With
    // Toggle, an index listed twice in hits is switched twice.
    std::set<int> chosen(how == TimelineSelect::Replace ? std::set<int>{} : std::set<int>(selection.begin(), selection.end()));
    for (int h : hits) {
        if (how == TimelineSelect::Toggle && chosen.count(h))
            chosen.erase(h);
        else
            chosen.insert(h);
    }
    selection.assign(chosen.begin(), chosen.end());
}

int snapDragToEvents(const BriefingEvents& table, const std::vector<int>& selection, int anchor, int ticks,
                     const TimelineGeometry& g, int pixels)
{
    if (!validIndex(table, anchor))
        return ticks;
    const int landing = table.Events[std::size_t(anchor)].time() + ticks;
    int best = ticks;
    // Starting above the limit lets an event at exactly `pixels` pass the strict comparison. At 2
    // pixels per tick, an anchor at 100 dragged by 18 lands at 118; an event at 120 is 4 pixels
    // away, so with a limit of 5 the drag becomes 20.
    double bestDistance = pixels + 1;
    for (int i = 0; i < table.EventCount(); ++i) {
        const BriefingEvent& e = table.Events[std::size_t(i)];
        // Selected events move along with the anchor and cannot be its target. The search needs a
        // sorted selection.
        if (timelineTrackOf(e.Type) < 0 || std::binary_search(selection.begin(), selection.end(), i))
            continue;
        const double distance = std::abs(e.time() - landing) * g.pixelsPerTick;
        if (distance <= pixels && distance < bestDistance) {
            bestDistance = distance;
            best = e.time() - table.Events[std::size_t(anchor)].time();
        }
    }
    return best;
}

std::optional<int> adjacentEventTime(const BriefingEvents& table, int t, bool forward)
{
    std::optional<int> found;
    for (const BriefingEvent& e : table.Events) {
        if (timelineTrackOf(e.Type) < 0)
            continue;
        const int time = e.time();
        // The strict comparisons leave out events at t itself, so repeated steps move on. The
        // whole table is searched, so the result does not depend on its order.
        if (forward && time > t && (!found || time < *found))
            found = time;
        if (!forward && time < t && (!found || time > *found))
            found = time;
    }
    return found;
}

// ---- drawing ----

namespace {

// Fills r, cut to `clip`, straight into the picture's rows: the marks are many small rectangles.
void fillPixels(QImage& image, QRect r, const QColor& colour, const QRect& clip)
{
    // A rectangle wholly outside clip becomes empty and the loop does not run. The clip must lie
    // within the image, and the image must have 32 bits per pixel, since the rows are written
    // unchecked.
    r &= clip;
    const QRgb c = colour.rgb();
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + r.left(), r.width(), c);
}

// The ruler, the end of the briefing, the tracks' rows and names: what stays while only the
// events or the play head change.
void drawBackdrop(QImage& image, const TimelineGeometry& g, BriefingTextCache& texts)
{
    QPainter p(&image);
    const int w = image.width();
    const int h = image.height();
    p.fillRect(0, 0, w, h, QColor(16, 16, 24));
    const QColor grid(60, 60, 72);
    const QColor label(200, 200, 200);

    // The ruler: a line each second, a longer one with the time at every label, as often as fits.
    p.fillRect(0, 0, w, g.rulerHeight, QColor(32, 32, 44));
    // Takes the first step whose labels are at least 60 pixels apart: at 1 pixel per tick a second
    // is 12 pixels wide, so labels come every 5 seconds.
    const int secondsPerLabel = [&] {
        for (int s : {1, 2, 5, 10, 15, 30, 60, 120, 300, 600})
            if (s * 12 * g.pixelsPerTick >= 60)
                return s;
        return 1200;
    }();
    // When a second is narrower than 4 pixels, only the labelled lines are drawn.
    const int tickStep = g.pixelsPerTick * 12 >= 4 ? 12 : 12 * secondsPerLabel;
    // Rounded down to a whole step, for example from 100 to 96 with a step of 12, so that lines
    // stay on whole seconds and the label test finds its multiples.
    const int firstTick = std::max(0, int(g.firstTick) / tickStep * tickStep);
    const int lastTick = std::min(g.resetTime, int(g.firstTick + g.areaWidth() / g.pixelsPerTick) + tickStep);
    QFont font = p.font();
    font.setPixelSize(10);
    p.setFont(font);
    for (int t = firstTick; t <= lastTick; t += tickStep) {
        const int x = g.xOfTick(t);
        const bool labelled = t % (12 * secondsPerLabel) == 0;
        p.setPen(labelled ? label : grid);
        p.drawLine(x, labelled ? 2 : g.rulerHeight - 4, x, g.rulerHeight - 1);
        if (labelled) {
            const std::string time = timelineTimeText(t);
            p.drawStaticText(x + 2, 1, texts.text(QString::fromStdString(time.substr(0, time.find('.')))));
            p.setPen(grid);
            p.drawLine(x, g.rulerHeight, x, h - 1);
        }
    }
    p.setPen(QColor(128, 0, 0));
    p.drawLine(g.xOfTick(g.resetTime), 0, g.xOfTick(g.resetTime), h - 1);

    for (int track = 0; track < kTimelineTracks; ++track) {
        const QRect row = g.trackRect(track);
        p.setPen(grid);
        p.drawLine(0, row.bottom(), w - 1, row.bottom());
        p.setPen(label);
        p.drawStaticText(3, row.top(), texts.text(QString::fromLatin1(timelineTrackName(track))));
    }
    p.setPen(grid);
    p.drawLine(g.labelWidth - 1, 0, g.labelWidth - 1, h - 1);
}

} // namespace

void drawTimeline(QImage& image, const BriefingEvents& table, const TimelineGeometry& g, const TimelineState& state,
                  TimelinePictureCache* cache)
{
    TimelinePictureCache own;
    TimelinePictureCache& c = cache ? *cache : own;
    // The backdrop is drawn again only when the picture's size or one of these four values
    // changes, so anything else that comes to alter it between calls must join the key.
    const auto key = std::make_tuple(g.width, g.resetTime, g.pixelsPerTick, g.firstTick);
    if (c.backdrop.size() != image.size() || c.key != key) {
        c.backdrop = QImage(image.size(), QImage::Format_RGB32);
        drawBackdrop(c.backdrop, g, c.texts);
        c.key = key;
    }
    // The copy below moves raw bytes and fillPixels writes QRgb values, so the image must have the
    // backdrop's format.
    if (image.format() != QImage::Format_RGB32)
        image = QImage(image.size(), QImage::Format_RGB32);
    std::copy_n(c.backdrop.constBits(), c.backdrop.sizeInBytes(), image.bits());
    const int w = image.width();
    const int h = image.height();
    const QRect area(g.labelWidth, 0, w - g.labelWidth, h);

    // The loop between its marks.
    if (state.loopStart || state.loopEnd) {
        QPainter p(&image);
        if (state.loopStart && state.loopEnd)
            p.fillRect(QRect(QPoint(g.xOfTick(*state.loopStart), g.rulerHeight), QPoint(g.xOfTick(*state.loopEnd), h - 1)),
                       QColor(40, 80, 40, 120));
        p.setPen(QColor(0, 200, 0));
        p.setBrush(QColor(0, 200, 0));
        for (const std::optional<int>& mark : {state.loopStart, state.loopEnd}) {
            if (!mark)
                continue;
            const int x = g.xOfTick(*mark);
            const QPoint tip[3] = {QPoint(x - 4, 0), QPoint(x + 4, 0), QPoint(x, 6)};
            p.drawPolygon(tip, 3);
        }
    }

    // The marks, the selected ones last and outlined; while dragged, at their new place.
    const std::vector<TimelineMark> marks = timelineMarks(table, g);
    std::vector<QRect> selected;
    // One rounded offset for all selected marks keeps their distances on the screen unchanged
    // during a drag.
    const int shift = int(std::lround(state.dragTicks * g.pixelsPerTick));
    for (const TimelineMark& m : marks) {
        const QColor colour = timelineEventColor(table.Events[std::size_t(m.event)].Type);
        if (std::binary_search(state.selection.begin(), state.selection.end(), m.event))
            selected.push_back(m.rect.translated(shift, 0));
        else
            fillPixels(image, m.rect, colour, area);
    }
    for (const TimelineMark& m : marks)
        if (std::binary_search(state.selection.begin(), state.selection.end(), m.event))
            fillPixels(image, m.rect.translated(shift, 0), timelineEventColor(table.Events[std::size_t(m.event)].Type), area);
    if (!selected.empty() || state.rubberBand) {
        QPainter p(&image);
        p.setClipRect(area);
        p.setBrush(Qt::NoBrush);
        p.setPen(QColor(255, 255, 255));
        for (const QRect& r : selected)
            p.drawRect(r.adjusted(-2, -2, 1, 1));   // a pixel away, so that a white mark shows it too
        if (state.rubberBand) {
            p.setPen(QPen(QColor(220, 220, 255), 1, Qt::DashLine));
            p.drawRect(state.rubberBand->normalized());
        }
    }

    // The play head.
    const int head = g.xOfTick(state.playHead);
    if (head >= g.labelWidth && head < w)
        fillPixels(image, QRect(head, 0, 1, h), QColor(255, 64, 64), area);
}

// ---- edits ----

Result moveTimelineEvents(BriefingEvents& table, std::vector<int>& selection, int ticks)
{
    const std::vector<int> chosen = cleanSelection(table, selection);
    if (chosen.empty() || ticks == 0)
        return {};
    std::vector<BriefingEvent> staying;
    std::vector<BriefingEvent> moving;
    // The moved events are not entered, because they all shift by the same ticks and keep their
    // distances to each other.
    std::set<std::pair<int, int>> taken;   // time and type of the events that stay
    for (int i = 0; i < table.EventCount(); ++i) {
        const BriefingEvent& e = table.Events[std::size_t(i)];
        if (std::binary_search(chosen.begin(), chosen.end(), i)) {
            moving.push_back(e);
        } else {
            staying.push_back(e);
            taken.insert({e.time(), e.Type});
        }
    }
    for (BriefingEvent& e : moving) {
        const int t = e.time() + ticks;
        if (t < 0 || t > std::max<int>(table.ResetTime, 0) || t >= kEndMarkerTime)
            return Result::failure(kEventsOutOfRange);
        // A stop point moved to 120 fails if another stop point stays there, while an event of a
        // different type is no obstacle. Only copies have changed so far, so the table is still as
        // it was.
        if (taken.count({t, e.Type}))
            return Result::failure(kEventsWouldStack);
        e.Time = std::int16_t(t);
    }
    // Each moved event goes after every event of equal or smaller time, in the order they had.
    std::vector<BriefingEvent> ev = staying;
    std::vector<bool> isMoved(ev.size(), false);
    for (const BriefingEvent& e : moving) {
        const int at = placeInTime(ev, e);
        // Inserting at the same index keeps isMoved in step with ev. With 0 and 30 staying and 10
        // and 20 moved, ev holds 0, 10, 20, 30 and the selection becomes {1, 2}.
        isMoved.insert(isMoved.begin() + at, true);
    }
    std::vector<int> moved;
    for (int i = 0; i < int(ev.size()); ++i)
        if (isMoved[std::size_t(i)])
            moved.push_back(i);
    table.Events = std::move(ev);
    selection = moved;
    return {};
}

Result shiftTimelineEvents(BriefingEvents& table, std::uint16_t at, int ticks)
{
    if (ticks == 0)
        return {};
    // Moving back closes a gap, which must be empty: at = 100 and ticks = -20 allow no movable
    // event from 80 to 99. The shifted events then stay behind the earlier ones, and the table
    // needs no sorting.
    if (ticks < 0) {
        const int from = int(at) + ticks;
        if (from < 0)
            return Result::failure(kEventsOutOfRange);
        for (const BriefingEvent& e : table.Events)
            if (movable(e) && e.time() >= from && e.time() < at)
                return Result::failure(kShiftWouldStack);
    } else {
        if (table.ResetTime + ticks > 32767)
            return Result::failure(kEventsOutOfRange);
        for (const BriefingEvent& e : table.Events)
            if (movable(e) && e.time() >= at && e.time() + ticks >= kEndMarkerTime)
                return Result::failure(kEventsOutOfRange);
    }
    for (BriefingEvent& e : table.Events)
        if (movable(e) && e.time() >= at)
            e.Time = std::int16_t(e.time() + ticks);
    // The briefing's end follows the events but is not brought before `at`: with at = 100 and
    // ticks = -20, a ResetTime of 110 becomes 100, not 90. One that lies before `at` stays.
    if (table.ResetTime >= at)
        table.ResetTime = std::int16_t(std::max(int(at), table.ResetTime + ticks));
    return {};
}

void deleteTimelineEvents(BriefingEvents& table, std::vector<int>& selection)
{
    const std::vector<int> chosen = cleanSelection(table, selection);
    // Going from the highest index down keeps the remaining indices right, as an erase shifts only
    // what lies behind it.
    for (auto it = chosen.rbegin(); it != chosen.rend(); ++it)
        table.Events.erase(table.Events.begin() + *it);
    selection.clear();
}

TimelineClip copyTimelineEvents(const BriefingContent& c, const std::vector<int>& selection)
{
    const std::vector<int> chosen = cleanSelection(c.Events, selection);
    TimelineClip clip;
    if (chosen.empty())
        return clip;
    // Times in the clip count from the earliest event copied, so 120 and 150 become 0 and 30, and
    // paste adds its own start.
    std::uint16_t first = 0xFFFF;
    for (int i : chosen)
        first = std::min(first, c.Events.Events[std::size_t(i)].time());
    for (int i : chosen) {
        TimelineClip::Item item{c.Events.Events[std::size_t(i)], {}};
        item.event.Time = std::int16_t(item.event.time() - first);
        // The text goes along because Ref is an index into this briefing's table; paste finds or
        // stores the text in the table of its target.
        if (const TextTable* table = textTableOf(c, item.event.Type); table && item.event.Ref >= 0 && item.event.Ref < 32)
            item.text = (*table)[std::size_t(item.event.Ref)].Text();
        clip.items.push_back(item);
    }
    return clip;
}

Result pasteTimelineEvents(BriefingContent& c, const TimelineClip& clip, std::uint16_t at, std::vector<int>& selection)
{
    // The work is done on a copy that replaces c at the end; when a later item fails, earlier
    // insertions and stored texts are dropped with it.
    BriefingContent after = c;
    std::vector<std::pair<std::uint16_t, int>> pasted;
    for (const auto& item : clip.items) {
        BriefingEvent e = item.event;
        const int t = int(at) + e.time();
        if (t >= kEndMarkerTime)
            return Result::failure(kEventsOutOfRange);
        e.Time = std::int16_t(t);
        const bool strings = e.Type == T::TitleText || e.Type == T::CaptionText;
        if (textTableOf(after, e.Type)) {
            const int ref = findOrStoreText(strings ? after.Strings : after.Tags, item.text);
            if (ref < 0)
                return Result::failure(strings ? kStringsFull : kTagsFull);
            e.Ref = std::int16_t(ref);
        }
        if (const Result r = insertBriefingEvent(after.Events, e); !r.ok())
            return r;
        pasted.push_back({e.time(), e.Type});
    }
    // The indices are looked up after the last insertion, because an insertion can shift events
    // placed before it.
    std::vector<int> chosen;
    for (const auto& [time, type] : pasted)
        if (const int i = eventAt(after.Events, time, type); i >= 0)
            chosen.push_back(i);
    c = std::move(after);
    applyTimelineSelection(selection, chosen, TimelineSelect::Replace);
    return {};
}

} // namespace vornak
