// SPDX-License-Identifier: MIT
#pragma once
// The rules of the briefing's map tools: each adds or removes exactly its event at the current
// time, or changes the text tag event the pointer found. They work on a copy of the briefing's
// part of the mission, which the caller hands back to the mission as one edit.
#include "base/result.h"
#include "briefing/briefing_frame.h"
#include "briefing/briefing_view.h"

#include <QFontMetrics>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

using TextTable = std::array<CountedString, 32>;

// What a briefing edit changes: the event table, and the tags and strings its texts live in.
struct BriefingContent {
    BriefingEvents Events;
    TextTable Tags;
    TextTable Strings;
    bool operator==(const BriefingContent&) const = default;
};
BriefingContent briefingContentOf(const MissionFile& mission);
void setBriefingContent(MissionFile& mission, const BriefingContent& content);

// Each tool below changes the content it is given, or refuses with the error to show. A refusal
// changes nothing, except where a tool says it keeps a text it stored.

inline constexpr const char* kStringsFull =
    "The caption/title text database is full.  Go to Breifing|Edit Strings, and delete some strings.";
inline constexpr const char* kTagsFull =
    "The caption/title text database is full.  Go to Breifing|Edit Tags, and delete some strings.";

// The entry holding exactly this text (the last of several), else the first free entry, which then
// takes the text; -1 when the table is full.
int findOrStoreText(TextTable& table, std::string_view text);

// The names of the text tag colours, by code.
inline constexpr std::array<const char*, 8> kTextTagColorNames{"Green", "Red", "Purple", "Blue",
                                                               "Red", "Light Red", "Gray", "White"};

// Zoom and move: the change-zoom dialog starts at the event in force (1, 1 when there is none);
// OK adds a "Zoom Map" or "Move Map" event at t.
struct MapValues {
    int X = 1;
    int Y = 1;
};
MapValues mapValuesInForce(const BriefingEvents& table, std::uint16_t t, int type);
Result addMapEvent(BriefingContent& c, std::uint16_t t, int type, int x, int y);

// Title (caption false) or caption text: the text is found or stored in the strings, then the event
// added. A full table of strings adds nothing; a full event table keeps the text stored.
Result setTitleOrCaption(BriefingContent& c, std::uint16_t t, bool caption, std::string_view text);

// Tag box `position` (0..7) around flight group `flightGroup`; nothing for a group that does not exist.
Result addFlightGroupTag(BriefingContent& c, std::uint16_t t, int position, int flightGroup, int numFlightGroups);

// Text tag `position` (0..7) with the text found or stored in the tags, at a stored point. A full
// table of tags adds nothing; a full event table keeps the text stored.
Result addTextTag(BriefingContent& c, std::uint16_t t, int position, std::string_view text,
                  BriefingView::Stored at, int color);

// The three toggles: "Clear Text Tags", "Clear Boxes" and "Stop Point" at t. The question is
// decided when the tool is pressed: Yes then does what was asked, at the time it was asked for,
// however far playback has moved meanwhile.
struct ToggleQuestion {
    bool exists = false;    // an event of the type has exactly time t: Yes removes it
    const char* question = "";
    std::uint16_t time = 0;
    int type = 0;
};
ToggleQuestion toggleQuestionFor(const BriefingEvents& table, std::uint16_t t, int type);
Result applyToggle(BriefingContent& c, const ToggleQuestion& asked);
// Asks nothing: removes the event when there is one at t, otherwise adds it.
Result toggleEvent(BriefingContent& c, std::uint16_t t, int type);

// The default briefing, with every tag and string emptied.
void clearEntireBriefing(BriefingContent& c);

// The pointer's edits of a text tag event: its place, its text and colour, or its removal
// (at whatever time it was placed). Nothing for an index that is no event; a full table of tags
// refuses the new text but keeps the colour.
void moveTextTag(BriefingEvents& table, int eventIndex, BriefingView::Stored to);
Result setTextTagProperties(BriefingContent& c, int eventIndex, std::string_view text, int color);
Result removeTagEvent(BriefingContent& c, int eventIndex);

// The text tags the pointer is over (their event indices, tags 1..8 in order): each covers its text
// as drawn, from its pixel across the text's width and down the height of "M", edges included.
std::vector<int> textTagEventsAt(const BriefingFrame& frame, const BriefingView& view, const QFontMetrics& fm,
                                 QPoint pointer);
// The flight group tags whose group's marker lies within 3 pixels each way of the pointer.
std::vector<int> flightGroupTagEventsAt(const BriefingFrame& frame, const BriefingView& view, const MissionFile& mission,
                                        QPoint pointer);
// The pixel of a flight group's briefing point, as its marker is drawn.
QPoint briefingPointPixel(const FlightGroupRecord& fg, const BriefingView& view);

// The dialogs' "Position" lines: what each of the eight tags shows at the frame, or "Unused".
std::array<std::string, kNumBriefingTags> textTagPositionLines(const BriefingFrame& frame);
std::array<std::string, kNumBriefingTags> flightGroupTagPositionLines(const BriefingFrame& frame, const MissionFile& mission);

// The table the zoom and move preview draws: a temporary event after every event not after t.
// Nothing when the table is full.
std::optional<BriefingEvents> previewTable(const BriefingEvents& table, std::uint16_t t, int type, int x, int y);

} // namespace vornak
