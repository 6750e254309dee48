// SPDX-License-Identifier: MIT
#pragma once
// Drawing one frame of the briefing as the game's briefing screen shows it: the title band, the
// map with its grid, the flight groups at their briefing points with labels, markers and tag
// boxes, the text tags, the caption band and the legends of the frame's events.
#include "base/offscreen_gui.h"
#include "briefing/briefing_frame.h"
#include "briefing/briefing_view.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QSize>
#include <QStaticText>
#include <QString>

#include <memory>
#include <set>
#include <tuple>



namespace vornak {

struct BriefingDrawOptions {
    bool ShowFGNames = true;
    bool ShowFGTypes = false;
};

// The font of everything the briefing draws: 13 pixels high.
QFont briefingFont();

QColor flightGroupColor(int iff);
// The colour of a text tag's Color code; invalid for a code outside 0..7.
QColor textTagColor(int code);

// Laid-out texts kept between frames, so that a text drawn again is not laid out again. Only
// speeds drawing up: a frame drawn with or without it has the same pixels.
class BriefingTextCache {
public:
    const QStaticText& text(const QString& s);

private:
    QHash<QString, QStaticText> texts_;
};

// Draws the frame over the whole of `image`, which has the paint box's size.
void drawBriefingFrame(QImage& image, const BriefingFrame& frame, const MissionFile& mission,
                       const BriefingDrawOptions& options, BriefingTextCache* cache = nullptr);
// The frame at tick t drawn into a new picture of `size`.
QImage renderBriefing(const MissionFile& mission, std::uint16_t t, QSize size, const BriefingDrawOptions& options);

// The labels a flight group shows beside its marker, by the two display settings.
std::string flightGroupBriefingLabel(const FlightGroupRecord& fg, const BriefingDrawOptions& options);

// Remembers the "Zoom Map" events with a zero that were already reported, so that the warning
// comes once for each such event and not with every frame drawn. An event changed to other
// values counts as a new one.
class ZeroZoomWarnings {
public:
    static constexpr const char* kText = "WARNING:  Zoom factor of zero!  Changing to one.";
    // True when the frame's zoom event has a zero and has not been reported before.
    bool shouldWarn(const BriefingFrame& frame, const BriefingEvents& table);

private:
    std::set<std::tuple<std::uint16_t, std::int16_t, std::int16_t>> reported_;
};

} // namespace vornak
