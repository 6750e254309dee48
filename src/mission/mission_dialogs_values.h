// SPDX-License-Identifier: MIT
#pragma once
// The load and store steps of the mission-wide dialogs of the "M&ission" menu: the end-of-mission
// messages, the IFF names with their hostile marker, and the player's flight group. The dialogs
// only bind these to their controls.
#include <QValidator>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace vornak {

struct MissionFile;
struct MissionHeader;

// ---- Text fields of the header ------------------------------------------------------------------

// The bytes a text field stores for `text`: one byte a character. Nothing when the text holds a
// character no byte stands for (beyond U+00FF) or a zero character, which would end the text early.
std::optional<std::string> storedTextBytes(const QString& text);

// Whether `stored` may go into a header text field of `width` bytes. Typed text must leave room for
// a terminator; the text the field opened with is always kept, even when it fills the field.
bool headerTextFits(std::string_view stored, std::size_t width, std::string_view opened);

// A validator for a text field that takes single-byte text and whose rule is given on the bytes.
// Edits that break the rule are refused, so the field never holds text its header field cannot.
class StoredTextValidator : public QValidator {
public:
    using Rule = std::function<bool(std::string_view bytes)>;
    explicit StoredTextValidator(Rule rule, QObject* parent = nullptr);
    State validate(QString& input, int& pos) const override;

private:
    Rule rule_;
};

// ---- End of Mission Messages --------------------------------------------------------------------

// The six lines in header order: PriSucc1, PriSucc2, SecSucc1, SecSucc2, PriFail1, PriFail2.
enum EndMessageLine { kPriSucc1, kPriSucc2, kSecSucc1, kSecSucc2, kPriFail1, kPriFail2, kEndMessageLines };
inline constexpr std::size_t kEndMessageWidth = 64;
inline constexpr std::size_t kEndMessageMaxTyped = kEndMessageWidth - 1;   // 63 and a terminator

using EndOfMissionTexts = std::array<std::string, kEndMessageLines>;

EndOfMissionTexts loadEndOfMission(const MissionHeader& header);
// Each line zero-terminated and zero-padded into its field; returns whether a byte changed.
bool storeEndOfMission(MissionHeader& header, const EndOfMissionTexts& texts);

// ---- IFF Codes ----------------------------------------------------------------------------------

// One IFF with a name of its own, codes 2..5 (shown as "IFF Code 3" .. "IFF Code 6"). A stored name
// beginning with "1" marks a hostile IFF; the "1" is not part of the name the user sees.
struct IffCodeEntry {
    std::string name;
    bool hostile = false;
    bool operator==(const IffCodeEntry&) const = default;
};
inline constexpr int kFirstNamedIff = 2;
inline constexpr int kNamedIffs = 4;
inline constexpr std::size_t kIffNameWidth = 12;
inline constexpr std::size_t kIffNameMaxStored = kIffNameWidth - 1;   // 11 with the "1", and a terminator

using IffCodes = std::array<IffCodeEntry, kNamedIffs>;   // codes 2..5

IffCodeEntry iffEntryFromStored(std::string_view stored);
std::string iffStoredName(const IffCodeEntry& entry);   // the name, with "1" in front when hostile
// Whether the entry may stand in the field that opened with `openedStored`: it fits with a
// terminator (or is what was stored), and a name that is not hostile does not begin with "1",
// which would store it as hostile.
bool iffEntryAllowed(const IffCodeEntry& entry, std::string_view openedStored);
// The entry after its box has been ticked or cleared: a name that would no longer fit is cut, a
// name whose leading "1" would mark it hostile after clearing loses its leading "1"s.
IffCodeEntry iffEntryWithHostile(IffCodeEntry entry, bool hostile, std::string_view openedStored);

IffCodes loadIffCodes(const MissionHeader& header);
// Returns whether a byte changed.
bool storeIffCodes(MissionHeader& header, const IffCodes& codes);

// ---- Player's Flight Group ----------------------------------------------------------------------

inline constexpr const char* kNoShips = "There are no ships.";

// The list starts on the last flight group whose PlayerPosition is not 0, or on group 0.
int startingPlayerGroup(const MissionFile& mission);
// One line per flight group: its label without the player's "*".
std::vector<std::string> playerGroupLines(const MissionFile& mission);

// The Position field after a change: the decimal form of the text's integer value, "1" for a text
// that is not an integer (the empty text included).
std::string rewritePositionText(std::string_view text);

struct PlayerFlightGroupChoice {
    int group = 0;              // the group chosen in the list
    std::string position;       // the text of Position
    bool captured = false;      // "Player is captured after ejection"
};
PlayerFlightGroupChoice loadPlayerFlightGroup(const MissionFile& mission);
// OK: the starting group loses its position, the chosen group receives the position clamped to
// 1..its NumShips, and CapturedOnEject is set. Returns whether a byte changed.
bool storePlayerFlightGroup(MissionFile& mission, int startingGroup, const PlayerFlightGroupChoice& choice);

} // namespace vornak
