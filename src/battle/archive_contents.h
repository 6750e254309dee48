// SPDX-License-Identifier: MIT
#pragma once
// What a downloaded archive holds for the game: its battles (each .lfd file whose TEXT resource
// names missions) with the missions they name found in the archive, and its mission and pilot
// files.
//
// A mission is found by its name plus ".tie" without regard to ASCII case, in any folder of the
// archive: in the battle file's own folder first, otherwise the first such file in archive order.
#include "battle/archive_reader.h"
#include "battle/lfd_file.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vornak {

struct ArchiveMission {
    std::string Name;   // as the battle's mission list spells it
    int File = -1;      // the index in the archive's files, -1 when the archive lacks it
};

struct ArchiveBattle {
    int File = -1;                           // the index of its .lfd file in the archive's files
    BattleFile Battle;
    std::vector<ArchiveMission> Missions;   // the non-empty names of its mission list, in order

    std::string Title() const;               // the first battle title line
    std::vector<std::string> MissingMissions() const;
};

struct ArchiveContents {
    ArchiveRead Read;                       // every .lfd, .tie and .tfr file of the archive
    std::vector<ArchiveBattle> Battles;
    std::vector<int> Missions;               // the .tie files
    std::vector<int> Pilots;                 // the .tfr files

    const ArchiveFile& FileAt(int index) const { return Read.files[std::size_t(index)]; }
};

inline constexpr const char* kNoGameFileInArchive = "The archive holds no mission, battle or pilot file.";

// The archive's mission, battle and pilot files, for opening as documents; an error when it
// holds none.
ArchiveRead archiveDocuments(const std::filesystem::path& archive);

// Reads the archive's game files into memory and finds its battles and their missions.
ArchiveContents inspectBattleArchive(const std::filesystem::path& archive, const ArchiveLimits& limits = {});

} // namespace vornak
