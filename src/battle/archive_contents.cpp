// SPDX-License-Identifier: MIT
#include "battle/archive_contents.h"

#include "battle/battle_texts.h"

namespace vornak {

namespace {

bool hasExtension(const TArchiveFile& f, std::string_view ext)
{
    const std::string name = AsciiLower(f.Name());
    return name.size() > ext.size() && name.ends_with(ext);
}

// The .tie file for mission `name`: in `folder` first, otherwise the first anywhere; -1 when none.
int findMission(const TArchiveRead& read, const std::string& name, const std::string& folder)
{
    const std::string wanted = AsciiLower(name + ".tie");
    int found = -1;
    for (std::size_t i = 0; i < read.files.size(); ++i) {
        if (AsciiLower(read.files[i].Name()) != wanted)
            continue;
        if (read.files[i].Folder() == folder)
            return int(i);
        if (found < 0)
            found = int(i);
    }
    return found;
}

} // namespace

std::string TArchiveBattle::Title() const { return GroupText(Battle, 1, 0); }

std::vector<std::string> TArchiveBattle::MissingMissions() const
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

TArchiveRead ArchiveDocuments(const std::filesystem::path& archive)
{
    TArchiveRead read = ReadArchiveFiles(archive, kGameExtensions);
    if (read.ok() && read.files.empty())
        read.error = kNoGameFileInArchive;
    return read;
}

TArchiveContents InspectArchive(const std::filesystem::path& archive, const TArchiveLimits& limits)
{
    TArchiveContents contents;
    contents.Read = ReadArchiveFiles(archive, kGameExtensions, limits);
    const auto& files = contents.Read.files;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TArchiveFile& f = files[i];
        if (hasExtension(f, ".tie"))
            contents.Missions.push_back(int(i));
        else if (hasExtension(f, ".tfr"))
            contents.Pilots.push_back(int(i));
        if (!hasExtension(f, ".lfd"))
            continue;
        TArchiveBattle b;
        b.File = int(i);
        if (!ParseBattle(f.bytes, BaseName(f.Name()), b.Battle).ok())
            continue;
        for (const auto& name : MissionNames(b.Battle))
            if (!name.empty())
                b.Missions.push_back({name, findMission(contents.Read, name, f.Folder())});
        if (!b.Missions.empty())
            contents.Battles.push_back(std::move(b));
    }
    return contents;
}

} // namespace vornak
