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

// MissionFile (TMission)
struct MissionFile {
    MissionHeader Header;
    std::vector<FlightGroupRecord> FlightGroups;   // Header.NumFGs of them (none for a negative count)
    std::vector<MissionMessage> Messages;    // Header.NumMessages of them
    GlobalGoalsRecord GlobalGoals;
    // The briefing block as read (or as last reset). Saving writes it back unchanged as long as
    // the event table still unpacks from it; once an editor has changed the table, saving packs
    // the table instead.
    BriefingBlock Briefing;
    ::vornak::BriefingEvents BriefingEvents;  // the working copy every briefing editor changes
    std::array<CountedString, 32> Tags;
    std::array<CountedString, 32> Strings;
    std::array<BriefingQuestion, 5> PreOfficerQuestions;
    std::array<BriefingQuestion, 5> PreSecretQuestions;
    std::array<BriefingQuestion, 5> PostOfficerQuestions;
    std::array<BriefingQuestion, 5> PostSecretQuestions;
    // Bytes a file holds after its last question; the game reads none of them, but another tool
    // may have put them there, so they are written back as read.
    std::vector<std::uint8_t> Trailer;

    int NumFGs() const { return int(FlightGroups.size()); }
    int NumMessages() const { return int(Messages.size()); }
    bool operator==(const MissionFile&) const = default;
};

// Outcome of loading: an error stops the load (the mission is then left empty); a warning does not.
using LoadResult = Result;

void makeNewMission(MissionFile& m);
LoadResult parseMission(std::span<const std::uint8_t> data, MissionFile& m);
LoadResult loadMission(const std::filesystem::path& file, MissionFile& m);
// The briefing block a save writes: the block as read while the event table is unedited, else the
// table packed afresh.
BriefingBlock briefingToSave(const MissionFile& m);
// The file's bytes. Saving never changes the mission.
std::vector<std::uint8_t> serializeMission(const MissionFile& m);
// Writes through a temporary file. A failed save leaves the old file as it was.
[[nodiscard]] Result saveMission(const std::filesystem::path& file, const MissionFile& m);

// "Rebel", "Imperial", or the mission's own name for codes 2..5 ("IFF 3".."IFF 6" when unnamed).
std::string iffDisplayName(const MissionFile& m, int code);

void appendFlightGroup(MissionFile& m, const FlightGroupRecord& fg);
void appendMessage(MissionFile& m, const MissionMessage& msg);
void deleteFlightGroup(MissionFile& m, int index);
void deleteMessage(MissionFile& m, int index);

} // namespace vornak
