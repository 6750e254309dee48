// SPDX-License-Identifier: MIT
#pragma once
// The briefing as a timeline: one track for each kind of event, every event a mark at its tick's
// pixel, the zoom from the whole briefing down to 8 pixels a tick, what the pointer hits, the
// selection, and the edits in time (move, shift later and earlier, copy and paste, delete), each
// of which produces the new event table that the page hands to the mission as one change.
#include "base/result.h"
#include "briefing/briefing_renderer.h"
#include "briefing/briefing_tools.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace vornak {

// Texts (title, caption), map (move, zoom), flight group tags, text tags, clears, stop points.
inline constexpr int kTimelineTracks = 6;
// The track of an event type, -1 for one the timeline does not show (the end marker, and the
// types the editors never create).
int timelineTrackOf(int type);
const char* timelineTrackName(int track);
QColor timelineEventColor(int type);
// The event as its mark's tooltip reads: "0:02.00  Caption Text: The convoy leaves."
std::string timelineEventText(const BriefingContent& c, int eventIndex);
// "m:ss.hh", the tick as the time display shows it; parseTimelineTime reads it back ("m:ss.hh",
// "m:ss" or "ss"), nothing for anything else.
std::string timelineTimeText(int ticks);
std::optional<int> parseTimelineTime(const std::string& text);

// Where everything lies on the timeline: the track names on the left, a ruler of ticks on top,
// then the six tracks. The horizontal zoom runs from the whole briefing (fit) down to 8 pixels a
// tick; firstTick is the tick at the left edge of the tracks' area.
struct TimelineGeometry {
    static constexpr double kMaxPixelsPerTick = 8;
    static constexpr int kPad = 4;   // pixels between the track names and tick 0, and after the end
    int width = 0;
    int resetTime = 0;
    int labelWidth = 64;
    int rulerHeight = 14;
    int trackHeight = 13;
    double pixelsPerTick = 1;
    double firstTick = 0;

    int height() const { return rulerHeight + kTimelineTracks * trackHeight + 1; }
    int areaWidth() const;
    // The zoom that shows the whole briefing, from 0 to the reset time.
    double fitPixelsPerTick() const;
    void fit();
    // Zooms by `factor` keeping the tick under pixel x where it is, within the zoom's limits.
    void zoomAt(double factor, int x);
    // Scrolls by `ticks`, keeping the view within the briefing.
    void scrollBy(double ticks);
    // Keeps the zoom within its limits and the view within the briefing (after a resize or a new
    // reset time).
    void settle();
    int xOfTick(int tick) const;
    // The tick nearest to pixel x, between 0 and the reset time.
    int tickAtX(int x) const;
    QRect trackRect(int track) const;
    // The track under y, -1 for the ruler or below the tracks.
    int trackAtY(int y) const;
};

struct TimelineMark {
    int event = -1;   // index in the event table
    int track = 0;
    int tick = 0;
    QRect rect;
};
// The marks of every event the timeline shows, in table order, also those outside the view.
std::vector<TimelineMark> timelineMarks(const BriefingEvents& table, const TimelineGeometry& g);
// The event whose mark is under the pointer (the nearest, the later of equals), or -1.
int timelineEventAt(const std::vector<TimelineMark>& marks, QPoint pointer);
// The events whose marks meet the rubber band.
std::vector<int> timelineEventsIn(const std::vector<TimelineMark>& marks, const QRect& band);

// The selection: event indices, ascending, each once. A plain click replaces it, Ctrl toggles
// what was hit, Shift adds it.
enum class TimelineSelect { Replace, Toggle, Add };
void applyTimelineSelection(std::vector<int>& selection, const std::vector<int>& hits, TimelineSelect how);

// The drag's offset snapped to other events: when the dragged event (`anchor`) would land within
// `pixels` of an event that is not selected, it lands on that event's time.
int snapDragToEvents(const BriefingEvents& table, const std::vector<int>& selection, int anchor, int ticks,
                     const TimelineGeometry& g, int pixels = 6);
// The time of the nearest event the timeline shows before / after tick t (Ctrl+Left, Ctrl+Right).
std::optional<int> adjacentEventTime(const BriefingEvents& table, int t, bool forward);

// What the timeline draws besides the marks.
struct TimelineState {
    std::vector<int> selection;
    int playHead = 0;
    int dragTicks = 0;                 // the selection drawn this far from its place while dragged
    std::optional<QRect> rubberBand;
    std::optional<int> loopStart;      // the loop marks
    std::optional<int> loopEnd;
};
// Kept between drawings: the ruler, the grid and the track names, drawn again only when the view
// changes, and their laid-out texts. Only speeds drawing up: the pixels are the same without it.
struct TimelinePictureCache {
    QImage backdrop;
    std::tuple<int, int, double, double> key;
    BriefingTextCache texts;
};
void drawTimeline(QImage& image, const BriefingEvents& table, const TimelineGeometry& g, const TimelineState& state,
                  TimelinePictureCache* cache = nullptr);

// The edits. Each changes the table (and the selection) or refuses with the error to show and
// changes nothing.
inline constexpr const char* kEventsWouldStack =
    "Two events of the same kind cannot share a time.  Nothing was moved.";
inline constexpr const char* kEventsOutOfRange = "Events cannot move before the start or past the end of the briefing.";
inline constexpr const char* kShiftWouldStack =
    "There are events in the time to be taken out.  Shifting earlier would stack them on each other.";

// Moves the selected events by `ticks`, each placed after every event of equal or smaller time;
// the selection follows them. Refused when a moved event would leave 0..the reset time, or share
// its time and kind with an event that stays.
Result moveTimelineEvents(BriefingEvents& table, std::vector<int>& selection, int ticks);
// "Shift Later...": every event at or after tick `at` moves `ticks` later and the reset time grows
// by as much. "Shift Earlier..." (ticks below 0): the reverse, refused when an event lies in the
// time taken out, before `at`.
Result shiftTimelineEvents(BriefingEvents& table, std::uint16_t at, int ticks);
// Removes the selected events (never the end marker); the selection empties.
void deleteTimelineEvents(BriefingEvents& table, std::vector<int>& selection);

// Events on the clipboard: their times counted from the first of them, with the texts their
// title, caption and text tag events show, so that a paste into another mission finds or stores
// the same texts there.
struct TimelineClip {
    struct Item {
        BriefingEvent event;
        std::string text;
    };
    std::vector<Item> items;
    bool operator==(const TimelineClip&) const = default;
};
TimelineClip copyTimelineEvents(const BriefingContent& c, const std::vector<int>& selection);
// Adds the events at `at`, keeping their spacing, each through insertBriefingEvent (a pasted event
// replaces one of its kind at its time); the selection becomes the pasted events. All or nothing.
Result pasteTimelineEvents(BriefingContent& c, const TimelineClip& clip, std::uint16_t at, std::vector<int>& selection);

} // namespace vornak
