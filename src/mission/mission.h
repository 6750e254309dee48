// SPDX-License-Identifier: MIT
#pragma once
// The mission: the content of one .tie file, held record by record as the file stores it.
#include "base/result.h"
#include "mission/briefing.h"
#include "mission/flight_group.h"
#include "mission/global_goals.h"
#include "mission/message.h"
#include "mission/mission_header.h"

#include <array>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vornak {

inline constexpr int kMaxMissionRecords = 256;   // flight groups, messages

struct TMission {
    TMissionHeader Header;
    std::vector<TFlightGroup> FlightGroups;   // Header.NumFGs of them (none for a negative count)
    std::vector<TMissionMessage> Messages;    // Header.NumMessages of them
    TGlobalGoals GlobalGoals;
    // The briefing block as read (or as last reset). Saving writes it back unchanged as long as
    // the event table still unpacks from it; once an editor has changed the table, saving packs
    // the table instead.
    TBriefing Briefing;
    ::vornak::BriefingEvents BriefingEvents;  // the working copy every briefing editor changes
    std::array<TCountedString, 32> Tags;
    std::array<TCountedString, 32> Strings;
    std::array<TBriefingQuestion, 5> PreOfficerQuestions;
    std::array<TBriefingQuestion, 5> PreSecretQuestions;
    std::array<TBriefingQuestion, 5> PostOfficerQuestions;
    std::array<TBriefingQuestion, 5> PostSecretQuestions;
    // Bytes a file holds after its last question; the game reads none of them, but another tool
    // may have put them there, so they are written back as read.
    std::vector<std::uint8_t> Trailer;

    int NumFGs() const { return int(FlightGroups.size()); }
    int NumMessages() const { return int(Messages.size()); }
    bool operator==(const TMission&) const = default;
};

// Outcome of loading: an error stops the load (the mission is then left empty); a warning does not.
using LoadResult = Result;

void NewMission(TMission& m);
LoadResult ParseMission(std::span<const std::uint8_t> data, TMission& m);
LoadResult LoadMission(const std::filesystem::path& file, TMission& m);
// The briefing block a save writes: the block as read while the event table is unedited, else the
// table packed afresh.
TBriefing BriefingToSave(const TMission& m);
// The file's bytes. Saving never changes the mission.
std::vector<std::uint8_t> SerializeMission(const TMission& m);
// Writes through a temporary file. A failed save leaves the old file as it was.
[[nodiscard]] Result SaveMission(const std::filesystem::path& file, const TMission& m);

// "Rebel", "Imperial", or the mission's own name for codes 2..5 ("IFF 3".."IFF 6" when unnamed).
std::string IffDisplayName(const TMission& m, int code);

void AppendFlightGroup(TMission& m, const TFlightGroup& fg);
void AppendMessage(TMission& m, const TMissionMessage& msg);
void DeleteFlightGroup(TMission& m, int index);
void DeleteMessage(TMission& m, int index);

} // namespace vornak
