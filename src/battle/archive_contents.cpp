// SPDX-License-Identifier: MIT
#include "battle/archive_contents.h"

#include "battle/battle_texts.h"

namespace vornak {

namespace {

// Reads an archive's game files once, then describes battles, missions and pilots as indexes into
// that one file list. Those indexes hold only while the list keeps its order, so nothing may be
// sorted or removed from it after the scan. Each battle's mission names are looked up in the same
// list, and a name without a file stays in the battle with index -1.
bool hasExtension(const ArchiveFile& f, std::string_view ext)
{
    const std::string name = asciiLower(f.Name());
    return name.size() > ext.size() && name.ends_with(ext);
}

// The .tie file for mission `name`: in `folder` first, otherwise the first anywhere; -1 when none.
int findMission(const ArchiveRead& read, const std::string& name, const std::string& folder)
{
    const std::string wanted = asciiLower(name + ".tie");
    int found = -1;
    for (std::size_t i = 0; i < read.files.size(); ++i) {
        if (asciiLower(read.files[i].Name()) != wanted)
            continue;
        // The folder must match exactly, letter case included. For "M1" wanted from folder "A",
        // with B/m1.tie at 0 and A/M1.TIE at 3, the result is 3; without the second file it is 0.
        if (read.files[i].Folder() == folder)
            return int(i);
        if (found < 0)
            found = int(i);
    }
    return found;
}

} // namespace

std::string ArchiveBattle::Title() const { return groupText(Battle, 1, 0); }

std::vector<std::string> ArchiveBattle::MissingMissions() const
{
    std::vector<std::string> missing;
    for (const auto& m : Missions)
        if (m.File < 0)
            missing.push_back(m.Name);
    return missing;
}

namespace {
const std::vector<std::string> kGameExtensions = {".lfd", ".tie", ".tfr"};
} // namespace

ArchiveRead archiveDocuments(const std::filesystem::path& archive)
{
    ArchiveRead read = readArchiveFiles(archive, kGameExtensions);
    // An error from the reader itself is kept; only a successful read with no files gets this
    // text.
    if (read.ok() && read.files.empty())
        read.error = kNoGameFileInArchive;
    return read;
}

ArchiveContents inspectBattleArchive(const std::filesystem::path& archive, const ArchiveLimits& limits)
{
    ArchiveContents contents;
    contents.Read = readArchiveFiles(archive, kGameExtensions, limits);
    const auto& files = contents.Read.files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const ArchiveFile& f = files[i];
        if (hasExtension(f, ".tie"))
            contents.Missions.push_back(int(i));
        else if (hasExtension(f, ".tfr"))
            contents.Pilots.push_back(int(i));
        if (!hasExtension(f, ".lfd"))
            continue;
        ArchiveBattle b;
        b.File = int(i);
        // An .lfd file that does not parse as a battle is skipped without an error, but it stays
        // in the file list.
        if (!parseBattle(f.bytes, baseNameOf(f.Name()), b.Battle).ok())
            continue;
        for (const auto& name : missionNames(b.Battle))
            if (!name.empty())
                b.Missions.push_back({name, findMission(contents.Read, name, f.Folder())});
        if (!b.Missions.empty())
            contents.Battles.push_back(std::move(b));
    }
    return contents;
}

} // namespace vornak
