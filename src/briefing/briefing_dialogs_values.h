// SPDX-License-Identifier: MIT
#pragma once
// The load and store steps of the briefing's data dialogs: the event editor with its event
// properties, the tag and string tables, and the briefing options. The dialogs only bind these to
// their controls; each dialog's result reaches the mission through one apply step, which reports
// whether a byte changed.
#include "briefing/briefing_tools.h"
#include "mission/briefing.h"
#include "mission/dialog_result.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vornak {

struct MissionFile;

// ---- Briefing Event Editor ----------------------------------------------------------------------

// The events the editor lists: types 3..25, "Stop Point" to "Text Tag 8".
bool hasEventLine(int type);
// "0 : Zoom Map  X: 48 Y: 48"; only for a type with a line.
std::string eventLine(const BriefingEvent& event);

struct EventEditorLines {
    std::vector<std::string> lines;
    std::vector<int> events;   // the table index of each line's event
};
EventEditorLines listEventLines(const BriefingEvents& table);
// The number beside "Events:": every event but the end marker.
int listedEventCount(const BriefingEvents& table);

// The editor's own insertion: after every event of equal or smaller time, without removing
// duplicates (accepting the dialog does that). Refused with "Too many events." at 200 events, or
// when the stream would no longer fit its 400 words.
struct EventInsertion {
    int event = -1;          // the table index of the new event
    std::string refusal;     // "" when inserted
};
EventInsertion insertEditorEvent(BriefingEvents& table, const BriefingEvent& event);
// Removes the events at these table indexes, in one step.
void removeEditorEvents(BriefingEvents& table, std::vector<int> events);

// "Event Properties": the fields as the dialog shows them.
inline constexpr int kFirstListedType = 3;   // entry i of the "Event" list is type i + 3
inline constexpr int kListedTypes = 23;
struct EventFields {
    std::string time;
    std::string ref;      // "Tag/FG"
    std::string x;
    std::string y;
    int event = 0;        // entry of the "Event" list
    int color = 0;        // the colour code: entry of the "Color" list, whose ninth entry is empty
    bool operator==(const EventFields&) const = default;
};
std::array<std::string, kListedTypes> briefingEventTypeNames();
EventFields loadEventFields(const BriefingEvent& event);
// A field that is not a number reads as 0; numbers keep their low 16 bits.
BriefingEvent eventFromFields(const EventFields& fields);
// Edit: the event at `index` is taken out and the edited one inserted in its time's place. A
// refused insertion leaves the table as it was, the old event included.
EventInsertion replaceEditorEvent(BriefingEvents& table, int index, const EventFields& fields);

// OK: the dialog's table, duplicates removed, becomes the mission's.
bool applyEventEditor(MissionFile& mission, BriefingEvents edited);

// ---- Tag Editor / String Editor -----------------------------------------------------------------

using TextRows = std::array<std::string, 32>;
// The 32 texts as their rows show them: every stored byte, zero bytes as line breaks.
TextRows loadTextRows(const TextTable& table);
// Each row that differs from what it showed takes the row's text, line breaks stored as zero
// bytes (an empty row frees its entry); rows left as shown keep their bytes. Returns whether a
// byte changed.
bool storeTextRows(TextTable& table, const TextRows& rows);
enum class TextTableKind { Tags, Strings };
bool applyTextRows(MissionFile& mission, TextTableKind which, const TextRows& rows);
// Where the tag or string table's dialog puts its table.
MissionPlace<TextTable> textTablePlace(TextTableKind which);

// ---- Briefing Options ---------------------------------------------------------------------------

struct BriefingOptionsFields {
    int officers = 0;   // BriefingOfficers: 0 none, 1 both, 2 flight officer, 3 secret order officer
    std::string minutes, seconds, hundredths;
    std::string option1, option2, option3;
    bool operator==(const BriefingOptionsFields&) const = default;
};

struct BriefingOptions {
    std::int16_t officers = 0;
    std::int16_t resetTime = 0;
    std::int16_t option1 = 0, option2 = 0, option3 = 0;
    bool operator==(const BriefingOptions&) const = default;
};

inline constexpr int kMaxResetTime = 32767;   // the position bar's range is signed 16-bit
inline constexpr const char* kResetTimeRefusal =
    "The briefing reset time must lie between 0 and 45 minutes, 30.58 seconds (32767 ticks).";

// The reset time shows as minutes, seconds and two-digit hundredths, as the time display does.
BriefingOptionsFields loadBriefingOptions(const MissionFile& mission);

struct BriefingOptionsReading {
    BriefingOptions options;
    std::string refusal;   // "" or kResetTimeRefusal
};
// Reads the fields (0 for anything that is not a number). A reset time outside 0..32767 is
// refused, unless it is the mission's own stored time, which is kept as it is.
BriefingOptionsReading readBriefingOptions(const BriefingOptionsFields& fields, const MissionFile& mission);
bool applyBriefingOptions(MissionFile& mission, const BriefingOptions& options);

} // namespace vornak
