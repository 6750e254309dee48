// SPDX-License-Identifier: MIT
#pragma once
// The lines of the mission window's two lists and the rules of the commands that add, duplicate
// and delete flight groups and messages, without a window.
#include "base/result.h"

#include <string>
#include <vector>

namespace vornak {

struct MissionFile;
struct MissionMessage;

// The message list's line: the short text when there is one and short IDs are on; otherwise the
// text without its leading colour digit "0".."3"; otherwise the text as stored.
std::string messageListLine(const MissionMessage& message, bool shortIds);

// One line per flight group (its flight group label) and one per message, in record order.
std::vector<std::string> flightGroupLines(const MissionFile& mission);
std::vector<std::string> messageLines(const MissionFile& mission, bool shortIds);

// The most flight groups and messages the window's commands take a mission to.
inline constexpr int kMaxAddedRecords = 255;
inline constexpr const char* kTooManyShips = "Too many ships.  Delete one and try again.";
inline constexpr const char* kTooManyMessages = "Too many messages.  Delete one and try again.";

// Each command either changes the mission, or does nothing; a refusal (its error) changes nothing.
// New Ship / New Message: append a new record unless the mission already holds 255 or more.
Result appendNewShip(MissionFile& mission);
Result newMessageRecord(MissionFile& mission);
// Duplicate: append an exact copy of record `current`; nothing when `current` is not a record.
Result duplicateCurrentShip(MissionFile& mission, int current);
Result duplicateMessage(MissionFile& mission, int current);
// Delete: remove record `current` (only that one); nothing when `current` is not a record.
Result deleteCurrentShip(MissionFile& mission, int current);
Result deleteMessageRecord(MissionFile& mission, int current);

} // namespace vornak
